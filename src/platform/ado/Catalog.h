#pragma once

#include "Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ado {

struct ColumnInfo
{
    QString name;
    QString declaredType; // as written: "VARCHAR(100)", "YESNO", "CURRENCY"
    int definedSize = 0;  // characters of a sized text column, else 0
    bool notNull = false;
    QString defaultValue; // SQL text of the default, empty when none
    int primaryKeyPosition = 0;
};

struct IndexInfo
{
    QString name;
    bool unique = false;
    bool primaryKey = false;
    QStringList columns;
};

struct ForeignKeyInfo
{
    QString relatedTable;
    QStringList columns;
    QStringList relatedColumns;
    QString deleteRule; // "CASCADE", "NO ACTION", ...
};

// The tables, columns, indexes and relations of a database, read from the
// file itself.
class Catalog
{
public:
    explicit Catalog(ConnectionPtr connection) : m_connection(std::move(connection)) {}

    QStringList Tables() const;
    bool HasTable(const QString &table) const;
    QList<ColumnInfo> Columns(const QString &table) const;
    bool HasColumn(const QString &table, const QString &column) const;
    // The characters a sized text column holds; 0 for any other column or
    // one that is not there.
    int DefinedSize(const QString &table, const QString &column) const;
    QList<IndexInfo> Indexes(const QString &table) const;
    QList<ForeignKeyInfo> ForeignKeys(const QString &table) const;

private:
    ConnectionPtr m_connection;
};

// Quotes a name for use in SQL text: "Date" -> "\"Date\"".
QString quoteName(const QString &name);

// Writes a compacted copy of the database at source into target, which must
// not exist yet. The source is not changed, and read as OpenOptions::inspect
// reads it; the copy has its permissions.
void CompactDatabase(const QString &sourcePath, const QString &targetPath);
// The same from an open connection (one that holds the file alone, say). A
// full disk or a folder that takes no files is told of target's folder; a
// failure leaves nothing at target.
void CompactInto(Connection &source, const QString &targetPath);

} // namespace ado
