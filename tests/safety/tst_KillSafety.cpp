/*
 * Starts worker processes that import, create events, convert, upgrade, back up or restore, and
 * kills them at a marker they print plus a delay in milliseconds. The test then opens the files
 * from this process and checks their structure and contents. Most tests run their rounds on one
 * database, so a later worker meets what an earlier kill left; the upgrade test builds a fresh one
 * for each delay. The conversion, backup and restore tests end with one undisturbed run and look
 * at what is still in the folder.
 */
#include "core/BackupRestore.h"
#include "core/CDBConnection.h"
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCheck.h"
#include "core/DBPaths.h"
#include "events/EventCreation.h"
#include "Fixtures.h"
#include "core/JetConversion.h"
#include "core/JetReader.h"
#include "core/SubMain.h"
#include "LegacyDatabase.h"
#include "RowBuilders.h"
#include "StartAgain.h"
#include "TestRegistry.h"
#include "Worker.h"
#include "appinfo.h"
#include "msgbox.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

constexpr int ImportRows = 400; // as the worker imports

struct Moment
{
    QByteArray marker;
    int delay;
};

// A failed check returns from this helper alone: the test is marked as failed, but its caller
// carries on. integrity_check gives the single text ok for an intact file, and foreign_key_check
// gives a row for each reference whose parent is missing, so nothing may come back from it.
void sound(const QString &path)
{
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(path, {.readOnly = true});
    QCOMPARE(db->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QVERIFY(db->Open(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
}

qint64 count(const QString &path, const QString &sql, const QVariantList &values = {})
{
    return ado::Connection::OpenDatabase(path, {.readOnly = true})->Scalar(sql, values).toLongLong();
}

// What a made event consists of: its parties, contact, checklists, budget
// and each party's set-ups.
QString makeUp(const QString &path, qint64 eventID)
{
    QStringList counts;
    // The last two tables are counted through Parties because their rows are tied to the event by
    // PartyID. The counts are joined in this order, so two events have the same make-up when the
    // strings are equal, and a missing stationery row shows as a different last number.
    for (const char *sql : {"SELECT COUNT(*) FROM Parties WHERE EventID = ?", "SELECT COUNT(*) FROM GroupIDs WHERE EventID = ?",
                            "SELECT COUNT(*) FROM CheckLists WHERE EventID = ?", "SELECT COUNT(*) FROM SPCategories WHERE EventID = ?",
                            "SELECT COUNT(*) FROM VendorAssignments WHERE EventID = ?",
                            "SELECT COUNT(*) FROM StageOfEvents s INNER JOIN Parties p ON p.PartyID = s.PartyID WHERE p.EventID = ?",
                            "SELECT COUNT(*) FROM StationerySetup s INNER JOIN Parties p ON p.PartyID = s.PartyID WHERE p.EventID = ?"})
        counts << QString::number(count(path, QString::fromLatin1(sql), {eventID}));
    return counts.join(u',');
}

// For the purpose partial the pattern becomes *.partial-*. Hidden files are asked for by name of
// the filter, since entryList leaves them out otherwise.
QStringList leftovers(const QString &folder, const QString &purpose)
{
    return QDir(folder).entryList({QStringLiteral("*.") + purpose + QStringLiteral("-*")}, QDir::Files | QDir::Hidden);
}

QStringList eventNames(const QString &path)
{
    QStringList names;
    const ado::Recordset rs = ado::Connection::OpenDatabase(path, {.readOnly = true})->Open(QStringLiteral("SELECT EventName FROM Events ORDER BY EventID"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        names << rs.row(i).value(0).toString();
    return names;
}

void addEvent(const QString &path, const QString &name)
{
    testsupport::addEvent(*ado::Connection::OpenDatabase(path), name);
}

} // namespace

// Each long write of the program, killed at a few moments: the database is
// sound afterwards and holds the state before or after the write, never one
// between, and what the killed write left beside it goes with the next run.
class KillSafetyTest : public QObject
{
    Q_OBJECT

private slots:
    // The three kills hit the same database, so the families of finished imports add up from round
    // to round.
    void aKilledImportLeavesWholeFamilies()
    {
        testsupport::TempDatabase database;
        testsupport::ScriptedDialogs dialogs;
        CDBConnection db;
        const qint32 eventID = EventCreation::CreateEvent(*db.DBConnection(), {QStringLiteral("Smith Wedding"), 1, QStringLiteral("5"), QDate::currentDate()});
        db.CloseConnection();
        QVERIFY(eventID > 0);
        const QString families = QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE ContactNumber = 0 AND EventID = ?");
        for (const Moment &moment : {Moment{"rows", 0}, Moment{"names", 0}, Moment{"1", 0}}) {
            Worker worker({QStringLiteral("import"), database.path(), QString::number(eventID)});
            QVERIFY2(worker.killAfter(moment.marker, moment.delay), moment.marker.constData());
            sound(database.path());
            // An import goes in whole or not at all: 0, 400 or 800 families pass, while 950 would
            // leave a remainder of 150.
            QCOMPARE(count(database.path(), families, {eventID}) % ImportRows, 0);
            // 400 rows without a label would pass the remainder check, so families not yet named
            // are looked for separately.
            QCOMPARE(count(database.path(), families + QStringLiteral(" AND Label IS NULL"), {eventID}), 0);
        }
        // A count of 0 meets both checks above, so at least one import must have got through for
        // the test to mean anything.
        QVERIFY(count(database.path(), families, {eventID}) > 0);
    }

    void aKilledEventCreationLeavesWholeEvents()
    {
        testsupport::TempDatabase database;
        testsupport::ScriptedDialogs dialogs;
        CDBConnection db;
        // Made in this process without a kill; its make-up is the measure for the events the
        // workers make.
        const qint32 reference = EventCreation::CreateEvent(*db.DBConnection(), {QStringLiteral("Reference"), 1, QStringLiteral("5;4"), QDate::currentDate()});
        db.CloseConnection();
        const QString whole = makeUp(database.path(), reference);
        for (const Moment &moment : {Moment{"1", 0}, Moment{"1", 5}, Moment{"2", 11}}) {
            Worker worker({QStringLiteral("create"), database.path()});
            QVERIFY(worker.killAfter(moment.marker, moment.delay));
            sound(database.path());
        }
        const ado::Recordset events = ado::Connection::OpenDatabase(database.path(), {.readOnly = true})->Open(QStringLiteral("SELECT EventID FROM Events"));
        // The reference is one of these events, so more than three means that the killed workers
        // left at least three to compare.
        QVERIFY(events.RecordCount() > 3);
        for (int i = 0; i < events.RecordCount(); ++i)
            QCOMPARE(makeUp(database.path(), events.row(i).value(0).toLongLong()), whole);
    }

    // Two converter programs: one that copies a database of this program, so
    // the kills fall on the placing of the converted file, and the real one on
    // a real Jet file (refused in the end: it holds no tables of ours), so they
    // fall while the converter builds its file inside the start's.
    void aKilledConversionLeavesNothingAfterTheNextStart_data()
    {
        QTest::addColumn<bool>("realConverter");
        QTest::newRow("placing the converted file") << false;
        QTest::newRow("while the converter builds") << true;
    }
    void aKilledConversionLeavesNothingAfterTheNextStart()
    {
        QFETCH(bool, realConverter);
        QTemporaryDir dir;
        QString converter = QStringLiteral(CELEBRIX_JET_CONVERTER);
        QString jetFile;
        QList<Moment> moments{Moment{"1", 0}, Moment{"1", 3}, Moment{"2", 9}};
        if (realConverter) {
            jetFile = QDir(testsupport::testDataFolder()).filePath(QStringLiteral("jet/nwind.mdb"));
            // Without a test data folder the path would be looked up from the working directory,
            // so an empty folder name is enough to skip.
            if (testsupport::testDataFolder().isEmpty() || !QFileInfo::exists(jetFile))
                QSKIP("The Jet test files (../shared/testdata/jet) are not on this machine.");
            // The first three kills wait for the converter's own file to appear; the last one
            // falls at the marker 2 without that wait.
            moments = {Moment{"converting", 0}, Moment{"converting", 20}, Moment{"converting", 60}, Moment{"2", 0}};
        } else {
            const QString prepared = dir.filePath(QStringLiteral("prepared.db"));
            DatabaseBuilder::BuildInto(prepared);
            converter = testsupport::writeCopyingConverter(dir.path(), prepared);
        }
        // A folder of its own, apart from prepared.db and the copying converter, because the last
        // check goes through each file in it.
        const QString folder = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(folder);
        const QString database = QDir(folder).filePath(SubMain::DatabaseFileName());
        // The real converter's kills wait until it has begun its file.
        QStringList killedBuilding;
        // killedBuilding is captured by reference and holds the files that earlier kills left.
        // With two of them there already, the worker counts as building once a third appears.
        const auto building = [&] { return leftovers(folder, QStringLiteral("converted-*.converting")).size() > killedBuilding.size(); };
        for (const Moment &moment : std::as_const(moments)) {
            const bool waits = realConverter && moment.marker == "converting";
            // A kill meant to fall while the converter builds that came after
            // it had finished (a fast or a busy machine) is tried again
            // sooner, down to at once.
            for (int delay = moment.delay;; delay /= 2) {
                const qsizetype before = killedBuilding.size();
                Worker worker({QStringLiteral("convert"), database, converter, jetFile});
                // An empty function makes killAfter skip its wait for ready, so at the other
                // moments the kill depends on the marker and the delay alone.
                QVERIFY(worker.killAfter(moment.marker, delay, waits ? std::function<bool()>(building) : std::function<bool()>()));
                // Whatever the kill interrupted, a file must stand under the database's name:
                // still the Jet file, or the converted one.
                QVERIFY(QFileInfo(database).isFile());
                // A Jet file cannot be opened as an SQLite database, so these checks apply once
                // the converted file is in place.
                if (!jet::IsJetFile(database)) {
                    QCOMPARE(DatabaseCheck::Examine(database).verdict, DatabaseCheck::Verdict::Usable);
                    sound(database);
                }
                killedBuilding = leftovers(folder, QStringLiteral("converted-*.converting"));
                // For a moment that waits, 60 ms is tried as 60, 30, 15, 7, 3, 1 and 0. The loop
                // ends as soon as a kill has left a new file, and after the try at 0 in any case.
                if (!waits || killedBuilding.size() > before || delay == 0)
                    break;
            }
        }
        // The kills did fall while the converter built its file (each left
        // it, and perhaps its journal).
        if (realConverter)
            QVERIFY(killedBuilding.size() >= 3);
        QThread::msleep(100); // a converter the kill orphaned finishes its copy
        testsupport::ScriptedDialogs dialogs;
        // The outcome is not looked at: where the Jet file is still in place, startAgain's
        // conversion step reports failure, and it is the clearing up that counts here.
        startAgain(folder);
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // These may stay after a start. removeAll does nothing for a name that is not in the list,
        // so none of them is required.
        for (const QString &name : {SubMain::DatabaseFileName(), JetConversion::KeptJetFilePath(SubMain::DatabaseFileName()),
                                    DBPaths::FileName(), SubMain::DatabaseFileName() + QStringLiteral(".jet-test")})
            left.removeAll(name);
        QCOMPARE(left, QStringList());
    }

    // The schema upgrade of an older database, killed at a few moments: the
    // next start takes it up again and completes it, to the schema and rows
    // of an upgrade that ran whole.
    void aKilledUpgradeIsCompletedByTheNextStart()
    {
        QTemporaryDir dir;
        const QString reference = dir.filePath(QStringLiteral("reference.mdb"));
        legacy::BuildUpgradedDatabase(reference);
        const auto expectedSchema = legacy::DescribeSchema(*ado::Connection::OpenDatabase(reference, {.readOnly = true}));
        const auto expectedRows = legacy::DescribeRows(*ado::Connection::OpenDatabase(reference, {.readOnly = true}));
        // Counts the kills that came before the new version was recorded. At least two of the six
        // must, or the test would say little about taking up an unfinished upgrade.
        int killedHalfWay = 0;
        for (const int delay : {0, 10, 25, 60, 150, 400}) {
            // Each delay gets an older database of its own, since the start below completes the
            // upgrade.
            QTemporaryDir folder;
            const QString database = QDir(folder.path()).filePath(SubMain::DatabaseFileName());
            legacy::BuildOlderDatabase(database);
            Worker worker({QStringLiteral("upgrade"), database, QStringLiteral(CELEBRIX_UPDATES_DATABASE_FOLDER)});
            QVERIFY(worker.killAfter("upgrading", delay));
            sound(database);
            if (count(database, QStringLiteral("SELECT COUNT(*) FROM DBInfo WHERE DatabaseVersion = ?"), {SubMain::CurrentDatabaseVersion()}) == 0)
                ++killedHalfWay;

            testsupport::ScriptedDialogs dialogs;
            const StartResult start = startAgain(folder.path());
            QVERIFY2(start.mainWindowLoaded, qPrintable(msgbox::script::prompts().join(u'\n')));
            // The planner must not be asked or told anything while the upgrade is finished.
            QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
            ado::ConnectionPtr db = ado::Connection::OpenDatabase(database, {.readOnly = true});
            QCOMPARE(db->Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), SubMain::CurrentDatabaseVersion());
            const auto schema = legacy::DescribeSchema(*db);
            QVERIFY2(schema == expectedSchema, qPrintable(legacy::Difference(schema, expectedSchema)));
            const auto rows = legacy::DescribeRows(*db);
            QVERIFY2(rows == expectedRows, qPrintable(legacy::Difference(rows, expectedRows)));
        }
        // The kills did fall while the upgrade ran.
        QVERIFY2(killedHalfWay >= 2, qPrintable(QString::number(killedHalfWay)));
    }

    void aKilledBackupLeavesTheLastWholeBackup()
    {
        testsupport::TempDatabase database;
        for (int i = 0; i < 200; ++i)
            addEvent(database.path(), QStringLiteral("Event %1").arg(i));
        QTemporaryDir medium;
        const QString backup = QDir(medium.path()).filePath(BackupRestore::BackupFileName());
        for (const Moment &moment : {Moment{"1", 0}, Moment{"1", 3}, Moment{"2", 7}}) {
            Worker worker({QStringLiteral("backup"), database.path(), medium.path()});
            QVERIFY(worker.killAfter(moment.marker, moment.delay));
            // The worker has said 1 before each kill, and from then on a whole backup must stand
            // under the final name, even while the next one is being written.
            QCOMPARE(DatabaseCheck::Examine(backup).verdict, DatabaseCheck::Verdict::Usable);
            QCOMPARE(eventNames(backup).size(), 200);
            sound(database.path());
        }
        // An undisturbed backup to the same medium must also clear the partial files of the killed
        // ones.
        BackupRestore::WriteBackup(database.path(), medium.path());
        QCOMPARE(leftovers(medium.path(), QStringLiteral("partial")), QStringList());
    }

    void aKilledRestoreLeavesOneWholeDatabase()
    {
        testsupport::TempDatabase database;
        QTemporaryDir backups;
        QStringList made;
        // Each backup holds 200 events of one name, so a mixed or cut-short restore can be told
        // from the list of names.
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
            const QString path = backups.filePath(name + QStringLiteral(".bak"));
            DatabaseBuilder::BuildInto(path);
            for (int i = 0; i < 200; ++i)
                addEvent(path, name);
            made << path;
        }
        addEvent(database.path(), QStringLiteral("O"));
        for (const Moment &moment : {Moment{"1", 0}, Moment{"1", 4}, Moment{"2", 9}}) {
            Worker worker({QStringLiteral("restore"), database.path(), made.at(0), made.at(1)});
            QVERIFY(worker.killAfter(moment.marker, moment.delay));
            sound(database.path());
            const QStringList names = eventNames(database.path());
            // One O is the database before any restore, 200 times A or B a finished one. 120 times
            // A followed by 80 times B, or 150 times A, would match none of them.
            QVERIFY(names == QStringList{QStringLiteral("O")} || names == QStringList(200, QStringLiteral("A"))
                    || names == QStringList(200, QStringLiteral("B")));
        }
        // A restore that runs to its end removes what the killed ones left beside the database.
        BackupRestore::RestoreBackup(made.at(0), database.path());
        QCOMPARE(leftovers(database.folder(), QStringLiteral("partial")), QStringList());
    }
};

CELEBRIX_TEST_CLASS(KillSafetyTest)
#include "tst_KillSafety.moc"
