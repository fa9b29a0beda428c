/*
 * Judges by the columns present which of the expense and stationery tables still have their old
 * form, and rebuilds those inside one SchemaTransaction. The shared names are filled first; then a
 * temporary map is built that leads from each old category number to its new key and its shared
 * number. The table rebuilds take their new values from that map, so it must be made before
 * DefExpenseCategories is rebuilt and dropped only after the last rebuild that reads it.
 */
#include "ExpenseRestructure.h"

#include "CDBConnection.h"
#include "SchemaChange.h"
#include "TableRebuild.h"
#include "ado/Catalog.h"
#include "appinfo.h"
#include "msgbox.h"

namespace ExpenseRestructure {

namespace {

using namespace schema;

const QString Shared = QStringLiteral("ExpenseCategories");
const QString Defaults = QStringLiteral("DefExpenseCategories");
const QString Items = QStringLiteral("DefExpenseItems");
const QString Stationery = QStringLiteral("StationeryTypes");
// Old category number -> the default category's new key and the shared category.
const QString Map = QStringLiteral("UpgradeCategoryMap");

// Builds a one-column foreign key under which deleting the referred row also deletes the rows that
// refer to it.
ForeignKeyClause cascadingRelation(const QString &name, const QString &column, const QString &table, const QString &referred)
{
    ForeignKeyClause fk;
    fk.name = name;
    fk.columns = QStringList{column};
    fk.table = table;
    fk.referredColumns = QStringList{referred};
    fk.onDelete = QStringLiteral("CASCADE");
    return fk;
}

void createSharedTable(ado::Connection &db, SchemaTransaction &transaction, const TableDefinition &defaults)
{
    // The shared name column is as wide as the old one, so no name outgrows it: a size of 50 stays
    // 50, and a column that states no size gets 255.
    const int size = defaults.column(QStringLiteral("Category")).textSize();
    TableDefinition shared;
    shared.name = Shared;
    shared.columns << CounterColumn(QStringLiteral("CategoryID")) << TextColumn(QStringLiteral("Category"), size > 0 ? size : 255);
    db.Execute(shared.render());
    // SQLite lets a unique index hold several NULLs, so this index alone would not keep an empty
    // name to one row; the IS comparisons in addSharedNames do that.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (\"Category\")").arg(ado::quoteName(IndexName(Shared, QStringLiteral("akCategories"))), ado::quoteName(Shared)));
    transaction.Touched(Shared);
}

// One shared category per name, numbered like the first default category
// that bore it.
void addSharedNames(ado::Connection &db)
{
    // The lowest number of each name is the one inserted. With the defaults 1 Food, 2 Music and 3
    // Food the table gets 1 Food and 2 Music. A number that the shared table already uses for
    // another name becomes NULL, and SQLite then assigns a free one. Names already present are
    // passed over, so a table filled in part by an earlier run is completed. IS also matches NULL
    // with NULL, which = would not.
    db.Execute(QStringLiteral(
        "INSERT INTO \"ExpenseCategories\" (\"CategoryID\", \"Category\") "
        "SELECT CASE WHEN d.\"CategoryID\" IN (SELECT \"CategoryID\" FROM \"ExpenseCategories\") THEN NULL ELSE d.\"CategoryID\" END, d.\"Category\" "
        "FROM \"DefExpenseCategories\" AS d "
        "WHERE d.\"CategoryID\" = (SELECT min(x.\"CategoryID\") FROM \"DefExpenseCategories\" AS x WHERE x.\"Category\" IS d.\"Category\") "
        "AND NOT EXISTS (SELECT 1 FROM \"ExpenseCategories\" AS e WHERE e.\"Category\" IS d.\"Category\") "
        "ORDER BY d.\"CategoryID\""));
}

void buildMap(ado::Connection &db, const TableDefinition &defaults)
{
    // A key that exists already is kept; otherwise the old number becomes the key. If default
    // category 3 is named Food and the shared Food is number 1, its map row is OldID 3, NewKey 3,
    // SharedID 1.
    const QString key = defaults.hasColumn(QStringLiteral("DefExpCatID")) ? QStringLiteral("d.\"DefExpCatID\"") : QStringLiteral("d.\"CategoryID\"");
    // Without the names the numbers are the shared ones already.
    const QString shared = defaults.hasColumn(QStringLiteral("Category"))
        ? QStringLiteral("(SELECT e.\"CategoryID\" FROM \"ExpenseCategories\" AS e WHERE e.\"Category\" IS d.\"Category\")")
        : QStringLiteral("d.\"CategoryID\"");
    // A temporary table lives as long as its connection, so one left by an earlier attempt has to
    // go before the map is made again.
    db.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(ado::quoteName(Map)));
    db.Execute(QStringLiteral("CREATE TEMP TABLE %1 (\"OldID\" INTEGER, \"NewKey\" INTEGER, \"SharedID\" INTEGER)").arg(ado::quoteName(Map)));
    db.Execute(QStringLiteral("INSERT INTO temp.%1 (\"OldID\", \"NewKey\", \"SharedID\") SELECT d.\"CategoryID\", %2, %3 FROM \"DefExpenseCategories\" AS d")
                   .arg(ado::quoteName(Map), key, shared));
    // The rebuilds look up the map once for every row they copy, hence the index.
    db.Execute(QStringLiteral("CREATE INDEX temp.%1 ON %2 (\"OldID\")").arg(ado::quoteName(Map + QStringLiteral("_OldID")), ado::quoteName(Map)));
}

// Gives a subquery that finds the map row for the CategoryID of the table's current row and
// returns the target column of it. It yields NULL when the number is not in the map.
QString mapped(const QString &table, const QString &target)
{
    return QStringLiteral("(SELECT m.%1 FROM temp.%2 AS m WHERE m.\"OldID\" = %3.\"CategoryID\")").arg(target, ado::quoteName(Map), ado::quoteName(table));
}

void rebuildDefaults(ado::Connection &db, SchemaTransaction &transaction, TableDefinition definition)
{
    const bool keyed = definition.hasColumn(QStringLiteral("DefExpCatID"));
    const int name = definition.columnIndex(QStringLiteral("Category"));
    if (name >= 0)
        definition.columns.removeAt(name);
    // CategoryID stops being unique here: if default categories 1 and 3 were both Food, both rows
    // now carry shared number 1. The old keys would reject the second row, so they are removed and
    // DefExpCatID becomes the primary key.
    definition.constraints.removeIf([](const TableConstraint &c) {
        return c.kind == TableConstraint::Kind::PrimaryKey || c.kind == TableConstraint::Kind::Unique;
    });
    for (ColumnDefinition &column : definition.columns) {
        column.primaryKey = false;
        column.autoIncrement = false;
    }
    // The column turns from the table's own key into a plain reference to the shared table.
    ColumnDefinition &category = definition.column(QStringLiteral("CategoryID"));
    category.type = QStringLiteral("INTEGER");
    category.notNull = false;
    category.references = cascadingRelation(QStringLiteral("ExpCatToDefExpCat"), category.name, Shared, QStringLiteral("CategoryID"));
    QHash<QString, QString> sources{{QStringLiteral("CategoryID"), mapped(Defaults, QStringLiteral("\"SharedID\""))}};
    if (keyed) {
        ColumnDefinition &key = definition.column(QStringLiteral("DefExpCatID"));
        // The column keeps its place and name but is declared anew as the counter, because the
        // loop above took the primary key mark from every column.
        key = CounterColumn(key.name);
    } else {
        definition.columns.prepend(CounterColumn(QStringLiteral("DefExpCatID")));
        // The source is read from the old row, where CategoryID is still the old number. Keeping
        // that number as the key is what lets the default items find their category through
        // NewKey.
        sources.insert(QStringLiteral("DefExpCatID"), QStringLiteral("\"CategoryID\""));
    }
    RebuildTable(db, transaction, definition, sources);
    // Within one event type a shared category may appear only once.
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (\"EventTypeID\", \"CategoryID\")")
                   .arg(ado::quoteName(IndexName(Defaults, QStringLiteral("AlternateKey"))), ado::quoteName(Defaults)));
    // Deleting a shared category makes SQLite search this table by CategoryID, and the unique
    // index above starts with EventTypeID instead.
    EnsureLeadingIndex(db, Defaults, QStringLiteral("CategoryID"));
}

