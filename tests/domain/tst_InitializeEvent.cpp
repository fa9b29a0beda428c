/*
 * Checks how a new event and a new party get their starting rows as copies of the default tables.
 * DefaultBudget sets up a small set of budget defaults for InitializeEvent, while the shipped
 * defaults serve for the wedding and for InitializeSubEvent. Successful runs are judged by reading
 * the copied rows back. Failing runs plant a fault after the setup and before the call, then
 * expect false, one message and none of the copied rows left behind.
 */
#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {

constexpr qint32 Garden = 90; // event type of the fixture
constexpr qint32 Gala = 91;   // another type sharing the Flowers category

// Default budget of the "Garden Party" type: Music, Flowers and Photography
// (which requires a professional), and a Gala type whose Flowers defaults
// must stay apart.
struct DefaultBudget
{
    // The order of these members matters. The initializers of music, flowers and photography call
    // category(), which uses db, so db has to be declared above them. Destruction runs in reverse,
    // so the connection goes before the temporary database.
    TempDatabase database;
    ScriptedDialogs dialogs;
    CDBConnection db;
    qint64 music = category(QStringLiteral("Music"));
    qint64 flowers = category(QStringLiteral("Flowers"));
    qint64 photography = category(QStringLiteral("Photography"));
    qint64 event = 0;

    // Enters Music before Flowers, while the first test expects Flowers first, so a copy made
    // merely in order of entry would not pass.
    DefaultBudget()
    {
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventTypeID, EventType) VALUES (?, 'Garden Party'), (?, 'Gala')"), {Garden, Gala});
        const qint64 musicDefaults = defaults(Garden, music, false, 5.0);
        item(musicDefaults, QStringLiteral("Band"), 1, true, true);
        item(musicDefaults, QStringLiteral("Dance floor"), 2, true, false);
        // An invalid QVariant stores Null as the percentage. The copy has to keep it Null, which
        // the test prints as "empty", and not turn it into 0.
        item(defaults(Garden, flowers, false, QVariant()), QStringLiteral("Centerpieces"), 12, true, false);
        item(defaults(Garden, photography, true, 10.0), QStringLiteral("Photographer"), 1, false, true);
        // Flowers now has defaults under two event types. If the copy matched on the category
        // alone, "Orchid wall" would turn up on the Garden event's Flowers worksheets.
        item(defaults(Gala, flowers, false, 3.0), QStringLiteral("Orchid wall"), 1, false, false);
        event = testsupport::addEvent(*db.DBConnection(), QStringLiteral("Garden Party"), 2, Garden);
    }

    // Returns the id of the category with this name, reusing a shipped row if there is one and
    // inserting it otherwise. An invalid result from Scalar is taken to mean that no such row
    // exists.
    qint64 category(const QString &name)
    {
        const QVariant shipped = db->Scalar(QStringLiteral("SELECT CategoryID FROM ExpenseCategories WHERE Category = ?"), {name});
        if (shipped.isValid())
            return shipped.toLongLong();
        db->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {name});
        return db->LastInsertID();
    }
    // Adds one category to the defaults of an event type and returns the new row's id, which
    // item() needs as the parent of its lines.
    qint64 defaults(qint32 type, qint64 categoryID, bool vendorRequired, const QVariant &percent)
    {
        db->Execute(QStringLiteral("INSERT INTO DefExpenseCategories (EventTypeID, CategoryID, VendorRequired, PercentBgt) VALUES (?, ?, ?, ?)"),
                    {type, categoryID, vendorRequired, percent});
        return db->LastInsertID();
    }
    // PaidBy is fixed at 3, so the value can be recognised in the copied lines, where it stands
    // between Tip and Price.
    void item(qint64 defExpCatID, const QString &name, double qty, bool tax, bool tip)
    {
        db->Execute(QStringLiteral("INSERT INTO DefExpenseItems (DefExpCatID, Item, Description, Qty, Tax, Tip, PaidBy) VALUES (?, ?, ?, ?, ?, ?, 3)"),
                    {defExpCatID, name, name + QStringLiteral(" for the garden"), qty, tax, tip});
    }

    // Counts the whole table, not one event's rows, so the expected numbers rely on the table
    // being empty before the test adds to it. The name is joined into the SQL because a table name
    // cannot be bound as a parameter.
    int count(const QString &table) { return db->Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    bool initialize(qint32 type = Garden) { return CNvFunctions().InitializeEvent(qint32(event), type); }
};

} // namespace

