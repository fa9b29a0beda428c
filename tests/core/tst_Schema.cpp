/*
 * Checks the database a new installation starts from: its version and fixed rows, the key of each
 * listed table, the cascading deletes, and the limits on text and yes/no columns. Tables, columns
 * and foreign keys are read through Catalog, so the cascade test follows the schema as it is. That
 * test finds the reachable tables with cascadingFrom, fills each with RowMaker, deletes the root
 * row and compares rowCounts taken before and after. Every test opens a temporary database of its
 * own.
 */
#include "Fixtures.h"
#include "TestRegistry.h"
#include "ado/Catalog.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace ado;

namespace {

// Fills a row into any table of the schema, with the parents it needs: the
// rows this fixture made itself where it has one, else a new parent row.
class RowMaker
{
public:
    // The catalog is built from m_db, not from db, which has been moved from by then. This relies
    // on m_db being declared before m_catalog.
    explicit RowMaker(ConnectionPtr db) : m_db(std::move(db)), m_catalog(m_db) {}

    // Inserts one row and returns its LastInsertID, first making any parent rows it lacks. Rows
    // named in parents take precedence over those this object made earlier.
    qint64 make(const QString &table, const QHash<QString, qint64> &parents = {})
    {
        const QList<ForeignKeyInfo> keys = m_catalog.ForeignKeys(table);
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (const ColumnInfo &column : m_catalog.Columns(table)) {
            // A single INTEGER key is left out so that SQLite assigns it. Parts of a composite key
            // are always given values, as is the key of a table with no other column.
            if (column.primaryKeyPosition > 0 && column.declaredType.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0
                && m_catalog.Columns(table).size() > 1 && isSoleKey(table))
                continue;
            QVariant value;
            bool isForeign = false;
            for (const ForeignKeyInfo &key : keys) {
                const int at = key.columns.indexOf(column.name);
                if (at < 0)
                    continue;
                // A foreign key column is filled even when it may be null; otherwise the row would
                // not hang on its parent and a cascade would pass it by.
                isForeign = true;
                value = parentRow(key.relatedTable, parents);
            }
            if (!isForeign) {
                // Optional columns are left out, so the row holds just its links, the values it
                // needs and the table's defaults.
                if (!column.notNull && column.primaryKeyPosition == 0)
                    continue;
                value = sampleValue(column);
            }
            names << quoteName(column.name);
            marks << QStringLiteral("?");
            values << value;
        }
        // Happens when every column was skipped, for example a generated key followed by optional
        // columns; SQLite accepts no empty column list.
        const QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteName(table), names.join(u','), marks.join(u','));
        m_db->Execute(sql, values);
        const qint64 id = m_db->LastInsertID();
        // Stored only after the insert, and a later row of the same table replaces the entry.
        m_made.insert(table, id);
        return id;
    }

    const QHash<QString, qint64> &made() const { return m_made; }

private:
    // Tells a lone key from a composite one such as PartyID and GuestID in Invitees, whose INTEGER
    // parts SQLite does not number itself.
    bool isSoleKey(const QString &table)
    {
        int keyColumns = 0;
        for (const ColumnInfo &c : m_catalog.Columns(table))
            keyColumns += c.primaryKeyPosition > 0 ? 1 : 0;
        return keyColumns == 1;
    }

    // Looks in the caller's rows, then among the rows already made, and only then makes a new one,
    // which may in turn make its own parents. The recursion ends only if the foreign keys form no
    // cycle, since a row is not in m_made until it is inserted.
    QVariant parentRow(const QString &parent, const QHash<QString, qint64> &parents)
    {
        if (parents.contains(parent))
            return parents.value(parent);
        if (m_made.contains(parent))
            return m_made.value(parent);
        return make(parent, parents);
    }

    // Text and numbers draw on one counter, so no value repeats and unique columns do not clash:
    // with the counter at 3 the next text is "x4", or the next number 100004. Text stays short to
    // fit narrow columns.
    QVariant sampleValue(const ColumnInfo &column)
    {
        const QString type = column.declaredType.toUpper();
        if (type.startsWith(QStringLiteral("VARCHAR")) || type == QStringLiteral("MEMO") || type == QStringLiteral("TEXT"))
            return QStringLiteral("x%1").arg(++m_counter);
        // Yes/no columns take 0 or -1 and refuse 1, so the counter cannot be used here.
        if (type == QStringLiteral("YESNO"))
            return 0;
        if (type == QStringLiteral("DATE"))
            return QDate(2027, 6, 12);
        if (type == QStringLiteral("TIME"))
            return QTime(18, 0);
        if (type == QStringLiteral("DATETIME"))
            return QDateTime(QDate(2027, 6, 12), QTime(18, 0));
        return 100000 + (++m_counter);
    }

