#include "SubMain.h"

#include "BackupRestore.h"
#include "CDBConnection.h"
#include "DBPaths.h"
#include "DatabaseFile.h"
#include "DatabaseBuilder.h"
#include "DatabaseCheck.h"
#include "DatabaseCompaction.h"
#include "FileErrors.h"
#include "JetConversion.h"
#include "SchemaUpgrade.h"
#include "Screen.h"
#include "ado/FileMode.h"
#include "appinfo.h"
#include "frmDBPath.h"
#include "frmSplash.h"
#include "instance.h"
#include "msgbox.h"
#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace SubMain {

QString DatabaseFolder;
bool ReadOnly = false;

QString DatabasePath()
{
    return QDir(DatabaseFolder).filePath(DatabaseFileName());
}

namespace {

const QString WorkInTheDatabase = QStringLiteral("  To work in the database, make the folder writable for your account, or ask whoever looks "
                                                 "after it, then start Celebrix again.");

QString readOnlyFolderText(const QString &folder)
{
    return QStringLiteral("The folder ") + QDir::toNativeSeparators(folder) + QStringLiteral(" that holds your database can only be read");
}

} // namespace

QString DefaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

namespace {

// A folder the settings name; a relative one (or "~") would depend on the
// folder the program was started from, so only an absolute one counts.
QString configuredFolder(const QString &key)
{
    const QString folder = GetSetting(appinfo::SettingsName(), QStringLiteral("Options"), key, QString()).trimmed();
    return QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder) : QString();
}

} // namespace

QString DBPathLocation()
{
    const QString folder = configuredFolder(QStringLiteral("DBPathLocation"));
    return folder.isEmpty() ? DefaultDataFolder() : folder;
}

QString DefaultDataPath()
{
    const QString folder = configuredFolder(QStringLiteral("DefaultDataPath"));
    return folder.isEmpty() ? DefaultDataFolder() : folder;
}

namespace {

// A folder the settings chose that holds no database may be a typing error:
// a new, empty database goes there only when the planner says so.
bool newDatabaseWanted(const QString &folder)
{
    if (QDir::cleanPath(folder) == QDir::cleanPath(DefaultDataFolder()))
        return true;
    return MsgBox(QStringLiteral("There is no Celebrix database in ") + QDir::toNativeSeparators(folder)
                      + QStringLiteral(".  Would you like to start a new, empty database there?"),
                  vbYesNo | vbQuestion, appinfo::ProductName())
           == vbYes;
}

bool holdsDatabase(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(DatabaseFileName())).isFile();
}

// The folder of the last line flagged -1.
QString currentFolder(const QList<DBPaths::Entry> &entries)
{
    QString result;
    for (const DBPaths::Entry &entry : entries) {
        double flag = 0;
        if (DBPaths::FlagValue(entry.flag, &flag) && flag == -1)
            result = entry.folder;
    }
    return result;
}

} // namespace

QString FindDatabaseFolder()
{
    try {
        const QString listLocation = DBPathLocation();
        const QString defaultFolder = DefaultDataPath();
        const QString listPath = DBPaths::FilePath(listLocation);
        const DBPaths::Contents contents = DBPaths::Read(listPath);
        if (contents.lineCount > 0)
            return currentFolder(contents.entries);

        // No list yet: a first start. The default folder gets a database of
        // its own when it has none, and the list names it.
        if (!ado::MakeFolder(listLocation))
            throw fileerrors::PathNotFound(listLocation);
        if (!holdsDatabase(defaultFolder)) {
            if (!newDatabaseWanted(defaultFolder))
                return {};
            DatabaseBuilder::CreateDatabase(defaultFolder);
        }
        DBPaths::Write(listPath, {DBPaths::Entry{QStringLiteral("-1"), defaultFolder}});
        return defaultFolder;
    } catch (const ado::Error &e) {
        MsgBox(e.description(), vbOKOnly);
        return {};
    }
}

StartServices ProgramStartServices(std::function<bool()> raiseMainWindow)
{
    // The splash lives from its showing to its unloading.
    auto splash = std::make_shared<std::unique_ptr<frmSplash>>();
    StartServices services;
    services.pluginWindowOpen = [] { return instance::PluginWindowOpen(); };
    services.activateRunningInstance = [raise = std::move(raiseMainWindow)] { return instance::ActivateRunningInstance(raise); };
    services.setWaitCursor = [](bool busy) { Screen::SetBusy(busy); };
    services.getDBPath = [] { return frmDBPath::GetDBPath(); };
    services.convertJetDatabase = [](const QString &path) { return JetConversion::ConvertDatabaseIfJet(path); };
    services.upgradeSchema = [](const QString &version) { return SchemaUpgrade::Run(version); };
    services.showSplash = [splash] {
        *splash = std::make_unique<frmSplash>();
        (*splash)->Display(false);
    };
    services.processEvents = [] { QApplication::processEvents(); };
    services.unloadSplash = [splash] { splash->reset(); };
    return services;
}

