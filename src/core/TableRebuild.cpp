/*
 * Changes SQLite tables in ways ALTER TABLE cannot, by building a new table beside the old one,
 * copying the rows and giving it the old name. SchemaTransaction keeps foreign key enforcement off
 * during the change; RebuildTable() and AddColumn() report each table they alter to it, and
 * Commit() checks the relations of those tables before it commits. The schema files shipped with
 * the program are parsed once into TableDefinition objects and decide in which order columns
 * stand. The functions at the end make ready column definitions and checks for use in such
 * changes.
 */
#include "TableRebuild.h"

#include "ado/Catalog.h"
#include "ado/Error.h"
#include "data.h"

#include <QFile>
#include <QHash>

namespace schema {

namespace {

QString quoted(const QString &name)
{
    return ado::quoteName(name);
}

// The tables of the schema this program ships, read once.
const QHash<QString, TableDefinition> &currentTables()
{
    // Filled on the first call and not read again afterwards. If a statement cannot be parsed, the
    // exception leaves the static unset, and the next call starts over.
    static const QHash<QString, TableDefinition> tables = [] {
        QHash<QString, TableDefinition> result;
        for (const QString &path : shippeddata::SchemaFiles()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QString &statement : splitStatements(QString::fromUtf8(file.readAll()))) {
                // The test at the very start works even under a comment line, because
                // splitStatements() has already removed such lines and trimmed the statement.
                if (!statement.startsWith(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive))
                    continue;
                TableDefinition definition = TableDefinition::parse(statement);
                // Keyed by the name in lower case, so every lookup must use toLower() as well. A
                // later definition of the same table replaces the earlier one.
                result.insert(definition.name.toLower(), definition);
            }
        }
        return result;
    }();
    return tables;
}

// Tables whose relations refer to table.
QStringList referringTables(ado::Connection &db, const QString &table)
{
    QStringList tables;
    ado::Recordset rs = db.Open(QStringLiteral(
        "SELECT DISTINCT m.name FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
        "WHERE m.type = 'table' AND f.\"table\" = ? COLLATE NOCASE"), {table});
    for (; !rs.EOF_(); rs.MoveNext())
        tables << rs.field(0).toString();
    return tables;
}

// The rows of the tables changed must all find their related rows; a table
// that refers to a changed one must still find a key there (else SQLite
// reports a mismatch), whatever rows it held before.
void checkForeignKeys(ado::Connection &db, const QStringList &changed, const QStringList &referring)
{
    QStringList checked;
    for (const QString &table : changed + referring) {
        // A table may be both changed and referring, or refer to several changed ones; it is
        // checked once. One that was touched and later dropped has nothing left to check.
        if (checked.contains(table, Qt::CaseInsensitive) || !TableExists(db, table))
            continue;
        checked << table;
        const ado::Recordset orphans = db.Open(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(quoted(table)));
        if (!orphans.isEmpty() && changed.contains(table, Qt::CaseInsensitive)) {
            // In a row of foreign_key_check, column 0 is the table that holds the orphan and
            // column 2 the table it refers to. Only the first orphan is reported.
            const QVariantList &row = orphans.row(0);
            throw ado::Error(ado::ErrorNumber::General,
                             QStringLiteral("You cannot add or change a record because a related record is required in table '%1' (a row of %2 refers to a missing one).")
                                 .arg(row.value(2).toString(), row.value(0).toString()));
        }
    }
}

// The last number AUTOINCREMENT gave out in the table, or -1 when there is no record of one. The
// name is compared with its case, so pass the spelling SQLite stores.
qint64 sequenceOf(ado::Connection &db, const QString &table)
{
    // SQLite makes sqlite_sequence only when the first table with AUTOINCREMENT is created; before
    // that, the query below would fail.
    if (!TableExists(db, QStringLiteral("sqlite_sequence")))
        return -1;
    const QVariant seq = db.Scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});
    return seq.isValid() ? seq.toLongLong() : -1;
}

