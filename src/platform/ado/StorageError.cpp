/*
 * Sorts storage failures into a few kinds of Fault and words each one for the planner.
 * FaultOfSystemError maps errno values, FaultOfResult maps SQLite codes and falls back on errno
 * where the code alone says too little, and FaultOnFile also looks at the folder. FaultError and
 * FileSystemError turn the outcome into an Error. The shared busy timeout is atomic, and FaultText
 * reads it to say how long the wait was.
 */
#include "StorageError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace ado {

namespace {

// The longest writes another copy makes take a few seconds on a local disk:
// the 20,000-line guest import about 1 s, the whole schema upgrade of an
// older database of 1,000 events and 100,000 guests under 3 s. The wait
// outlasts them ten times over, for a slow disk or a network folder, and
// still tells the planner within half a minute.
std::atomic<int> busyTimeout{30000};

// Starts with two spaces because it is joined straight onto a finished sentence.
const QString NothingLost = QStringLiteral("  Nothing you saved before was lost.");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

bool folderTakesFiles(const QString &path)
{
    // Asks about the folder, not the file, so it also answers for a file that does not exist yet.
    return ::access(QFile::encodeName(folderOf(path)).constData(), W_OK) == 0;
}

} // namespace

int BusyTimeoutMs()
{
    return busyTimeout.load();
}

void SetBusyTimeoutMs(int milliseconds)
{
    // A negative wait is stored as 0.
    busyTimeout.store(qMax(0, milliseconds));
}

Fault FaultOfSystemError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Fault::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return Fault::ReadOnlyFile;
    case EIO:
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
        return Fault::InputOutput;
    default:
        return Fault::None;
    }
}

Fault FaultOfResult(int extendedCode, int systemError)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE, 778, gives 10,
    // which is SQLITE_IOERR. This way each family of codes needs one case.
    switch (extendedCode & 0xFF) {
    case SQLITE_FULL:
        return Fault::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Fault::Busy;
    case SQLITE_READONLY:
        // Compared as the whole code, because the low byte is the same for every read-only
        // variant.
        return extendedCode == SQLITE_READONLY_DIRECTORY ? Fault::ReadOnlyFolder : Fault::ReadOnlyFile;
    case SQLITE_PERM:
        return Fault::ReadOnlyFile;
    case SQLITE_IOERR: {
        const Fault fault = FaultOfSystemError(systemError);
        // The errno may name a closer cause, such as ENOSPC for a full disk; if it tells nothing,
        // the failure stays an input/output fault.
        return fault == Fault::None ? Fault::InputOutput : fault;
    }
    case SQLITE_CANTOPEN:
        // A missing file stays the provider's own "Could not find file".
        return FaultOfSystemError(systemError);
    default:
        return Fault::None;
    }
}

Fault FaultOnFile(int extendedCode, int systemError, const QString &path)
{
    const Fault fault = FaultOfResult(extendedCode, systemError);
    // SQLite can fail to open a database that exists because its folder takes no journal or log.
    // This is concluded only if errno gave no cause, the file is there and the folder is not
    // writable; a missing file stays Fault::None.
    if ((extendedCode & 0xFF) == SQLITE_CANTOPEN && fault == Fault::None && QFileInfo(path).isFile() && !folderTakesFiles(path))
        return Fault::ReadOnlyFolder;
    return fault;
}

QString FaultText(Fault fault, const QString &path)
{
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::DiskFull:
        return QStringLiteral("The disk that holds the folder %1 is full, so Celebrix could not save there.").arg(native(folderOf(path)))
               + NothingLost
               + QStringLiteral("  Make room on that disk, for instance by emptying the trash or moving files elsewhere, then try again.");
    case Fault::ReadOnlyFile:
        return QStringLiteral("The file %1 can only be read, so Celebrix could not save to it.").arg(native(path)) + NothingLost
               + QStringLiteral("  Make the file writable for your account, or ask whoever looks after that folder, then try again.");
    case Fault::ReadOnlyFolder:
        return QStringLiteral("The folder %1 can only be read, so Celebrix could not save there.").arg(native(folderOf(path))) + NothingLost
               + QStringLiteral("  Make the folder writable for your account, or ask whoever looks after it, then try again.");
    case Fault::Busy: {
        // Rounds up to whole seconds, so a short wait is not told as 0: 30000 ms gives 30, 1500
        // gives 2 and 1 gives 1. Only a timeout of 0 gives 0.
        const int seconds = (BusyTimeoutMs() + 999) / 1000;
        return QStringLiteral("Another copy of Celebrix, or another planner, is saving to the database %1 and did not finish within %2 %3, "
                              "so Celebrix could not save now.")
                   .arg(native(path))
                   .arg(seconds)
                   .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"))
               + NothingLost + QStringLiteral("  Wait a moment, then try again.");
    }
    case Fault::InputOutput:
        return QStringLiteral("The disk or network folder that holds %1 could not be read or written, so Celebrix could not finish.")
                   .arg(native(path))
               + NothingLost + QStringLiteral("  Check that the disk or the network folder is connected, then try again.");
    }
    return {};
}

QString LargestNumberText(const QString &table)
{
    // The largest qint64 is also SQLite's largest rowid. QLocale writes it with the digit grouping
    // of the planner's locale.
    return QStringLiteral("The table %1 has reached its largest row number, %2, so Celebrix cannot add another row to it.")
               .arg(table, QLocale().toString(std::numeric_limits<qint64>::max()))
           + NothingLost;
}

Error FaultError(std::int32_t number, Fault fault, const QString &path)
{
    // An errno such as EACCES does not tell whether the file or its folder refused, so the folder
    // is tested here and decides. A new file refused in a read-only folder arrives as ReadOnlyFile
    // and leaves as ReadOnlyFolder, and the text then names what must be made writable.
    if (fault == Fault::ReadOnlyFile || fault == Fault::ReadOnlyFolder)
        fault = folderTakesFiles(path) ? Fault::ReadOnlyFile : Fault::ReadOnlyFolder;
    return Error(number, FaultText(fault, path), QStringLiteral("Celebrix Data"), fault);
}

Error FileSystemError(int error, const QString &path, const QString &otherwise)
{
    const Fault fault = FaultOfSystemError(error);
    // The caller's own text is used just for errors without a Fault, such as ENOENT; for the
    // others FaultText replaces it.
    if (fault == Fault::None)
        return Error(ErrorNumber::General, otherwise);
    return FaultError(ErrorNumber::General, fault, path);
}

} // namespace ado
