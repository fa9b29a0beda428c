#pragma once

#include "TableDefinition.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Changing the structure of a table that SQLite cannot alter in place: the
// table is made anew under a temporary name, its rows copied, the old table
// dropped and the new one renamed, with its indexes and its counter kept.
// Every change runs inside a SchemaTransaction, so it is done whole or not at
// all, and the relations of the tables it touched are checked before it is
// committed.
namespace schema {

// Relations are not enforced while tables are dropped and renamed (which
// SQLite allows only outside a transaction) and are checked before commit.
class SchemaTransaction
{
public:
    explicit SchemaTransaction(ado::Connection &db);
    ~SchemaTransaction();
    SchemaTransaction(const SchemaTransaction &) = delete;
    SchemaTransaction &operator=(const SchemaTransaction &) = delete;

    // Checks the relations of the tables changed (and of those referring to
    // them), then commits; a row without its related row fails with the
    // general error and nothing is kept.
    void Commit();
    // A table whose relations Commit checks.
    void Touched(const QString &table);

private:
    ado::Connection &m_db;
    QStringList m_touched;
    std::optional<ado::Transaction> m_transaction;
};

bool TableExists(ado::Connection &db, const QString &table);
// The definition of an existing table; a missing one fails with 0x80040E37.
TableDefinition ReadTable(ado::Connection &db, const QString &table);

struct IndexDefinition
{
    QString name;
    QString table;
    bool unique = false;
    QStringList columns;
    QString sql;
};
QList<IndexDefinition> ReadIndexes(ado::Connection &db, const QString &table);
bool IndexExists(ado::Connection &db, const QString &index);

// Index names are unique in the whole file: an index is named after its table.
inline QString IndexName(const QString &table, const QString &index) { return table + u'_' + index; }

// Writes table anew from definition. Columns that the old table has keep
// their values; sources gives the SQL expression (over the old table) for
// others, the rest take their defaults; with distinctRows, rows that come
// out alike are kept once. Indexes whose columns are still there, and the
// table's triggers, are made again. Columns are ordered as the current
// schema orders them, extra ones after. Must run inside a SchemaTransaction.
void RebuildTable(ado::Connection &db, SchemaTransaction &transaction, TableDefinition definition,
                  const QHash<QString, QString> &sources = {}, bool distinctRows = false);

// Makes sure an index leads with column (as every relation's column has
// one), naming a new one table_column.
void EnsureLeadingIndex(ado::Connection &db, const QString &table, const QString &column);

// Adds a column where the current schema has it: appended when that is the
// end, else by rebuilding the table. Must run inside a SchemaTransaction.
void AddColumn(ado::Connection &db, SchemaTransaction &transaction, const QString &table, const ColumnDefinition &column);

// The columns of table in the current schema (the one this program ships),
// empty for a table it does not have.
QStringList CurrentColumnOrder(const QString &table);
// The declared type of a column in the current schema, empty when the
// current schema has no such column.
QString CurrentColumnType(const QString &table, const QString &column);
// The current schema's definition of table; a table it does not have fails.
TableDefinition CurrentTable(const QString &table);

// Columns as the program's schema writes them.
ColumnDefinition CounterColumn(const QString &name);
ColumnDefinition LongColumn(const QString &name, bool required = false, const QString &defaultValue = {});
ColumnDefinition YesNoColumn(const QString &name, bool defaultValue);
ColumnDefinition TextColumn(const QString &name, int size, bool required = false);
ColumnDefinition MemoColumn(const QString &name);
ColumnDefinition DoubleColumn(const QString &name);
ColumnDefinition DateColumn(const QString &name);
ColumnDefinition BinaryColumn(const QString &name);
// The length rule of a sized text column.
QString LengthCheck(const QString &column, int size);
// The rule that refuses empty text in a column.
QString NotEmptyCheck(const QString &column);

} // namespace schema