// The master budget lines, the worksheets and the professionals' categories
// keep their CategoryID, now a shared category's.
void repointCategoryUsers(ado::Connection &db, SchemaTransaction &transaction)
{
    // These three are handled even if they declare no foreign key; the query below adds further
    // tables whose CategoryID refers to the default categories.
    const QList<QPair<QString, QString>> users{{QStringLiteral("SPCategories"), QStringLiteral("ExpCatToSPCat")},
                                               {QStringLiteral("CategoriesToVendors"), QStringLiteral("ExpCatToCatToVen")},
                                               {QStringLiteral("VendorAssignments"), QStringLiteral("ExpCatToVenAssign")}};
    QList<QPair<QString, QString>> tables = users;
    ado::Recordset rs = db.Open(QStringLiteral(
        "SELECT DISTINCT m.name FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
        "WHERE m.type = 'table' AND f.\"table\" = ? COLLATE NOCASE AND f.\"from\" = 'CategoryID' COLLATE NOCASE"), {Defaults});
    // The names are all gathered before the first rebuild, so the query is not reading the schema
    // while it changes.
    for (; !rs.EOF_(); rs.MoveNext()) {
        const QString table = rs.field(0).toString();
        // The default items get the default categories' new key instead.
        bool listed = table.compare(Items, Qt::CaseInsensitive) == 0;
        for (const auto &user : users)
            listed = listed || user.first.compare(table, Qt::CaseInsensitive) == 0;
        // The relation is named after the table: one called Extras would get ExpCatToExtras.
        if (!listed)
            tables.append({table, QStringLiteral("ExpCatTo") + table});
    }
    for (const auto &[table, relation] : tables) {
        if (!TableExists(db, table))
            continue;
        TableDefinition definition = ReadTable(db, table);
        if (!definition.hasColumn(QStringLiteral("CategoryID")))
            continue;
        // The old reference to the default categories must go first, or the column would be bound
        // to both tables.
        definition.removeForeignKeysOn(QStringLiteral("CategoryID"));
        ColumnDefinition &category = definition.column(QStringLiteral("CategoryID"));
        category.references = cascadingRelation(relation, category.name, Shared, QStringLiteral("CategoryID"));
        // A number missing from the map is kept as it is instead of becoming NULL: with only 3
        // mapped to 1, a row with 3 gets 1 and a row with 99 keeps 99.
        const QString value = QStringLiteral("coalesce(%1, %2.\"CategoryID\")").arg(mapped(definition.name, QStringLiteral("\"SharedID\"")), ado::quoteName(definition.name));
        // A professional linked to two old categories of one name is linked once.
        RebuildTable(db, transaction, definition, {{category.name, value}}, true);
        EnsureLeadingIndex(db, definition.name, QStringLiteral("CategoryID"));
    }
}

