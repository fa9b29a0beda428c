#include "BackupRestore.h"

#include "DatabaseCheck.h"
#include "DatabaseFile.h"
#include "FileErrors.h"
#include "JetConversion.h"
#include "JetReader.h"
#include "SubMain.h"
#include "ado/Catalog.h"
#include "ado/Connection.h"
#include "ado/FileMode.h"
#include "ado/StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BackupRestore {

namespace {

[[noreturn]] void notCelebrix(const QString &description = {})
{
    throw ado::Error(NotACelebrixDatabase,
                     description.isEmpty() ? QStringLiteral("The file is not a Celebrix database.  Unable to restore this file.") : description);
}

// A name beside path that no file list of *.bak or *.mdb shows. What an
// earlier run killed before it finished left there goes first.
QString partialBeside(const QString &path)
{
    DatabaseFile::RemoveLeftovers(path);
    return DatabaseFile::TemporaryBeside(path, DatabaseFile::Purpose::Partial);
}

void allowWriting(const QString &path)
{
    const QFile::Permissions permissions = QFile::permissions(path);
    if (!(permissions & QFile::WriteOwner))
        QFile::setPermissions(path, permissions | QFile::WriteOwner);
}

void moveInto(const QString &from, const QString &to)
{
    DatabaseFile::FlushToDisk(from, false);
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        const int error = errno;
        throw ado::FileSystemError(error, to, QStringLiteral("'%1' cannot be replaced: %2").arg(to, QString::fromLocal8Bit(std::strerror(error))));
    }
    DatabaseFile::FlushToDisk(QFileInfo(to).absolutePath(), true);
}

// A copy of the database at source at target, compacted; a Jet file of the
// Windows editions is converted. Anything that is no database fails.
void copyDatabase(const QString &source, const QString &target, const QString &refusal)
{
    const bool jetFile = jet::IsJetFile(source);
    // A missing converter is no fault of the file: its message names it.
    if (jetFile)
        JetConversion::RequireConverter();
    try {
        if (jetFile)
            JetConversion::ConvertUntrustedFile(source, target);
        else
            ado::CompactDatabase(source, target);
    } catch (const ado::Error &e) {
        DatabaseFile::RemoveDatabaseFiles(target);
        // A full disk or a folder that takes no files says so; anything else
        // is a file that is no database.
        if (e.fault() != ado::Fault::None)
            throw;
        notCelebrix(refusal);
    }
}

// The copy is sound and a Celebrix database this program can upgrade.
void checkDatabase(const QString &path, bool requireProductName, const QString &refusal)
{
    const DatabaseCheck::Finding finding = DatabaseCheck::Examine(path, requireProductName);
    if (finding.verdict == DatabaseCheck::Verdict::Newer)
        notCelebrix(DatabaseCheck::NewerVersionText(finding.version));
    if (finding.verdict != DatabaseCheck::Verdict::Usable)
        notCelebrix(refusal);
}

// Puts the checked copy in the database's place. The database must be
// free: a connection holding it fails with the general error, and closing
// it for a moment folds its write-ahead log in, so none is left to be read
// into the file that takes its place. The copy is shared as the database it
// replaces was (else as the file it was made from).
void replaceDatabase(const QString &copy, const QString &databasePath)
{
    ado::ConnectionPtr exclusive;
    if (QFileInfo::exists(databasePath)) {
        allowWriting(databasePath);
        exclusive = ado::Connection::OpenDatabase(databasePath, ado::OpenOptions{.exclusive = true, .waitForOthers = true});
        ::chmod(QFile::encodeName(copy).constData(), mode_t(ado::FileMode(databasePath)));
    }
    allowWriting(copy);
    moveInto(copy, databasePath);
    if (exclusive)
        exclusive->Close();
}

void requireFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw fileerrors::FileNotFound(path);
}

// The backup alone: the migration makes one while its own copy, under a
// name of a leftover, stands beside the database.
void writeBackupFile(const QString &databasePath, const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw ado::Error(DeviceUnavailable, QStringLiteral("Device unavailable: %1").arg(folder), QStringLiteral("Celebrix"));
    requireFile(databasePath);
    allowWriting(databasePath);
    const QString target = QDir(folder).filePath(BackupFileName());
    const QString partial = partialBeside(target);
    try {
        ado::CompactDatabase(databasePath, partial);
        moveInto(partial, target);
    } catch (...) {
        DatabaseFile::RemoveDatabaseFiles(partial);
        throw;
    }
}

} // namespace

qint64 NeededKB(qint64 databaseBytes)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const qint64 kb = qint64(std::nearbyint(double(databaseBytes) / 1024.0));
    std::fesetround(mode);
    return kb;
}

bool FitsIn(qint64 databaseBytes, double freeKB)
{
    if (freeKB == -1)
        return true;
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double free = std::nearbyint(freeKB);
    std::fesetround(mode);
    return double(databaseBytes) / 1024.0 <= free;
}

void WriteBackup(const QString &databasePath, const QString &folder)
{
    // What a conversion killed half way left beside the database goes too.
    JetConversion::RemoveLeftovers(databasePath);
    writeBackupFile(databasePath, folder);
}

void RestoreBackup(const QString &backupPath, const QString &databasePath)
{
    requireFile(backupPath);
    JetConversion::RemoveLeftovers(databasePath);
    const QString copy = partialBeside(databasePath);
    try {
        copyDatabase(backupPath, copy, {});
        checkDatabase(copy, true, {});
        replaceDatabase(copy, databasePath);
    } catch (...) {
        DatabaseFile::RemoveDatabaseFiles(copy);
        throw;
    }
}

QString OlderEditionFile(int mode, const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = mode == 2 ? QStringList{QStringLiteral("Nuptiva3DB.mdb"), QStringLiteral("NuptivaDB.mdb")}
                                        : QStringList{QStringLiteral("Celebrix4DB.mdb")};
    for (const QString &name : names) {
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
    }
    return {};
}

void MigrateDatabase(const QString &olderPath, const QString &databasePath)
{
    requireFile(databasePath);
    JetConversion::RemoveLeftovers(databasePath);
    const QString copy = partialBeside(databasePath);
    try {
        // An older edition's file need not carry the product name, but the
        // start must find its version to upgrade it.
        const QString refusal = QStringLiteral("The file is not a database of an earlier edition of Celebrix.  Unable to upgrade this file.");
        copyDatabase(olderPath, copy, refusal);
        checkDatabase(copy, false, refusal);
        writeBackupFile(databasePath, QFileInfo(databasePath).absolutePath());
        replaceDatabase(copy, databasePath);
    } catch (...) {
        DatabaseFile::RemoveDatabaseFiles(copy);
        throw;
    }
}

QDateTime LastChanged(const QString &databasePath)
{
    // Saves go to the write-ahead log first; the file itself changes later.
    QDateTime last = QFileInfo(databasePath).lastModified();
    const QFileInfo log(databasePath + QStringLiteral("-wal"));
    if (log.exists() && log.size() > 0 && log.lastModified() > last)
        last = log.lastModified();
    return last;
}

int CompareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.trimmed().split(u'.');
    const QStringList right = b.trimmed().split(u'.');
    for (int i = 0; i < qMax(left.size(), right.size()); ++i) {
        const int x = i < left.size() ? left[i].toInt() : 0;
        const int y = i < right.size() ? right[i].toInt() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace BackupRestore
