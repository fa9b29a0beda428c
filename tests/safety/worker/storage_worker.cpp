// The program a storage test runs in a mount namespace of its own: it makes FOLDER a small disk that it fills, or a
// read-only folder, runs one write of the program there and says on standard
// output what the planner was shown and what the database holds afterwards.
//
//   storage_worker full FOLDER import|event           the database made in FOLDER
//   storage_worker full FOLDER backup DATABASE        FOLDER is the backup folder
//   storage_worker readonly FOLDER import EVENTID|event   the test's database
//   storage_worker readonly-file FOLDER import EVENTID|event   in FOLDER
//   storage_worker readonly FOLDER start SETTINGS yes|no   the program starts on
//       the database in FOLDER (SETTINGS: a settings folder that lists it), the
//       answer given to its question; once its window is up, an event is added
//
// Lines: "shown <prompt>" for each message box (line breaks as \r\n),
// "integrity <verdict>", "events <n>", "families <n>", and for a backup
// "backup-integrity <verdict>", "backup-events <n>"; for a start "started
// main-window|ended" and "read <n>", the events its connection read. Exit 3: no mount
// namespace of its own could be made; 4: the mount failed; 2: wrong arguments.
#include "GuestGrid.h"
#include "core/BackupRestore.h"
#include "core/CDBConnection.h"
#include "core/DatabaseBuilder.h"
#include "core/SchemaUpgrade.h"
#include "core/SubMain.h"
#include "events/EventCreation.h"
#include "guests/ImportRun.h"
#include "ado/Connection.h"
#include "msgbox.h"
#include "settings.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

void say(const QString &key, const QString &value)
{
    QString line = value;
    line.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    std::printf("%s %s\n", qPrintable(key), line.toUtf8().constData());
    std::fflush(stdout);
}

// A mount namespace of this process alone, so that nothing it mounts reaches
// the rest of the machine. Needs root, or a user namespace of its own (the
// test runs it under "unshare -r" then).
bool enterMountNamespaceOfItsOwn()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool mountSmallDisk(const QString &folder)
{
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8m,mode=0700") == 0;
}

bool mountReadOnly(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Fills the disk of folder but for a few KB.
void fill(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("filler"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const QByteArray block(4096, 'x');
    off_t size = 0;
    while (::write(fd, block.constData(), size_t(block.size())) == block.size())
        size += block.size();
    ::ftruncate(fd, qMax<off_t>(0, size - 16 * 1024));
    ::close(fd);
}

void addEvents(const QString &database, const QString &name, int count)
{
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(database);
    for (int i = 1; i <= count; ++i)
        db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES (?, 1, 2)"), {name.arg(i)});
}

void report(const QString &prefix, const QString &database)
{
    try {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(database, {.readOnly = true});
        say(prefix + QStringLiteral("integrity"), db->Scalar(QStringLiteral("PRAGMA integrity_check")).toString());
        say(prefix + QStringLiteral("events"), db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Events")).toString());
        say(prefix + QStringLiteral("families"), db->Scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE ContactNumber = 0")).toString());
    } catch (const ado::Error &e) {
        say(prefix + QStringLiteral("integrity"), e.description());
    }
}

// The start routine, answering its question as told; once the main window
// would open, the pages read through their own connections. True then.
bool start(const QStringList &args)
{
    settings::SetFolder(args.value(4));
    msgbox::script::answer(args.value(5) == QStringLiteral("yes") ? vbYes : vbNo);
    bool mainWindow = false;
    SubMain::StartServices services;
    services.upgradeSchema = [](const QString &version) { return SchemaUpgrade::Run(version); };
    services.loadMainWindow = [&mainWindow] { mainWindow = true; };
    SubMain::Main(QString(), services);
    say(QStringLiteral("started"), mainWindow ? QStringLiteral("main-window") : QStringLiteral("ended"));
    if (!mainWindow)
        return false;
    try {
        CDBConnection db;
        say(QStringLiteral("read"), db->Scalar(QStringLiteral("SELECT COUNT(*) FROM Events")).toString());
    } catch (const ado::Error &e) {
        say(QStringLiteral("read"), e.description());
    }
    return true;
}

void run(const QString &operation, const QString &database, const QString &folder, const QStringList &args)
{
    if (operation == QStringLiteral("start") && start(args)) {
        run(QStringLiteral("event"), database, folder, args);
        return;
    }
    if (operation == QStringLiteral("import")) {
        const ImportGrid grid = GuestGrid(2000);
        ImportRun import(grid, ImportGrid::FirstFileRow, false, args.value(4).toInt());
        import.Run();
    } else if (operation == QStringLiteral("event")) {
        try {
            CDBConnection db;
            EventCreation::CreateEvent(*db.DBConnection(), {QStringLiteral("Parker Anniversary"), 1, QStringLiteral("5;4"), QDate::currentDate()});
        } catch (const ado::Error &e) {
            msgbox::ShowUnexpectedError(e);
        }
    } else if (operation == QStringLiteral("backup")) {
        try {
            BackupRestore::WriteBackup(database, folder);
        } catch (const ado::Error &e) {
            msgbox::ShowUnexpectedError(e);
        }
    }
    for (const QString &prompt : msgbox::script::prompts())
        say(QStringLiteral("shown"), prompt);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!enterMountNamespaceOfItsOwn())
        return 3;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString kind = args.at(1);
    const QString folder = args.at(2);
    const QString operation = args.at(3);
    msgbox::script::start();

    if (kind == QStringLiteral("full") && operation == QStringLiteral("backup")) {
        // A first backup fits; the database then grows past the room left.
        const QString database = args.value(4);
        SubMain::DatabaseFolder = QFileInfo(database).absolutePath();
        if (!mountSmallDisk(folder))
            return 4;
        BackupRestore::WriteBackup(database, folder);
        addEvents(database, QStringLiteral("Added after the backup %1"), 2000);
        fill(folder);
        run(operation, database, folder, args);
        report({}, database);
        report(QStringLiteral("backup-"), QDir(folder).filePath(BackupRestore::BackupFileName()));
        return 0;
    }

    SubMain::DatabaseFolder = folder;
    const QString database = SubMain::DatabasePath();
    if (kind == QStringLiteral("full")) {
        if (!mountSmallDisk(folder))
            return 4;
        DatabaseBuilder::BuildInto(database);
        addEvents(database, QStringLiteral("Saved before %1"), 3);
        args = args.mid(0, 4) << ado::Connection::OpenDatabase(database)->Scalar(QStringLiteral("SELECT min(EventID) FROM Events")).toString();
        // The planner's window keeps a connection, and with it the shared
        // memory of the log, while the write runs; the log starts empty.
        ado::ConnectionPtr open = ado::Connection::OpenDatabase(database);
        open->Scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        fill(folder);
        run(operation, database, folder, args);
        open->Close();
    } else if (kind == QStringLiteral("readonly") || kind == QStringLiteral("readonly-file")) {
        if (!mountReadOnly(kind == QStringLiteral("readonly") ? folder : database))
            return 4;
        run(operation, database, folder, args);
    } else {
        return 2;
    }
    report({}, database);
    return 0;
}
