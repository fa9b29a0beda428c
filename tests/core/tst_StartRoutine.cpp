#include "core/DatabaseBuilder.h"
#include "Fixtures.h"
#include "core/Module1.h"
#include "StartFixture.h"
#include "core/SchemaUpgrade.h"
#include "core/SubMain.h"
#include "RowBuilders.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Start services that record what the start routine asked for.
struct Recorder
{
    // One entry per service call, in call order. Tests compare the whole list where the order
    // matters and search it where only one step does.
    QStringList calls;
    bool pluginOpen = false;
    bool runningCopy = false;
    // Gives no folder unless a test replaces it, so a start that reaches the location dialog by
    // mistake ends instead of going on.
    std::function<QString()> getDBPath = [] { return QString(); };
    // True lets the start go on with the file; false makes it treat the file as unusable and ask
    // for another folder.
    std::function<bool(const QString &)> convertJet = [](const QString &) { return true; };
    std::function<bool(const QString &)> upgrade = [](const QString &) { return true; };
    std::function<void()> onSplash = [] {};
    std::function<void(const QString &)> onCompacted = [](const QString &) {};

    // The lambdas capture this recorder by pointer, so it must stay in place until Main returns.
    // They look up the flags and hooks when called, so a hook set after this call would still
    // count. Each one logs before running its hook, so a hook that throws or removes a file still
    // leaves its entry in calls.
    SubMain::StartServices services()
    {
        SubMain::StartServices s;
        s.pluginWindowOpen = [this] { calls << "plugin"; return pluginOpen; };
        s.activateRunningInstance = [this] { calls << "running copy"; return runningCopy; };
        s.setWaitCursor = [this](bool busy) { calls << (busy ? "hourglass" : "normal cursor"); };
        s.getDBPath = [this] { calls << "location dialog"; return getDBPath(); };
        // Only the file name is logged, because the temporary folder differs from run to run and
        // could not stand in a fixed list.
        s.convertJetDatabase = [this](const QString &path) { calls << "convert " + QFileInfo(path).fileName(); return convertJet(path); };
        s.upgradeSchema = [this](const QString &version) { calls << "upgrade " + version; return upgrade(version); };
        s.showSplash = [this] { calls << "splash"; onSplash(); };
        s.processEvents = [this] { calls << "events"; };
        // The path of the copy goes to the hook and not into the log, which lets a test damage the
        // copy before the start takes it over.
        s.compacted = [this](const QString &copy) { calls << "compacted"; onCompacted(copy); };
        s.loadMainWindow = [this] { calls << "load main window"; };
        s.unloadSplash = [this] { calls << "unload splash"; };
        s.showMainWindow = [this] { calls << "show main window"; };
        return s;
    }
};

// A file that holds a copy of a real DBInfo table and nothing else.
const QString DBInfoAlone = QStringLiteral("DBInfo alone");

// The calls of an undisturbed start, without the leading "plugin" that a test adds itself. The
// conversion service is asked even about a database that needs no conversion, and the hourglass is
// set again after it. An "upgrade" entry is absent because the database already has the current
// version.
const QStringList FullStart{"running copy", "hourglass", "convert Celebrix5DB.mdb", "hourglass", "splash", "events", "compacted",
                            "load main window", "unload splash", "normal cursor", "show main window"};
// The last four calls of FullStart. A start that gives up on compacting must still end with
// exactly these.
const QStringList StraightToMainWindow{"load main window", "unload splash", "normal cursor", "show main window"};

// A database listed as the current one in DBPaths.txt, with some rows of a
// planner's own.
struct ListedDatabase
{
    // Both members are ready before the constructor's body runs, which needs folder for the path
    // and start for the list.
    StartFixture start;
    QTemporaryDir folder;