    ConnectionPtr m_db;
    Catalog m_catalog;
    QHash<QString, qint64> m_made;
    int m_counter = 0;
};

// Tables whose rows are removed, directly or through others, when a row of
// root goes.
QSet<QString> cascadingFrom(const Catalog &catalog, const QString &root)
{
    // Root counts as reached from the start, and passes repeat until one adds nothing. A child
    // listed before its parent is missed in one pass and found in the next, so the order of
    // Tables() does not matter.
    QSet<QString> reached{root};
    bool grew = true;
    while (grew) {
        grew = false;
        for (const QString &table : catalog.Tables()) {
            if (reached.contains(table))
                continue;
            for (const ForeignKeyInfo &key : catalog.ForeignKeys(table)) {
                // One cascading key to a reached table is enough, whatever the table's other keys
                // do.
                if (key.deleteRule == QStringLiteral("CASCADE") && reached.contains(key.relatedTable)) {
                    reached.insert(table);
                    grew = true;
                    break;
                }
            }
        }
    }
    return reached;
}

QHash<QString, qint64> rowCounts(const ConnectionPtr &db, const QSet<QString> &tables)
{
    QHash<QString, qint64> counts;
    // Names cannot be bound as parameters, so they are quoted into the SQL text.
    for (const QString &t : tables)
        counts.insert(t, db->Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(t))).toLongLong());
    return counts;
}

} // namespace

