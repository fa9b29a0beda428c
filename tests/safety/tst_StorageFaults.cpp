/*
 * Runs single writes of the program against storage that refuses them, and checks the message
 * shown and the data left behind. Each test prepares a folder or database, hands it to a separate
 * worker process through RUN_STORAGE_WORKER, and compares the Outcome parsed from the worker's
 * output with texts built here from the same paths. The worker mounts the small or read-only file
 * system in its own mount namespace, so this process keeps its ordinary view of the folders. What
 * lies on the worker's small disk is therefore known here from the reported facts alone, while a
 * database in a read-only folder is also hashed and reopened directly.
 */
#include "Fixtures.h"
#include "RowBuilders.h"
#include "TestRegistry.h"
#include "ado/StorageError.h"
#include "appinfo.h"
#include "core/BackupRestore.h"
#include "core/DBPaths.h"
#include "core/SubMain.h"
#include "settings.h"
#include "msgbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>


namespace {

// What the storage worker said: the boxes shown, and the facts after; or
// why it could not run here (skip), or how it failed.
struct Outcome
{
    // Kept as a list, in the order the worker printed them, because the tests check both how many
    // boxes appeared and which came first.
    QStringList shown;
    // Keyed by the first word of the output line, such as "events" or "backup-integrity"; a key
    // printed twice keeps its last value.
    QHash<QString, QString> facts;
    // At most one of skip and failure is set; both empty means that the worker ended with code 0
    // and its output was parsed.
    QString skip;
    QString failure;
};

// Runs the storage worker, which makes a mount namespace of its own: as root
// directly, else in a user namespace of its own.
Outcome runStorageWorker(const QStringList &arguments)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    // Tried in order: the direct run succeeds where the account may make mount namespaces, and the
    // unshare run is added as a fallback if that tool is found.
    QList<QStringList> ways{QStringList{QStringLiteral(STORAGE_WORKER)} + arguments};
    if (!unshare.isEmpty())
        ways << QStringList{unshare, QStringLiteral("-r"), QStringLiteral(STORAGE_WORKER)} + arguments;
    Outcome outcome;
    // Each way is copied because takeFirst() below removes the program from it; what is left are
    // the arguments, so way.first() is "-r" for the unshare run and the worker's kind, such as
    // "full", for the direct one.
    for (QStringList way : std::as_const(ways)) {
        QProcess process;
        process.setProgram(way.takeFirst());
        process.setArguments(way);
        process.setStandardInputFile(QProcess::nullDevice());
        // The worker's error output goes to the test's own, which keeps standard output down to
        // the lines parsed below.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        // Three minutes are allowed. A worker that cannot be started also ends here, since
        // waitForFinished() then returns false.
        if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit) {
            outcome.failure = QStringLiteral("the storage worker crashed or hung");
            return outcome;
        }
        const int code = process.exitCode();
        // Code 3 is the worker's own report that it got no namespace. Code 1 after "-r" is how
        // unshare itself ends when it cannot make the user namespace; from the direct run, code 1
        // counts as a failure below.
        if (code == 3 || (code == 1 && way.first() == QStringLiteral("-r")))
            continue; // no mount namespace this way
        // The namespace was made but the mount was refused, so the test is skipped without trying
        // another way.
        if (code == 4) {
            outcome.skip = QStringLiteral("A small or read-only file system cannot be mounted here.");
            return outcome;
        }
        if (code != 0) {
            outcome.failure = QStringLiteral("the storage worker ended with %1").arg(code);
            return outcome;
        }
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            // Only the first space divides key from value, so "shown The folder ..." keeps the
            // spaces of its text. The empty piece after the last line break has no space and is
            // passed over.
            const int space = line.indexOf(' ');
            if (space < 0)
                continue;
            QString value = QString::fromUtf8(line.mid(space + 1));
            // Undoes the worker's escaping, which keeps a prompt of several lines on one output
            // line.
            value.replace(QStringLiteral("\\r"), QStringLiteral("\r")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            const QString key = QString::fromUtf8(line.left(space));
            if (key == QStringLiteral("shown"))
                outcome.shown << value;
            else
                outcome.facts.insert(key, value);
        }
        return outcome;
    }
    // Reached when every way was passed over by the continue above.
    outcome.skip = QStringLiteral("No mount namespace of its own can be made here (neither as root nor through unshare -r).");
    return outcome;
}