// The statements that make the table's own triggers, which go with it when
// it is dropped.
QStringList triggersOf(ado::Connection &db, const QString &table)
{
    QStringList statements;
    ado::Recordset rs = db.Open(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE "
                                               "AND sql IS NOT NULL ORDER BY name"),
                                {table});
    for (; !rs.EOF_(); rs.MoveNext())
        statements << rs.field(0).toString();
    return statements;
}

int indexOfName(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Puts the columns in the order of the shipped schema, and those it does not know behind them in
// their old order. With A, B, C shipped, a table of C, X, A becomes A, C, X. A table the schema
// does not have stays as it is.
void orderLikeCurrentSchema(TableDefinition &definition)
{
    const QStringList order = CurrentColumnOrder(definition.name);
    if (order.isEmpty())
        return;
    QList<ColumnDefinition> known;
    QList<ColumnDefinition> extra;
    for (const QString &name : order) {
        const int index = definition.columnIndex(name);
        if (index >= 0)
            known << definition.columns[index];
    }
    for (const ColumnDefinition &column : std::as_const(definition.columns)) {
        if (!order.contains(column.name, Qt::CaseInsensitive))
            extra << column;
    }
    definition.columns = known + extra;
}

} // namespace

SchemaTransaction::SchemaTransaction(ado::Connection &db) : m_db(db)
{
    // Inside another transaction the relations could not be switched off,
    // and dropping a table would then delete the rows that refer to it.
    if (m_db.TransactionLevel() > 0)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("A change of the schema cannot run inside another transaction."));
    m_db.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        m_transaction.emplace(m_db);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so enforcement has
        // to be put back here.
        m_db.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
}

SchemaTransaction::~SchemaTransaction()
{
    if (!m_db.IsOpen())
        return;
    try {
        m_transaction.reset();
        m_db.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    } catch (const ado::Error &) {
    }
}

// Every step that changes a table must report it here; Commit() checks only these tables and the
// ones that refer to them.
void SchemaTransaction::Touched(const QString &table)
{
    if (!m_touched.contains(table, Qt::CaseInsensitive))
        m_touched << table;
}

void SchemaTransaction::Commit()
{
    QStringList referring;
    for (const QString &table : std::as_const(m_touched))
        referring << referringTables(m_db, table);
    checkForeignKeys(m_db, m_touched, referring);
    m_transaction->commit();
    m_db.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

bool TableExists(ado::Connection &db, const QString &table)
{
    return db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table})
               .toLongLong() > 0;
}

// The name in the result is spelled as in the stored statement, which may differ in case from the
// one asked for.
TableDefinition ReadTable(ado::Connection &db, const QString &table)
{
    const QVariant sql = db.Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {table});
    if (!sql.isValid())
        throw ado::Error(ado::ErrorNumber::TableNotFound, QStringLiteral("The Microsoft Jet database engine cannot find the input table or query '%1'.").arg(table));
    return TableDefinition::parse(sql.toString());
}

// Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY have no SQL text and are left out;
// they come back with the constraint when the table is created again.
QList<IndexDefinition> ReadIndexes(ado::Connection &db, const QString &table)
{
    QList<IndexDefinition> indexes;
    ado::Recordset rs = db.Open(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY name"),
                                {table});
    for (; !rs.EOF_(); rs.MoveNext()) {
        IndexDefinition index;
        index.name = rs["name"].toString();
        index.table = table;
        const ado::Recordset kind = db.Open(QStringLiteral("SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?"), {table, index.name});
        index.unique = kind["unique"].toBool();
        // The index is made again from what SQLite says of it, never from
        // the text the file stores, which could carry anything after it.
        QStringList keys;
        ado::Recordset columns = db.Open(QStringLiteral("SELECT cid, name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key <> 0 ORDER BY seqno"),
                                         {index.name});
        for (; !columns.EOF_(); columns.MoveNext()) {
            // A negative cid means that the key is an expression or the rowid, not a named column.
            // Such an index, like a partial one with its WHERE clause, cannot be put together from
            // column names, so it raises an error instead of being lost in a rebuild.
            if (columns["cid"].toLongLong() < 0 || kind["partial"].toBool())
                throw ado::Error(ado::ErrorNumber::CommandError, QStringLiteral("The index %1 of %2 cannot be made again.").arg(index.name, table));
            const QString column = columns["name"].toString();
            index.columns << column;
            // The collation is always written out, because an index may use another one than its
            // column. The result is a key such as the quoted name followed by COLLATE and DESC.
            keys << ado::quoteName(column) + QStringLiteral(" COLLATE ") + ado::quoteName(columns["coll"].toString())
                        + (columns["desc"].toBool() ? QStringLiteral(" DESC") : QString());
        }
        index.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), ado::quoteName(index.name), ado::quoteName(table),
                             keys.join(QStringLiteral(", ")));
        indexes << index;
    }
    return indexes;
}

