// The main window with the event pages, on a fresh database in a temporary
// folder: for looking at the pages and trying them by hand. The optional
// argument names a folder to keep the database in instead.
#include "core/DatabaseBuilder.h"
#include "events/EventPages.h"
#include "core/SubMain.h"
#include "shell/frmMDI.h"
#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);
    settings::SetFolder(QDir(folder).filePath(QStringLiteral("settings")));
    if (!QFile::exists(QDir(folder).filePath(SubMain::DatabaseFileName())))
        DatabaseBuilder::CreateDatabase(folder);
    SubMain::DatabaseFolder = folder;

    EventPages::Register();
    frmMDI window;
    window.services().showTip = [](QWidget *) {};
    window.Load();
    window.showMaximized();
    return app.exec();
}
