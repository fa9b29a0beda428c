// The main window with the professionals pages on a scratch database of 40
// professionals and an event whose eight categories each have three quotes:
// for looking at the pages and trying them by hand. The optional arguments
// name a folder to keep the database in and a tree node to open
// ("EventProfessionals", "MyCompany", "FLD1" for the event's folder); with a
// third, the slider tool clicked then ("btnWeddingPros").
#include "VendorsData.h"
#include "budget/BudgetPages.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "events/EventPages.h"
#include "shell/frmMDI.h"
#include "vendors/VendorPages.h"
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
    if (!QFile::exists(QDir(folder).filePath(SubMain::DatabaseFileName()))) {
        DatabaseBuilder::CreateDatabase(folder);
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(QDir(folder).filePath(SubMain::DatabaseFileName()));
        VendorsData::professionals(*db, 40);
        VendorsData::eventWithQuotes(*db, 8, 3, 6);
    }
    SubMain::DatabaseFolder = folder;

    BudgetPages::Register();
    EventPages::Register();
    VendorPages::Register();
    frmMDI window;
    window.services().showTip = [](QWidget *) {};
    window.Load();
    window.showMaximized();
    if (argc > 2) {
        const QString node = QString::fromLocal8Bit(argv[2]);
        const QString tool = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        QTimer::singleShot(0, &window, [&window, node, tool] {
            window.NodeClicked(node);
            if (!tool.isEmpty())
                window.ClickSlider(tool);
        });
    }
    return app.exec();
}
