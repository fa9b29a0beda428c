#include "Connection.h"

#include "Error.h"
#include "FileMode.h"
#include "Refusal.h"
#include "SqlFunctions.h"
#include "StorageError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <limits>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace ado {

namespace {

constexpr int StatementCacheSize = 128;

const QString ClosedText = QStringLiteral("Operation is not allowed when the object is closed.");
const QString CannotStoreText =
    QStringLiteral("Multiple-step OLE DB operation generated errors. Check each OLE DB status value, if available. No work was done. (%1)");

// SQLite's write-ahead log needs shared memory that network file systems do
// not give reliably; a database in a shared folder keeps a rollback journal.
bool onNetworkFileSystem(const QString &path)
{
    struct statfs info {};
    if (statfs(QFileInfo(path).absolutePath().toLocal8Bit().constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:     // NFS
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x517BUL:     // SMB
    case 0x65735546UL: // FUSE (sshfs and the like)
        return true;
    default:
        return false;
    }
}

QString sqlBrief(const QString &sql)
{
    const QString s = sql.simplified();
    return s.size() > 120 ? s.left(117) + QStringLiteral("...") : s;
}

} // namespace

QString toStoredDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString toStoredTime(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString toStoredDateTime(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

namespace {

bool isRefusal(int code)
{
    return (code & 0xFF) == SQLITE_CONSTRAINT;
}

// The number of a statement refused by a rule of the database, as the
// program tests for it.
std::int32_t refusalNumber(int code)
{
    switch (code) {
    case SQLITE_CONSTRAINT_CHECK: return ErrorNumber::CannotStoreValue;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return ErrorNumber::DuplicateKey;
    default: return ErrorNumber::General;
    }
}

// The tables the table refers to by its foreign keys, in the order declared.
QStringList parentTables(sqlite3 *db, const QString &table)
{
    QStringList parents;
    if (!db || table.isEmpty())
        return parents;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT \"table\", max(id) AS declared FROM pragma_foreign_key_list(?) GROUP BY \"table\" ORDER BY declared DESC", -1, &statement, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            parents << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return parents;
}

Error translateStatementError(int code, const QString &message, const QString &path)
{
    const int primary = code & 0xFF;
    if (isRefusal(code))
        return Error::Refusal(refusalNumber(code), RefusalText(code, message, {}, {}));
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(ErrorNumber::General, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Error(ErrorNumber::PermissionDenied, QStringLiteral("Cannot update. Database or object is read-only. (%1)").arg(message));
    case SQLITE_CANTOPEN:
        return Error(ErrorNumber::General, QStringLiteral("Could not find file '%1'.").arg(path));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Error(ErrorNumber::General, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    case SQLITE_ERROR:
        if (message.startsWith(QStringLiteral("no such table")))
            return Error(ErrorNumber::TableNotFound, message);
        if (message.startsWith(QStringLiteral("duplicate column name")))
            return Error(ErrorNumber::ColumnExists, message);
        if (message.contains(QStringLiteral("already exists")))
            return Error(ErrorNumber::CommandError, message);
        if (message.startsWith(QStringLiteral("no such column")))
            return Error(ErrorNumber::ColumnNotFound, message);
        return Error(ErrorNumber::CommandError, message);
    default:
        return Error(ErrorNumber::General, message);
    }
}

// The first 100 bytes of a SQLite file: its signature, the read and write
// versions of its format (bytes 18 and 19: 1 rollback journal, 2
// write-ahead log) and its schema format (bytes 44 to 47, 1 to 4).
constexpr int HeaderSize = 100;

QByteArray headerOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(HeaderSize);
}

// SQLite would take a file whose format versions are above 2 for one it
// may only read, and one whose schema format is above 4 it cannot read at
// all: both are damaged files of the program.
FileState headerState(const QString &path, QString *complaint)
{
    const QByteArray header = headerOf(path);
    if (header.isEmpty())
        return FileState::Sound; // an empty file, or one that cannot be opened: SQLite says which
    if (header.size() < HeaderSize || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        *complaint = QStringLiteral("the file has no database header");
        return FileState::NotADatabase;
    }
    const auto byte = [&header](int at) { return quint32(quint8(header.at(at))); };
    if (byte(18) > 2 || byte(19) > 2) {
        *complaint = QStringLiteral("unknown file format versions %1 and %2").arg(byte(18)).arg(byte(19));
        return FileState::Damaged;
    }
    const quint32 schemaFormat = byte(44) << 24 | byte(45) << 16 | byte(46) << 8 | byte(47);
    if (schemaFormat > 4) {
        *complaint = QStringLiteral("unknown schema format %1").arg(schemaFormat);
        return FileState::Damaged;
    }
    return FileState::Sound;
}

// A file in write-ahead-log mode with neither its log nor its shared
// memory beside it: no connection has it open, and its pages hold all of it.
bool unusedLogFile(const QString &path)
{
    const QByteArray header = headerOf(path);
    if (header.size() < HeaderSize || (header.at(18) != 2 && header.at(19) != 2))
        return false;
    return !QFileInfo::exists(path + QStringLiteral("-wal")) && !QFileInfo::exists(path + QStringLiteral("-shm"));
}

// SQLite gives a new log and shared memory the database's own permissions;
// ones an earlier build left with others take them too.
void shareSideFilesAsTheDatabase(const QString &path)
{
    const unsigned mode = FileMode(path);
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString side = path + suffix;
        if (QFileInfo::exists(side) && FileMode(side) != mode)
            ::chmod(QFile::encodeName(side).constData(), mode_t(mode));
    }
}

bool folderTakesNoFiles(const QString &path)
{
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) != 0;
}

// Opens the SQLite handle of path. An unused write-ahead-log file is read as
// it stands (immutable) by inspect, so that nothing is made beside it, and
// by any reading connection where its folder takes no files, so that SQLite
// need not make its shared memory there, which it cannot.
int openHandle(const QString &path, int flags, bool inspect, sqlite3 **db)
{
    const bool reading = (flags & SQLITE_OPEN_READONLY) != 0;
    if ((inspect || (reading && folderTakesNoFiles(path))) && unusedLogFile(path)) {
        const QByteArray uri = "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + "?immutable=1";
        return sqlite3_open_v2(uri.constData(), db, (flags & ~SQLITE_OPEN_READWRITE & ~SQLITE_OPEN_CREATE) | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                               nullptr);
    }
    return sqlite3_open_v2(path.toUtf8().constData(), db, flags, nullptr);
}

} // namespace

Error translateError(int code, const QString &message, const QString &path, int systemError)
{
    Error error = translateStatementError(code, message, path);
    const Fault fault = FaultOnFile(code, systemError, path);
    if (fault == Fault::None)
        return error;
    return FaultError(error.number(), fault, path);
}

FileState CheckDatabaseFile(const QString &path, QString *detail)
{
    QString complaint;
    const FileState header = headerState(path, &complaint);
    if (header != FileState::Sound) {
        if (detail)
            *detail = complaint;
        return header;
    }
    sqlite3 *db = nullptr;
    int rc = openHandle(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, true, &db);
    sqlite3_stmt *statement = nullptr;
    QString verdict;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BusyTimeoutMs());
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK && db)
        rc = sqlite3_extended_errcode(db);
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    if (detail)
        *detail = rc == SQLITE_OK ? verdict : message;
    if (rc == SQLITE_OK)
        return verdict == QStringLiteral("ok") ? FileState::Sound : FileState::Damaged;
    if (rc == SQLITE_NOTADB)
        return FileState::NotADatabase;
    if (HeldByAnother(rc))
        return FileState::InUse;
    // A file that cannot be opened or read, or a schema SQLite cannot take,
    // is no database the program can use.
    return FileState::Damaged;
}

