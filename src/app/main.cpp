// Celebrix5: the program starts in the start routine SubMain::Main, which
// ends it early or leaves the main window up for the event loop.
#include "EventPages.h"
#include "GuestPages.h"
#include "InvitationPages.h"
#include "OverviewPages.h"
#include "reporting/ReportingPages.h"
#include "SubMain.h"
#include "appinfo.h"
#include "frmMDI.h"
#include "instance.h"

#include <QApplication>
#include <QStringList>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(appinfo::SettingsName());
    QApplication::setApplicationVersion(appinfo::Version());

    // The pages the main window can open, known before it is made.
    EventPages::Register();
    GuestPages::Register();
    InvitationPages::Register();
    OverviewPages::Register();
    ReportingPages::Register();

    std::unique_ptr<frmMDI> mainWindow;
    // A later copy's request brings this window forward; one that came
    // before the window was shown does so as soon as it is.
    SubMain::StartServices services = SubMain::ProgramStartServices([&mainWindow] {
        if (!mainWindow || !mainWindow->isVisible())
            return false;
        instance::ActivateWindow(mainWindow.get());
        return true;
    });
    services.loadMainWindow = [&mainWindow] {
        mainWindow = std::make_unique<frmMDI>();
        mainWindow->Load();
    };
    services.showMainWindow = [&mainWindow] {
        mainWindow->showMaximized();
        instance::ActivatePending();
    };

    const QString commandLine = QApplication::arguments().mid(1).join(u' ');
    if (SubMain::Main(commandLine, services) == SubMain::StartOutcome::Ended)
        return 0;
    return app.exec();
}
