/*
 * Builds SQLite databases from SQL resources and gives finished files their final names without
 * exposing half-made ones. A writer works under a temporary name in the target's own folder,
 * flushes the file and then places it; keeping to that order is up to the callers. RemoveLeftovers
 * knows abandoned files by name alone, so its pattern must change together with TemporaryBeside,
 * TemporaryNameFor and purposeName.
 */
#include "DatabaseFile.h"

#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/FileMode.h"
#include "ado/StorageError.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace DatabaseFile {

namespace {

// A missing resource throws, so it cannot pass for an empty script and leave a database without
// its tables.
QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The shipped database file %1 cannot be read.").arg(path));
    return QString::fromUtf8(file.readAll());
}

ado::Error nameTaken(const QString &path)
{
    return ado::Error(ado::ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(path));
}

// These words become part of file names on disk. After a change, RemoveLeftovers no longer knows
// files left under the old word.
QString purposeName(Purpose purpose)
{
    switch (purpose) {
    case Purpose::Converting: return QStringLiteral("converting");
    case Purpose::Converted: return QStringLiteral("converted");
    case Purpose::Partial: return QStringLiteral("partial");
    }
    return {};
}

} // namespace

void RemoveDatabaseFiles(const QString &path)
{
    // The empty suffix is the database itself. The side files must go with it, since SQLite could
    // apply an old journal or log to a new database of the same name. Results are ignored, as
    // often there are no side files.
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

QString TemporaryBeside(const QString &path, Purpose purpose)
{
    // The number is padded to eight hex digits, 2a giving plan.db.partial-0000002a, because
    // RemoveLeftovers asks for exactly eight.
    return QStringLiteral("%1.%2-%3").arg(path, purposeName(purpose)).arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
}

void RemoveLeftovers(const QString &path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    // Escaped so that a dot in the file name matches only a dot.
    const QString name = QRegularExpression::escape(target.fileName());
    const QString random = QStringLiteral("[0-9a-f]{8}");
    const QString sideFile = QStringLiteral("(-journal|-wal|-shm)?");
    // The + accepts one temporary name built on another, such as
    // plan.db.converting-0000002a.partial-0000002b.
    const QString besides = QStringLiteral("(\\.(%1|%2|%3)-%4)+")
                                .arg(purposeName(Purpose::Converting), purposeName(Purpose::Converted), purposeName(Purpose::Partial), random);
    // For plan.db this matches plan.db.partial-0000002a-wal and .plan.db.new-4711-0000002a, but
    // neither plan.db.backup nor plan.db-wal, which belongs to the database itself.
    const QRegularExpression leftover(QStringLiteral("^(%1%2|\\.%1\\.new-[0-9]+-%3)%4$").arg(name, besides, random, sideFile));
    // A coarse first choice; the expression decides. The leading star and QDir::Hidden are needed
    // for the names that begin with a dot.
    for (const QString &entry : folder.entryList({QStringLiteral("*") + target.fileName() + QStringLiteral(".*")},
                                                 QDir::Files | QDir::Hidden | QDir::System)) {
        if (leftover.match(entry).hasMatch())
            QFile::remove(folder.filePath(entry));
    }
}

void BuildFromScripts(const QString &path, const QList<QStringList> &scriptGroups)
{
    // Made before SQLite opens it, so the file has its private mode before any row is in it. It
    // stands outside the try because the handler deletes what is at path, which must not happen to
    // a file that was there already.
    ado::CreateEmptyFile(path, ado::PrivateFileMode);
    try {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path, ado::OpenOptions{.create = true});
        // One file, no side files, until a connection of the program opens it.
        db->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        db->Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db->BeginTrans();
        for (const QStringList &files : scriptGroups) {
            for (const QString &file : files)
                db->ExecuteScript(readResource(file));
        }
        // Gives a row for each broken reference, with the child table in column 0 and the parent
        // table in column 2. Only the first is reported, and throwing here skips the commit.
        const ado::Recordset orphans = db->Open(QStringLiteral("PRAGMA foreign_key_check"));
        if (!orphans.isEmpty()) {
            const QVariantList &row = orphans.row(0);
            throw ado::Error(ado::ErrorNumber::General,
                             QStringLiteral("The shipped rows of %1 refer to a missing row of %2.").arg(row.value(0).toString(), row.value(2).toString()));
        }
        db->CommitTrans();
        db->Close();
    } catch (...) {
        // db went out of scope with the try block, so this function no longer holds the connection
        // when the files are removed.
        RemoveDatabaseFiles(path);
        throw;
    }
}

void PlaceWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // link fails when the target exists, in one step, where rename would silently replace it. For
    // a moment the file has both names, then the old one goes.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return;
    }
    // The second test catches a taken name when link failed for another reason, before the rename
    // below could overwrite it.
    if (errno == EEXIST || QFileInfo::exists(to))
        throw nameTaken(to);
    // File systems without hard links: the name was free a moment ago.
    if (::rename(source.constData(), target.constData()) != 0)
        throw ado::FileSystemError(errno, to, QStringLiteral("The new database cannot be moved to '%1'.").arg(to));
}

QString TemporaryNameFor(const QString &target)
{
    const QFileInfo info(target);
    // Stays in the target's folder because neither link nor rename can cross file systems. The
    // process ID and random number keep writers apart.
    return info.dir().filePath(QStringLiteral(".%1.new-%2-%3")
                                   .arg(info.fileName())
                                   .arg(qint64(::getpid()))
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
}

void FlushToDisk(const QString &path, bool folder)
{
    // A read-only descriptor is enough for fsync; O_DIRECTORY makes the call fail when path is not
    // a folder.
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) {
        // Kept at once, since building the message may change errno.
        const int error = errno;
        throw ado::FileSystemError(error, path, QStringLiteral("'%1' cannot be opened: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    const int rc = ::fsync(fd);
    // Taken before close, which can overwrite it; it means something only when rc is not 0.
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename is then as safe as they allow.
    if (rc != 0 && !(folder && (error == EINVAL || error == EBADF)))
        throw ado::FileSystemError(error, folder ? QDir(path).filePath(QStringLiteral(".")) : path,
                                   QStringLiteral("'%1' cannot be written to disk: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace DatabaseFile