bool HeldByAnother(int extendedCode)
{
    switch (extendedCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return true;
    default:
        // A write killed half way that only a writer can roll back or
        // recover: the next connection of the program that writes does.
        return extendedCode == SQLITE_READONLY_ROLLBACK || extendedCode == SQLITE_READONLY_RECOVERY;
    }
}

namespace {

// The refusal of an exclusive opening while another connection has the file.
class FileInUse : public Error
{
public:
    explicit FileInUse(const QString &path)
        : Error(ErrorNumber::General, QStringLiteral("Could not use '%1'; file already in use.").arg(path))
    {
    }
};

} // namespace

std::shared_ptr<Connection> Connection::OpenDatabase(const QString &path, const OpenOptions &options)
{
    if (options.exclusive && options.waitForOthers) {
        OpenOptions once = options;
        once.waitForOthers = false;
        const QDeadlineTimer deadline(BusyTimeoutMs());
        for (;;) {
            try {
                return OpenDatabase(path, once);
            } catch (const FileInUse &) {
                if (deadline.hasExpired())
                    throw FaultError(ErrorNumber::General, Fault::Busy, path);
            }
            QThread::msleep(25);
        }
    }

    if (path.isEmpty() || (!options.create && !QFileInfo(path).isFile()))
        throw Error(ErrorNumber::General, QStringLiteral("Could not find file '%1'.").arg(path));

    std::shared_ptr<Connection> connection(new Connection);
    connection->m_path = path;
    const bool readOnly = options.readOnly || options.inspect;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (options.create)
        flags |= SQLITE_OPEN_CREATE;
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3 *db = nullptr;
    const int rc = openHandle(path, flags, options.inspect, &db);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        const int systemError = db ? sqlite3_system_errno(db) : 0;
        sqlite3_close_v2(db);
        throw translateError(rc, message, path, systemError);
    }
    connection->m_db = db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs());
    try {
        connection->configure(options);
    } catch (...) {
        connection->Close();
        throw;
    }
    return connection;
}

