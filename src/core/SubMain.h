#pragma once

#include <QString>

#include <functional>

namespace SubMain {

// The folder of the database file; read by every new connection.
extern QString DatabaseFolder;
// The database is open to be read only, its folder taking no files: every
// new connection reads it only, and every save is refused saying why.
extern bool ReadOnly;

inline QString DatabaseFileName() { return QStringLiteral("Celebrix5DB.mdb"); }
// DatabaseFolder joined with the database file name.
QString DatabasePath();

// The schema version this program works with.
inline QString CurrentDatabaseVersion() { return QStringLiteral("5.02.03"); }
// The name of the compacted copy made at start, beside the database.
inline QString CompactionFileName() { return QStringLiteral("Celebrix5DB.mdb.compacted"); }

// The per-user data folder: where a first start puts the database and,
// unless the settings say otherwise, DBPaths.txt.
QString DefaultDataFolder();
// Options\DBPathLocation: the folder of DBPaths.txt (the data folder when not
// set, or not an absolute path).
QString DBPathLocation();
// Options\DefaultDataPath: the database folder used when DBPaths.txt is
// missing or empty (the data folder when not set, or not an absolute path).
QString DefaultDataPath();

// The database folder to try first, from DBPaths.txt. A missing or empty
// DBPaths.txt is written anew naming the default folder; when that folder
// holds no database either (a first start), a new database is made there
// from the shipped schema and rows (after asking, when the settings chose a
// folder other than the data folder). Any failure is shown and gives the
// empty text, so that the start routine asks for the folder.
QString FindDatabaseFolder();

// What the start routine needs of the windows and the desktop; the program
// wires the real ones, tests their own.
struct StartServices
{
    // The room-layout product's plug-in window is open.
    std::function<bool()> pluginWindowOpen;
    // A copy already runs, at whatever point of its own start, and has been
    // asked to bring its main window forward: this copy ends.
    std::function<bool()> activateRunningInstance;
    std::function<void(bool busy)> setWaitCursor;
    // The "Database Location" dialog: the folder chosen.
    std::function<QString()> getDBPath;
    // A database file of the Windows editions is converted (after asking);
    // false when it stays unusable (declined, or the file cannot be read),
    // and the start asks for another folder.
    std::function<bool(const QString &databasePath)> convertJetDatabase;
    // Brings the schema of an older (or unknown) version up to date; false
    // when it could not, and the start ends.
    std::function<bool(const QString &foundVersion)> upgradeSchema;
    std::function<void()> showSplash;
    std::function<void()> processEvents;
    // Called with the compacted copy before it is checked (tests spoil it).
    std::function<void(const QString &copyPath)> compacted;
    // Loading the main window reports its own errors and never throws.
    std::function<void()> loadMainWindow;
    std::function<void()> unloadSplash;
    std::function<void()> showMainWindow;
};

// The services of the program itself but the main window's three, which the
// program adds: the plug-in probe, the running-copy hand-over (which brings
// forward whatever raiseMainWindow raises, once there is one), the wait
// cursor, the "Database Location" dialog, the schema upgrade and the splash.
StartServices ProgramStartServices(std::function<bool()> raiseMainWindow);

enum class StartOutcome {
    Ended,            // nothing to run: the program ends
    MainWindowShown,  // the main window is up: run the event loop
};

// The start routine: the room-layout guard (skipped when the whole trimmed
// command line is NOCHECK in any case), the hand-over to a running copy, the
// database folder, the schema version, the splash, the compaction of the
// database file and the main window.
StartOutcome Main(const QString &commandLine, const StartServices &services);

} // namespace SubMain