bool IndexExists(ado::Connection &db, const QString &index)
{
    return db.Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"), {index})
               .toLongLong() > 0;
}

// Replaces the table by one built from definition and keeps its rows, indexes, triggers and
// counter. sources maps a column to the SQL expression that fills it. For a rename, the new name
// maps to the quoted old one; the key must match the new column name in case as well. distinctRows
// copies equal rows only once. Call it while transaction is active, because dropping the table
// with enforcement on would touch the rows that refer to it.
void RebuildTable(ado::Connection &db, SchemaTransaction &transaction, TableDefinition definition, const QHash<QString, QString> &sources,
                  bool distinctRows)
{
    const TableDefinition old = ReadTable(db, definition.name);
    // From here on the stored spelling is used, whatever case the caller wrote, so the table keeps
    // its name and sequenceOf() finds its row.
    const QString table = old.name;
    definition.name = table;
    orderLikeCurrentSchema(definition);
    // Indexes, triggers and counter must be read now, because dropping the table deletes all
    // three.
    const QList<IndexDefinition> indexes = ReadIndexes(db, table);
    const QStringList triggers = triggersOf(db, table);
    const qint64 sequence = sequenceOf(db, table);

    QStringList targets;
    QStringList values;
    // targets and values grow in step, so the nth value fills the nth column. An expression in
    // sources wins over the old column of the same name. A column found in neither is left out of
    // the INSERT and gets its default, or NULL; if it is NOT NULL without a default, copying any
    // row fails.
    for (const ColumnDefinition &column : std::as_const(definition.columns)) {
        const auto source = sources.constFind(column.name);
        if (source != sources.constEnd()) {
            targets << quoted(column.name);
            values << *source;
        } else if (old.hasColumn(column.name)) {
            targets << quoted(column.name);
            values << quoted(old.column(column.name).name);
        }
    }

    const QString temporary = table + QStringLiteral("__rebuilt");
    TableDefinition building = definition;
    // Only the table's own name changes. A relation of the table to itself already refers to the
    // final name and is right again after the rename.
    building.name = temporary;
    // Clears away a table of that name left in the database, which would make the CREATE below
    // fail.
    db.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(temporary));
    db.Execute(building.render());
    if (!targets.isEmpty()) {
        db.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3%4 FROM %5")
                       .arg(quoted(temporary), targets.join(QStringLiteral(", ")), distinctRows ? QStringLiteral("DISTINCT ") : QString(),
                            values.join(QStringLiteral(", ")), quoted(table)));
    }
    db.Execute(QStringLiteral("DROP TABLE ") + quoted(table));
    // The triggers and views of other tables that read the table name it
    // as before: the rename must not check them while the table is missing.
    db.Execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        db.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(temporary), quoted(table)));
    } catch (...) {
        // The setting belongs to the connection and would outlast this call, so it is switched off
        // on both ways out.
        db.Execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    db.Execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const IndexDefinition &index : indexes) {
        // An index that uses a column the new definition no longer has is not made again. This
        // also holds for an index on a renamed column, because its old name is the one looked for.
        bool complete = true;
        for (const QString &column : index.columns)
            complete = complete && definition.hasColumn(column);
        if (complete)
            db.Execute(index.sql);
    }
    // Only possible after the rename, since the triggers name the table by its final name.
    for (const QString &trigger : triggers)
        db.Execute(trigger);
    const bool counted = [&] {
        for (const ColumnDefinition &column : std::as_const(definition.columns)) {
            if (column.autoIncrement)
                return true;
        }
        return false;
    }();
    // Without this, numbers of rows deleted long ago could be given out again. If the counter
    // stood at 50 and the highest copied row is 40, max() puts it back to 50 and the next row gets
    // 51. When the new table has no counter row yet, the UPDATE changes nothing and the row is
    // inserted.
    if (counted && sequence >= 0) {
        if (db.Execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), {sequence, table}) == 0)
            db.Execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, sequence});
    }
    transaction.Touched(table);
}

