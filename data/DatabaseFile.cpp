#include "DatabaseFile.h"

#include "ado/Connection.h"
#include "ado/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRandomGenerator>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace DatabaseFile {

namespace {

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

} // namespace

void RemoveDatabaseFiles(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

void RemoveTemporaryFiles(const QString &path, const QString &purpose)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString prefix = target.fileName() + u'.' + purpose + u'-';
    for (const QString &name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        // The random part is eight hexadecimal digits; a journal may follow.
        const QString rest = name.mid(prefix.size());
        const QString random = rest.left(8);
        const QString suffix = rest.mid(8);
        bool hex = random.size() == 8;
        for (const QChar c : random)
            hex = hex && isxdigit(c.toLatin1());
        if (hex && (suffix.isEmpty() || suffix == QStringLiteral("-journal") || suffix == QStringLiteral("-wal") || suffix == QStringLiteral("-shm")))
            QFile::remove(folder.filePath(name));
    }
}

void BuildFromScripts(const QString &path, const QList<QStringList> &scriptGroups)
{
    if (QFileInfo::exists(path))
        throw nameTaken(path);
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
        const ado::Recordset orphans = db->Open(QStringLiteral("PRAGMA foreign_key_check"));
        if (!orphans.isEmpty()) {
            const QVariantList &row = orphans.row(0);
            throw ado::Error(ado::ErrorNumber::General,
                             QStringLiteral("The shipped rows of %1 refer to a missing row of %2.").arg(row.value(0).toString(), row.value(2).toString()));
        }
        db->CommitTrans();
        db->Close();
    } catch (...) {
        RemoveDatabaseFiles(path);
        throw;
    }
}

void PlaceWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return;
    }
    if (errno == EEXIST || QFileInfo::exists(to))
        throw nameTaken(to);
    // File systems without hard links: the name was free a moment ago.
    if (::rename(source.constData(), target.constData()) != 0)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The new database cannot be moved to '%1'.").arg(to));
}

QString TemporaryNameFor(const QString &target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.new-%2-%3")
                                   .arg(info.fileName())
                                   .arg(qint64(::getpid()))
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
}

void FlushToDisk(const QString &path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("'%1' cannot be opened: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename is then as safe as they allow.
    if (rc != 0 && !(folder && (error == EINVAL || error == EBADF)))
        throw ado::Error(ado::ErrorNumber::General,
                         QStringLiteral("'%1' cannot be written to disk: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace DatabaseFile