namespace {

// What earlier builds left open to other accounts in the program's own
// folders: its settings, and its data folder with the files it made there.
// A folder the planner chose stays as shared as the planner made it.
void makeOwnFilesPrivate()
{
    settings::MakePrivate(appinfo::SettingsName());
    const QDir folder(DefaultDataFolder());
    if (!folder.exists())
        return;
    ado::Tighten(folder.path(), ado::PrivateFolderMode);
    const QString database = folder.filePath(DatabaseFileName());
    const QString backup = folder.filePath(BackupRestore::BackupFileName());
    for (const QString &file : {database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm"), database + QStringLiteral("-journal"),
                                backup, backup + QStringLiteral("-wal"), backup + QStringLiteral("-shm"), JetConversion::KeptJetFilePath(database),
                                folder.filePath(CompactionFileName()), DBPaths::FilePath(folder.path())})
        ado::Tighten(file, ado::PrivateFileMode);
}

void call(const std::function<void()> &service)
{
    if (service)
        service();
}

bool pluginGuardStops(const QString &commandLine, const StartServices &services)
{
    if (commandLine.trimmed().toUpper() == QStringLiteral("NOCHECK"))
        return false;
    return services.pluginWindowOpen && services.pluginWindowOpen();
}

// The file vanished since it was found: the missing-database message.
void requireDatabaseFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw fileerrors::FileNotFound(path);
}

QString readDatabaseVersion()
{
    requireDatabaseFile(DatabasePath());
    CDBConnection db;
    ado::Recordset rs = db->Open(QStringLiteral("SELECT DatabaseVersion from DBINFO"));
    const QString version = rs.field(0).toString();
    db.CloseConnection();
    return version;
}

void clearReadOnly(const QString &path)
{
    const QFile::Permissions permissions = QFile::permissions(path);
    if (!(permissions & QFile::WriteOwner) && !QFile::setPermissions(path, permissions | QFile::WriteOwner))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("'%1' is read-only.").arg(path));
}

void showMissingDatabase()
{
    MsgBox(QStringLiteral("The Celebrix database (") + DatabasePath() + QStringLiteral(") is missing.  ")
               + QStringLiteral("You need to locate a valid file or backup and copy it to the above ")
               + QStringLiteral("directory, and make sure that the file is named Celebrix5DB.mdb."),
           vbCritical, appinfo::ProductName());
}

// The "Database Location" dialog; false (after saying so) when the folder
// chosen holds no database.
bool chooseAnotherFolder(const StartServices &services)
{
    DatabaseFolder = services.getDBPath ? services.getDBPath() : QString();
    if (holdsDatabase(DatabaseFolder))
        return true;
    MsgBox(QStringLiteral("Celebrix cannot run without a database."), vbCritical, appinfo::ProductName());
    return false;
}

// Nothing can be made in the database's folder, not even the log a write
// needs: a database of this version may still be read there. False (after
// saying why) when the program is to end.
bool openToRead()
{
    ReadOnly = true;
    const QString version = readDatabaseVersion();
    if (version != CurrentDatabaseVersion()) {
        ReadOnly = false;
        MsgBox(readOnlyFolderText(DatabaseFolder) + QStringLiteral(", so Celebrix cannot bring the database up to date there.") + WorkInTheDatabase, vbExclamation,
               appinfo::ProductName());
        return false;
    }
    if (MsgBox(readOnlyFolderText(DatabaseFolder) + QStringLiteral(", so Celebrix cannot save there.") + WorkInTheDatabase
                   + QStringLiteral("\r\n\r\nWould you like to open the database to read it only?"),
               vbYesNo | vbExclamation, appinfo::ProductName())
        == vbYes)
        return true;
    ReadOnly = false;
    return false;
}

// Another copy kept the database past the wait while the schema was read or
// upgraded: the pages never open on a half-upgraded database. True when the
// planner tries again, false when Celebrix is to close.
bool tryUpgradeAgain(const ado::Error &busy)
{
    return MsgBox(busy.description() + QStringLiteral("\r\n\r\n")
                      + QStringLiteral("Celebrix opens the database once it is brought up to date: choose Retry to try again, ")
                      + QStringLiteral("or Cancel to close Celebrix."),
                  vbRetryCancel | vbExclamation, appinfo::ProductName())
           == vbRetry;
}