// Adds the column in place where it can and rebuilds the table otherwise. An existing column of
// that name, in any case, is an error.
void AddColumn(ado::Connection &db, SchemaTransaction &transaction, const QString &table, const ColumnDefinition &column)
{
    TableDefinition definition = ReadTable(db, table);
    if (definition.hasColumn(column.name))
        throw ado::Error(ado::ErrorNumber::ColumnExists, QStringLiteral("Field '%1' already exists in table '%2'.").arg(column.name, table));
    // Appending keeps the rows where they are; only a column that the
    // current schema places before existing ones needs the table rewritten.
    const QStringList order = CurrentColumnOrder(table);
    const int position = indexOfName(order, column.name);
    // With A, B, C shipped and a table of A and C, adding B finds C behind it and needs a rebuild.
    // Existing columns that the schema does not know have position -1 and never force one. A new
    // column it does not know simply goes to the end.
    bool atEnd = true;
    if (position >= 0) {
        for (const QString &existing : definition.columnNames()) {
            if (indexOfName(order, existing) > position)
                atEnd = false;
        }
    }
    // SQLite's ADD COLUMN does not accept a PRIMARY KEY or UNIQUE column, so those take the
    // rebuild even when they belong at the end.
    if (atEnd && !column.primaryKey && !column.unique) {
        db.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(definition.name), column.render()));
        transaction.Touched(definition.name);
        return;
    }
    // The place in the list does not matter, because RebuildTable() puts the columns in order.
    definition.columns << column;
    RebuildTable(db, transaction, definition);
}

// Makes an index on column unless one already begins with it. Only the first column counts,
// because SQLite cannot search an index over (A, B) by B alone as it can by A. A column declared
// as primary key needs none. An unknown table or column raises an error.
void EnsureLeadingIndex(ado::Connection &db, const QString &table, const QString &column)
{
    const TableDefinition definition = ReadTable(db, table);
    const ColumnDefinition &target = definition.column(column);
    if (target.primaryKey)
        return;
    ado::Recordset rs = db.Open(QStringLiteral("SELECT name FROM pragma_index_list(?)"), {definition.name});
    for (; !rs.EOF_(); rs.MoveNext()) {
        // The entry with seqno 0 is the leading column. If that is an expression, its name is
        // NULL, which reads as empty text and does not match.
        const QVariant first = db.Scalar(QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE seqno = 0"), {rs.field(0).toString()});
        if (first.toString().compare(column, Qt::CaseInsensitive) == 0)
            return;
    }
    db.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(quoted(IndexName(definition.name, target.name)), quoted(definition.name), quoted(target.name)));
}

// Empty for a table the shipped schema does not have; orderLikeCurrentSchema() and AddColumn()
// take that as no fixed order.
QStringList CurrentColumnOrder(const QString &table)
{
    const auto found = currentTables().constFind(table.toLower());
    return found == currentTables().constEnd() ? QStringList() : found->columnNames();
}

// Gives empty text when the table or the column is unknown, where CurrentTable() throws. The type
// is as declared, for example VARCHAR(100).
QString CurrentColumnType(const QString &table, const QString &column)
{
    const auto found = currentTables().constFind(table.toLower());
    if (found == currentTables().constEnd() || !found->hasColumn(column))
        return {};
    return found->column(column).type;
}

