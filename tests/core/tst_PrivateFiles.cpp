#include "Fixtures.h"
#include "RowBuilders.h"
#include "StartFixture.h"
#include "TestRegistry.h"
#include "core/BackupRestore.h"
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
// temporary folder, and new files get what a desktop's umask 022 gives.
class FreshHome
{
public:
    FreshHome() : m_previousHome(qgetenv("HOME")), m_previousMask(::umask(022)) { qputenv("HOME", QFile::encodeName(m_home.path())); }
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