void rebuildItems(ado::Connection &db, SchemaTransaction &transaction, TableDefinition definition)
{
    QHash<QString, QString> sources;
    if (!definition.hasColumn(QStringLiteral("DefExpCatID"))) {
        definition.columns << LongColumn(QStringLiteral("DefExpCatID"));
        // The lookup uses the old row's CategoryID, so it still works although that column is
        // taken out of the new definition below. A DefExpCatID that exists already keeps its
        // values.
        sources.insert(QStringLiteral("DefExpCatID"), mapped(Items, QStringLiteral("\"NewKey\"")));
    }
    const int old = definition.columnIndex(QStringLiteral("CategoryID"));
    if (old >= 0) {
        definition.removeForeignKeysOn(QStringLiteral("CategoryID"));
        definition.columns.removeAt(old);
    }
    definition.removeForeignKeysOn(QStringLiteral("DefExpCatID"));
    // Uniqueness is expressed anew by the index on DefExpCatID and Item below; an old constraint
    // could still name the removed CategoryID.
    definition.constraints.removeIf([](const TableConstraint &c) { return c.kind == TableConstraint::Kind::Unique; });
    ColumnDefinition &key = definition.column(QStringLiteral("DefExpCatID"));
    key.references = cascadingRelation(QStringLiteral("DefExpCatDefExpItems"), key.name, Defaults, QStringLiteral("DefExpCatID"));
    RebuildTable(db, transaction, definition, sources);
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (\"DefExpCatID\", \"Item\")")
                   .arg(ado::quoteName(IndexName(Items, QStringLiteral("AlternateKey"))), ado::quoteName(Items)));
    EnsureLeadingIndex(db, Items, QStringLiteral("DefExpCatID"));
}

