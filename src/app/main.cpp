// Celebrix5: the program starts in the start routine SubMain::Main, which
// ends it early or leaves the main window up for the event loop.
#include "DesktopIdentity.h"
#include "ProgramPages.h"
#include "StartCheck.h"
#include "appinfo.h"
#include "core/SubMain.h"
#include "instance.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QStringList>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(appinfo::SettingsName());
    QApplication::setApplicationVersion(appinfo::Version());
    desktopidentity::Apply(desktopidentity::MainProgramEntry());
    const std::unique_ptr<StartCheck> startCheck = StartCheck::FromEnvironment("frmMDI");

    // The pages the main window can open, known before it is made.
    ProgramPages::Register();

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
        return startCheck ? startCheck->Ended() : 0;
    return app.exec();
}
