#include "Fixtures.h"
#include "RowBuilders.h"
#include "StartFixture.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "core/BackupRestore.h"
#include "core/DBPaths.h"
#include "settings.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

unsigned modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode) & 07777u : 0u;
}

// While it lives, HOME (and with it the per-user data folder) is a new
// temporary folder, and new files get what the umask gives (a desktop's 022
// unless told).
class FreshHome
{
public:
    explicit FreshHome(mode_t mask = 022) : m_previousHome(qgetenv("HOME")), m_previousMask(::umask(mask))
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }
    ~FreshHome()
    {
        qputenv("HOME", m_previousHome);
        ::umask(m_previousMask);
    }
    QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    mode_t m_previousMask;
};

void setMode(const QString &path, unsigned mode)
{
    QVERIFY2(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0, qPrintable(path));
}

QString settingsFile(const testsupport::TempSettings &settings)
{
    return QDir(settings.folder()).filePath(appinfo::SettingsName() + u'/' + appinfo::SettingsName() + QStringLiteral(".ini"));
}

// The folder and the files in it that another account may read or enter.
QStringList openToOthers(const QString &folder)
{
    QStringList open;
    if (modeOf(folder) & 077u)
        open << folder;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (modeOf(file.filePath()) & 077u)
            open << file.fileName() + QStringLiteral(" %1").arg(modeOf(file.filePath()), 0, 8);
    return open;
}

} // namespace