class InitializeEventTest : public QObject
{
    Q_OBJECT
private slots:
    void categoriesWorksheetsAndItemsInCategoryOrder()
    {
        DefaultBudget b;
        // Flowers already has its built-in vendor link; the others get one.
        b.db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, 1)"), {b.flowers});

        QVERIFY(b.initialize());
        QCOMPARE(msgbox::script::prompts(), QStringList());

        QStringList lines;
        // Sorting by the new row's own id makes this list show the order in which the categories
        // were created.
        for (ado::Recordset rs = b.db->Open(QStringLiteral("SELECT c.Category, s.VendorRequired, s.PercentBgt FROM SPCategories s"
                                                            " JOIN ExpenseCategories c ON c.CategoryID = s.CategoryID"
                                                            " WHERE s.EventID = ? ORDER BY s.AssignedSPCategoryID"),
                                             {b.event});
             !rs.EOF_(); rs.MoveNext())
            lines << QStringLiteral("%1 %2 %3").arg(rs["Category"].toString(), rs["VendorRequired"].toString(),
                                                   rs["PercentBgt"].isNull() ? QStringLiteral("empty") : rs["PercentBgt"].toString());
        // Yes/No flags are stored as -1 and 0, so Photography, the one that requires a
        // professional, shows -1.
        QCOMPARE(lines, (QStringList{QStringLiteral("Flowers 0 empty"), QStringLiteral("Music 0 5"), QStringLiteral("Photography -1 10")}));

