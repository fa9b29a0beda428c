/*
 * Makes pairs of databases for testing an upgrade, and text descriptions by which they can be
 * compared. Both builders start from a freshly built current database: one is taken back to the
 * older rows and tables and given planner data in the older form, the other gets the same data as
 * the upgrade should leave it. DescribeSchema() and DescribeRows() turn a database into sorted or
 * ordered lines per table, and Difference() lists where two such maps part. JetShapedSource
 * presents a SQLite database through Jet-style tables, relations and rows; its Tables() must run
 * first, since it fills the definitions the other two read.
 */
#include "LegacyDatabase.h"

#include "DatabaseBuilder.h"
#include "TableDefinition.h"
#include "TableRebuild.h"
#include "ado/Catalog.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <functional>

namespace legacy {

using namespace schema;

namespace {

// Reads the table's present definition, lets edit change it and has the table rebuilt in that
// shape. sources maps a column of the new shape to an SQL expression over the old table, for
// columns whose values come from somewhere other than a column of the same name.
void rebuild(ado::Connection &db, SchemaTransaction &transaction, const QString &table, const std::function<void(TableDefinition &)> &edit,
             const QHash<QString, QString> &sources = {})
{
    TableDefinition definition = ReadTable(db, table);
    edit(definition);
    RebuildTable(db, transaction, definition, sources);
}

void dropColumns(ado::Connection &db, SchemaTransaction &transaction, const QString &table, const QStringList &columns)
{
    rebuild(db, transaction, table, [&](TableDefinition &definition) {
        // The index is looked up anew for each name because a removal shifts the columns behind
        // it. Each name must be a column of the table, as removeAt() needs a valid index.
        for (const QString &column : columns)
            definition.columns.removeAt(definition.columnIndex(column));
    });
}

void resize(TableDefinition &definition, const QString &column, int size)
{
    ColumnDefinition &target = definition.column(column);
    target.type = QStringLiteral("VARCHAR(%1)").arg(size);
    // Replaces the column's checks and does not add to them, so the old length limit cannot linger
    // beside the new one. Any other check is lost too, which is why refuseEmpty() has to be called
    // after resize() on the same column.
    target.checks = QStringList{LengthCheck(column, size)};
}

void refuseEmpty(TableDefinition &definition, const QString &column)
{
    definition.column(column).checks << NotEmptyCheck(column);
}

// Builds a relation on a single column that deletes the referring rows along with the referred
// one. A caller that wants no such action clears onDelete afterwards.
ForeignKeyClause relation(const QString &name, const QString &column, const QString &table, const QString &referred)
{
    ForeignKeyClause fk;
    fk.name = name;
    fk.columns = QStringList{column};
    fk.table = table;
    fk.referredColumns = QStringList{referred};
    fk.onDelete = QStringLiteral("CASCADE");
    return fk;
}

// Older databases kept a single list of stationery types.
void keepWeddingStationery(ado::Connection &db)
{
    // Done for both databases: an upgrade cannot bring back lists that the older database never
    // had, so the expected result must lack them too. It has to run before olderSchema(), which
    // drops the EventTypeID column used here.
    db.Execute(QStringLiteral("DELETE FROM StationeryTypes WHERE EventTypeID <> 1"));
}

// Puts the supplied rows back to their older content. It runs while the tables still have their
// current shape, before olderSchema() changes them.
void olderRows(ado::Connection &db)
{
    db.Execute(QStringLiteral("DELETE FROM ReportForms WHERE FormID IN (31, 32)"));
    db.Execute(QStringLiteral("DELETE FROM Criteria WHERE Type = 'PieChart'"));
    db.Execute(QStringLiteral("DELETE FROM ReportSort WHERE FormID = 16"));
    const QList<QPair<int, QString>> names{{22, QStringLiteral("Wedding Party")},
                                           {23, QStringLiteral("Vendors - Estimates")},
                                           {24, QStringLiteral("Vendors - Payment Schedule")},
                                           {25, QStringLiteral("Vendors - Contact Information")},
                                           {30, QStringLiteral("Vendors - Quote Comparison")}};
    // The parameters follow the order of the question marks, name first, which is the reverse of
    // the pairs in the list.
    for (const auto &[formID, name] : names)
        db.Execute(QStringLiteral("UPDATE ReportForms SET FormName = ? WHERE FormID = ?"), {name, formID});
    db.Execute(QStringLiteral("UPDATE ReportParams SET ReportFieldName = 'GroupIDs.CategoryID =' WHERE FormID = 15"));
    // The stored queries have to name a table that exists in the older shape, where
    // ExpenseCategories is gone. A query with "FROM ExpenseCategories" then reads "FROM
    // DefExpenseCategories".
    db.Execute(QStringLiteral("UPDATE ReportParams SET ValueSQL = replace(ValueSQL, 'ExpenseCategories', 'DefExpenseCategories') "
                              "WHERE instr(ValueSQL, 'ExpenseCategories') > 0"));
    db.Execute(QStringLiteral("UPDATE DefPaymentSchedule SET FinalPayment = 0 WHERE PaymentType = 'Balance Due'"));
    db.Execute(QStringLiteral("UPDATE DBInfo SET DatabaseVersion = ?"), {QString::fromLatin1(OlderVersion)});
}

// Takes the tables back to the older shape in one transaction, with the commit as its last step.
// Indexes that name changed columns are dropped before their table is rebuilt and made again
// afterwards, and ExpenseCategories stays until nothing needs it any more.
void olderSchema(ado::Connection &db)
{
    SchemaTransaction transaction(db);
    // SQLite keeps a view when the tables it reads are dropped, so it needs a statement of its
    // own.
    db.Execute(QStringLiteral("DROP VIEW GuestPartyAttendance"));
    // Keep a table that refers to another ahead of it in this list: with foreign keys enforced,
    // SQLite empties a table before dropping it, and rows that still refer to it can make that
    // fail.
    for (const char *table : {"ChartCfg", "ChartCfgDef", "VendorPics", "VenueRoomObjectChairs", "VenueRoomObjects", "VenueRooms", "Venues",
                              "RoomObjectChairs", "RoomObjects", "Rooms", "ObjectDrawings"})
        db.Execute(QStringLiteral("DROP TABLE ") + ado::quoteName(QString::fromLatin1(table)));

    dropColumns(db, transaction, QStringLiteral("Events"), {QStringLiteral("PrintJournal"), QStringLiteral("Source")});
    dropColumns(db, transaction, QStringLiteral("Parties"), {QStringLiteral("UseSalonyx5")});
    dropColumns(db, transaction, QStringLiteral("DBInfo"), {QStringLiteral("TaxDecimals"), QStringLiteral("TipDecimals")});
    dropColumns(db, transaction, QStringLiteral("GuestNames"), {QStringLiteral("ContactPic")});
    dropColumns(db, transaction, QStringLiteral("PaymentSchedule"),
                {QStringLiteral("PaymentDate"), QStringLiteral("PaymentMethod"), QStringLiteral("PaymentNumber")});
    rebuild(db, transaction, QStringLiteral("VendorContacts"), [](TableDefinition &t) {
        t.columns.removeAt(t.columnIndex(QStringLiteral("ReportOrder")));
        t.columns.removeAt(t.columnIndex(QStringLiteral("ContactPic")));
        for (const char *phone : {"Phone", "Fax", "Mobile", "Pager"})
            resize(t, QString::fromLatin1(phone), 20);
    });
    rebuild(db, transaction, QStringLiteral("Vendors"), [](TableDefinition &t) {
        resize(t, QStringLiteral("MainBusinessLine"), 20);
        resize(t, QStringLiteral("MainFaxLine"), 20);
    });
    rebuild(db, transaction, QStringLiteral("Invoices"), [](TableDefinition &t) {
        resize(t, QStringLiteral("InvoiceDescription"), 100);
        resize(t, QStringLiteral("PaymentNumber"), 50);
    });
    rebuild(db, transaction, QStringLiteral("Items"), [](TableDefinition &t) {
        // The order of each pair matters: resize() sets the checks afresh, so a not-empty check
        // added before it would vanish.
        resize(t, QStringLiteral("Item"), 50);
        refuseEmpty(t, QStringLiteral("Item"));
        resize(t, QStringLiteral("Description"), 100);
        refuseEmpty(t, QStringLiteral("Description"));
    });
    rebuild(db, transaction, QStringLiteral("StageOfEvents"), [](TableDefinition &t) {
        refuseEmpty(t, QStringLiteral("Notes"));
        ForeignKeyClause fk = relation(QStringLiteral("DefSubEventStagesStageOfEvents"), QStringLiteral("DefStageOfEventID"),
                                       QStringLiteral("DefSubEventStages"), QStringLiteral("DefStageOfEventID"));
        // Undoes the CASCADE set by relation(), so deleting a default stage does not take the
        // planner's stages with it.
        fk.onDelete.clear();
        t.column(QStringLiteral("DefStageOfEventID")).references = fk;
    });

    // The index keeps its name but covers other columns, so the old one must go before the new one
    // can be created.
    db.Execute(QStringLiteral("DROP INDEX DefCheckLists_AlternateKey"));
    db.Execute(QStringLiteral("CREATE INDEX DefCheckLists_ListName ON DefCheckLists (CheckListName)"));
    db.Execute(QStringLiteral("CREATE INDEX DefCheckLists_EventTypeID ON DefCheckLists (EventTypeID)"));
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX DefCheckLists_AlternateKey ON DefCheckLists (EventTypeID, SubEventID, CheckListName, MyCheckList)"));
    db.Execute(QStringLiteral("DROP INDEX CheckLists_AlternateKey"));
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX CheckLists_AlternateKey ON CheckLists (EventID, CheckListName, SubEventID, MyCheckList)"));

    // Each default category with its own number and name.
    db.Execute(QStringLiteral("DROP INDEX DefExpenseCategories_AlternateKey"));
    db.Execute(QStringLiteral("DROP INDEX DefExpenseCategories_CategoryID"));
    // The row's former DefExpCatID becomes its CategoryID, and the name is fetched from
    // ExpenseCategories. The anniversary's catering row, DefExpCatID 21 with CategoryID 3, thus
    // becomes category 21 with the name of category 3. The subquery writes
    // DefExpenseCategories.CategoryID in full because a bare CategoryID would mean the one in
    // ExpenseCategories and match every row.
    rebuild(db, transaction, QStringLiteral("DefExpenseCategories"),
            [](TableDefinition &t) {
                t.columns.removeAt(t.columnIndex(QStringLiteral("DefExpCatID")));
                ColumnDefinition &key = t.column(QStringLiteral("CategoryID"));
                // The column stops being a reference to ExpenseCategories and becomes the table's
                // own counter. The whole definition is replaced, so its former relation and checks
                // go as well.
                key = CounterColumn(key.name);
                t.columns << TextColumn(QStringLiteral("Category"), 255);
            },
            {{QStringLiteral("CategoryID"), QStringLiteral("\"DefExpCatID\"")},
             {QStringLiteral("Category"),
              QStringLiteral("(SELECT e.Category FROM ExpenseCategories AS e WHERE e.CategoryID = DefExpenseCategories.CategoryID)")}});
    db.Execute(QStringLiteral("CREATE INDEX DefExpenseCategories_Category ON DefExpenseCategories (Category)"));
    db.Execute(QStringLiteral("CREATE INDEX DefExpenseCategories_EventTypeID ON DefExpenseCategories (EventTypeID)"));
    db.Execute(QStringLiteral("DROP INDEX DefExpenseItems_AlternateKey"));
    // Items pointed at DefExpCatID, and those numbers are now the CategoryID values of
    // DefExpenseCategories. Copying them unchanged keeps each item with its category.
    rebuild(db, transaction, QStringLiteral("DefExpenseItems"),
            [](TableDefinition &t) {
                t.columns.removeAt(t.columnIndex(QStringLiteral("DefExpCatID")));
                ColumnDefinition category = LongColumn(QStringLiteral("CategoryID"));
                category.references = relation(QStringLiteral("DefCategoriesDefExpenseItems"), category.name, QStringLiteral("DefExpenseCategories"),
                                               QStringLiteral("CategoryID"));
                t.columns << category;
                resize(t, QStringLiteral("Item"), 50);
                refuseEmpty(t, QStringLiteral("Item"));
            },
            {{QStringLiteral("CategoryID"), QStringLiteral("\"DefExpCatID\"")}});
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX DefExpenseItems_AlternateKey ON DefExpenseItems (CategoryID, Item)"));
    for (const char *table : {"SPCategories", "CategoriesToVendors", "VendorAssignments"}) {
        rebuild(db, transaction, QString::fromLatin1(table), [table](TableDefinition &t) {
            // The existing relation on the column is removed first, so that the new one to
            // DefExpenseCategories is the only one left.
            t.removeForeignKeysOn(QStringLiteral("CategoryID"));
            t.column(QStringLiteral("CategoryID")).references =
                relation(QStringLiteral("DefCategories") + QString::fromLatin1(table), QStringLiteral("CategoryID"),
                         QStringLiteral("DefExpenseCategories"), QStringLiteral("CategoryID"));
        });
    }
    // Possible only now: the names have been copied into DefExpenseCategories and the three tables
    // above have been pointed away from here.
    db.Execute(QStringLiteral("DROP TABLE ExpenseCategories"));
    // Not made again: without EventTypeID the older table is a single list.
    db.Execute(QStringLiteral("DROP INDEX StationeryTypes_AlternateKey"));
    dropColumns(db, transaction, QStringLiteral("StationeryTypes"), {QStringLiteral("EventTypeID")});
    transaction.Commit();
}

// The planner's own data; older is the shape before the upgrade, else the
// one the upgrade must give.
void plannerData(ado::Connection &db, bool older)
{
    // The older shape numbers categories per event type, so the anniversary's catering is 21
    // there. The current shape shares one number between event types, so the upgrade has to turn
    // 21 into 3. Wedding categories such as 3 and 9 are written alike in both.
    const int annivCatering = older ? 21 : 3; // the anniversary's own catering category before
    // Rows are inserted with those they refer to first: vendors and events, then parties, groups
    // and guests, then what hangs on them. The statements name only columns that exist in both
    // shapes, and the texts fit the shorter older limits; the phone numbers have 14 characters
    // against a limit of 20.
    db.Execute(QStringLiteral("INSERT INTO Vendors (VendorID, CompanyName, MainBusinessLine, System, MyCompany) VALUES (?, ?, ?, 0, 0)"),
               {Florist, QStringLiteral("Blooming Petals Florist"), QStringLiteral("(410) 555-0199")});
    db.Execute(QStringLiteral("INSERT INTO VendorContacts (ContactID, VendorID, FirstName, LastName, Phone) VALUES (200, ?, 'María', 'López', '(410) 555-0100')"),
               {Florist});
    db.Execute(QStringLiteral("INSERT INTO Events (EventID, EventName, EventTypeID, EventStatusID, EventStartDate) VALUES (?, ?, 1, 2, '2027-06-12')"),
               {WeddingEvent, QStringLiteral("Smith - Jones Wedding")});
    db.Execute(QStringLiteral("INSERT INTO Events (EventID, EventName, EventTypeID, EventStatusID, EventStartDate) VALUES (?, ?, 2, 2, '2027-09-04')"),
               {AnniversaryEvent, QStringLiteral("Parker 25th Anniversary")});
    db.Execute(QStringLiteral("INSERT INTO Parties (PartyID, EventID, SubEventID, Date) VALUES (1000, ?, 5, '2027-06-12')"), {WeddingEvent});
    db.Execute(QStringLiteral("INSERT INTO Parties (PartyID, EventID, SubEventID, Date) VALUES (1001, ?, 7, '2027-09-04')"), {AnniversaryEvent});
    db.Execute(QStringLiteral("INSERT INTO GroupIDs (GroupID, EventID, City) VALUES (1000, ?, 'Annapolis')"), {WeddingEvent});
    db.Execute(QStringLiteral("INSERT INTO GuestNames (GuestID, GroupID, Type, GFName, GLName) VALUES (1000, 1000, 0, 'Anna', 'Smith')"));
    db.Execute(QStringLiteral("INSERT INTO GuestNames (GuestID, GroupID, Type, GFName, GLName) VALUES (1001, 1000, 1, 'Ben', 'Smith')"));
    // A seat of the old seating screen that was never cleared, and a real one.
    db.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, TableID, Seat) VALUES (1000, 1000, ?, ?)"), {older ? -99 : 0, older ? 4 : 0});
    db.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, TableID, Seat) VALUES (1000, 1001, 3, 2)"));
    db.Execute(QStringLiteral("INSERT INTO SPCategories (AssignedSPCategoryID, EventID, CategoryID, Budget) VALUES (1000, ?, 3, 120000000)"),
               {WeddingEvent});
    db.Execute(QStringLiteral("INSERT INTO SPCategories (AssignedSPCategoryID, EventID, CategoryID, Budget) VALUES (1001, ?, ?, 45000000)"),
               {AnniversaryEvent, annivCatering});
    db.Execute(QStringLiteral("INSERT INTO VendorAssignments (VendorAssignmentID, EventID, VendorID, CategoryID, WorkSheetType) VALUES (1000, ?, ?, 9, 2)"),
               {WeddingEvent, Florist});
    // Vendor 1 is not inserted here, so it has to come with the freshly built database.
    db.Execute(QStringLiteral("INSERT INTO VendorAssignments (VendorAssignmentID, EventID, VendorID, CategoryID, WorkSheetType) VALUES (1001, ?, 1, ?, 0)"),
               {AnniversaryEvent, annivCatering});
    db.Execute(QStringLiteral("INSERT INTO Items (ItemID, VendorAssignmentID, Item, Description, Qty, Price) VALUES (1000, 1000, 'Bridal bouquet', "
                              "'Garden roses and peonies', 1, 3500000)"));
    db.Execute(QStringLiteral("INSERT INTO Invoices (InvoiceID, EventID, InvoiceNumber, InvoiceDescription) VALUES (1000, ?, 1000, 'Floral deposit')"),
               {WeddingEvent});
    // Three cases for InvoiceID: 1000 names the invoice above and stays, 999 names none inserted
    // here and must become 0, and NULL must stay NULL. The amounts add up to the price of the
    // bouquet, 1000000 + 1000000 + 1500000 = 3500000.
    db.Execute(QStringLiteral("INSERT INTO PaymentSchedule (PaymentID, VendorAssignmentID, Amount, InvoiceID) VALUES (1000, 1000, 1000000, 1000)"));
    db.Execute(QStringLiteral("INSERT INTO PaymentSchedule (PaymentID, VendorAssignmentID, Amount, InvoiceID) VALUES (1001, 1000, 1000000, ?)"),
               {older ? 999 : 0});
    db.Execute(QStringLiteral("INSERT INTO PaymentSchedule (PaymentID, VendorAssignmentID, Amount, InvoiceID) VALUES (1002, 1000, 1500000, NULL)"));
    // The florist served the catering of both event types: one link after.
    db.Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (3, ?)"), {Florist});
    // Once 21 has become 3, this link would repeat the pair above, so the expected database has
    // only the first.
    if (older)
        db.Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (21, ?)"), {Florist});
    // The stage's number is looked up, not fixed: min() picks the lowest default stage of sub
    // event 5, the one party 1000 is for. An aggregate without GROUP BY gives exactly one row, so
    // one stage is inserted even if no default stage matches, then with NULL as its number.
    db.Execute(QStringLiteral("INSERT INTO StageOfEvents (StageOfEventID, PartyID, DefStageOfEventID, EventOrder, StageOfEvent, Notes) "
                              "SELECT 1000, 1000, min(DefStageOfEventID), 1, 'Cocktail Hour', 'Ask the quartet to start at six' "
                              "FROM DefSubEventStages WHERE SubEventID = 5"));
}

