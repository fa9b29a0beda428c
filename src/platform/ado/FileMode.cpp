/*
 * Reads, sets and narrows permission bits through POSIX calls, and makes folders and files that
 * start out private. Nothing is kept between calls. Failure shows in the result, except in
 * CreateEmptyFile, which throws an Error built from errno.
 */
#include "FileMode.h"

#include "StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ado {

unsigned FileMode(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return PrivateFileMode;
    return unsigned(info.st_mode) & 07777u;
}

bool MakeFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).path();
    if (parent != absolute && !MakeFolder(parent))
        return false;
    // Another process may make the folder after the check above, so EEXIST still succeeds if a
    // folder is there; a plain file of that name gives false.
    return ::mkdir(QFile::encodeName(absolute).constData(), PrivateFolderMode) == 0 || (errno == EEXIST && QFileInfo(absolute).isDir());
}

bool Tighten(const QString &path, unsigned mode)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &info) != 0)
        return false;
    const mode_t current = info.st_mode & 07777;
    // The mask can only clear bits: 0644 with mode 0600 becomes 0600, while 0400 stays 0400 and
    // needs no chmod.
    const mode_t wanted = current & mode_t(mode);
    return wanted == current || ::chmod(name.constData(), wanted) == 0;
}

void CreateEmptyFile(const QString &path, unsigned mode)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL joins the existence check and the creation in one step, so a file made meanwhile is
    // never opened.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PrivateFileMode);
    if (fd < 0) {
        const int error = errno;
        if (error == EEXIST)
            throw Error(ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(path));
        throw FileSystemError(error, path, QStringLiteral("'%1' cannot be made: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    // Made private first: the wider mode applies only once it is set exactly.
    const int rc = ::fchmod(fd, mode_t(mode));
    // Kept now because close and unlink may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (rc != 0) {
        ::unlink(name.constData());
        throw FileSystemError(error, path, QStringLiteral("'%1' cannot be made: %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
}

} // namespace ado
