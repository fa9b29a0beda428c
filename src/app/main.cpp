#include "CDBConnection.h"
#include "DatabaseBuilder.h"
#include "SubMain.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(appinfo::SettingsName());
    QApplication::setApplicationDisplayName(appinfo::ApplicationTitle());
    QApplication::setApplicationVersion(appinfo::Version());

    SubMain::DatabaseFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QString status;
    try {
        if (!QFileInfo::exists(SubMain::DatabasePath()))
            DatabaseBuilder::CreateDatabase(SubMain::DatabaseFolder);
        CDBConnection db;
        status = QStringLiteral("Database %1, version %2")
                     .arg(SubMain::DatabasePath(),
                          db->Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString());
    } catch (const ado::Error &e) {
        MsgBox(msgbox::UnexpectedErrorText(e.number(), e.description()), vbExclamation, appinfo::ProductName());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(appinfo::ProductName());
    auto *label = new QLabel(status, &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
