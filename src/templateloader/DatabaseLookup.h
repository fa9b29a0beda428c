#pragma once

#include <QString>

#include <stdexcept>

// How the template loader finds the user's database: the folder named by
// DBPaths.txt (shared with the main program) and the database file of the
// newest edition found.
namespace DatabaseLookup {

inline QString DBPathsFileName() { return QStringLiteral("DBPaths.txt"); }
// The database files the loader serves: two older editions, kept in their own
// program folder, and the current one.
inline QString Nuptiva3FileName() { return QStringLiteral("Nuptiva3DB.MDB"); }
inline QString Celebrix4FileName() { return QStringLiteral("Celebrix4DB.MDB"); }
inline QString Celebrix5FileName() { return QStringLiteral("Celebrix5DB.MDB"); }

// A failure of the lookup; its text is shown to the user as it stands.
class LookupError : public std::runtime_error
{
public:
    explicit LookupError(const QString &description);
    const QString &description() const { return m_description; }

private:
    QString m_description;
};

// folder, one separator, name.
QString Join(const QString &folder, const QString &name);

// The path of the file in folder whose name equals name without regard to
// case (the Windows editions' names come in any case); folder joined with
// name when there is none.
QString FileInFolder(const QString &folder, const QString &name);
bool FileExists(const QString &folder, const QString &name);

// Options\DBPathLocation of the main program: the folder of DBPaths.txt. When
// the setting is missing it is the main program's own data folder, where the
// main program keeps the list too.
QString ListLocation();

// The folder of the last line of the list flagged -1 (empty when none is).
// Empty lines and lines with an empty flag are passed over; a flag that is
// no number, or a flagged line without a folder, fails with LookupError.
QString ReadDatabaseFolder(const QString &listFile);

// Makes the missing list file and gives the database folder of this lookup:
// the list location when it holds the current database, else the loader's
// own program folder. The file names the chosen folder as current when that
// folder holds the current database, so later lookups find it again;
// otherwise it is left empty.
QString CreateListFile(const QString &listFile, const QString &listLocation, const QString &programFolder);

// The user's database file: an older edition's file in the program folder,
// the current edition's file in the database folder winning over both;
// current when none of them is there.
QString ChooseDatabaseFile(const QString &programFolder, const QString &databaseFolder, const QString &current);

// The whole lookup: gives the database folder and sets databaseFile. A
// failure is shown in a message box and gives the empty folder, leaving
// databaseFile as it was.
QString LocateDatabase(const QString &programFolder, QString &databaseFile);

} // namespace DatabaseLookup