void Connection::configure(const OpenOptions &options)
{
    // Reading the schema proves the file is a database at all.
    Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (options.exclusive) {
        Execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        // Leaving the write-ahead log needs every other connection gone, which
        // is exactly the test for exclusive use.
        const FileInUse inUse(m_path);
        try {
            const QString mode = Scalar(QStringLiteral("PRAGMA journal_mode = DELETE")).toString();
            if (mode.compare(QStringLiteral("delete"), Qt::CaseInsensitive) != 0)
                throw inUse;
            sqlite3_busy_timeout(m_db, 0);
            Execute(QStringLiteral("BEGIN EXCLUSIVE"));
            Execute(QStringLiteral("COMMIT"));
            sqlite3_busy_timeout(m_db, BusyTimeoutMs());
        } catch (const Error &e) {
            // Held by another connection: no waiting was meant here.
            if (e.fault() == Fault::Busy)
                throw inUse;
            throw;
        }
    } else if (!options.readOnly && !options.inspect) {
        const QString wanted = onNetworkFileSystem(m_path) ? QStringLiteral("DELETE") : QStringLiteral("WAL");
        const QString current = Scalar(QStringLiteral("PRAGMA journal_mode")).toString();
        if (current.compare(wanted, Qt::CaseInsensitive) != 0) {
            // Another connection holding the file keeps its mode; that is fine.
            try {
                Scalar(QStringLiteral("PRAGMA journal_mode = ") + wanted);
            } catch (const Error &) {
            }
        }
        Execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
        shareSideFilesAsTheDatabase(m_path);
    }
    registerSqlFunctions(m_db);
}

std::shared_ptr<Connection> Connection::OpenConnectionString(const QString &connectionString, const OpenOptions &options)
{
    return OpenDatabase(DataSourceOf(connectionString), options);
}