    ListedDatabase()
    {
        DatabaseBuilder::BuildInto(path());
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path());
        // Rows of 3000 characters make the tables span many pages, so that the deletion below can
        // free whole pages. If the ids run from 1 to 50, it removes the 16 events 3, 6 and so on
        // up to 48 and leaves 34.
        for (int i = 1; i <= 50; ++i) {
            const qint32 event = testsupport::addEvent(*db, QStringLiteral("Wedding %1").arg(i));
            db->Execute(QStringLiteral("INSERT INTO Journal (EventID, Entry) VALUES (?, ?)"), {event, QString(3000, u'x')});
        }
        db->Execute(QStringLiteral("DELETE FROM Events WHERE EventID % 3 = 0")); // leaves free pages to compact
        // The connection must be closed before a test starts the program: a database that another
        // connection holds is not compacted.
        db->Close();
        start.writeList(StartFixture::line("-1", folder.path()));
    }
    QString path() const { return QDir(folder.path()).filePath(SubMain::DatabaseFileName()); }
    QString copyPath() const { return QDir(folder.path()).filePath(SubMain::CompactionFileName()); }

    // Ordered by id, so two lists taken before and after a start can be compared position by
    // position.
    QStringList eventNames() const
    {
        QStringList names;
        const ado::Recordset rs = ado::Connection::OpenDatabase(path(), {.readOnly = true})
                                      ->Open(QStringLiteral("SELECT EventName FROM Events ORDER BY EventID"));
        for (int i = 0; i < rs.RecordCount(); ++i)
            names << rs.row(i).value(0).toString();
        return names;
    }
    // Counts the pages SQLite keeps in the file without using them. Above zero means the file was
    // not compacted since the deletion; zero is what compaction must leave.
    int freePages() const
    {
        return ado::Connection::OpenDatabase(path(), {.readOnly = true})->Scalar(QStringLiteral("PRAGMA freelist_count")).toInt();
    }
    // Every row of every table: what the planner would lose.
    QByteArray contentHash() const
    {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path(), {.readOnly = true});
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const ado::Recordset tables = db->Open(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"));
        for (int t = 0; t < tables.RecordCount(); ++t) {
            // The SQL of every object is hashed, so a lost index, trigger or view shows as well as
            // a lost row. SQLite's automatic indexes have no SQL and add nothing here.
            hash.addData(tables.row(t).value(1).toString().toUtf8());
            if (!tables.row(t).value(1).toString().startsWith(QStringLiteral("CREATE TABLE")))
                continue;
            // Rowid order makes the result repeatable, since SQLite promises no order without
            // ORDER BY. The name is quoted so that a table called like a keyword can still be
            // read.
            const ado::Recordset rows = db->Open(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tables.row(t).value(0).toString()));
            for (int r = 0; r < rows.RecordCount(); ++r)
                for (const QVariant &value : rows.row(r))
                    hash.addData(value.toString().toUtf8() + '\x1f');
        }
        return hash.result();
    }
};

