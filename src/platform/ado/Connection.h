#pragma once

#include "Error.h"
#include "Recordset.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace ado {

struct OpenOptions
{
    // Read only; in a folder that takes no files, a file in write-ahead-log
    // mode that no connection has open is read as it stands.
    bool readOnly = false;
    // Take the file for this connection alone (no other connection, of this or
    // another process, may have it open); refused with the general error.
    bool exclusive = false;
    // With exclusive: wait for the other connections to go, as a write waits
    // for another writer, and past the busy timeout fail with Fault::Busy.
    bool waitForOthers = false;
    // Make the file when it does not exist (only the database builder does).
    bool create = false;
    // Read only, and leave nothing beside the file: a file in write-ahead-log
    // mode that no connection has open (no log or shared memory beside it)
    // is read as it stands, so SQLite makes neither.
    bool inspect = false;
};

// One SQLite connection to one database file. Statements take their values as
// bound parameters, never spliced into the text. Transactions nest through
// savepoints, as the Windows data layer allowed.
class Connection : public std::enable_shared_from_this<Connection>
{
public:
    static std::shared_ptr<Connection> OpenDatabase(const QString &path, const OpenOptions &options = {});
    // The text handed to code that opens a connection of its own (the reports).
    static std::shared_ptr<Connection> OpenConnectionString(const QString &connectionString, const OpenOptions &options = {});
    static QString DataSourceOf(const QString &connectionString);

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool IsOpen() const { return m_db != nullptr; }
    // Closing a closed connection fails with error 3704, as before.
    void Close();

    const QString &DataSource() const { return m_path; }
    QString ConnectionString() const;

    // Runs one statement; gives the number of rows it changed.
    qint64 Execute(const QString &sql, const QVariantList &params = {});
    // Runs a text of several statements without parameters (schema scripts).
    void ExecuteScript(const QString &sql);
    Recordset Open(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, Null when there is no row.
    QVariant Scalar(const QString &sql, const QVariantList &params = {});
    qint64 LastInsertID() const;

    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const { return m_transactionLevel; }
    // A transaction is still open in the database: a refused commit keeps
    // it with every write, a failure of the disk may have ended it.
    bool TransactionOpen() const;

    sqlite3 *handle() const { return m_db; }

private:
    Connection() = default;
    void requireOpen() const;
    sqlite3_stmt *prepare(const QString &sql);
    void release(const QString &sql, sqlite3_stmt *statement);
    void bindAll(sqlite3_stmt *statement, const QVariantList &params);
    [[noreturn]] void fail(int resultCode, const QString &sql = {}) const;
    void configure(const OpenOptions &options);

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_transactionLevel = 0;
    QHash<QString, sqlite3_stmt *> m_cache;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// What a database file is, as far as SQLite can tell without changing it.
enum class FileState {
    Sound,        // a database that passes its integrity check
    InUse,        // held by another connection, or left mid-write for the next
                  // writer to finish: not judged
    NotADatabase, // not a SQLite file at all
    Damaged,      // a SQLite file with a header SQLite cannot take, that fails
                  // its integrity check, or that cannot be read at all
};
// Reads the file's header, then opens it as OpenOptions::inspect does and
// runs SQLite's integrity check; detail gets the first complaint.
FileState CheckDatabaseFile(const QString &path, QString *detail = nullptr);
// Whether a SQLite result code means another connection has the file (busy,
// locked), or a write it left half done waits for a writer to finish it.
bool HeldByAnother(int extendedCode);

// Turns a SQLite result code and message into the error the program expects;
// a fault of the storage (systemError: the errno SQLite met) is told in the
// planner's words, under the number the code would have had.
Error translateError(int extendedCode, const QString &message, const QString &path = {}, int systemError = 0);

// Stored forms of dates and times.
QString toStoredDate(const QDate &date);
QString toStoredTime(const QTime &time);
QString toStoredDateTime(const QDateTime &dateTime);

} // namespace ado