// Builds a query that gives each row as one text. quote() writes NULL as a word, which keeps one
// empty column from turning the whole joined text into NULL, and it keeps the number 1 apart from
// the text '1'. The values 5, NULL and O'Hara give 5|NULL|'O''Hara'. At least one column is needed
// for a valid statement.
QString quotedRows(ado::Connection &db, const QString &table, const QStringList &columns)
{
    QStringList parts;
    for (const QString &column : columns)
        parts << QStringLiteral("quote(%1)").arg(ado::quoteName(column));
    return QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QStringLiteral(" || '|' || ")), ado::quoteName(table));
}

// Leaves out SQLite's own tables, such as sqlite_sequence, whose content is bookkeeping and not
// data.
QStringList userTables(ado::Connection &db)
{
    QStringList tables;
    ado::Recordset rs = db.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (; !rs.EOF_(); rs.MoveNext())
        tables << rs.field(0).toString();
    return tables;
}

// Reads only the first field of each row. Sorting makes the result independent of the order in
// which SQLite returns the rows; duplicates are kept.
QStringList sortedColumn(ado::Recordset rs)
{
    QStringList values;
    for (; !rs.EOF_(); rs.MoveNext())
        values << rs.field(0).toString();
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

// The order matters: the supplied rows are changed while the tables are still current, then the
// tables, and the planner's data goes in last because category 21 exists as a CategoryID only
// after the rebuild.
void BuildOlderDatabase(const QString &path)
{
    DatabaseBuilder::BuildInto(path);
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
    keepWeddingStationery(*db);
    olderRows(*db);
    olderSchema(*db);
    plannerData(*db, true);
    db->Close();
}

// The result an upgrade of the older database is measured against. The rows and tables stay as
// built, apart from the stationery types that the older database could not have held.
void BuildUpgradedDatabase(const QString &path)
{
    DatabaseBuilder::BuildInto(path);
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
    keepWeddingStationery(*db);
    plannerData(*db, false);
    db->Close();
}

// Describes each table by its columns, constraints, indexes and relations. Names of constraints
// and relations are blanked because they do not affect what the table accepts, while index names
// are kept. Upper case evens out differences in spelling.
QMap<QString, QStringList> DescribeSchema(ado::Connection &db)
{
    QMap<QString, QStringList> tables;
    for (const QString &table : userTables(db)) {
        QStringList lines;
        TableDefinition definition = ReadTable(db, table);
        // Taken by value, so that clearing the name changes a copy and not the definition.
        for (ColumnDefinition column : std::as_const(definition.columns)) {
            if (column.references)
                column.references->name.clear();
            lines << QStringLiteral("column ") + column.render().toUpper();
        }
        for (TableConstraint constraint : std::as_const(definition.constraints)) {
            constraint.name.clear();
            constraint.foreignKey.name.clear();
            lines << QStringLiteral("constraint ") + constraint.render().toUpper();
        }
        for (const IndexDefinition &index : ReadIndexes(db, table))
            lines << QStringLiteral("index %1 %2 (%3)").arg(index.name, index.unique ? QStringLiteral("unique") : QStringLiteral("plain"), index.columns.join(u','));
        // SQLite reports no referred column when a relation simply means the other table's primary
        // key; coalesce() keeps that NULL from swallowing the line. from, table and to are quoted
        // because they are SQL keywords.
        ado::Recordset keys = db.Open(QStringLiteral("SELECT \"from\" || '->' || \"table\" || '.' || coalesce(\"to\", '') || ' delete ' || on_delete "
                                                     "|| ' update ' || on_update FROM pragma_foreign_key_list(?)"),
                                      {table});
        for (const QString &key : sortedColumn(keys))
            lines << QStringLiteral("relation ") + key;
        tables.insert(table, lines);
    }
    return tables;
}

QMap<QString, QStringList> DescribeRows(ado::Connection &db)
{
    // Counter values that say nothing about the row itself. The same row may get another number
    // when it is inserted anew, so these columns are left out of the comparison.
    static const QSet<QString> surrogate{QStringLiteral("ReportParams.ReportParamsID"), QStringLiteral("ReportSort.ReportSortID"),
                                         QStringLiteral("Criteria.CriteriaID")};
    QMap<QString, QStringList> tables;
    for (const QString &table : userTables(db)) {
        QStringList columns;
        // shared_from_this() needs a connection that is owned by a shared pointer, as
        // OpenDatabase() returns it; one on the stack would throw here.
        for (const ado::ColumnInfo &column : ado::Catalog(db.shared_from_this()).Columns(table)) {
            if (!surrogate.contains(table + u'.' + column.name))
                columns << column.name;
        }
        tables.insert(table, sortedColumn(db.Open(quotedRows(db, table, columns))));
    }
    return tables;
}

// Unlike the two descriptions above, this leaves nothing out: the stored SQL text and the counter
// columns are included, so it also shows changes that they ignore.
QString Dump(ado::Connection &db)
{
    // Indexes that SQLite makes by itself have no SQL text; without coalesce() their whole line
    // would be NULL.
    QStringList lines = sortedColumn(db.Open(QStringLiteral("SELECT type || ' ' || name || ' ' || coalesce(sql, '') FROM sqlite_master")));
    for (const QString &table : userTables(db)) {
        QStringList columns;
        for (const ado::ColumnInfo &column : ado::Catalog(db.shared_from_this()).Columns(table))
            columns << column.name;
        for (const QString &row : sortedColumn(db.Open(quotedRows(db, table, columns))))
            lines << table + u' ' + row;
    }
    return lines.join(u'\n');
}

// Lines only in a are marked with a minus, lines only in b with a plus, so a changed line shows up
// as one of each. Only presence counts, not position or repetition. The result is empty when
// nothing differs.
QString Difference(const QMap<QString, QStringList> &a, const QMap<QString, QStringList> &b)
{
    QStringList out;
    // The union of both key sets, so that a table present on one side only is reported too.
    QSet<QString> tables;
    for (auto it = a.keyBegin(); it != a.keyEnd(); ++it)
        tables << *it;
    for (auto it = b.keyBegin(); it != b.keyEnd(); ++it)
        tables << *it;
    QStringList names(tables.begin(), tables.end());
    std::sort(names.begin(), names.end());
    for (const QString &table : names) {
        if (!a.contains(table)) {
            out << QStringLiteral("+ table %1").arg(table);
            continue;
        }
        if (!b.contains(table)) {
            out << QStringLiteral("- table %1").arg(table);
            continue;
        }
        const QStringList &left = a[table];
        const QStringList &right = b[table];
        for (const QString &line : left) {
            if (!right.contains(line))
                out << QStringLiteral("- %1: %2").arg(table, line);
        }
        for (const QString &line : right) {
            if (!left.contains(line))
                out << QStringLiteral("+ %1: %2").arg(table, line);
        }
    }
    // Keeps a failing test's message readable when the databases differ widely; the rest is cut
    // off.
    return out.mid(0, 40).join(u'\n');
}

namespace {

jet::Column jetColumn(const ColumnDefinition &column)
{
    jet::Column result;
    result.name = column.name;
    const QString type = column.type.toUpper();
    // A Jet yes/no column cannot hold NULL, so NOT NULL is not passed on as required for it.
    result.required = column.notNull && type != QStringLiteral("YESNO");
    result.autoNumber = column.autoIncrement;
    // Tested before the type names because a text type carries its length, as in VARCHAR(50), and
    // would match none of them. Further down, SMALLINT becomes Jet's 16-bit Integer and INTEGER
    // its 32-bit Long. A type that matches nothing ends up as OleObject.
    if (column.textSize() > 0) {
        result.type = jet::ColumnType::Text;
        result.size = column.textSize();
    } else if (type == QStringLiteral("YESNO")) {
        result.type = jet::ColumnType::Boolean;
    } else if (type == QStringLiteral("SMALLINT")) {
        result.type = jet::ColumnType::Integer;
    } else if (type == QStringLiteral("INTEGER")) {
        result.type = jet::ColumnType::Long;
    } else if (type == QStringLiteral("CURRENCY")) {
        result.type = jet::ColumnType::Currency;
    } else if (type == QStringLiteral("REAL")) {
        result.type = jet::ColumnType::Single;
    } else if (type == QStringLiteral("DOUBLE")) {
        result.type = jet::ColumnType::Double;
    } else if (type == QStringLiteral("DATE") || type == QStringLiteral("TIME") || type == QStringLiteral("DATETIME")) {
        result.type = jet::ColumnType::DateTime;
    } else if (type == QStringLiteral("MEMO")) {
        result.type = jet::ColumnType::Memo;
    } else {
        result.type = jet::ColumnType::OleObject;
    }
    // Jet writes text defaults in double quotes.
    QString value = column.defaultValue;
    // The outer quotes are cut off and doubled ones inside are made single: 'O''Hara' has 9
    // characters, mid(1, 7) gives O''Hara, and the result is "O'Hara". Defaults without a leading
    // quote, such as numbers, pass unchanged.
    if (value.startsWith(u'\''))
        value = u'"' + value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")) + u'"';
    result.defaultValue = value;
    return result;
}

} // namespace

// Besides returning the tables, this stores each definition in m_definitions. Relations() and
// ReadRows() work from those, so it has to be called before them.
QList<jet::Table> JetShapedSource::Tables()
{
    QList<jet::Table> tables;
    for (const QString &name : ado::Catalog(m_db).Tables()) {
        const TableDefinition definition = ReadTable(*m_db, name);
        jet::Table table;
        table.name = definition.name;
        jet::Index primary;
        primary.name = QStringLiteral("PrimaryKey");
        primary.primaryKey = primary.unique = true;
        for (const ColumnDefinition &column : definition.columns) {
            table.columns << jetColumn(column);
            if (column.primaryKey)
                primary.columns << column.name;
        }
        // A key declared for the table as a whole replaces what was gathered from the columns, and
        // with it comes the order of a key over several columns.
        for (const TableConstraint &constraint : definition.constraints) {
            if (constraint.kind == TableConstraint::Kind::PrimaryKey)
                primary.columns = constraint.columns;
        }
        if (!primary.columns.isEmpty())
            table.indexes << primary;
        for (const IndexDefinition &index : ReadIndexes(*m_db, name)) {
            jet::Index jetIndex;
            // Index names here start with the table's name and an underscore, which Jet's do not
            // need. For DefCheckLists, 13 characters long, mid(14) turns
            // DefCheckLists_AlternateKey into AlternateKey.
            jetIndex.name = index.name.mid(name.size() + 1);
            jetIndex.columns = index.columns;
            jetIndex.unique = index.unique;
            table.indexes << jetIndex;
        }
        table.rowCount = m_db->Scalar(QStringLiteral("SELECT count(*) FROM ") + ado::quoteName(name)).toLongLong();
        tables << table;
        m_definitions.insert(name, definition);
    }
    return tables;
}

// Gives no relations until Tables() has been called. table is the side that holds the reference
// and referredTable the side it points to; a relation without a name gets one joined from the two
// table names, the referred one first.
QList<jet::Relation> JetShapedSource::Relations()
{
    QList<jet::Relation> relations;
    for (const TableDefinition &definition : std::as_const(m_definitions)) {
        for (const ForeignKeyClause &fk : definition.foreignKeys()) {
            jet::Relation relation;
            relation.name = fk.name.isEmpty() ? fk.table + definition.name : fk.name;
            relation.table = definition.name;
            relation.columns = fk.columns;
            relation.referredTable = fk.table;
            relation.referredColumns = fk.referredColumns;
            relation.cascadeDelete = fk.onDelete == QStringLiteral("CASCADE");
            relations << relation;
        }
    }
    return relations;
}

// The table must be one that Tables() returned, as its column types are looked up in the stored
// definition. Columns are selected in the order of table.columns, so position i in the values
// belongs to column i.
void JetShapedSource::ReadRows(const jet::Table &table, const jet::RowHandler &handler)
{
    const TableDefinition &definition = m_definitions[table.name];
    QStringList columns;
    QStringList types;
    for (const jet::Column &column : table.columns) {
        columns << ado::quoteName(column.name);
        types << definition.column(column.name).type.toUpper();
    }
    ado::Recordset rs = m_db->Open(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), ado::quoteName(table.name)));
    QVariantList values;
    for (; !rs.EOF_(); rs.MoveNext()) {
        values.clear();
        for (int i = 0; i < table.columns.size(); ++i) {
            const ado::Field field = rs.field(i);
            const QString &type = types[i];
            if (field.isNull())
                values << QVariant();
            else if (type == QStringLiteral("YESNO"))
                values << QVariant(field.toBool());
            else if (type == QStringLiteral("DATE"))
                values << QVariant(QDateTime(field.toDate(), QTime(0, 0), Qt::UTC));
            else if (type == QStringLiteral("TIME"))
                values << QVariant(QDateTime(QDate(1899, 12, 30), field.toTime(), Qt::UTC));
            else if (type == QStringLiteral("DATETIME"))
                values << QVariant(QDateTime(field.toDateTime().date(), field.toDateTime().time(), Qt::UTC));
            else
                values << field.value();
        }
        // The same list is cleared and filled again for the next row, so a handler that wants to
        // keep a row has to copy it.
        handler(values);
    }
}

} // namespace legacy
