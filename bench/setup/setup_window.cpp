// The main window with the setup pages, on a fresh database in a temporary
// folder: for looking at the pages and trying them by hand. The optional
// arguments name a folder to keep the database in and a tree node to open
// ("EventTypes", "EventExpenses", "Timelines", ...).
#include "core/DatabaseBuilder.h"
#include "events/EventPages.h"
#include "setup/SetupPages.h"
#include "core/SubMain.h"
#include "shell/frmMDI.h"
#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);
    settings::SetFolder(QDir(folder).filePath(QStringLiteral("settings")));
    if (!QFile::exists(QDir(folder).filePath(SubMain::DatabaseFileName())))
        DatabaseBuilder::CreateDatabase(folder);
    SubMain::DatabaseFolder = folder;

    EventPages::Register();
    SetupPages::Register();
    frmMDI window;
    window.services().showTip = [](QWidget *) {};
    window.Load();
    window.showMaximized();
    if (argc > 2) {
        const QString node = QString::fromLocal8Bit(argv[2]);
        QTimer::singleShot(0, &window, [&window, node] { window.NodeClicked(node); });
    }
    return app.exec();
}