        QStringList sheets;
        // Joins the items of a worksheet into one text, in ItemID order. In SQLite a Null operand
        // makes the whole || expression Null and group_concat then skips it, so a copied item with
        // a Null Price or Purchased would vanish from the text and fail the comparison.
        for (ado::Recordset rs = b.db->Open(QStringLiteral("SELECT c.Category, v.WorkSheetType, v.VendorID,"
                                                            " (SELECT group_concat(Item || ' ' || Qty || ' ' || Tax || ' ' || Tip || ' ' || PaidBy || ' ' || Price || ' ' || Purchased, ', ')"
                                                            "  FROM (SELECT * FROM Items i WHERE i.VendorAssignmentID = v.VendorAssignmentID ORDER BY i.ItemID)) AS Lines"
                                                            " FROM VendorAssignments v JOIN ExpenseCategories c ON c.CategoryID = v.CategoryID"
                                                            " WHERE v.EventID = ? ORDER BY v.VendorAssignmentID"),
                                             {b.event});
             !rs.EOF_(); rs.MoveNext())
            sheets << QStringLiteral("%1 %2 vendor %3: %4").arg(rs["Category"].toString(), rs["WorkSheetType"].toString(), rs["VendorID"].toString(),
                                                               rs["Lines"].toString());
        // A category that requires no professional gets two worksheets, types 0 and 1, with the
        // same items; one that does gets a single worksheet of type 0. That makes 2 + 2 + 1 = 5.
        // "Centerpieces 12.0 -1 0 3 0 0" reads as quantity 12, taxed, no tip, paid by 3, price 0,
        // not purchased.
        QCOMPARE(sheets, (QStringList{
                             QStringLiteral("Flowers 0 vendor 1: Centerpieces 12.0 -1 0 3 0 0"),
                             QStringLiteral("Flowers 1 vendor 1: Centerpieces 12.0 -1 0 3 0 0"),
                             QStringLiteral("Music 0 vendor 1: Band 1.0 -1 -1 3 0 0, Dance floor 2.0 -1 0 3 0 0"),
                             QStringLiteral("Music 1 vendor 1: Band 1.0 -1 -1 3 0 0, Dance floor 2.0 -1 0 3 0 0"),
                             QStringLiteral("Photography 0 vendor 1: Photographer 1.0 0 -1 3 0 0"),
                         }));
        // One link was inserted above for Flowers, and Music and Photography add one each. A count
        // of 4 would mean that Flowers was linked a second time.
        QCOMPARE(b.count(QStringLiteral("CategoriesToVendors")), 3);
    }

    // The expected counts are calculated from the default tables themselves, so the test keeps
    // working when the shipped defaults change.
    void shippedWeddingDefaults()
    {
        TempDatabase database;
        ScriptedDialogs dialogs;
        CDBConnection db;
        const qint64 event = testsupport::addEvent(*db.DBConnection(), QStringLiteral("Wedding"));
        QVERIFY(CNvFunctions().InitializeEvent(qint32(event), 1));
        const auto scalar = [&](const char *sql) { return db->Scalar(QString::fromUtf8(sql)).toInt(); };
        // Without this check the comparisons below could pass by comparing nothing with nothing.
        QVERIFY(scalar("SELECT COUNT(*) FROM DefExpenseCategories WHERE EventTypeID = 1") > 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM SPCategories"), scalar("SELECT COUNT(*) FROM DefExpenseCategories WHERE EventTypeID = 1"));
        // The comparison VendorRequired = 0 yields 1 or 0 in SQLite, so the sum adds a second
        // worksheet for categories without a required professional. Three categories, one of them
        // requiring a professional, give 3 + 2 = 5.
        QCOMPARE(scalar("SELECT COUNT(*) FROM VendorAssignments"),
                 scalar("SELECT COUNT(*) + SUM(VendorRequired = 0) FROM DefExpenseCategories WHERE EventTypeID = 1"));
        // An item is copied once per worksheet of its category. With the Garden defaults this
        // would be 2 x 2 for Music, 1 x 2 for Flowers and 1 for Photography, 7 in total.
        QCOMPARE(scalar("SELECT COUNT(*) FROM Items"),
                 scalar("SELECT SUM(iif(d.VendorRequired <> 0, 1, 2)) FROM DefExpenseItems i"
                        " JOIN DefExpenseCategories d ON d.DefExpCatID = i.DefExpCatID WHERE d.EventTypeID = 1"));
    }

    // The event was created as a Garden event, so the empty result also shows that the type passed
    // in selects the defaults, not the type stored with the event. Finding no defaults counts as
    // success. The three counts can be added up because none can be negative.
    void typeWithoutDefaultsAddsNothing()
    {
        DefaultBudget b;
        QVERIFY(b.initialize(4242));
        QCOMPARE(b.count(QStringLiteral("SPCategories")) + b.count(QStringLiteral("VendorAssignments")) + b.count(QStringLiteral("Items")), 0);
    }

    void failureLeavesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("description");
        // The trigger lets two worksheets in and refuses the third. Both Flowers worksheets have
        // been written by then, so the test shows that rows already inserted are taken back as
        // well.
        QTest::newRow("third worksheet refused")
            << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON VendorAssignments WHEN"
                              " (SELECT COUNT(*) FROM VendorAssignments) = 2 BEGIN SELECT RAISE(ABORT, 'Disk or network error.'); END")
            << QStringLiteral("Disk or network error.");
        QTest::newRow("no built-in vendor") << QStringLiteral("UPDATE Vendors SET System = 0")
                                            << QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");
        // A Yes/No flag that is neither -1 nor 0 cannot be stored in the copy.
        QTest::newRow("value that cannot be stored")
            << QStringLiteral("PRAGMA ignore_check_constraints = ON; UPDATE DefExpenseItems SET Tip = 1 WHERE Item = 'Photographer';"
                              " PRAGMA ignore_check_constraints = OFF")
            << QString();
    }
    void failureLeavesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, description);
        DefaultBudget b;
        // The fault has to follow the fixture's setup: the third script, for instance, updates an
        // item that must already exist.
        b.db->ExecuteScript(fault);

        QVERIFY(!b.initialize());

        const QString prefix = QStringLiteral("An error has occurred while setting up your event: ");
        QCOMPARE(msgbox::script::prompts().size(), 1);
        const QString prompt = msgbox::script::prompts().first();
        // An empty description stands for a message whose wording is left open; then the prompt
        // need only continue after the prefix.
        if (description.isEmpty())
            QVERIFY2(prompt.startsWith(prefix) && prompt.size() > prefix.size(), qPrintable(prompt));
        else
            QCOMPARE(prompt, prefix + description);
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbCritical | vbOKOnly));
        QCOMPARE(msgbox::script::shown().first().title, QStringLiteral("Celebrix 5"));
        // The vendor links are included, so links added along the way must disappear together with
        // the budget rows.
        for (const char *table : {"SPCategories", "VendorAssignments", "Items", "CategoriesToVendors"})
            QCOMPARE(b.count(QString::fromUtf8(table)), 0);
    }
};