// Reads the schema version and upgrades an older schema; false when the
// program must end.
bool bringSchemaUpToDate(const StartServices &services)
{
    for (;;) {
        try {
            const QString version = readDatabaseVersion();
            if (version == CurrentDatabaseVersion())
                return true;
            return services.upgradeSchema && services.upgradeSchema(version);
        } catch (const ado::Error &e) {
            if (e.fault() == ado::Fault::ReadOnlyFolder)
                return openToRead();
            if (e.fault() != ado::Fault::Busy)
                throw;
            if (!tryUpgradeAgain(e))
                return false;
        }
    }
}

void showUnexpectedError(int step, const QString &description)
{
    // A description that ends its sentence itself gets no second full stop.
    MsgBox(QStringLiteral("An unexpected error has occurred in SubMain: Line ") + QString::number(step) + QStringLiteral(" : ")
               + description + (description.endsWith(u'.') ? QStringLiteral("  ") : QStringLiteral(".  ")),
           vbCritical, appinfo::ProductName());
}

// Steps 5 to 15: the database compacted into a copy that takes its place.
void compactDatabase(int &step, const StartServices &services)
{
    step = 5;
    const QString databasePath = DatabasePath();
    step = 6;
    const QString copyPath = QDir(DatabaseFolder).filePath(CompactionFileName());
    step = 7;
    if (QFileInfo::exists(copyPath) && !QFile::remove(copyPath))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("'%1' cannot be deleted.").arg(copyPath));
    DatabaseFile::RemoveDatabaseFiles(copyPath); // and the journal a killed compaction left
    step = 8;
    DatabaseCompaction compaction(databasePath, copyPath);
    step = 10; // the two connection texts of the Windows engine have no counterpart here
    step = 11;
    requireDatabaseFile(databasePath);
    step = 12;
    clearReadOnly(databasePath);
    step = 13;
    compaction.Compact();
    if (services.compacted)
        services.compacted(copyPath);
    compaction.CheckCopy();
    step = 15;
    compaction.ReplaceDatabase();
}

} // namespace

StartOutcome Main(const QString &commandLine, const StartServices &services)
{
    int step = 0;
    ReadOnly = false;
    try {
        if (pluginGuardStops(commandLine, services)) {
            MsgBox(QStringLiteral("Salonyx is still running.  You must close Salonyx ") + QStringLiteral("before running Celebrix."),
                   vbInformation, appinfo::ProductName());
            return StartOutcome::Ended;
        }

        step = 1;
        if (services.activateRunningInstance && services.activateRunningInstance())
            return StartOutcome::Ended;
        makeOwnFilesPrivate();
        if (services.setWaitCursor)
            services.setWaitCursor(true);
        DatabaseFolder = FindDatabaseFolder();
        if (!holdsDatabase(DatabaseFolder) && !chooseAnotherFolder(services))
            return StartOutcome::Ended;
        // A file that is not this program's database, or is damaged or newer,
        // is neither upgraded nor compacted: the planner chooses another folder.
        for (;;) {
            JetConversion::RemoveLeftovers(DatabasePath());
            if (!services.convertJetDatabase || services.convertJetDatabase(DatabasePath())) {
                const DatabaseCheck::Finding finding = DatabaseCheck::Examine(DatabasePath());
                if (finding.verdict == DatabaseCheck::Verdict::Usable)
                    break;
                MsgBox(DatabaseCheck::RefusalText(finding, DatabasePath()), vbCritical, appinfo::ProductName());
            }
            if (!chooseAnotherFolder(services))
                return StartOutcome::Ended;
        }
        if (!bringSchemaUpToDate(services))
            return StartOutcome::Ended;

        step = 2;
        if (services.setWaitCursor)
            services.setWaitCursor(true);
        step = 3;
        call(services.showSplash);
        step = 4;
        call(services.processEvents);
        // A database open to be read only is not compacted.
        if (!ReadOnly)
            compactDatabase(step, services);
    } catch (const ado::Error &e) {
        if (e.number() == fileerrors::FileNotFoundNumber) {
            showMissingDatabase();
            return StartOutcome::Ended;
        }
        if (e.number() != ado::ErrorNumber::General) {
            showUnexpectedError(step, e.description());
            return StartOutcome::Ended;
        }
        // The general error (the file is held by another connection, or the
        // compaction could not be completed): straight on to the main window.
    } catch (const std::exception &e) {
        showUnexpectedError(step, QString::fromLocal8Bit(e.what()));
        return StartOutcome::Ended;
    }

    step = 16;
    call(services.loadMainWindow);
    step = 17;
    call(services.unloadSplash);
    step = 18;
    if (services.setWaitCursor)
        services.setWaitCursor(false);
    call(services.showMainWindow);
    return StartOutcome::MainWindowShown;
}

} // namespace SubMain
