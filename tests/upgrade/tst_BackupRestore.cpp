/*
 * Drives backup, restore and the take-over of older databases, mostly by clicking OK in a real
 * frmEnd dialog and then checking the message boxes, the files and the rows left behind. Each test
 * gets its own database, settings and scripted message boxes, so the dialogs run without a user.
 * The usual path is to prepare files, choose a folder, queue answers, click, and compare prompts
 * with exact texts. Answers must be queued before the click that asks the questions. Marker events
 * show which database is in place, and folder listings show that no temporary files remain.
 */
#include "DatabaseFile.h"
#include "ado/StorageError.h"
#include "core/BackupRestore.h"
#include "core/JetConversion.h"
#include "Fixtures.h"
#include "LegacyDatabase.h"
#include "core/SubMain.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "core/frmBackupAndRestore.h"
#include "core/frmEnd.h"
#include "msgbox.h"
#include "settings.h"
#include "userlocale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Compared as a whole with the prompt, so the number, the line break and the double space after
// the full stop all count.
const QString Refused = QStringLiteral("An error occurred.\r\n-2147220480 : The file is not a Celebrix database.  Unable to restore this file.");

// Asks BackupRestore for the file name, so the helper and the code under test look for the same
// file. The folder may be the database's own: a migration keeps the replaced database there under
// this name.
QString backupIn(const QString &folder)
{
    return QDir(folder).filePath(BackupRestore::BackupFileName());
}

// Empty as long as no backup has been remembered, which the full disk test relies on.
QString lastBackupSetting()
{
    return GetSetting(appinfo::SettingsName(), QStringLiteral("Backup and Restore"), QStringLiteral("Last Backup"));
}

// The planner's marker row, by which a test knows which database it sees.
void addEvent(const QString &path, const QString &name)
{
    ado::Connection::OpenDatabase(path)->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES (?, 1, 2)"), {name});
}

// Sorted by name, so expected lists do not depend on the order of insertion. The database is
// opened read-only because several tests go on to check the file or its folder.
QStringList eventsIn(const QString &path)
{
    QStringList names;
    // The connection pointer is a temporary that ends with this statement, so the loop below
    // relies on the recordset staying readable without it.
    ado::Recordset rs = ado::Connection::OpenDatabase(path, {.readOnly = true})->Open(QStringLiteral("SELECT EventName FROM Events ORDER BY EventName"));
    for (; !rs.EOF_(); rs.MoveNext())
        names << rs.field(0).toString();
    return names;
}