// Works on the shipped defaults of sub-event 1, with a new wedding event and party for each test.
class InitializeSubEventTest : public QObject
{
    Q_OBJECT
private slots:
    void stagesStationeryEnvelopesAndLabels()
    {
        TempDatabase database;
        ScriptedDialogs dialogs;
        CDBConnection db;
        const qint64 party = newParty(db);
        QVERIFY(CNvFunctions().InitializeSubEvent(qint32(party), 1));
        QCOMPARE(msgbox::script::prompts(), QStringList());

        // Runs both queries, binding the party only to the first, and compares their results as
        // text. A failing QCOMPARE leaves just the lambda, so the comparisons after it still run.
        // Two empty results also count as equal, which is why the row counts are checked at the
        // end.
        const auto same = [&](const char *made, const char *expected) {
            QCOMPARE(db->Scalar(QString::fromUtf8(made), {party}).toString(), db->Scalar(QString::fromUtf8(expected)).toString());
        };
        // The default's StageOrder is stored as EventOrder in the copy. Both sides are sorted by
        // DefStageOfEventID so that equal rows give equal text.
        same("SELECT group_concat(DefStageOfEventID || ':' || StageOfEvent || ':' || EventOrder, '|') FROM"
             " (SELECT * FROM StageOfEvents WHERE PartyID = ? ORDER BY DefStageOfEventID)",
             "SELECT group_concat(DefStageOfEventID || ':' || StageOfEvent || ':' || StageOrder, '|') FROM"
             " (SELECT * FROM DefSubEventStages WHERE SubEventID = 1 ORDER BY DefStageOfEventID)");
        // A template is expected when its stationery type is linked to sub-event 1 and it is
        // flagged as default. Default is an SQL keyword, hence the quotes around the column name.
        same("SELECT group_concat(TemplateID || ':' || StationeryTypeID || ':' || Height, '|') FROM"
             " (SELECT * FROM StationerySetup WHERE PartyID = ? ORDER BY TemplateID)",
             "SELECT group_concat(TemplateID || ':' || StationeryTypeID || ':' || Height, '|') FROM"
             " (SELECT t.* FROM StationeryTemplates t JOIN SubEventsToStationeryTypes s ON s.StationeryTypeID = t.StationeryTypeID"
             "  WHERE s.SubEventID = 1 AND t.\"Default\" = -1 ORDER BY t.TemplateID)");
        // Envelopes, like the labels below, are expected by their default flag alone, whatever the
        // sub-event.
        same("SELECT group_concat(EnvelopeTypeID) FROM EnvelopeSetup WHERE PartyID = ?",
             "SELECT group_concat(EnvelopeTypeID) FROM EnvelopeTypes WHERE \"Default\" <> 0");
        same("SELECT group_concat(LabelTypeID) FROM LabelSetup WHERE PartyID = ?",
             "SELECT group_concat(LabelTypeID) FROM LabelTypes WHERE \"Default\" <> 0");
        QVERIFY(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM StageOfEvents WHERE PartyID = ?"), {party}).toInt() > 0);
        QVERIFY(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM StationerySetup WHERE PartyID = ?"), {party}).toInt() > 0);
    }

    void aFailureLeavesNoPartOfTheSetUp()
    {
        TempDatabase database;
        ScriptedDialogs dialogs;
        CDBConnection db;
        const qint64 party = newParty(db);
        // Refuses the first stationery row, so the set-up cannot complete. Whatever was written to
        // the other three tables before that has to be gone too.
        db->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON StationerySetup BEGIN SELECT RAISE(ABORT, 'No stationery for this party.'); END"));
        QVERIFY(!CNvFunctions().InitializeSubEvent(qint32(party), 1));
        // A refusal of the database's rules, in its own words.
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("No stationery for this party.")});
        // This refusal is shown as an exclamation without a prefix, unlike a failing
        // InitializeEvent, which uses a critical box and an introductory sentence.
        QCOMPARE(msgbox::script::shown().first().buttons, int(vbExclamation));
        for (const char *table : {"StageOfEvents", "StationerySetup", "EnvelopeSetup", "LabelSetup"})
            QCOMPARE(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PartyID = ?").arg(QString::fromUtf8(table)), {party}).toInt(), 0);
    }

private:
    static qint64 newParty(CDBConnection &db)
    {
        return testsupport::addParty(*db.DBConnection(), testsupport::addEvent(*db.DBConnection(), QStringLiteral("Wedding")), 1);
    }
};

CELEBRIX_TEST_CLASS(InitializeEventTest)
CELEBRIX_TEST_CLASS(InitializeSubEventTest)
#include "tst_InitializeEvent.moc"
