#include "FakeHost.h"
#include "Fixtures.h"
#include "LegacyDatabase.h"
#include "RowBuilders.h"
#include "StartAgain.h"
#include "TestRegistry.h"
#include "Worker.h"
#include "ado/StorageError.h"
#include "core/BackupRestore.h"
#include "core/SubMain.h"
#include "guests/ImportRun.h"
#include "guests/frmImport.h"
#include "msgbox.h"
#include "worker/GuestGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

qint64 countIn(const QString &path, const QString &sql)
{
    return ado::Connection::OpenDatabase(path, {.readOnly = true})->Scalar(sql).toLongLong();
}

const QString Families = QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE ContactNumber = 0");
const QString Written = QStringLiteral("SELECT COUNT(*) FROM Events WHERE EventName LIKE 'Written %'");

} // namespace

// Another copy of the program, or another planner, writes to the database
// while this one saves: this one waits its turn, and when the other keeps the
// file past the wait, it says so and has written nothing.
class SecondWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ado::SetBusyTimeoutMs(m_busyTimeout); }

    void anImportWaitsWhileAnotherCopyWrites()
    {
        testsupport::TempDatabase database;
        testsupport::ScriptedDialogs dialogs;
        const qint32 eventID = testsupport::addEvent(*database.open(), QStringLiteral("Smith Wedding"));
        const ImportGrid grid = GuestGrid(400);
        Worker writer({QStringLiteral("write"), database.path()});
        QVERIFY(writer.waitFor("1"));
        // The import reads the event before it writes: begun deferred, it was
        // refused at once whenever the other copy had written meanwhile.
        for (int run = 1; run <= 5; ++run) {
            ImportRun import(grid, ImportGrid::FirstFileRow, false, eventID);
            QVERIFY2(import.Run(), qPrintable(msgbox::script::prompts().join(u'\n')));
            QCOMPARE(countIn(database.path(), Families), 400 * run);
        }
        const qint64 written = countIn(database.path(), Written);
        QVERIFY(writer.waitFor(QByteArray::number(written + 2)));
        QCOMPARE(msgbox::script::prompts().size(), 5); // the five summaries
    }

    void aWriteHeldPastTheWaitIsToldAndNothingIsWritten()
    {
        testsupport::TempDatabase database;
        testsupport::ScriptedDialogs dialogs;
        const qint32 eventID = testsupport::addEvent(*database.open(), QStringLiteral("Smith Wedding"));
        const ImportGrid grid = GuestGrid(400);
        ado::SetBusyTimeoutMs(300);
        Worker holder({QStringLiteral("hold"), database.path(), QStringLiteral("3000")});
        QVERIFY(holder.waitFor("held"));
        ImportRun import(grid, ImportGrid::FirstFileRow, false, eventID);
        QVERIFY(!import.Run());
        QCOMPARE(msgbox::script::prompts(), QStringList{ado::FaultText(ado::Fault::Busy, database.path()) + QStringLiteral("\r\n\r\nRow: 0")});
        QCOMPARE(holder.finish(), 0);
        QCOMPARE(countIn(database.path(), Families), 0);
        // The other copy's write is whole.
        QCOMPARE(countIn(database.path(), QStringLiteral("SELECT COUNT(*) FROM Events WHERE EventName = 'Held'")), 1);
    }

    // The import page keeps the loaded and mapped file after the message, so
    // the planner imports it once the other copy has finished.
    void theImportPageKeepsItsFileForTheNextTry()
    {
        testsupport::TempDatabase database;
        testsupport::ScriptedDialogs dialogs;
        const qint32 eventID = testsupport::addEvent(*database.open(), QStringLiteral("Smith Wedding"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("guests.txt"));
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("First Name\tLast Name\r\nAnna\tSmith\r\nBen\tJones\r\nCara\tLee\r\n");
        text.close();
        FakeHost host;
        host.SetEventID(eventID);
        frmImport page(host);
        page.setEventID(eventID);
        page.chkFirstRow->setChecked(true);
        page.txtFile->setText(file);
        page.cmdButton[1]->click(); // Load File in Grid
        page.cmdButton[4]->click(); // Auto Map
        msgbox::script::clear();
        const int rows = page.grid().rows();

        ado::SetBusyTimeoutMs(300);
        Worker holder({QStringLiteral("hold"), database.path(), QStringLiteral("2000")});
        QVERIFY(holder.waitFor("held"));
        page.cmdButton[2]->click(); // Import
        QCOMPARE(msgbox::script::prompts().size(), 1);
        QVERIFY(msgbox::script::prompts().first().startsWith(ado::FaultText(ado::Fault::Busy, database.path())));
        QCOMPARE(page.grid().rows(), rows);
        QCOMPARE(page.grid().mapping(1), ImportMapping::Target::FirstName);
        QCOMPARE(holder.finish(), 0);

        msgbox::script::clear();
        page.cmdButton[2]->click();
        QCOMPARE(countIn(database.path(), Families), 3);
        QCOMPARE(msgbox::script::prompts().size(), 1); // the summary
    }

    // A restore needs the database alone: it waits for the other copy's
    // write as every write does, and past the wait says so with the
    // database, the backup and their folders as they were.
    void aRestoreWaitsForAnotherCopysWrite_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<bool>("restored");
        QTest::newRow("the write ends within the wait") << 1000 << 20000 << true;
        QTest::newRow("the write outlasts the wait") << 3000 << 300 << false;
    }
    void aRestoreWaitsForAnotherCopysWrite()
    {
        QFETCH(int, holdMs);
        QFETCH(int, waitMs);
        QFETCH(bool, restored);
        testsupport::TempDatabase database;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir medium;
        testsupport::addEvent(*database.open(), QStringLiteral("In the backup"));
        BackupRestore::WriteBackup(database.path(), medium.path());
        const QString backup = QDir(medium.path()).filePath(BackupRestore::BackupFileName());
        testsupport::addEvent(*database.open(), QStringLiteral("After the backup"));
        const QStringList backupFolder = QDir(medium.path()).entryList(QDir::Files | QDir::Hidden);

        ado::SetBusyTimeoutMs(waitMs);
        Worker holder({QStringLiteral("hold"), database.path(), QString::number(holdMs)});
        QVERIFY(holder.waitFor("held"));
        try {
            BackupRestore::RestoreBackup(backup, database.path());
            QVERIFY2(restored, "restored while the other copy held the database");
        } catch (const ado::Error &e) {
            QVERIFY2(!restored, qPrintable(e.description()));
            QCOMPARE(e.number(), ado::ErrorNumber::General);
            QCOMPARE(e.fault(), ado::Fault::Busy);
            QCOMPARE(e.description(), ado::FaultText(ado::Fault::Busy, database.path()));
        }
        QCOMPARE(holder.finish(), 0);
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{SubMain::DatabaseFileName()});
        QCOMPARE(countIn(database.path(), QStringLiteral("SELECT COUNT(*) FROM Events WHERE EventName = 'After the backup'")), restored ? 0 : 1);
        QCOMPARE(countIn(database.path(), QStringLiteral("SELECT COUNT(*) FROM Events WHERE EventName = 'Held'")), restored ? 0 : 1);
        QCOMPARE(QDir(medium.path()).entryList(QDir::Files | QDir::Hidden), backupFolder);
    }

    // The start's schema upgrade meets another copy's write that outlasts
    // the wait: it stops at that step with the busy message, and the pages
    // never open on a half-upgraded database. Cancel closes the program with
    // the database as it was; Retry takes the upgrade up again and, once the
    // other copy has finished, completes it.
    void anUpgradeUnderAnotherCopysWriteStopsWhole_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("closed") << int(vbCancel);
        QTest::newRow("tried again") << int(vbRetry);
    }
    void anUpgradeUnderAnotherCopysWriteStopsWhole()
    {
        QFETCH(int, answer);
        QTemporaryDir folder;
        const QString database = QDir(folder.path()).filePath(SubMain::DatabaseFileName());
        legacy::BuildOlderDatabase(database);
        const QString before = legacy::Dump(*ado::Connection::OpenDatabase(database, {.readOnly = true}));
        testsupport::ScriptedDialogs dialogs;
        // Until the other copy has finished, each try ends after the wait.
        for (int i = 0; i < 100; ++i)
            msgbox::script::answer(answer);
        ado::SetBusyTimeoutMs(300);
        Worker holder({QStringLiteral("hold"), database, QStringLiteral("2000")});
        QVERIFY(holder.waitFor("held"));

        const StartResult start = startAgain(folder.path());
        QCOMPARE(holder.finish(), 0);
        const QStringList shown = msgbox::script::prompts();
        QVERIFY(!shown.isEmpty());
        const QString busy = ado::FaultText(ado::Fault::Busy, database)
                             + QStringLiteral("\r\n\r\nCelebrix opens the database once it is brought up to date: choose Retry to try "
                                              "again, or Cancel to close Celebrix.");
        QCOMPARE(shown, QStringList(shown.size(), busy));
        QCOMPARE(msgbox::script::shown().first().buttons, vbRetryCancel | vbExclamation);
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(database);
        if (answer == vbCancel) {
            QCOMPARE(start.outcome, SubMain::StartOutcome::Ended);
            QVERIFY(!start.mainWindowLoaded);
            QCOMPARE(shown.size(), 1);
            // Nothing of the upgrade was written; the other copy's write is whole.
            db->Execute(QStringLiteral("DELETE FROM Events WHERE EventName = 'Held'"));
            QCOMPARE(legacy::Dump(*db), before);
        } else {
            QCOMPARE(start.outcome, SubMain::StartOutcome::MainWindowShown);
            QVERIFY(start.mainWindowLoaded);
            QCOMPARE(db->Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), SubMain::CurrentDatabaseVersion());
            QCOMPARE(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE EventName = 'Held'")).toInt(), 1);
        }
    }

private:
    const int m_busyTimeout = ado::BusyTimeoutMs();
};

CELEBRIX_TEST_CLASS(SecondWriterTest)
#include "tst_SecondWriter.moc"
