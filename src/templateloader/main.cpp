#include "DesktopIdentity.h"
#include "Stencilo.h"
#include "appinfo.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Stencilo::Title());
    QApplication::setApplicationVersion(appinfo::Version());
    desktopidentity::Apply(desktopidentity::TemplateLoaderEntry());

    frmMain window(QCoreApplication::applicationDirPath());
    window.show();
    return app.exec();
}