class SchemaTest : public QObject
{
    Q_OBJECT
private slots:
    void shipsAtTheCurrentVersion()
    {
        testsupport::TempDatabase database;
        ConnectionPtr db = database.open();
        QCOMPARE(db->Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).toString(), QStringLiteral("5.02.03"));
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM DBInfo")).toInt(), 1);
        // "Default" is an SQL keyword and has to be quoted; -1 is the stored form of true.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM EventStatuses WHERE \"Default\" = -1")).toInt(), 1);
        // The inner query sorts the keys before group_concat joins them, to give the text a fixed
        // order.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT group_concat(EventStatusID) FROM (SELECT EventStatusID FROM EventStatuses ORDER BY 1)")).toString(),
                 QStringLiteral("1,2,3,4"));
    }

    void everyTableHasItsKey_data()
    {
        QTest::addColumn<QString>("key"); // the table's key columns, comma-separated
        QTest::newRow("SPCategories") << "AssignedSPCategoryID";
        QTest::newRow("VendorAssignments") << "VendorAssignmentID";
        QTest::newRow("Items") << "ItemID";
        QTest::newRow("PaymentSchedule") << "PaymentID";
        QTest::newRow("Invoices") << "InvoiceID";
        QTest::newRow("ChartCfg") << "ChartID";
        QTest::newRow("ChartCfgDef") << "ChartID";
        QTest::newRow("DefCheckLists") << "DefCheckListID";
        QTest::newRow("DefCheckListItems") << "DefCheckListItemID";
        QTest::newRow("CheckLists") << "CheckListID";
        QTest::newRow("CheckListItems") << "ItemID";
        QTest::newRow("StageOfEvents") << "StageOfEventID";
        QTest::newRow("songs") << "songsID";
        QTest::newRow("DBInfo") << "DBInfoID";
        QTest::newRow("EventStatuses") << "EventStatusID";
        QTest::newRow("Events") << "EventID";
        QTest::newRow("Parties") << "PartyID";
        QTest::newRow("Journal") << "EntryID";
        QTest::newRow("GroupIDs") << "GroupID";
        QTest::newRow("GuestNames") << "GuestID";
        QTest::newRow("PartyDetails") << "PartyGroupID";
        // A composite key is written in the order in which the catalog lists the table's columns.
        QTest::newRow("Invitees") << "PartyID,GuestID";
        QTest::newRow("HotelRooms") << "HotelRoomsID";
        QTest::newRow("Menu") << "MenuID";
        QTest::newRow("LabelManufacturers") << "ManufacturerID";
        QTest::newRow("LabelDefinitions") << "LabelID";
        QTest::newRow("EnvelopeTypes") << "EnvelopeTypeID";
        QTest::newRow("LabelTypes") << "LabelTypeID";
        QTest::newRow("ReportCategories") << "ReportCategoryID";
        QTest::newRow("ReportForms") << "FormID";
        QTest::newRow("ReportParams") << "ReportParamsID";
        QTest::newRow("ReportSort") << "ReportSortID";
        QTest::newRow("Criteria") << "CriteriaID";
        QTest::newRow("Tables") << "PartyID,TableID";
        QTest::newRow("ObjectDrawings") << "ObjectID";
        QTest::newRow("Rooms") << "RoomID";
        QTest::newRow("RoomObjects") << "ObjectID";
        QTest::newRow("RoomObjectChairs") << "ChairID";
        QTest::newRow("Venues") << "VenueID";
        QTest::newRow("VenueRooms") << "RoomID";
        QTest::newRow("VenueRoomObjects") << "ObjectID";
        QTest::newRow("VenueRoomObjectChairs") << "ChairID";
        QTest::newRow("EventTypes") << "EventTypeID";
        QTest::newRow("SubEvents") << "SubEventID";
        QTest::newRow("EventRoles") << "RoleID";
        QTest::newRow("GuestCategories") << "CategoryID";
        QTest::newRow("ExpenseCategories") << "CategoryID";
        QTest::newRow("DefExpenseCategories") << "DefExpCatID";
        QTest::newRow("DefExpenseItems") << "ItemID";
        QTest::newRow("DefPaymentSchedule") << "PaymentTypeID";
        QTest::newRow("DefSubEventStages") << "DefStageOfEventID";
        QTest::newRow("StationeryTypes") << "StationeryTypeID";
        QTest::newRow("SubEventsToStationeryTypes") << "SubEventID,StationeryTypeID";
        QTest::newRow("StationeryTemplates") << "TemplateID";
        QTest::newRow("StationerySetup") << "StationeryID";
        QTest::newRow("EnvelopeSetup") << "EnvelopeID";
        QTest::newRow("LabelSetup") << "LabelSetupID";
        QTest::newRow("EnvelopeText") << "EnvelopeTextID";
        QTest::newRow("LabelText") << "LabelTextID";
        QTest::newRow("StationeryText") << "StationeryTextID";
        QTest::newRow("Vendors") << "VendorID";
        QTest::newRow("VendorContacts") << "ContactID";
        QTest::newRow("CategoriesToVendors") << "CategoryID,VendorID";
        QTest::newRow("VendorPics") << "PicID";
        QTest::newRow("ImageLibrary") << "ImageLibraryID";
    }
    void everyTableHasItsKey()
    {
        QFETCH(QString, key);
        // The row's name is the table to look up, not a mere label, so renaming a row changes what
        // is tested.
        const QString table = QString::fromLatin1(QTest::currentDataTag());
        testsupport::TempDatabase database;
        Catalog catalog(database.open());
        QVERIFY2(catalog.HasTable(table), qPrintable(table));
        QStringList keyColumns;
        for (const ColumnInfo &column : catalog.Columns(table)) {
            if (column.primaryKeyPosition > 0)
                keyColumns << column.name;
        }
        QCOMPARE(keyColumns.join(u','), key);
    }

    void deletingARowRemovesAllThatHangsOnIt_data()
    {
        QTest::addColumn<QString>("root");
        // The least that must go with the root. The cascade may reach further tables, and the test
        // fills and checks those too.
        QTest::addColumn<QStringList>("mustReach");
        QTest::newRow("event") << "Events"
                               << QStringList{"Parties", "Journal", "GroupIDs", "GuestNames", "PartyDetails", "Invitees", "HotelRooms",
                                              "SPCategories", "VendorAssignments", "Items", "PaymentSchedule", "Tables", "Rooms",
                                              "RoomObjects", "RoomObjectChairs", "ChartCfg", "EnvelopeSetup", "LabelSetup",
                                              "StationerySetup", "Menu", "StageOfEvents"};
        QTest::newRow("party") << "Parties"
                               << QStringList{"PartyDetails", "Invitees", "Menu", "Tables", "Rooms", "StageOfEvents", "EnvelopeSetup",
                                              "LabelSetup", "StationerySetup"};
        QTest::newRow("guest group") << "GroupIDs" << QStringList{"GuestNames"};
        QTest::newRow("venue") << "Venues" << QStringList{"VenueRooms", "VenueRoomObjects", "VenueRoomObjectChairs"};
        QTest::newRow("event professional") << "Vendors" << QStringList{"VendorPics", "VendorContacts", "CategoriesToVendors"};
    }
    void deletingARowRemovesAllThatHangsOnIt()
    {
        QFETCH(QString, root);
        QFETCH(QStringList, mustReach);
        testsupport::TempDatabase database;
        ConnectionPtr db = database.open();
        Catalog catalog(db);
        const QSet<QString> reached = cascadingFrom(catalog, root);
        for (const QString &table : mustReach)
            QVERIFY2(reached.contains(table), qPrintable(table + QStringLiteral(" does not go with its ") + root));

        // Shipped rows may already be there, so later counts are compared with these and not with
        // zero.
        const QHash<QString, qint64> before = rowCounts(db, reached);
        RowMaker maker(db);
        const qint64 rootId = maker.make(root);
        // Fixes the root row for every table made below, so that each new row hangs on the one
        // that will be deleted.
        QHash<QString, qint64> parents{{root, rootId}};
        for (const QString &table : reached) {
            // The set has no fixed order, and making one table may already have made others as its
            // parents; those are not filled twice.
            if (table != root && !maker.made().contains(table))
                maker.make(table, parents);
        }
        // Proves that each table gained a row. Without this the check after the delete could pass
        // with nothing to remove.
        for (const QString &table : reached)
            QVERIFY2(db->Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteName(table))).toLongLong() > before.value(table),
                     qPrintable(table));

        // Relies on the key being the first column of every root table, and on it being the only
        // key column.
        const QString key = catalog.Columns(root).first().name;
        db->Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteName(root), quoteName(key)), {rootId});
        const QHash<QString, qint64> after = rowCounts(db, reached);
        for (const QString &table : reached) {
            // A table with 4 rows before and 5 after filling must be back to 4 or fewer; a fifth
            // row would be one the cascade left behind.
            if (maker.made().contains(table) || table == root)
                QVERIFY2(after.value(table) <= before.value(table), qPrintable(table + QStringLiteral(" kept rows of the deleted ") + root));
        }
        // SQLite returns a row for each broken reference, so an empty result shows that no table,
        // reached or not, still points at a deleted row.
        QVERIFY(db->Open(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
    }

    void textKeysCompareWithoutCase()
    {
        testsupport::TempDatabase database;
        ConnectionPtr db = database.open();
        const QString name = db->Scalar(QStringLiteral("SELECT Category FROM ExpenseCategories ORDER BY CategoryID")).toString();
        // An empty name would be the same in upper case and prove nothing about how case is
        // compared.
        QVERIFY(!name.isEmpty());
        try {
            // The upper-case copy clashes with the stored name only if the unique index ignores
            // case.
            db->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {name.toUpper()});
            QFAIL("a second expense category of the same name was stored");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::DuplicateKey);
        }
    }

    void columnSizesAndYesNoAreEnforced()
    {
        testsupport::TempDatabase database;
        ConnectionPtr db = database.open();
        try {
            // One character over the limit must be refused, not cut short; the 100 characters
            // inserted below are the longest that fit.
            db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES (?, 1, 1)"), {QString(101, u'x')});
            QFAIL("a 101-character event name was stored");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::CannotStoreValue);
        }
        // The refused insert must leave no row, which also means the next query reads the row
        // added below.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT count(*) FROM Events")).toInt(), 0);
        db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES (?, 1, 1)"), {QString(100, u'x')});
        // The insert did not name PrintJournal, so -1 is the column's default.
        QCOMPARE(db->Scalar(QStringLiteral("SELECT PrintJournal FROM Events")).toInt(), -1);
        QVERIFY_THROWS_EXCEPTION(Error, db->Execute(QStringLiteral("UPDATE Events SET PrintJournal = 1")));
    }
};

CELEBRIX_TEST_CLASS(SchemaTest)
#include "tst_Schema.moc"