void stationeryPerEventType(ado::Connection &db, SchemaTransaction &transaction)
{
    ColumnDefinition eventType = LongColumn(QStringLiteral("EventTypeID"));
    eventType.references = cascadingRelation(QStringLiteral("EventTypesStationeryTypes"), eventType.name, QStringLiteral("EventTypes"),
                                             QStringLiteral("EventTypeID"));
    AddColumn(db, transaction, Stationery, eventType);
    // The rows are filled before the index is made. SQLite treats NULLs as different from each
    // other, so rows without an event type would slip past its uniqueness check.
    db.Execute(QStringLiteral("UPDATE \"StationeryTypes\" SET \"EventTypeID\" = 1"));
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (\"EventTypeID\", \"Description\")")
                   .arg(ado::quoteName(IndexName(Stationery, QStringLiteral("AlternateKey"))), ado::quoteName(Stationery)));
}

} // namespace

bool RestructureExpenseCategories()
{
    try {
        CDBConnection connection;
        ado::Connection &db = *connection.DBConnection();
        const bool haveShared = TableExists(db, Shared);
        // Both definitions are read before anything changes, and the functions below work from
        // this old form.
        const TableDefinition defaults = ReadTable(db, Defaults);
        const TableDefinition items = ReadTable(db, Items);
        // All three signs are needed: a table that has DefExpCatID but still has Category was left
        // halfway, and is rebuilt with the keys it already has.
        const bool defaultsDone = haveShared && !defaults.hasColumn(QStringLiteral("Category")) && defaults.hasColumn(QStringLiteral("DefExpCatID"));
        const bool itemsDone = items.hasColumn(QStringLiteral("DefExpCatID")) && !items.hasColumn(QStringLiteral("CategoryID"));
        const bool stationeryDone = ReadTable(db, Stationery).hasColumn(QStringLiteral("EventTypeID"));
        if (defaultsDone && itemsDone && stationeryDone)
            return true;

        SchemaTransaction transaction(db);
        // Defaults and items both draw on the map, so it is built if either of them is unfinished.
        if (!defaultsDone || !itemsDone) {
            if (!haveShared)
                createSharedTable(db, transaction, defaults);
            if (defaults.hasColumn(QStringLiteral("Category")))
                addSharedNames(db);
            buildMap(db, defaults);
            if (!defaultsDone) {
                // These two belong together: when the defaults change from old numbers to shared
                // ones, the tables that use the numbers must follow in the same transaction.
                rebuildDefaults(db, transaction, defaults);
                repointCategoryUsers(db, transaction);
            }
            if (!itemsDone)
                rebuildItems(db, transaction, items);
            db.Execute(QStringLiteral("DROP TABLE temp.%1").arg(ado::quoteName(Map)));
        }
        if (!stationeryDone)
            stationeryPerEventType(db, transaction);
        transaction.Commit();
        connection.CloseConnection();
        return true;
    } catch (const ado::Error &e) {
        SchemaChange::PassOnBusy(e);
        MsgBox(e.description(), vbOKOnly, appinfo::ApplicationTitle());
        return false;
    }
}

} // namespace ExpenseRestructure
