/*
 * Starts the Qt application, gives it its title, version and desktop identity, then shows the
 * import window and runs the event loop, whose result becomes the exit code.
 */
#include "DesktopIdentity.h"
#include "StartCheck.h"
#include "Stencilo.h"
#include "appinfo.h"
#include "frmMain.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Stencilo::Title());
    QApplication::setApplicationVersion(appinfo::Version());
    desktopidentity::Apply(desktopidentity::TemplateLoaderEntry());
    const std::unique_ptr<StartCheck> startCheck = StartCheck::FromEnvironment("frmMain");

    frmMain window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