// A macro because QFAIL and QSKIP return from the function they stand in, which must be the test
// itself. The arguments are variadic since the preprocessor splits a braced list at its commas,
// and __VA_ARGS__ puts it together again. It declares outcome in the caller's scope.
#define RUN_STORAGE_WORKER(outcome, ...)                                                                                         \
    const Outcome outcome = runStorageWorker(__VA_ARGS__);                                                                       \
    if (!outcome.failure.isEmpty())                                                                                              \
        QFAIL(qPrintable(outcome.failure));                                                                                      \
    if (!outcome.skip.isEmpty())                                                                                                 \
        QSKIP(qPrintable(outcome.skip));

// A SHA-256 hash stands in for the contents, so a mismatch prints briefly; a file that cannot be
// opened gives an empty array.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Stands between the fault text and the row number in an import's message. The tests match up to
// here and leave the row open.
QString rowSeparator()
{
    return QStringLiteral("\r\n\r\nRow: ");
}

} // namespace

// A full disk, and a folder or file that can only be read, met while the
// program writes: the planner is told what happened, where, that nothing saved
// was lost and what to do; the database is sound and holds what was saved.
class StorageFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void aFullDiskIsToldAndKeepsWhatWasSaved_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("guest import") << "import";
        QTest::newRow("new event") << "event";
    }
    void aFullDiskIsToldAndKeepsWhatWasSaved()
    {
        QFETCH(QString, operation);
        QTemporaryDir disk;
        RUN_STORAGE_WORKER(outcome, {QStringLiteral("full"), disk.path(), operation});
        // The worker builds its database under this same path inside its own mount, so the path in
        // its message can be predicted here although the file is not visible to this process.
        const QString database = QDir(disk.path()).filePath(QStringLiteral("Celebrix5DB.mdb"));
        const QString told = ado::FaultText(ado::Fault::DiskFull, database);
        // Also guards the first() calls below, since a failed QCOMPARE leaves the test.
        QCOMPARE(outcome.shown.size(), 1);
        if (operation == QStringLiteral("import"))
            QVERIFY2(outcome.shown.first().startsWith(told + rowSeparator()), qPrintable(outcome.shown.first()));
        else
            QCOMPARE(outcome.shown.first(), msgbox::UnexpectedErrorText(ado::ErrorNumber::General, told));
        QCOMPARE(outcome.facts.value(QStringLiteral("integrity")), QStringLiteral("ok"));
        // The worker saved three events before filling the disk: 3 shows that they survived and
        // that a refused new event left none behind. No families means that the import of 2000
        // rows kept no part of itself.
        QCOMPARE(outcome.facts.value(QStringLiteral("events")), QStringLiteral("3"));
        QCOMPARE(outcome.facts.value(QStringLiteral("families")), QStringLiteral("0"));
    }

    void aBackupToAFullDiskKeepsTheLastBackup()
    {
        testsupport::TempDatabase database;
        testsupport::addEvent(*database.open(), QStringLiteral("Smith Wedding"));
        QTemporaryDir disk;
        // The database stays in its own folder, off the small disk; only the backup folder is
        // full.
        RUN_STORAGE_WORKER(outcome, {QStringLiteral("full"), disk.path(), QStringLiteral("backup"), database.path()});
        const QString told = ado::FaultText(ado::Fault::DiskFull, QDir(disk.path()).filePath(BackupRestore::BackupFileName()));
        QCOMPARE(outcome.shown, QStringList{msgbox::UnexpectedErrorText(ado::ErrorNumber::General, told)});
        QCOMPARE(outcome.facts.value(QStringLiteral("integrity")), QStringLiteral("ok"));
        // One event from above plus the 2000 that the worker adds after its first backup. The
        // backup still counts 1, so the failed second backup did not replace it.
        QCOMPARE(outcome.facts.value(QStringLiteral("events")), QStringLiteral("2001"));
        QCOMPARE(outcome.facts.value(QStringLiteral("backup-integrity")), QStringLiteral("ok"));
        QCOMPARE(outcome.facts.value(QStringLiteral("backup-events")), QStringLiteral("1"));
    }

    void aReadOnlyFolderOrFileIsTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("operation");
        // The fault travels as an int and is cast back to ado::Fault in the test.
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint32>("number");
        const int folder = int(ado::Fault::ReadOnlyFolder);
        const int file = int(ado::Fault::ReadOnlyFile);
        QTest::newRow("folder, import") << "readonly" << "import" << folder << ado::ErrorNumber::General;
        QTest::newRow("folder, new event") << "readonly" << "event" << folder << ado::ErrorNumber::General;
        QTest::newRow("file, import") << "readonly-file" << "import" << file << ado::ErrorNumber::PermissionDenied;
        QTest::newRow("file, new event") << "readonly-file" << "event" << file << ado::ErrorNumber::PermissionDenied;
    }
    void aReadOnlyFolderOrFileIsTold()
    {
        QFETCH(QString, kind);
        QFETCH(QString, operation);
        QFETCH(int, fault);
        QFETCH(qint32, number);
        testsupport::TempDatabase database;
        const qint32 eventID = testsupport::addEvent(*database.open(), QStringLiteral("Smith Wedding"));
        const QByteArray before = contentsOf(database.path());
        RUN_STORAGE_WORKER(outcome, {kind, database.folder(), operation, QString::number(eventID)});
        const QString told = ado::FaultText(ado::Fault(fault), database.path());
        QCOMPARE(outcome.shown.size(), 1);
        if (operation == QStringLiteral("import"))
            QVERIFY2(outcome.shown.first().startsWith(told + rowSeparator()), qPrintable(outcome.shown.first()));
        else
            QCOMPARE(outcome.shown.first(), msgbox::UnexpectedErrorText(number, told));
        // Compared before this process opens the database again, so that any difference comes from
        // the worker's run.
        QCOMPARE(contentsOf(database.path()), before);
        ado::ConnectionPtr db = database.open();
        QCOMPARE(db->Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Events")).toInt(), 1);
    }

    // A data folder that can only be read: the start says so in its own
    // words and offers to open the database to read it; the pages then read
    // it, and a save is refused saying why. Declined, the program ends.
    void aReadOnlyDataFolderOffersToReadTheDatabase_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("read it") << "yes";
        QTest::newRow("declined") << "no";
    }
    void aReadOnlyDataFolderOffersToReadTheDatabase()
    {
        QFETCH(QString, answer);
        testsupport::TempDatabase database;
        testsupport::addEvent(*database.open(), QStringLiteral("Smith Wedding"));
        const QByteArray before = contentsOf(database.path());
        testsupport::TempSettings settings;
        QTemporaryDir list;
        // The settings and the list must be in place before the worker starts: it is given the
        // settings folder and finds the database through them.
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), list.path());
        DBPaths::Write(DBPaths::FilePath(list.path()), {DBPaths::Entry{QStringLiteral("-1"), database.folder()}});
        RUN_STORAGE_WORKER(outcome, {QStringLiteral("readonly"), database.folder(), QStringLiteral("start"), settings.folder(), answer});
        QVERIFY2(!outcome.shown.isEmpty(), "nothing was said");
        QCOMPARE(outcome.shown.first(), QStringLiteral("The folder %1 that holds your database can only be read, so Celebrix cannot save "
                                                       "there.  To work in the database, make the folder writable for your account, or ask "
                                                       "whoever looks after it, then start Celebrix again.\r\n\r\nWould you like to open the "
                                                       "database to read it only?")
                                            .arg(database.folder()));
        // After "yes" the worker goes on to add an event, so a second box follows the question.
        // Its number is PermissionDenied, whereas the same folder fault without the question
        // carries General in the rows above.
        if (answer == QStringLiteral("yes")) {
            QCOMPARE(outcome.facts.value(QStringLiteral("started")), QStringLiteral("main-window"));
            QCOMPARE(outcome.facts.value(QStringLiteral("read")), QStringLiteral("1"));
            QCOMPARE(outcome.shown.size(), 2);
            QCOMPARE(outcome.shown.at(1), msgbox::UnexpectedErrorText(ado::ErrorNumber::PermissionDenied,
                                                                      ado::FaultText(ado::Fault::ReadOnlyFolder, database.path())));
        } else {
            // Declined, the worker attempts no write, which leaves the question as the only box.
            QCOMPARE(outcome.facts.value(QStringLiteral("started")), QStringLiteral("ended"));
            QCOMPARE(outcome.shown.size(), 1);
        }
        QCOMPARE(contentsOf(database.path()), before);
        // Hidden files are listed too, so a journal or other side file left next to the database
        // would fail the test.
        QCOMPARE(QDir(database.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{SubMain::DatabaseFileName()});
    }
};

CELEBRIX_TEST_CLASS(StorageFaultsTest)
#include "tst_StorageFaults.moc"