// The planner's data (clients' and guests' names, addresses and telephone
// numbers) are for the planner's account alone where the program keeps them
// itself; a folder the planner chose, and the files in it, stay as shared as
// the planner made them.
class PrivateFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void aFirstStartABackupACompactionAndARestoreKeepTheDataPrivate()
    {
        FreshHome home;
        testsupport::TempSettings settings;
        testsupport::ScriptedDialogs dialogs;
        const QString folder = SubMain::DefaultDataFolder();
        QVERIFY2(folder.startsWith(home.path()) && !QFileInfo::exists(folder), qPrintable(folder));

        int compactions = 0;
        SubMain::StartServices services;
        services.compacted = [&compactions](const QString &) { ++compactions; };
        QCOMPARE(SubMain::Main(QString(), services), SubMain::StartOutcome::MainWindowShown); // made, then compacted
        QCOMPARE(compactions, 1);
        const QString database = SubMain::DatabasePath();
        QCOMPARE(QFileInfo(database).absolutePath(), folder);
        QCOMPARE(modeOf(folder), 0700u);
        ado::ConnectionPtr open = ado::Connection::OpenDatabase(database); // its log and shared memory too
        testsupport::addEvent(*open, QStringLiteral("Smith Wedding"));
        BackupRestore::WriteBackup(database, folder);
        QCOMPARE(openToOthers(folder), QStringList());
        open->Close();

        BackupRestore::RestoreBackup(QDir(folder).filePath(BackupRestore::BackupFileName()), database);
        QCOMPARE(SubMain::Main(QString(), services), SubMain::StartOutcome::MainWindowShown);
        QCOMPARE(compactions, 2);
        QCOMPARE(openToOthers(folder), QStringList());
        QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("Celebrix5DB.mdb"), QStringLiteral("Celebrix5DB.mdb.bak"),
                                                                  QStringLiteral("DBPaths.txt")}));
    }

    // The settings name the planner's folders: for this account alone,
    // whatever the umask.
    void theSettingsAreForThisAccountAlone_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 000") << 0;
    }
    void theSettingsAreForThisAccountAlone()
    {
        QFETCH(int, mask);
        FreshHome home{mode_t(mask)};
        testsupport::TempSettings settings;
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), home.path());
        const QString file = settingsFile(settings);
        QCOMPARE(modeOf(QFileInfo(file).absolutePath()), 0700u);
        QCOMPARE(modeOf(file), 0600u);
        DeleteSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"));
        QCOMPARE(modeOf(file), 0600u);
    }

    // What an earlier build left open to others in the program's own folders
    // is made private at the start: the settings, the data folder and the
    // files the program made there; a file of the planner's own stays.
    void anEarlierBuildsFilesAreMadePrivateAtTheStart()
    {
        FreshHome home;
        testsupport::TempSettings settings;
        testsupport::ScriptedDialogs dialogs;
        const QString folder = SubMain::DefaultDataFolder();
        QVERIFY(QDir().mkpath(folder));
        setMode(folder, 0755);
        const QString database = QDir(folder).filePath(SubMain::DatabaseFileName());
        DatabaseBuilder::BuildInto(database);
        BackupRestore::WriteBackup(database, folder);
        DBPaths::Write(DBPaths::FilePath(folder), {DBPaths::Entry{QStringLiteral("-1"), folder}});
        const QString notes = QDir(folder).filePath(QStringLiteral("notes.txt"));
        QFile(notes).open(QIODevice::WriteOnly);
        for (const QString &file : {database, QDir(folder).filePath(BackupRestore::BackupFileName()), DBPaths::FilePath(folder), notes})
            setMode(file, 0644);
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), folder);
        setMode(QFileInfo(settingsFile(settings)).absolutePath(), 0755);
        setMode(settingsFile(settings), 0644);

        QCOMPARE(SubMain::Main(QString(), SubMain::StartServices{}), SubMain::StartOutcome::MainWindowShown);
        QCOMPARE(modeOf(QFileInfo(settingsFile(settings)).absolutePath()), 0700u);
        QCOMPARE(modeOf(settingsFile(settings)), 0600u);
        QCOMPARE(modeOf(notes), 0644u);
        ado::ConnectionPtr open = ado::Connection::OpenDatabase(database); // its log and shared memory too
        testsupport::addEvent(*open, QStringLiteral("Smith Wedding"));
        QCOMPARE(openToOthers(folder), QStringList{QStringLiteral("notes.txt 644")});
    }

    // A log and shared memory an earlier build left open to others take the
    // database's own permissions when the program next opens it.
    void aLogLeftOpenTakesTheDatabasesPermissions()
    {
        QTemporaryDir dir;
        const QString database = dir.filePath(SubMain::DatabaseFileName());
        DatabaseBuilder::BuildInto(database);
        ado::ConnectionPtr earlier = ado::Connection::OpenDatabase(database);
        testsupport::addEvent(*earlier, QStringLiteral("Smith Wedding"));
        for (const char *suffix : {"-wal", "-shm"})
            setMode(database + QString::fromLatin1(suffix), 0644);
        ado::ConnectionPtr now = ado::Connection::OpenDatabase(database);
        QCOMPARE(modeOf(database + QStringLiteral("-wal")), modeOf(database));
        QCOMPARE(modeOf(database + QStringLiteral("-shm")), modeOf(database));
    }

    void aFolderThePlannerChoseStaysAsShared()
    {
        FreshHome home;
        StartFixture start;
        testsupport::ScriptedDialogs dialogs;
        QTemporaryDir team;
        QVERIFY(QFile::setPermissions(team.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                       | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const QString database = QDir(team.path()).filePath(SubMain::DatabaseFileName());
        DatabaseBuilder::BuildInto(database);
        QVERIFY(::chmod(QFile::encodeName(database).constData(), 0664) == 0);
        start.writeList(StartFixture::line(QStringLiteral("-1"), team.path()));

        int compactions = 0;
        SubMain::StartServices services;
        services.compacted = [&compactions](const QString &) { ++compactions; };
        QCOMPARE(SubMain::Main(QString(), services), SubMain::StartOutcome::MainWindowShown);
        QCOMPARE(compactions, 1);
        QCOMPARE(modeOf(database), 0664u);
        BackupRestore::WriteBackup(database, team.path());
        const QString backup = QDir(team.path()).filePath(BackupRestore::BackupFileName());
        QCOMPARE(modeOf(backup), 0664u);
        BackupRestore::RestoreBackup(backup, database);
        QCOMPARE(modeOf(team.path()), 0775u);
        QCOMPARE(modeOf(database), 0664u);
    }
};

CELEBRIX_TEST_CLASS(PrivateFilesTest)
#include "tst_PrivateFiles.moc"
