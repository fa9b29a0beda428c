// The program a kill test kills: it repeats one long write of the program on
// a database until it is killed, and says on standard output how far it got
// (a line per finished round, and the markers the test waits for).
//
//   kill_worker import DATABASE EVENTID
//   kill_worker create DATABASE
//   kill_worker convert DATABASE CONVERTER [JET-FILE]
//   kill_worker backup DATABASE FOLDER
//   kill_worker restore DATABASE BACKUP-A BACKUP-B
//   kill_worker upgrade DATABASE UPDATES-FOLDER   once ("upgrading", then "1")
//
// As another copy of the program that writes while the test does:
//
//   kill_worker write DATABASE       events added one a transaction, without end
//   kill_worker hold DATABASE MS     one event added in a transaction kept open
//                                    MS milliseconds ("held", then "released")
#include "GuestGrid.h"
#include "core/BackupRestore.h"
#include "core/CDBConnection.h"
#include "events/EventCreation.h"
#include "guests/ImportRun.h"
#include "core/JetConversion.h"
#include "core/RoomTablesImport.h"
#include "core/SchemaUpgrade.h"
#include "core/SubMain.h"
#include "ado/Transaction.h"
#include "msgbox.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {

constexpr int ImportRows = 400;

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A file the start takes for a Jet file: a copy of jetFile, or without one
// the header, all the program looks at before the converter program reads it.
void placeJetFile(const QString &path, const QString &jetFile)
{
    const QString building = path + QStringLiteral(".jet-test");
    QFile::remove(building);
    if (!jetFile.isEmpty()) {
        if (!QFile::copy(jetFile, building))
            return;
        QFile::setPermissions(building, QFile::ReadOwner | QFile::WriteOwner);
    } else {
        QFile file(building);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0'));
    }
    std::rename(QFile::encodeName(building).constData(), QFile::encodeName(path).constData());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString operation = args.at(1);
    const QString database = args.at(2);
    SubMain::DatabaseFolder = QFileInfo(database).absolutePath();
    msgbox::script::start();

    if (operation == QStringLiteral("hold")) {
        CDBConnection db;
        ado::Transaction transaction(*db.DBConnection());
        db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Held', 1, 2)"));
        say("held");
        QThread::msleep(ulong(args.value(3).toInt()));
        transaction.commit();
        say("released");
        return 0;
    }

    if (operation == QStringLiteral("upgrade")) {
        RoomTablesImport::UpdatesDatabaseFolder = args.value(3);
        say("upgrading");
        SchemaUpgrade::Run(QString());
        say("1");
        return 0;
    }

    const ImportGrid grid = operation == QStringLiteral("import") ? GuestGrid(ImportRows) : ImportGrid();
    if (operation == QStringLiteral("convert"))
        JetConversion::SetConverterProgram(args.value(3));
    for (int round = 1;; ++round) {
        if (operation == QStringLiteral("import")) {
            ImportRun run(grid, ImportGrid::FirstFileRow, false, args.value(3).toInt());
            int marked = 0;
            run.progress = [&marked](int percent) {
                // Half way through the rows, and half way through the name texts.
                if (marked == 0 && percent >= 25) {
                    marked = 1;
                    say("rows");
                } else if (marked == 1 && percent >= 75) {
                    marked = 2;
                    say("names");
                }
            };
            run.Run();
        } else if (operation == QStringLiteral("write")) {
            CDBConnection db;
            ado::InTransaction(*db.DBConnection(), [&db, round] {
                db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES (?, 1, 2)"),
                            {QStringLiteral("Written %1").arg(round)});
            });
        } else if (operation == QStringLiteral("create")) {
            CDBConnection db;
            EventCreation::CreateEvent(*db.DBConnection(), {QStringLiteral("Round %1").arg(round), 1, QStringLiteral("5;4"), QDate::currentDate()});
        } else if (operation == QStringLiteral("convert")) {
            placeJetFile(database, args.value(4));
            say("converting");
            msgbox::script::answer(vbYes);
            JetConversion::ConvertDatabaseIfJet(database);
        } else if (operation == QStringLiteral("backup")) {
            BackupRestore::WriteBackup(database, args.value(3));
        } else if (operation == QStringLiteral("restore")) {
            BackupRestore::RestoreBackup(args.value(round % 2 ? 3 : 4), database);
        } else {
            return 2;
        }
        msgbox::script::clear();
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
