#include "Catalog.h"

#include "Error.h"
#include "FileMode.h"
#include "StorageError.h"

#include <QFile>
#include <QRegularExpression>

namespace ado {

QString quoteName(const QString &name)
{
    QString escaped = name;
    // Inner quotes are doubled before the outer ones are added, so a"b becomes "a""b".
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QStringList Catalog::Tables() const
{
    QStringList names;
    // The underscore is escaped because LIKE takes a bare one for any single character; unescaped,
    // a table named "sqliteX" would be left out too.
    Recordset rs = m_connection->Open(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    for (; !rs.EOF_(); rs.MoveNext())
        names << rs["name"].toString();
    return names;
}

bool Catalog::HasTable(const QString &table) const
{
    return m_connection->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                {table}).toLongLong() > 0;
}

QList<ColumnInfo> Catalog::Columns(const QString &table) const
{
    // Matches a single number in parentheses: "VARCHAR(100)" gives 100, while "DECIMAL(10,2)" does
    // not match and leaves the size 0.
    static const QRegularExpression sized(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    QList<ColumnInfo> columns;
    Recordset rs = m_connection->Open(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {table});
    for (; !rs.EOF_(); rs.MoveNext()) {
        ColumnInfo info;
        info.name = rs["name"].toString();
        info.declaredType = rs["type"].toString();
        const auto match = sized.match(info.declaredType);
        if (match.hasMatch())
            info.definedSize = match.captured(1).toInt();
        info.notNull = rs["notnull"].toBool();
        info.defaultValue = rs["dflt_value"].toString();
        // Counted from 1 in the order of the key's columns; 0 for a column outside the primary
        // key.
        info.primaryKeyPosition = rs["pk"].toInt();
        columns << info;
    }
    return columns;
}

int Catalog::DefinedSize(const QString &table, const QString &column) const
{
    for (const ColumnInfo &info : Columns(table))
        if (info.name.compare(column, Qt::CaseInsensitive) == 0)
            return info.definedSize;
    return 0;
}

bool Catalog::HasColumn(const QString &table, const QString &column) const
{
    return m_connection->Scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                                {table, column}).toLongLong() > 0;
}

QList<IndexInfo> Catalog::Indexes(const QString &table) const
{
    QList<IndexInfo> indexes;
    Recordset rs = m_connection->Open(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY name"), {table});
    for (; !rs.EOF_(); rs.MoveNext()) {
        IndexInfo info;
        info.name = rs["name"].toString();
        info.unique = rs["unique"].toBool();
        // SQLite gives the origin "pk" to an index made for a PRIMARY KEY. An INTEGER PRIMARY KEY
        // that stands for the rowid has no index and is not listed.
        info.primaryKey = rs["origin"].toString() == QStringLiteral("pk");
        // Open has read all its rows into the Recordset before it returns, so a second query
        // within the loop does not disturb the first.
        Recordset cols = m_connection->Open(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {info.name});
        for (; !cols.EOF_(); cols.MoveNext())
            info.columns << cols["name"].toString();
        indexes << info;
    }
    return indexes;
}

QList<ForeignKeyInfo> Catalog::ForeignKeys(const QString &table) const
{
    QList<ForeignKeyInfo> keys;
    Recordset rs = m_connection->Open(QStringLiteral(
        "SELECT id, \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list(?) ORDER BY id, seq"), {table});
    // SQLite numbers the keys from 0, so the first row differs from -1 and starts an entry before
    // keys.last() is used. A key over two columns comes as two rows with one id, which the ORDER
    // BY keeps together, and becomes one entry.
    qint64 current = -1;
    for (; !rs.EOF_(); rs.MoveNext()) {
        if (rs["id"].toLongLong() != current) {
            current = rs["id"].toLongLong();
            ForeignKeyInfo info;
            info.relatedTable = rs["table"].toString();
            info.deleteRule = rs["on_delete"].toString();
            keys << info;
        }
        keys.last().columns << rs["from"].toString();
        keys.last().relatedColumns << rs["to"].toString();
    }
    return keys;
}

void CompactInto(Connection &source, const QString &targetPath)
{
    // An empty file is what VACUUM INTO fills; made first, it never holds
    // the data under wider permissions than the source's.
    CreateEmptyFile(targetPath, FileMode(source.DataSource()));
    // The file is created outside the try, so when that fails the removal below does not run.
    try {
        // SQLite refuses VACUUM inside a transaction, so the source must have none open.
        source.Execute(QStringLiteral("VACUUM INTO ?"), {targetPath});
    } catch (const Error &e) {
        for (const char *suffix : {"", "-journal"})
            QFile::remove(targetPath + QString::fromLatin1(suffix));
        // The connection's error names the source's path, but these faults concern the place
        // written to, so they are thrown again with the target's path and the same number.
        if (e.fault() == Fault::DiskFull || e.fault() == Fault::ReadOnlyFolder || e.fault() == Fault::ReadOnlyFile)
            throw FaultError(e.number(), e.fault(), targetPath);
        throw;
    }
}

void CompactDatabase(const QString &sourcePath, const QString &targetPath)
{
    ConnectionPtr source = Connection::OpenDatabase(sourcePath, OpenOptions{.inspect = true});
    CompactInto(*source, targetPath);
    // When CompactInto throws, this is skipped and the Connection destructor closes the handle.
    source->Close();
}

} // namespace ado