// A file that cannot be opened gives the same empty result as an empty file. Used where a start
// must not change a single byte, which is stricter than contentHash.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the test of the
// same name. Every test makes its own ListedDatabase, so no test sees files changed by another.
class StartRoutineTest : public QObject
{
    Q_OBJECT
private slots:
    void startCompactsAndShowsTheMainWindow()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        // Leaves an empty file under the name the compaction uses. The start has to get past it
        // instead of failing or mistaking it for a good copy.
        QFile(database.copyPath()).open(QIODevice::WriteOnly); // left over from an earlier start
        const QStringList before = database.eventNames();
        const QByteArray content = database.contentHash();
        // Checked first, because zero free pages after the start would prove nothing if there had
        // been none before.
        QVERIFY(database.freePages() > 0);
        Recorder recorder;

        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        QCOMPARE(recorder.calls, QStringList{"plugin"} + FullStart);
        QCOMPARE(SubMain::DatabaseFolder, database.folder.path());
        QCOMPARE(msgbox::script::shown().size(), 0);
        QCOMPARE(database.eventNames(), before);
        QCOMPARE(database.contentHash(), content);
        QCOMPARE(database.freePages(), 0);
        QVERIFY(!QFile::exists(database.copyPath())); // it became the database
        const QString check = ado::Connection::OpenDatabase(database.path())->Scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        QCOMPARE(check, QStringLiteral("ok"));
    }

    // The compaction works under a name of its own: a planner's own
    // temp.mdb beside the database is theirs and stays as it was.
    void aPlannersOwnTempMdbSurvivesTheStart()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        const QString own = QDir(database.folder.path()).filePath(QStringLiteral("temp.mdb"));
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the planner's own file");
        file.close();
        Recorder recorder;
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        // Makes sure the compaction really ran; a start that skipped it would leave temp.mdb alone
        // as well and prove nothing.
        QVERIFY(recorder.calls.contains("compacted"));
        QCOMPARE(fileBytes(own), QByteArray("the planner's own file"));
    }

    // Only the single word, in any case and with blanks around it, switches the check off. "
    // NoCheck " counts, while "/NOCHECK" and "NOCHECK now" are treated like an empty command line.
    void pluginWindowStopsTheStartUnlessNocheck_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("stops");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("nocheck") << "nocheck" << false;
        QTest::newRow("blanks around, mixed case") << "  NoCheck " << false;
        QTest::newRow("with a slash") << "/NOCHECK" << true;
        QTest::newRow("a further word") << "NOCHECK now" << true;
    }
    void pluginWindowStopsTheStartUnlessNocheck()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, stops);
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        Recorder recorder;
        recorder.pluginOpen = true;
        const SubMain::StartOutcome outcome = SubMain::Main(commandLine, recorder.services());
        if (!stops) {
            QCOMPARE(outcome, SubMain::StartOutcome::MainWindowShown);
            QCOMPARE(msgbox::script::shown().size(), 0);
            return;
        }
        QCOMPARE(outcome, SubMain::StartOutcome::Ended);
        // The start stops at its first question: no cursor change, no look for a running copy and
        // no touch of the database.
        QCOMPARE(recorder.calls, QStringList{"plugin"});
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"Salonyx is still running.  You must close Salonyx before running Celebrix."});
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbInformation));
        QCOMPARE(msgbox::script::shown().at(0).title, appinfo::ProductName());
    }

    // The running copy is looked for after the plugin window and before the hourglass, so a second
    // start ends with no message, no cursor left changed and the database untouched.
    void aRunningCopyTakesOverSilently()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        const QByteArray hash = database.contentHash();
        Recorder recorder;
        recorder.runningCopy = true;
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::Ended);
        QCOMPARE(recorder.calls, (QStringList{"plugin", "running copy"}));
        QCOMPARE(msgbox::script::shown().size(), 0);
        QCOMPARE(database.contentHash(), hash);
    }

    void missingDatabaseAsksForTheFolder()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        // Replaces the list written by ListedDatabase with a folder that holds no database; the
        // good one is then reachable only through the dialog.
        database.start.writeList(StartFixture::line("-1", "/srv/nothing"));
        Recorder recorder;
        recorder.getDBPath = [&database] { return database.folder.path(); };
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        QVERIFY(recorder.calls.contains("location dialog"));
        QCOMPARE(SubMain::DatabaseFolder, database.folder.path());
    }

    void noDatabaseAfterTheDialogEndsTheStart()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        database.start.writeList(StartFixture::line("-1", "/srv/nothing"));
        Recorder recorder;
        recorder.getDBPath = [] { return QStringLiteral("/srv/still-nothing"); };
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::Ended);
        // The dialog is asked once, not in a loop, and the conversion service is never called,
        // because neither folder holds a file to convert.
        QCOMPARE(recorder.calls, (QStringList{"plugin", "running copy", "hourglass", "location dialog"}));
        QCOMPARE(msgbox::script::prompts(), QStringList{"Celebrix cannot run without a database."});
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbCritical));
        QCOMPARE(msgbox::script::shown().at(0).title, appinfo::ProductName());
    }

    // Versions are compared as exact text, so "5.02.03 " with a blank behind it differs from the
    // current "5.02.03" and goes to the upgrade. An empty version goes there too.
    void anyOtherVersionRunsTheUpgrade_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("older") << "5.01.00" << true;
        QTest::newRow("a blank behind it") << "5.02.03 " << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("the upgrade cannot") << "4.00.00" << false;
    }
    void anyOtherVersionRunsTheUpgrade()
    {
        QFETCH(QString, version);
        QFETCH(bool, upgraded);
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        ado::Connection::OpenDatabase(database.path())->Execute(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = ?"), {version});
        Recorder recorder;
        recorder.upgrade = [upgraded](const QString &) { return upgraded; };
        const SubMain::StartOutcome outcome = SubMain::Main(QString(), recorder.services());
        QCOMPARE(outcome, upgraded ? SubMain::StartOutcome::MainWindowShown : SubMain::StartOutcome::Ended);
        // The version reaches the service just as stored, trailing blank included, and only once.
        QCOMPARE(recorder.calls.count("upgrade " + version), 1);
        QCOMPARE(recorder.calls.contains("splash"), upgraded);
    }

    void aDatabaseOfTheWindowsEditionsIsConvertedFirst()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        Recorder recorder;
        // The planner declines the conversion (or it fails): nothing reads or
        // changes the file, and the start asks for another folder.
        recorder.convertJet = [](const QString &) { return false; };
        // The recorder's own getDBPath gives an empty folder here, so the refused conversion leads
        // to the dialog and from there to the message that no database was found.
        const QByteArray content = database.contentHash();
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::Ended);
        QCOMPARE(recorder.calls, QStringList({"plugin", "running copy", "hourglass", "convert Celebrix5DB.mdb", "location dialog"}));
        QCOMPARE(msgbox::script::prompts(), QStringList{"Celebrix cannot run without a database."});
        QCOMPARE(database.contentHash(), content);
    }

    // Files that are not this program's database, or damaged, or of a newer
    // version: said so, neither upgraded nor compacted nor changed, and the
    // planner chooses another folder.
    void aDatabaseThatCannotBeUsedIsRefused_data()
    {
        // A row either names a ready-made file in badFile, and then version is not used, or leaves
        // it empty and has the built database altered by change and stamped with version. An entry
        // in change is SQL to run, the DBInfoAlone marker, or "header", an offset and a byte
        // value.
        QTest::addColumn<QString>("badFile");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        const QString choose = QStringLiteral("  Choose another database folder, or restore a backup of your database into this one.");
        // The %1 here and in damaged stays open until the test fills in the path, which is known
        // only at run time. The rows using newer fill in the version at once, so their text has no
        // %1 left.
        const QString notOurs = QStringLiteral("The file %1 is not a Celebrix database.") + choose;
        const QString newer = QStringLiteral("The file was made by a newer version of Celebrix (%1).  Unable to use this file.") + choose;
        const QString damaged = QStringLiteral("The Celebrix database (%1) is damaged and cannot be used.") + choose;
        QTest::newRow("newer") << QString() << "5.03.00" << "" << newer.arg(QStringLiteral("5.03.00"));
        QTest::newRow("damaged") << "D1.mdb" << "" << "" << damaged;
        QTest::newRow("far newer") << "D2.mdb" << "" << "" << newer.arg(QStringLiteral("9.99.99"));
        QTest::newRow("another program's") << "D3.mdb" << "" << "" << notOurs;
        QTest::newRow("plain text") << "D5.mdb" << "" << "" << notOurs;
        // Files that only look like ours: refused as damaged files are.
        QTest::newRow("a copy of DBInfo alone") << QString() << "5.01.07" << DBInfoAlone << damaged;
        QTest::newRow("a table missing") << QString() << "5.02.03" << "DROP TABLE Journal" << damaged;
        QTest::newRow("a column missing") << QString() << "5.02.03" << "ALTER TABLE Events DROP COLUMN Source" << damaged;
        // The same version 5.01.07 is upgraded when its tables are complete, so this row shows
        // that the tables are checked before the upgrade is called.
        QTest::newRow("older, a table the upgrade needs missing") << QString() << "5.01.07" << "DROP TABLE ReportSort" << damaged;
        // Headers that SQLite reads as a newer format, opened read only or
        // not at all: a good file with a header byte changed.
        QTest::newRow("header: write version 3") << QString() << "5.02.03" << "header 18 3" << damaged;
        QTest::newRow("header: read version 3") << QString() << "5.02.03" << "header 19 3" << damaged;
        // The schema format is a four-byte number at offsets 44 to 47, highest byte first. Writing
        // 5 into the last byte turns it into 5, one above the highest format SQLite defines.
        QTest::newRow("header: schema format 5") << QString() << "5.02.03" << "header 47 5" << damaged;
    }
    void aDatabaseThatCannotBeUsedIsRefused()
    {
        QFETCH(QString, badFile);
        QFETCH(QString, version);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        // Tested before the SQL branch, since the marker is not a statement and would fail if
        // executed.
        if (change == DBInfoAlone) {
            const QString copy = QDir(database.folder.path()).filePath(QStringLiteral("copy.mdb"));
            ado::ConnectionPtr db = ado::Connection::OpenDatabase(copy, {.create = true});
            db->Execute(QStringLiteral("ATTACH DATABASE ? AS original"), {database.path()});
            // Copies the columns and rows of DBInfo but no keys, constraints or triggers, and none
            // of the other tables. The version can still be read, so the file passes for a
            // database at first glance.
            db->Execute(QStringLiteral("CREATE TABLE DBInfo AS SELECT * FROM original.DBInfo"));
            db->Execute(QStringLiteral("DETACH DATABASE original"));
            // Closed before the files are swapped, so that nothing still holds the copy when it is
            // renamed.
            db->Close();
            QVERIFY(QFile::remove(database.path()));
            QVERIFY(QFile::rename(copy, database.path()));
        } else if (!change.isEmpty() && !change.startsWith(QStringLiteral("header "))) {
            ado::Connection::OpenDatabase(database.path())->Execute(change);
        }
        if (!badFile.isEmpty()) {
            const QString source = QDir(testsupport::testDataFolder()).filePath(QStringLiteral("bad/") + badFile);
            if (testsupport::testDataFolder().isEmpty() || !QFileInfo::exists(source))
                QSKIP("The damaged test files (../shared/testdata/bad) are not on this machine.");
            QFile::remove(database.path());
            QVERIFY(QFile::copy(source, database.path()));
            // QFile::copy carries the source's permissions over, so a write-protected test file
            // would otherwise give a write-protected database and test something else.
            QFile::setPermissions(database.path(), QFile::ReadOwner | QFile::WriteOwner);
        } else {
            ado::Connection::OpenDatabase(database.path())->Execute(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = ?"), {version});
        }
        // Has to come after the version is written, because SQLite may refuse to write to or even
        // open the file once the header is changed. For "header 18 3" the byte at offset 18
        // becomes 3 and the length stays the same.
        if (change.startsWith(QStringLiteral("header "))) {
            const QStringList parts = change.split(u' ');
            QFile file(database.path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(parts.at(1).toInt()));
            file.write(QByteArray(1, char(parts.at(2).toInt())));
        }
        // Taken after the last alteration, so that it holds exactly what the start is given.
        const QByteArray bytes = fileBytes(database.path());
        Recorder recorder;
        QTemporaryDir other;
        bool asked = false;
        // Builds a good database in a second folder when asked, so the start can finish. That
        // shows a refusal leads to another choice and does not end the program.
        recorder.getDBPath = [&] {
            asked = true;
            DatabaseBuilder::BuildInto(QDir(other.path()).filePath(SubMain::DatabaseFileName()));
            return other.path();
        };
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        QVERIFY(asked);
        QVERIFY(recorder.calls.filter(QStringLiteral("upgrade")).isEmpty());
        // Exactly one message: the refusal. The replacement folder must not cause a second one.
        QCOMPARE(msgbox::script::prompts(), QStringList{refusal.contains(QStringLiteral("%1")) ? refusal.arg(database.path()) : refusal});
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbCritical));
        QCOMPARE(SubMain::DatabaseFolder, other.path());
        QCOMPARE(fileBytes(database.path()), bytes);
        // Read without a log or shared memory left beside it.
        QCOMPARE(QDir(database.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{SubMain::DatabaseFileName()});
    }

    // A stored count of decimals beyond any number's range is read as the
    // default, and the start goes on.
    void aDecimalsCountOutOfRangeIsReadAsTheDefault()
    {
        const QString source = QDir(testsupport::testDataFolder()).filePath(QStringLiteral("bad/D4.mdb"));
        if (testsupport::testDataFolder().isEmpty() || !QFileInfo::exists(source))
            QSKIP("The damaged test files (../shared/testdata/bad) are not on this machine.");
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        // QFile::copy does not overwrite, so the built database has to go first.
        QFile::remove(database.path());
        QVERIFY(QFile::copy(source, database.path()));
        QFile::setPermissions(database.path(), QFile::ReadOwner | QFile::WriteOwner);
        Recorder recorder;
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        QCOMPARE(Module1::GetTipDecimals(), 2);
        QCOMPARE(Module1::GetTaxDecimals(), 2);
    }

    // Databases made by earlier builds lack the later optional columns (and
    // the triggers that read them), and may lack a view: they are taken as
    // they are, whether of the current version or upgraded from an older one.
    void aDatabaseOfAnEarlierBuildIsTaken_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("current") << "5.02.03";
        QTest::newRow("older") << "5.01.07";
    }
    void aDatabaseOfAnEarlierBuildIsTaken()
    {
        QFETCH(QString, version);
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        {
            ado::ConnectionPtr db = ado::Connection::OpenDatabase(database.path());
            // Triggers and view go before the columns, because SQLite refuses to drop a column
            // that a trigger or view still refers to.
            db->Execute(QStringLiteral("DROP TRIGGER StationerySetup_LabelConfiguration"));
            db->Execute(QStringLiteral("DROP TRIGGER EnvelopeSetup_Size"));
            db->Execute(QStringLiteral("DROP VIEW GuestPartyAttendance"));
            for (const QString &column : SchemaUpgrade::LaterOptionalColumns()) {
                // Each entry has the form Table.Column, so the first part names the table to alter
                // and the second the column to drop.
                const QStringList parts = column.split(u'.');
                db->Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(parts.at(0), parts.at(1)));
            }
            db->Execute(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = ?"), {version});
        }
        Recorder recorder;
        recorder.getDBPath = [] {
            // QCOMPARE and QVERIFY leave the function with a plain return, which a lambda
            // returning a QString cannot contain. qFail only records the failure, so an empty
            // folder is returned after it.
            QTest::qFail("the database was refused", __FILE__, __LINE__);
            return QString();
        };
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        QCOMPARE(msgbox::script::prompts(), QStringList());
        // The current version needs no upgrade call and 5.01.07 exactly one.
        QCOMPARE(recorder.calls.count("upgrade " + version), version == SubMain::CurrentDatabaseVersion() ? 0 : 1);
    }

    // The database is used as DatabaseBuilder made it, with no version written by the test, so
    // this also fails if the builder's version and the current one drift apart.
    void theCurrentVersionIsNotUpgraded()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        Recorder recorder;
        SubMain::Main(QString(), recorder.services());
        QVERIFY(recorder.calls.filter(QStringLiteral("upgrade")).isEmpty());
    }

    void aDatabaseHeldByAnotherConnectionGoesStraightToTheMainWindow()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        ado::ConnectionPtr other = ado::Connection::OpenDatabase(database.path());
        // SQLite may put off reading the file until the first statement, so a query makes sure the
        // connection is really using it.
        other->Scalar(QStringLiteral("SELECT count(*) FROM Events"));
        Recorder recorder;
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        QVERIFY(!recorder.calls.contains("compacted"));
        QCOMPARE(recorder.calls.mid(recorder.calls.size() - 4), StraightToMainWindow);
        QCOMPARE(msgbox::script::shown().size(), 0);
        QVERIFY(!QFile::exists(database.copyPath()));
        other->Execute(QStringLiteral("UPDATE DBInfo SET TaxDecimals = 3")); // still the live file
        other->Close();
        // A new connection finds the file by its path. It sees 3 only if the start left the held
        // file in place; had a copy replaced it, the update would have gone to the old file.
        QCOMPARE(ado::Connection::OpenDatabase(database.path())->Scalar(QStringLiteral("SELECT TaxDecimals FROM DBInfo")).toInt(), 3);
    }

    // The copy has to be checked after the compacted service returns and before it replaces the
    // database. A copy that fails is deleted, and the start goes on with the uncompacted file and
    // without a message.
    void aSpoiledCopyLeavesTheDatabaseAsItWas()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        const QByteArray hash = database.contentHash();
        Recorder recorder;
        recorder.onCompacted = [](const QString &copy) {
            QFile file(copy);
            file.open(QIODevice::ReadWrite);
            // Overwrites bytes 4096 to 12287 and leaves the SQLite header at the start intact, so
            // the damage lies in the content and a look at the header would not find it.
            file.seek(4096);
            file.write(QByteArray(8192, '\xA5'));
        };
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        QCOMPARE(recorder.calls.mid(recorder.calls.size() - 4), StraightToMainWindow);
        QCOMPARE(msgbox::script::shown().size(), 0);
        QCOMPARE(database.contentHash(), hash);
        QVERIFY(database.freePages() > 0); // not the compacted copy
        QVERIFY(!QFile::exists(database.copyPath()));
    }

    // The folder in the way holds another one, so it is not empty and a simple removal fails too.
    // Compaction is only an improvement, so its failure must neither stop the start nor show a
    // message.
    void aCopyThatCannotBeMadeLeavesTheDatabaseAsItWas()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        const QByteArray hash = database.contentHash();
        // A folder in the copy's place cannot be deleted or written.
        QDir().mkpath(QDir(database.copyPath()).filePath(QStringLiteral("inside")));
        Recorder recorder;
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        QCOMPARE(msgbox::script::shown().size(), 0);
        QCOMPARE(database.contentHash(), hash);
        QVERIFY(database.freePages() > 0);
    }

    void aReadOnlyDatabaseBecomesWritable()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        QFile::setPermissions(database.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        Recorder recorder;
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::MainWindowShown);
        // The write protection must be lifted early enough for the compaction to run, not merely
        // be gone at the end.
        QVERIFY(recorder.calls.contains("compacted"));
        QVERIFY(QFile::permissions(database.path()) & QFile::WriteOwner);
    }

    void aDatabaseThatVanishesIsReportedMissing()
    {
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        Recorder recorder;
        // The splash window comes after the database has been found and checked and before it is
        // compacted, so the file disappears when the start already relies on it.
        recorder.onSplash = [&database] { QFile::remove(database.path()); };
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::Ended);
        QVERIFY(!recorder.calls.contains("load main window"));
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{"The Celebrix database (" + database.path() + ") is missing.  You need to locate a valid file or backup "
                             "and copy it to the above directory, and make sure that the file is named Celebrix5DB.mdb."});
        QCOMPARE(msgbox::script::shown().at(0).buttons, int(vbCritical));
    }

    // A description that ends its sentence gets no second full stop.
    void anyOtherErrorEndsTheStartWithItsLine_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("a description") << "Path not found";
        QTest::newRow("a sentence") << "Path not found.";
    }
    void anyOtherErrorEndsTheStartWithItsLine()
    {
        QFETCH(QString, description);
        ListedDatabase database;
        testsupport::ScriptedDialogs dialogs;
        database.start.writeList(StartFixture::line("-1", "/srv/nothing"));
        Recorder recorder;
        // The empty listed folder makes the start call the dialog, and the error thrown there has
        // to pass out of the service and be caught by Main. Its number, 76, does not appear in the
        // message.
        recorder.getDBPath = [description]() -> QString { throw ado::Error(76, description); };
        QCOMPARE(SubMain::Main(QString(), recorder.services()), SubMain::StartOutcome::Ended);
        // Both rows expect the same text: "Path not found" gets a full stop added and "Path not
        // found." keeps its own.
        QCOMPARE(msgbox::script::prompts(), QStringList{"An unexpected error has occurred in SubMain: Line 1 : Path not found.  "});
        QCOMPARE(msgbox::script::shown().at(0).title, appinfo::ProductName());
    }
};

// Because the class with Q_OBJECT is defined in a .cpp file, the moc output has to be included
// after it, or the class's meta-object code would be missing at link time.
CELEBRIX_TEST_CLASS(StartRoutineTest)
#include "tst_StartRoutine.moc"