// The files of a folder, hidden ones and the companions SQLite keeps beside
// a database included.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Sets the modification time that the questions quote. Call it after the last write to the file,
// since a later write would move the time on again. It returns nothing because QVERIFY leaves the
// function with a plain return when it fails.
void setChanged(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// Fixed times make the dates in the questions predictable. The backup is six days older than the
// database, so a text that swapped the two dates would not match.
const QDateTime BackupSaved(QDate(2026, 3, 14), QTime(10, 22));
const QDateTime DatabaseChanged(QDate(2026, 3, 20), QTime(16, 5));

// The dates go through userlocale::GeneralDate rather than being spelled out, so the expected text
// follows the locale of the machine. All four values are given to one arg call, which fills the
// places in a single pass; a path that happened to contain %3 would not be filled in again.
QString restoreQuestion(const QString &backup, const QString &database)
{
    return QStringLiteral("Restoring puts the backup %1, saved %2, in the place of your database %3, last changed %4.  Everything entered "
                          "since the backup was saved will be lost.\r\n\r\nWould you like to restore the backup?")
        .arg(backup, userlocale::GeneralDate(BackupSaved), database, userlocale::GeneralDate(DatabaseChanged));
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncate drops what the file held before, so a longer database leaves no tail behind the new
// bytes.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each row of its
// data function. A row that damages its files therefore does not affect the next one.
class BackupRestoreTest : public QObject
{
    Q_OBJECT

private:
    // The folder of this database holds nothing but the database file at the start, which lets the
    // tests compare whole folder listings.
    std::unique_ptr<testsupport::TempDatabase> m_database;
    std::unique_ptr<testsupport::TempSettings> m_settings;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    QTemporaryDir m_folder;
    // Counts the requests to end the program: 1 after a completed restore or migration, 0 after a
    // refusal.
    int m_ended = 0;
    // Read when the test object is made, before a test shortens the timeout, so cleanup can put
    // the original value back.
    const int m_busyTimeout = ado::BusyTimeoutMs();

    // The click is handled before this returns, message boxes included, so the prompts can be
    // checked on the next line.
    void clickOk(frmEnd &dialog) { QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton); }

private slots:
    void init()
    {
        m_database = std::make_unique<testsupport::TempDatabase>();
        m_settings = std::make_unique<testsupport::TempSettings>();
        m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
        // Gives every test an empty folder of its own, also after a test that removed the previous
        // one.
        m_folder = QTemporaryDir();
        m_ended = 0;
        // Counting in place of ending keeps the test process alive after a restore or migration,
        // so the files can still be examined.
        frmEnd::EndProgram = [this] { ++m_ended; };
        // A negative figure means that the free space is unknown, which counts as enough. The
        // tests then do not depend on the disk they run on; the full disk test puts in its own
        // figure.
        frmEnd::FreeSpaceKB = [](const QString &) { return -1.0; };
        // Needs the database made above. This is the event that later tests expect to find, alone
        // or beside one they add.
        addEvent(m_database->path(), QStringLiteral("Harper - Quinn Wedding"));
    }
    void cleanup()
    {
        // Done here rather than at the end of the test that changes it, because a failed check
        // leaves a test early.
        ado::SetBusyTimeoutMs(m_busyTimeout);
        m_dialogs.reset();
        m_settings.reset();
        m_database.reset();
    }

    // The modes are those frmEnd takes: 0 for backup, 1 for restore, 2 for Nuptiva and 3 for
    // Celebrix 4. Restore has two rows since its message depends on whether a backup folder has
    // been remembered.
    void openingTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("backedUpBefore");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup") << 0 << false << "Existing Backup Files"
                                << "There is just one file that contains your data.  It is called Celebrix5DB.mdb.  Select the directory where "
                                   "you would like to store the backup of these files.  The file will be saved as Celebrix5DB.mdb.bak";
        QTest::newRow("restore") << 1 << true << "Existing Backup Files"
                                 << "There is one file named Celebrix5DB.mdb.bak that is a backup of your data.  During the last back up, "
                                    "the file was saved in the directory below.";
        QTest::newRow("restore, never backed up") << 1 << false << "Existing Backup Files"
                                                  << "There is one file named Celebrix5DB.mdb.bak that is a backup of your data.  "
                                                     "You have not backed up your data using Celebrix, so you do not have any backups to restore.";
        QTest::newRow("Nuptiva") << 2 << false << "Database Files:"
                                 << "Please select the directory where Nuptiva was installed.  The file you are looking for is named NuptivaDB.mdb.";
        QTest::newRow("Celebrix 4") << 3 << false << "Database Files:"
                                    << "Please select the directory where Celebrix 4 was installed.  The file you are looking for is named Celebrix4DB.mdb.";
    }
    void openingTexts()
    {
        QFETCH(int, mode);
        QFETCH(bool, backedUpBefore);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        // Must be stored before the dialog is made, as the checks look at what it shows straight
        // after construction.
        if (backedUpBefore)
            SaveSetting(appinfo::SettingsName(), QStringLiteral("Backup and Restore"), QStringLiteral("Last Backup"), m_folder.path());
        frmEnd dialog(mode);
        QCOMPARE(dialog.windowTitle(), mode == 1 ? QStringLiteral("Celebrix Restore") : QStringLiteral("Celebrix Backup"));
        QCOMPARE(dialog.lblFiles->text(), caption);
        QCOMPARE(dialog.lblMsg->text(), message);
        // With a remembered folder the dialog starts there; a first backup starts in the
        // database's own folder. The remaining rows have no starting folder to expect, so it is
        // not checked for them.
        if (backedUpBefore || mode == 0)
            QCOMPARE(dialog.dirDestination->path(), backedUpBefore ? m_folder.path() : m_database->folder());
    }

    // The message is already there once the dialog is constructed, with no click needed.
    void aLastBackupFolderThatIsGoneIsSaid()
    {
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Backup and Restore"), QStringLiteral("Last Backup"), QStringLiteral("/no/such/folder"));
        frmEnd dialog(1);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("The path where you last backed up your data no is not available or no longer exists.")});
    }

    // Covers a first backup, then a second into the same folder, once declined and once agreed to.
    void backupWritesACompactedCopyAndRemembersTheFolder()
    {
        frmEnd dialog(0);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        clickOk(dialog);
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("Your data has been succesfully backed-up!")});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(eventsIn(backupIn(m_folder.path())), QStringList{QStringLiteral("Harper - Quinn Wedding")});
        QCOMPARE(lastBackupSetting(), m_folder.path());
        // The listing includes hidden files, so this also shows that no journal or partial copy
        // stays beside the backup.
        QCOMPARE(filesIn(m_folder.path()), QStringList{BackupRestore::BackupFileName()});

        // A second backup replaces the first once the planner agrees.
        addEvent(m_database->path(), QStringLiteral("Ito Retirement Dinner"));
        // Must follow the first backup, whose writing sets the time anew, and come before the
        // question that quotes it.
        setChanged(backupIn(m_folder.path()), BackupSaved);
        const QString replacing = QStringLiteral("There is already a backup in %1, saved %2.  The new backup will replace it.\r\n\r\n"
                                                 "Would you like to replace it?")
                                      .arg(m_folder.path(), userlocale::GeneralDate(BackupSaved));
        frmEnd again(0);
        // No folder is chosen for this dialog; it starts in the one the first backup stored.
        QCOMPARE(again.dirDestination->path(), m_folder.path());
        // Drops the message of the first backup, so the comparison below sees only what this click
        // asks.
        msgbox::script::clear();
        msgbox::script::answer(vbNo);
        clickOk(again);
        QCOMPARE(msgbox::script::prompts(), QStringList{replacing});
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo | vbQuestion);
        // Still one event: after No the old backup is untouched, although the database already
        // holds two.
        QCOMPARE(eventsIn(backupIn(m_folder.path())).size(), 1);
        msgbox::script::clear();
        msgbox::script::answer(vbYes);
        // The same dialog is clicked again, so it has to remain usable after a No.
        clickOk(again);
        // The question quotes the same saved time as before, which it could not do if the declined
        // attempt had rewritten the backup.
        QCOMPARE(msgbox::script::prompts(), (QStringList{replacing, QStringLiteral("Your data has been succesfully backed-up!")}));
        QCOMPARE(eventsIn(backupIn(m_folder.path())).size(), 2);
        QCOMPARE(filesIn(m_folder.path()), QStringList{BackupRestore::BackupFileName()});
    }

    // A conversion killed half way leaves its files beside the database;
    // a backup takes them away, the planner's own files stay.
    void aBackupRemovesWhatAKilledConversionLeft()
    {
        const QString database = m_database->path();
        // The names nest: the converted file is named after the database, and the file being
        // converted is named after that one. The cleaning up must find both levels, and SQLite's
        // journal of the inner one too.
        const QString converting = DatabaseFile::TemporaryBeside(
            DatabaseFile::TemporaryBeside(database, DatabaseFile::Purpose::Converted), DatabaseFile::Purpose::Converting);
        for (const QString &left : {converting, converting + QStringLiteral("-journal"),
                                    DatabaseFile::TemporaryBeside(database, DatabaseFile::Purpose::Converted),
                                    DatabaseFile::TemporaryBeside(JetConversion::KeptJetFilePath(database), DatabaseFile::Purpose::Partial)})
            write(left, "left by a killed conversion");
        // The kept original is named after the database as well, so the cleaning up must tell it
        // from the partial copy of it written above.
        write(JetConversion::KeptJetFilePath(database), "the planner's original");
        // Called without the dialog, so the removal is shown to belong to WriteBackup itself.
        BackupRestore::WriteBackup(database, m_folder.path());
        // The order matters here, as filesIn sorts by name.
        QCOMPARE(filesIn(m_database->folder()), (QStringList{SubMain::DatabaseFileName(), QFileInfo(JetConversion::KeptJetFilePath(database)).fileName()}));
        QCOMPARE(filesIn(m_folder.path()), QStringList{BackupRestore::BackupFileName()});
    }

    void aFullDiskIsRefusedWithTheSizeNeeded()
    {
        // One KB is less than the test database takes, so the check must fail.
        frmEnd::FreeSpaceKB = [](const QString &) { return 1.0; };
        frmEnd dialog(0);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        clickOk(dialog);
        // Works out the expected figure apart from NeededKB. The two ways of rounding could differ
        // only on an exact half KB, and an SQLite file is made of whole pages, so pages of 1 KB or
        // more leave no fraction.
        const qint64 kb = qRound64(double(QFileInfo(m_database->path()).size()) / 1024.0);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("There is not enough disk space available to backup your data.  You need ") + QLocale().toString(kb)
                             + QStringLiteral(" KB of disk space to backup your data.  Would you like to try a different disk?")});
        QCOMPARE(msgbox::script::shown().first().buttons, vbOKOnly | vbQuestion);
        // The planner can pick another disk in the same dialog. Nothing has been written, and the
        // folder that was too small is not remembered.
        QVERIFY(dialog.isVisible());
        QVERIFY(filesIn(m_folder.path()).isEmpty());
        QVERIFY(lastBackupSetting().isEmpty());
    }

    // The size shown is rounded, halves to the even number: 3584 bytes are 3.5 KB and give 4,
    // while 2560 bytes are 2.5 KB and give 2.
    void spaceNeeded_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<double>("freeKB");
        QTest::addColumn<qint64>("neededKB");
        QTest::addColumn<bool>("fits");
        QTest::newRow("3.5 KB rounds up to even") << qint64(3584) << 3.0 << qint64(4) << false;
        // Shows that the fit is judged on the unrounded size: the rounded 2 KB would go into 2.0
        // KB free, but the 2.5 KB really needed do not.
        QTest::newRow("2.5 KB rounds down to even") << qint64(2560) << 2.0 << qint64(2) << false;
        // The limit itself is allowed: 5120 bytes are 5 KB and fit into 5.0.
        QTest::newRow("exactly the free space") << qint64(5120) << 5.0 << qint64(5) << true;
        // 1 << 30 bytes are 1048576 KB, and they are still let through, since a free space of -1
        // blocks nothing.
        QTest::newRow("free space unknown") << qint64(1 << 30) << -1.0 << qint64(1048576) << true;
    }
    void spaceNeeded()
    {
        QFETCH(qint64, bytes);
        QFETCH(double, freeKB);
        QFETCH(qint64, neededKB);
        QFETCH(bool, fits);
        QCOMPARE(BackupRestore::NeededKB(bytes), neededKB);
        QCOMPARE(BackupRestore::FitsIn(bytes, freeKB), fits);
    }

    // The old backup may be replaced only once the new copy is complete; otherwise a damaged
    // database would cost the planner the last good copy as well.
    void aFailedBackupLeavesThePreviousOne()
    {
        write(backupIn(m_folder.path()), "the previous backup");
        // The database file is damaged: the copy cannot be made.
        write(m_database->path(), QByteArray(4096, 'x'));
        frmEnd dialog(0);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        msgbox::script::answer(vbYes); // replace the previous backup
        clickOk(dialog);
        // First the question about replacing, then the error. Only the beginning of the error is
        // compared below, as the rest is the text of the failure itself.
        QCOMPARE(msgbox::script::shown().size(), 2);
        QVERIFY(msgbox::script::prompts().at(1).startsWith(QStringLiteral("An error occurred.\r\n-2147467259 : ")));
        QCOMPARE(msgbox::script::shown().at(1).title, appinfo::ProductName());
        QCOMPARE(contentsOf(backupIn(m_folder.path())), QByteArray("the previous backup"));
        QCOMPARE(filesIn(m_folder.path()), QStringList{BackupRestore::BackupFileName()});
        QVERIFY(dialog.isVisible());
    }

    void backupToAFolderThatIsGone()
    {
        frmEnd dialog(0);
        dialog.ChooseFolder(m_folder.path());
        // Removed after it was chosen and before the click, so it is the check made on OK that has
        // to notice.
        m_folder.remove();
        dialog.show();
        clickOk(dialog);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("The path where you last backed up your data is not available or no longer exists.")});
    }

    // The event added after the backup is the one that must be gone afterwards, which shows that
    // the backup really took the database's place.
    void restorePutsTheBackupInPlaceAndEnds()
    {
        BackupRestore::WriteBackup(m_database->path(), m_folder.path());
        addEvent(m_database->path(), QStringLiteral("Added after the backup"));
        // Both times are set after the last writes, and before the click that reads them for the
        // question.
        setChanged(backupIn(m_folder.path()), BackupSaved);
        setChanged(m_database->path(), DatabaseChanged);
        frmEnd dialog(1);
        dialog.ChooseFolder(m_folder.path());
        QCOMPARE(dialog.filList->count(), 1);
        dialog.show();
        // Answers the question only; the closing notice that follows has no scripted answer.
        msgbox::script::answer(vbYes);
        clickOk(dialog);
        QCOMPARE(msgbox::script::prompts(), (QStringList{restoreQuestion(backupIn(m_folder.path()), m_database->path()),
                                                         QStringLiteral("You must exit and re-start Celebrix to complete the restoration of your "
                                                                        "Celebrix database.\r\n\r\nCelebrix will now close.")}));
        QCOMPARE(m_ended, 1);
        QCOMPARE(eventsIn(m_database->path()), QStringList{QStringLiteral("Harper - Quinn Wedding")});
        // Neither a temporary copy nor a companion file of the replaced database may stay beside
        // the restored one.
        QCOMPARE(filesIn(m_database->folder()), QStringList{SubMain::DatabaseFileName()});
        QCOMPARE(filesIn(m_folder.path()), QStringList{BackupRestore::BackupFileName()});
    }

    // One click must not replace a day's work: the question names both
    // files with their dates, and its default, No, changes nothing.
    void restoreAsksFirstAndNoChangesNothing()
    {
        BackupRestore::WriteBackup(m_database->path(), m_folder.path());
        addEvent(m_database->path(), QStringLiteral("Added after the backup"));
        setChanged(backupIn(m_folder.path()), BackupSaved);
        setChanged(m_database->path(), DatabaseChanged);
        // The bytes are kept as well as the events counted, so a change that leaves the rows alike
        // would also show.
        const QByteArray before = contentsOf(m_database->path());
        frmEnd dialog(1);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        clickOk(dialog); // unanswered: the default button
        QCOMPARE(msgbox::script::prompts(), QStringList{restoreQuestion(backupIn(m_folder.path()), m_database->path())});
        // vbDefaultButton2 makes No the default, so pressing Enter without reading loses nothing.
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNo | vbQuestion | vbDefaultButton2);
        QCOMPARE(msgbox::script::shown().first().answer, int(vbNo));
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
        QCOMPARE(m_ended, 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(contentsOf(m_database->path()), before);
        QCOMPARE(eventsIn(m_database->path()).size(), 2);
    }

    // Each change is an SQL statement run on an otherwise good backup, so a row differs from a
    // valid file in one respect only. The empty one stands for a file that is not a database at
    // all.
    void restoreRefusesWhatIsNoCelebrixDatabase_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("another product") << "UPDATE DBInfo SET DatabaseName = 'Nuptiva'" << Refused;
        QTest::newRow("no DBInfo row") << "DELETE FROM DBInfo" << Refused;
        QTest::newRow("no DBInfo at all") << "DROP TABLE DBInfo" << Refused;
        QTest::newRow("a table missing") << "DROP TABLE Journal" << Refused;
        QTest::newRow("not a database") << "" << Refused;
        // The file is recognised as Celebrix's own, so the message names its version rather than
        // using the general refusal.
        QTest::newRow("a newer version") << "UPDATE DBInfo SET DatabaseVersion = '6.00.01'"
                                         << "An error occurred.\r\n-2147220480 : The file was made by a newer version of Celebrix (6.00.01).  "
                                            "Unable to use this file.";
    }
    void restoreRefusesWhatIsNoCelebrixDatabase()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        const QString backup = backupIn(m_folder.path());
        if (change.isEmpty()) {
            write(backup, "Guest list\tTable\nAnna Smith\t4\n");
        } else {
            BackupRestore::WriteBackup(m_database->path(), m_folder.path());
            ado::Connection::OpenDatabase(backup)->Execute(change);
        }
        // Read after the backup has been made, so the comparison below covers the restore alone.
        const QByteArray before = contentsOf(m_database->path());
        frmEnd dialog(1);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        msgbox::script::answer(vbYes);
        clickOk(dialog);
        // The question comes first even for an unusable file; the refusal follows the Yes.
        QCOMPARE(msgbox::script::prompts().size(), 2);
        QCOMPARE(msgbox::script::prompts().at(1), message);
        QCOMPARE(m_ended, 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(contentsOf(m_database->path()), before);
        // Nothing of the restore's own stays beside the database or the backup.
        QCOMPARE(filesIn(m_database->folder()), QStringList{SubMain::DatabaseFileName()});
        QCOMPARE(filesIn(m_folder.path()), QStringList{BackupRestore::BackupFileName()});
    }

    // The error is the first prompt: with no backup in the folder, the question about replacing
    // the database is not reached.
    void restoreWithoutABackupChangesNothing()
    {
        frmEnd dialog(1);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        clickOk(dialog);
        QVERIFY(msgbox::script::prompts().first().startsWith(QStringLiteral("An error occurred.\r\n53 : ")));
        QCOMPARE(eventsIn(m_database->path()), QStringList{QStringLiteral("Harper - Quinn Wedding")});
    }

    void restoreWhileTheDatabaseIsInUseChangesNothing()
    {
        BackupRestore::WriteBackup(m_database->path(), m_folder.path());
        addEvent(m_database->path(), QStringLiteral("Added after the backup"));
        ado::ConnectionPtr other = m_database->open();
        // SQLite opens a file lazily, so a query is run to make this connection really use the
        // database.
        other->Scalar(QStringLiteral("SELECT count(*) FROM Events"));
        // It waits for the other connection as long as a write would.
        ado::SetBusyTimeoutMs(200);
        frmEnd dialog(1);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        msgbox::script::answer(vbYes);
        clickOk(dialog);
        // The question is the prompt at 0. The error carries the text for Fault::Busy with the
        // path of the planner's database, not that of the backup.
        QCOMPARE(msgbox::script::prompts().at(1), QStringLiteral("An error occurred.\r\n-2147467259 : ")
                                                      + ado::FaultText(ado::Fault::Busy, m_database->path()));
        QCOMPARE(m_ended, 0);
        QCOMPARE(eventsIn(m_database->path()).size(), 2);
        // Closed only now, since the connection must still be open when OK is clicked.
        other->Close();
    }

    // Mode 2 accepts either of two file names. The second file here holds plain text, so taking it
    // by mistake could not lead to the events expected below.
    void migrationTakesOverTheOlderDatabase()
    {
        // Nuptiva3DB.mdb is taken before NuptivaDB.mdb.
        legacy::BuildOlderDatabase(QDir(m_folder.path()).filePath(QStringLiteral("Nuptiva3DB.mdb")));
        write(QDir(m_folder.path()).filePath(QStringLiteral("NuptivaDB.mdb")), "not this one");
        frmEnd dialog(2);
        dialog.ChooseFolder(m_folder.path());
        QCOMPARE(dialog.filList->count(), 2);
        dialog.show();
        clickOk(dialog);
        // The only prompt: unlike a restore, this asks nothing before it replaces the database.
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("You must exit and re-start Celebrix to complete the migration of your "
                                                                       "Nuptiva 2.0 or 3.0 database to Celebrix 5.0.\r\n\r\nCelebrix will now close.")});
        QCOMPARE(m_ended, 1);
        QVERIFY(eventsIn(m_database->path()).contains(QStringLiteral("Smith - Jones Wedding")));
        // The version is still the older one, so the file has been put in place as it was and the
        // migration itself does not upgrade it.
        QCOMPARE(ado::Connection::OpenDatabase(m_database->path())->Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(),
                 QString::fromLatin1(legacy::OlderVersion));
        // The database it replaced is kept beside it.
        QCOMPARE(eventsIn(backupIn(m_database->folder())), QStringList{QStringLiteral("Harper - Quinn Wedding")});
    }

    // The folder exists but is empty, so the message names it and asks for another, and the
    // program is not ended.
    void migrationWithoutTheOlderFile()
    {
        frmEnd dialog(3);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        clickOk(dialog);
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("Celebrix 4.0 database was not found in ") + m_folder.path()
                                                        + QStringLiteral(".  Please select the directory where Celebrix 4.0 was installed.")});
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        QCOMPARE(m_ended, 0);
    }

    // The file has the name that mode 3 looks for, so it is found and must be turned down for its
    // content. The planner's database stays the same byte for byte.
    void migrationOfAFileWithoutItsVersion()
    {
        write(QDir(m_folder.path()).filePath(QStringLiteral("Celebrix4DB.mdb")), "no database");
        const QByteArray before = contentsOf(m_database->path());
        frmEnd dialog(3);
        dialog.ChooseFolder(m_folder.path());
        dialog.show();
        clickOk(dialog);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("The file is not a database of an earlier edition of Celebrix.  Unable to upgrade this file.")});
        QCOMPARE(contentsOf(m_database->path()), before);
        QCOMPARE(filesIn(m_database->folder()), QStringList{SubMain::DatabaseFileName()});
    }

    // The buttons are found by object name, so renaming one on the page means changing its row
    // here.
    void thePageOpensTheDialogInEachMode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::newRow("backup") << "cmdBackupAndRestore_0" << 0;
        QTest::newRow("restore") << "cmdBackupAndRestore_1" << 1;
        QTest::newRow("Celebrix 4") << "cmdUpgradeCelebrix4" << 3;
        QTest::newRow("Nuptiva") << "cmdUpgrade" << 2;
    }
    void thePageOpensTheDialogInEachMode()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        frmBackupAndRestore page;
        page.setEventID(12);
        page.show();
        // No mode has this value, so the comparison fails if no dialog opened.
        int opened = -1;
        // Must be queued before the click: the modal dialog runs its own event loop inside
        // mouseClick, and the timer fires there. It notes the mode and rejects the dialog, which
        // lets the click return.
        QTimer::singleShot(0, this, [&] {
            if (auto *dialog = qobject_cast<frmEnd *>(QApplication::activeModalWidget())) {
                opened = dialog->Mode();
                dialog->reject();
            }
        });
        QTest::mouseClick(page.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(opened, mode);
    }
};

// Q_OBJECT is used in a source file here, so the moc output has to be included after the class.
CELEBRIX_TEST_CLASS(BackupRestoreTest)
#include "tst_BackupRestore.moc"