QString Connection::DataSourceOf(const QString &connectionString)
{
    for (const QString &part : connectionString.split(u';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(u'=');
        if (eq > 0 && part.left(eq).trimmed().compare(QStringLiteral("Data Source"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

Connection::~Connection()
{
    if (m_db) {
        for (sqlite3_stmt *statement : std::as_const(m_cache))
            sqlite3_finalize(statement);
        sqlite3_close_v2(m_db);
    }
}

void Connection::Close()
{
    requireOpen();
    for (sqlite3_stmt *statement : std::as_const(m_cache))
        sqlite3_finalize(statement);
    m_cache.clear();
    if (m_transactionLevel > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_transactionLevel = 0;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

QString Connection::ConnectionString() const
{
    return QStringLiteral("Provider=Celebrix.SQLite;Data Source=%1").arg(m_path);
}

void Connection::requireOpen() const
{
    if (!m_db)
        throw Error(ErrorNumber::ObjectClosed, ClosedText);
}

namespace {

// The table an INSERT statement adds to; empty for any other statement.
QString insertTarget(const QString &sql)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+(?:main\\.)?(?:\"([^\"]+)\"|\\[([^\\]]+)\\]|(\\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = insert.match(sql);
    if (!match.hasMatch())
        return {};
    for (int group = 1; group <= 3; ++group)
        if (!match.captured(group).isEmpty())
            return match.captured(group);
    return {};
}

qint64 firstInteger(sqlite3 *db, const char *sql, const QString &table)
{
    sqlite3_stmt *statement = nullptr;
    qint64 value = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

// SQLite says that the disk is full when a counter has no number left to
// give. The table whose largest number stands in its rows or its sequence:
// the one the statement adds to, else one a trigger adds to; empty when no
// counter has run out.
QString tableAtLargestNumber(sqlite3 *db, const QString &sql)
{
    constexpr qint64 Largest = std::numeric_limits<qint64>::max();
    if (const QString table = insertTarget(sql); !table.isEmpty()) {
        if (firstInteger(db, "SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE", table) == Largest)
            return table;
        const QString rows = QStringLiteral("SELECT max(rowid) FROM \"%1\" WHERE ? IS NOT NULL")
                                 .arg(QString(table).replace(u'"', QStringLiteral("\"\"")));
        if (firstInteger(db, rows.toUtf8().constData(), table) == Largest)
            return table;
    }
    sqlite3_stmt *statement = nullptr;
    QString table;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_sequence WHERE seq = ?", -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(statement, 1, Largest);
        if (sqlite3_step(statement) == SQLITE_ROW)
            table = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return table;
}

} // namespace

void Connection::fail(int resultCode, const QString &sql) const
{
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : resultCode;
    QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    const int systemError = m_db ? sqlite3_system_errno(m_db) : 0;
    if (m_db && (extended & 0xFF) == SQLITE_FULL) {
        if (const QString table = tableAtLargestNumber(m_db, sql); !table.isEmpty())
            throw Error(ErrorNumber::General, LargestNumberText(table));
    }
    const int code = extended ? extended : resultCode;
    Error error = translateError(code, message, m_path, systemError);
    // A refusal is told with what the statement wrote: the table, and the
    // tables a missing related row would have been in.
    if (isRefusal(code) && error.fault() == Fault::None) {
        const RefusedStatement statement = StatementOf(sql);
        throw Error::Refusal(error.number(), RefusalText(code, message, statement, parentTables(m_db, statement.table)), error.source());
    }
    if (!sql.isEmpty() && error.number() == ErrorNumber::CommandError && error.fault() == Fault::None)
        throw Error(error.number(), error.description() + QStringLiteral(" in: ") + sqlBrief(sql), error.source());
    throw error;
}

sqlite3_stmt *Connection::prepare(const QString &sql)
{
    requireOpen();
    if (sqlite3_stmt *cached = m_cache.take(sql))
        return cached;
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    if (!statement)
        throw Error(ErrorNumber::CommandError, QStringLiteral("The statement is empty."));
    // One statement a call: a second one after it would otherwise go unrun
    // without a word.
    for (const char *rest = tail; rest && *rest; ++rest) {
        if (*rest != ';' && !QChar::isSpace(uchar(*rest))) {
            sqlite3_finalize(statement);
            throw Error(ErrorNumber::CommandError, QStringLiteral("Characters found after end of SQL statement. in: ") + sqlBrief(sql));
        }
    }
    return statement;
}

void Connection::release(const QString &sql, sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!m_db || m_cache.size() >= StatementCacheSize || m_cache.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    m_cache.insert(sql, statement);
}

void Connection::bindAll(sqlite3_stmt *statement, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != params.size())
        throw Error(ErrorNumber::CommandError,
                    QStringLiteral("The statement takes %1 values but %2 were given.").arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params[i];
        const int index = i + 1;
        int rc = SQLITE_OK;
        if (!v.isValid() || v.metaType().id() == QMetaType::Nullptr) {
            rc = sqlite3_bind_null(statement, index);
        } else if (v.metaType() == QMetaType::fromType<Currency>()) {
            rc = sqlite3_bind_int64(statement, index, v.value<Currency>().raw());
        } else {
            switch (v.metaType().id()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(statement, index, v.toBool() ? -1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(statement, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate:
            case QMetaType::QTime:
            case QMetaType::QDateTime: {
                QString text;
                if (v.metaType().id() == QMetaType::QDate)
                    text = v.toDate().isValid() ? toStoredDate(v.toDate()) : QString();
                else if (v.metaType().id() == QMetaType::QTime)
                    text = v.toTime().isValid() ? toStoredTime(v.toTime()) : QString();
                else
                    text = v.toDateTime().isValid() ? toStoredDateTime(v.toDateTime()) : QString();
                if (text.isEmpty()) {
                    rc = sqlite3_bind_null(statement, index);
                } else {
                    const QByteArray utf8 = text.toUtf8();
                    rc = sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                }
                break;
            }
            default: {
                const QString text = v.toString();
                // SQLite measures text to its first NUL, so a NUL would carry
                // any length past a column's size check.
                if (text.contains(QChar(u'\0')))
                    throw Error(ErrorNumber::CannotStoreValue, CannotStoreText.arg(QStringLiteral("a text holds a NUL character")));
                const QByteArray utf8 = text.toUtf8();
                rc = sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }
}

namespace {

// Yes/No values stay the integers -1 and 0, as the program compares them.
enum class StoredKind { Plain, Currency, Date, Time, DateTime };

StoredKind kindOfDeclaredType(const char *declared)
{
    if (!declared)
        return StoredKind::Plain;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type == "CURRENCY")
        return StoredKind::Currency;
    if (type == "DATE")
        return StoredKind::Date;
    if (type == "TIME")
        return StoredKind::Time;
    if (type == "DATETIME")
        return StoredKind::DateTime;
    return StoredKind::Plain;
}

// An ISO date "yyyy-MM-dd" at the start of stored text, read straight from
// its bytes (a list reads thousands); an invalid date when it is not one.
QDate isoDateAt(const char *text, int bytes)
{
    if (!text || bytes < 10 || text[4] != '-' || text[7] != '-')
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return {};
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    }
    return QDate(parts[0], parts[1], parts[2]);
}

QVariant readColumn(sqlite3_stmt *statement, int column, StoredKind kind)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 value = sqlite3_column_int64(statement, column);
        if (kind == StoredKind::Currency)
            return QVariant::fromValue(Currency::fromRaw(value));
        return QVariant(value);
    }
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(statement, column);
        // A stored number past the range of money stays a number: shown as
        // no amount, and refused by any sum.
        if (kind == StoredKind::Currency) {
            if (const std::optional<Currency> money = Currency::fromDoubleInRange(value))
                return QVariant::fromValue(*money);
        }
        return QVariant(value);
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int bytes = sqlite3_column_bytes(statement, column);
        if (kind == StoredKind::Date) {
            if (const QDate date = isoDateAt(text, bytes); date.isValid())
                return QVariant(date);
        }
        const QString value = QString::fromUtf8(text, bytes);
        switch (kind) {
        case StoredKind::Date: {
            const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
            return date.isValid() ? QVariant(date) : QVariant(value);
        }
        case StoredKind::Time: {
            const QTime time = QTime::fromString(value.right(8), QStringLiteral("HH:mm:ss"));
            return time.isValid() ? QVariant(time) : QVariant(value);
        }
        case StoredKind::DateTime: {
            Field field(QString(), value);
            const QDateTime dateTime = field.toDateTime();
            return dateTime.isValid() ? QVariant(dateTime) : QVariant(value);
        }
        default:
            return QVariant(value);
        }
    }
    }
}

} // namespace

qint64 Connection::Execute(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *statement = prepare(sql);
    try {
        bindAll(statement, params);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            fail(rc, sql);
    } catch (...) {
        release(sql, statement);
        throw;
    }
    release(sql, statement);
    return sqlite3_changes64(m_db);
}

void Connection::ExecuteScript(const QString &sql)
{
    requireOpen();
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString();
        sqlite3_free(message);
        throw translateError(sqlite3_extended_errcode(m_db), text, m_path, sqlite3_system_errno(m_db));
    }
}

Recordset Connection::Open(const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *statement = prepare(sql);
    QStringList columns;
    std::vector<QVariantList> rows;
    try {
        bindAll(statement, params);
        const int count = sqlite3_column_count(statement);
        std::vector<StoredKind> kinds;
        kinds.reserve(size_t(count));
        for (int i = 0; i < count; ++i) {
            columns << QString::fromUtf8(sqlite3_column_name(statement, i));
            kinds.push_back(kindOfDeclaredType(sqlite3_column_decltype(statement, i)));
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            row.reserve(count);
            for (int i = 0; i < count; ++i)
                row << readColumn(statement, i, kinds[size_t(i)]);
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE)
            fail(rc, sql);
    } catch (...) {
        release(sql, statement);
        throw;
    }
    release(sql, statement);
    return Recordset(std::move(columns), std::move(rows));
}

QVariant Connection::Scalar(const QString &sql, const QVariantList &params)
{
    const Recordset rs = Open(sql, params);
    if (rs.isEmpty() || rs.columns().isEmpty())
        return {};
    return rs.row(0).at(0);
}

qint64 Connection::LastInsertID() const
{
    requireOpen();
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::BeginTrans()
{
    requireOpen();
    // A transaction that will write takes the write lock at its start, waiting
    // out another writer; begun deferred, its first write after a read would
    // be refused at once once another connection had written meanwhile. Work
    // on a read-only connection stays deferred and never waits for writers.
    if (m_transactionLevel == 0)
        Execute(sqlite3_db_readonly(m_db, "main") == 1 ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        Execute(QStringLiteral("SAVEPOINT level%1").arg(m_transactionLevel + 1));
    return ++m_transactionLevel;
}

void Connection::CommitTrans()
{
    requireOpen();
    if (m_transactionLevel == 0)
        throw Error(ErrorNumber::NoTransaction, QStringLiteral("No transaction is active."));
    if (m_transactionLevel == 1)
        Execute(QStringLiteral("COMMIT"));
    else
        Execute(QStringLiteral("RELEASE level%1").arg(m_transactionLevel));
    --m_transactionLevel;
}

bool Connection::TransactionOpen() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

void Connection::RollbackTrans()
{
    requireOpen();
    if (m_transactionLevel == 0)
        throw Error(ErrorNumber::NoTransaction, QStringLiteral("No transaction is active."));
    if (sqlite3_get_autocommit(m_db)) {
        // A failed statement (a full disk, an I/O error) has already ended
        // the whole transaction: nothing is left to undo at any level.
    } else if (m_transactionLevel == 1) {
        Execute(QStringLiteral("ROLLBACK"));
    } else {
        Execute(QStringLiteral("ROLLBACK TO level%1").arg(m_transactionLevel));
        Execute(QStringLiteral("RELEASE level%1").arg(m_transactionLevel));
    }
    --m_transactionLevel;
}

} // namespace ado