// Returns a copy, so the caller may change it without touching the shared definitions.
TableDefinition CurrentTable(const QString &table)
{
    const auto found = currentTables().constFind(table.toLower());
    if (found == currentTables().constEnd())
        throw ado::Error(ado::ErrorNumber::TableNotFound, QStringLiteral("The current schema has no table '%1'.").arg(table));
    return *found;
}

// SQLite does not enforce the size in VARCHAR(n), so this check has to. A NULL passes, because the
// comparison is then NULL and a CHECK fails only on a false result.
QString LengthCheck(const QString &column, int size)
{
    return QStringLiteral("length(%1) <= %2").arg(quoted(column)).arg(size);
}

// Refuses empty text but lets NULL through; NOT NULL has to be set separately where a value is
// required.
QString NotEmptyCheck(const QString &column)
{
    return QStringLiteral("%1 <> ''").arg(quoted(column));
}

// The type must be exactly INTEGER, since SQLite accepts AUTOINCREMENT on no other. The column is
// then the rowid itself, and RebuildTable() carries its counter over.
ColumnDefinition CounterColumn(const QString &name)
{
    ColumnDefinition column;
    column.name = name;
    column.type = QStringLiteral("INTEGER");
    column.primaryKey = true;
    column.autoIncrement = true;
    return column;
}

// defaultValue is SQL text and goes into the statement as it is; empty text means no DEFAULT
// clause at all.
ColumnDefinition LongColumn(const QString &name, bool required, const QString &defaultValue)
{
    ColumnDefinition column;
    column.name = name;
    column.type = QStringLiteral("INTEGER");
    column.notNull = required;
    column.defaultValue = defaultValue;
    return column;
}

// Yes is stored as -1 and no as 0. The check refuses any other number, including 1, so code that
// writes true as 1 fails here.
ColumnDefinition YesNoColumn(const QString &name, bool defaultValue)
{
    ColumnDefinition column;
    column.name = name;
    column.type = QStringLiteral("YESNO");
    column.notNull = true;
    column.defaultValue = defaultValue ? QStringLiteral("-1") : QStringLiteral("0");
    column.checks << QStringLiteral("%1 IN (0, -1)").arg(quoted(name));
    return column;
}

// The size goes both into the type, where textSize() reads it, and into the check that enforces
// it; a later change of size has to alter both. For size 50 these are VARCHAR(50) and a length of
// at most 50. NOCASE makes comparisons ignore the case of ASCII letters.
ColumnDefinition TextColumn(const QString &name, int size, bool required)
{
    ColumnDefinition column;
    column.name = name;
    column.type = QStringLiteral("VARCHAR(%1)").arg(size);
    column.notNull = required;
    column.collation = QStringLiteral("NOCASE");
    column.checks << LengthCheck(name, size);
    return column;
}

// Text without a length check that may be NULL; it compares without regard to ASCII case, like
// TextColumn().
ColumnDefinition MemoColumn(const QString &name)
{
    ColumnDefinition column;
    column.name = name;
    column.type = QStringLiteral("MEMO");
    column.collation = QStringLiteral("NOCASE");
    return column;
}

// SQLite gives a type containing DOUB real affinity, so whole numbers put in are stored as
// floating point.
ColumnDefinition DoubleColumn(const QString &name)
{
    ColumnDefinition column;
    column.name = name;
    column.type = QStringLiteral("DOUBLE");
    return column;
}

ColumnDefinition DateColumn(const QString &name)
{
    ColumnDefinition column;
    column.name = name;
    column.type = QStringLiteral("DATE");
    return column;
}

// A BLOB column has no affinity, so SQLite stores the bytes without converting them.
ColumnDefinition BinaryColumn(const QString &name)
{
    ColumnDefinition column;
    column.name = name;
    column.type = QStringLiteral("BLOB");
    return column;
}

} // namespace schema
