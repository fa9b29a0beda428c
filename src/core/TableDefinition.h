#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The definition of one table as SQLite keeps it (the CREATE TABLE text in
// sqlite_master), taken apart so that a schema step can change one column,
// key or relation and write the table anew. SQLite cannot alter a column or
// add a constraint in place; the steps rebuild the table from this.
namespace schema {

struct ForeignKeyClause
{
    QString name;                // relation name (CONSTRAINT name), may be empty
    QStringList columns;         // the referring columns
    QString table;               // the referred table
    QStringList referredColumns; // empty: the referred table's key
    QString onDelete;            // "CASCADE", "SET NULL", ... or empty
    QString onUpdate;

    QString renderReferences() const; // REFERENCES "t" ("c") ON DELETE ...
};

struct ColumnDefinition
{
    QString name;
    QString type; // as declared: "INTEGER", "VARCHAR(100)", "YESNO", "MEMO"
    bool primaryKey = false;
    bool autoIncrement = false;
    bool notNull = false;
    bool unique = false;
    QString collation;
    QString defaultValue; // SQL text of the default, empty when none
    QStringList checks;   // the expressions inside CHECK (...)
    std::optional<ForeignKeyClause> references;

    QString render() const;
    // The size of a sized text column ("VARCHAR(100)" gives 100), else 0.
    int textSize() const;
};

struct TableConstraint
{
    enum class Kind { PrimaryKey, Unique, Check, ForeignKey };
    Kind kind = Kind::Check;
    QString name;
    QStringList columns; // primary key and unique: the columns
    QString check;
    ForeignKeyClause foreignKey;

    QString render() const;
};

struct TableDefinition
{
    QString name;
    QList<ColumnDefinition> columns;
    QList<TableConstraint> constraints;
    QString options; // what follows the column list (WITHOUT ROWID)

    // Reads a CREATE TABLE statement; a text that is none fails with
    // ado::Error 0x80040E14.
    static TableDefinition parse(const QString &createTable);
    QString render() const;

    int columnIndex(const QString &column) const; // case-insensitive, -1 when absent
    bool hasColumn(const QString &column) const { return columnIndex(column) >= 0; }
    ColumnDefinition &column(const QString &column);
    const ColumnDefinition &column(const QString &column) const;
    QStringList columnNames() const;

    // Every relation, whether written on a column or on the table.
    QList<ForeignKeyClause> foreignKeys() const;
    // Removes the relations on column (all of them); true when there was one.
    bool removeForeignKeysOn(const QString &column);
    // Removes the relation of that name, or else those from column to
    // referredTable; true when one went.
    bool removeForeignKey(const QString &name, const QString &column, const QString &referredTable);
};

// Splits a text of SQL into its statements (at top-level semicolons).
QStringList splitStatements(const QString &sql);

// The quoted name or, for a bare word, the word: "Events" and Events give Events.
QString unquoteName(const QString &name);

} // namespace schema
