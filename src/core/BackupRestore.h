#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// Backup, restore and the taking over of an older edition's database, done
// so that no failure costs the planner a file: every new file is written
// under a temporary name and checked, and put in place in one step only
// when complete.
namespace BackupRestore {

inline QString BackupFileName() { return QStringLiteral("Celebrix5DB.mdb.bak"); }

// The numbers the backup dialog's messages tell apart.
constexpr std::int32_t DeviceUnavailable = 68;
constexpr std::int32_t NotACelebrixDatabase = std::int32_t(0x80040400u);

// The size of the database in whole KB, halves to the even neighbour.
qint64 NeededKB(qint64 databaseBytes);
// Whether a backup of that many bytes fits in freeKB (-1: unknown, it fits).
bool FitsIn(qint64 databaseBytes, double freeKB);

// Writes folder's Celebrix5DB.mdb.bak, a compacted copy of the database at
// databasePath; the previous backup there stays until the new one is whole.
// A folder that is not there fails with DeviceUnavailable. What a killed
// conversion left beside the database goes first.
void WriteBackup(const QString &databasePath, const QString &folder);

// Puts the backup at backupPath (a backup of this program or of the Windows
// editions) in the place of the database at databasePath, after checking
// that it is a Celebrix database (DBInfo.DatabaseName "Celebrix") of this
// version or an older one. A missing backup fails with 53, a file that is
// no such database with NotACelebrixDatabase, a database that another
// connection holds past the busy timeout with the general error of
// ado::Fault::Busy; the database is then as it was, and nothing is left
// beside it or the backup.
void RestoreBackup(const QString &backupPath, const QString &databasePath);

// The older edition's database in folder: mode 2 Nuptiva3DB.mdb, else
// NuptivaDB.mdb; mode 3 Celebrix4DB.mdb. Empty when it is not there.
QString OlderEditionFile(int mode, const QString &folder);
// Keeps the current database as Celebrix5DB.mdb.bak beside it and puts the
// older edition's database, converted, in its place; the next start
// upgrades it. Fails as RestoreBackup does, the database as it was.
void MigrateDatabase(const QString &olderPath, const QString &databasePath);

// When the database at databasePath was last saved to.
QDateTime LastChanged(const QString &databasePath);

// Compares two schema versions part by part ("5.02.03" against "5.1"):
// negative, 0 or positive.
int CompareVersions(const QString &a, const QString &b);

} // namespace BackupRestore
