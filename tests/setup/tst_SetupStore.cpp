/*
 * Exercises the setup store's lists, cell writes, additions, deletions and in-use queries. Tests
 * that need the database build their own SetupFixture, add rows through its helpers or raw SQL,
 * call f.store, and then mostly read the tables back with f.count and f.scalar, so a check does
 * not rest on the store's own reading. Literal keys such as role 3, sub-event 5 and payment type 5
 * are not inserted here, so they must be among the rows the fixture starts with. Changing those
 * starting rows changes the numbers expected here.
 */
#include "setup/ObjectType.h"
#include "SetupFixture.h"
#include "TestRegistry.h"

#include <QTest>

class SetupStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void listKindsHaveTheirColumns_data()
    {
        // The kind is fetched as int below, and QFETCH needs the same type that is declared here.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("sub-events") << ObjectType::SubEvents << QStringList{"EventTypeID", "SysGen", "ID", "KeyValue"};
        QTest::newRow("roles") << ObjectType::EventRoles << QStringList{"EventTypeID", "ID", "KeyValue", "NoGuestAllowed"};
        QTest::newRow("guest categories") << ObjectType::GuestCategories << QStringList{"EventTypeID", "ID", "KeyValue"};
        QTest::newRow("stationery types") << ObjectType::StationeryTypes << QStringList{"EventTypeID", "ID", "KeyValue"};
        QTest::newRow("stationery per sub-event")
            << ObjectType::SubEventStationery << QStringList{"SubEventName", "KeyValue", "ID", "StationeryTypeID"};
        QTest::newRow("timelines") << ObjectType::TimelineStages
                                   << QStringList{"EventType", "SubEventName", "StageOrder", "ID2", "SubEventID", "ID", "KeyValue"};
        QTest::newRow("payments") << ObjectType::Payments << QStringList{"ID", "FinalPayment", "SortOrder", "Default", "KeyValue"};
    }
    void listKindsHaveTheirColumns()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, columns);
        SetupFixture f;
        const ado::Recordset rs = f.store.list(kind, 1);
        // Compares whole lists, so a column that is renamed, added or merely moved fails the row.
        QCOMPARE(rs.columns(), columns);
        // Event type 1 must have entries of each kind tested, or the column check would pass on an
        // empty list.
        QVERIFY(rs.RecordCount() > 0);
    }

    void codesAreSingleBits()
    {
        const QList<int> codes{ObjectType::SubEvents,         ObjectType::EventRoles,      ObjectType::CheckLists,
                               ObjectType::Events,            ObjectType::GuestCategories, ObjectType::ExpenseCategories,
                               ObjectType::Payments,          ObjectType::EventTypes,      ObjectType::StationeryTypes,
                               ObjectType::SubEventStationery, ObjectType::TimelineStages, ObjectType::StationeryTemplates};
        // Pins the exact values, so renumbering a constant fails even if the codes stay distinct.
        // The values 0x2, 0x100 and 0x200 are not in this list.
        QCOMPARE(codes, (QList<int>{0x1, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x400, 0x800, 0x1000, 0x2000, 0x4000}));
        int seen = 0;
        for (int code : codes) {
            // Clearing the lowest set bit must leave nothing: 0x20 & 0x1F is 0, while a mixed code
            // such as 0x30 & 0x2F would leave 0x20.
            QCOMPARE(code & (code - 1), 0);
            // The bits gathered so far must not contain this one, which catches two kinds sharing
            // a code.
            QCOMPARE(seen & code, 0);
            seen |= code;
        }
    }

    // Sub-events without links or stages still give one row each.
    void subEventsWithoutEntriesGiveOneRow()
    {
        SetupFixture f;
        // The fixture's helper adds a bare event type. The store's addEventType would bring a
        // "Main Event" along and make the row count 2.
        const qint32 type = f.addEventType(QStringLiteral("Gala"));
        f.addSubEvent(type, QStringLiteral("Dinner"));
        for (int kind : {ObjectType::SubEventStationery, ObjectType::TimelineStages}) {
            ado::Recordset rs = f.store.list(kind, type);
            QCOMPARE(rs.RecordCount(), 1);
            QCOMPARE(rs["SubEventName"].toString(), QStringLiteral("Dinner"));
            // A null KeyValue marks the row as a sub-event without an entry, so code reading these
            // lists must expect it.
            QVERIFY(rs["KeyValue"].isNull());
        }
    }

    void definedSizesComeFromTheColumns()
    {
        SetupFixture f;
        // Text columns report their length in characters and the two order columns report 4, while
        // the payments ID reports 0. The 50 here is the limit that the cell write test oversteps
        // by one.
        QCOMPARE(f.store.definedSize(ObjectType::SubEvents, QStringLiteral("KeyValue")), 50);
        QCOMPARE(f.store.definedSize(ObjectType::TimelineStages, QStringLiteral("KeyValue")), 255);
        QCOMPARE(f.store.definedSize(ObjectType::TimelineStages, QStringLiteral("StageOrder")), 4);
        QCOMPARE(f.store.definedSize(ObjectType::Payments, QStringLiteral("SortOrder")), 4);
        QCOMPARE(f.store.definedSize(ObjectType::Payments, QStringLiteral("ID")), 0);
    }

    void aCellWriteReportsRefusalsAndLostRows()
    {
        SetupFixture f;
        f.store.setListValue(ObjectType::EventRoles, 1, QStringLiteral("NoGuestAllowed"), true);
        // True is stored as -1, so SQL should test such flags with <> 0 rather than = 1.
        QCOMPARE(f.scalar(QStringLiteral("SELECT NoGuestAllowed FROM EventRoles WHERE RoleID = 1")).toInt(), -1);
        try {
            // 51 characters is one more than KeyValue holds for sub-events. The write has to throw
            // rather than cut the name short, and QFAIL ends the test if it does not.
            f.store.setListValue(ObjectType::SubEvents, 4, QStringLiteral("KeyValue"), QString(51, u'x'));
            QFAIL("a name longer than its column was stored");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::CannotStoreValue);
        }
        // The refused write must leave the old name in place.
        QCOMPARE(f.scalar(QStringLiteral("SELECT SubEventName FROM SubEvents WHERE SubEventID = 4")).toString(), QStringLiteral("Ceremony"));
        try {
            // No guest category has the key 999, so the update has no row to change. That must
            // surface as NoCurrentRecord and not pass for a successful write.
            f.store.setListValue(ObjectType::GuestCategories, 999, QStringLiteral("KeyValue"), QStringLiteral("Gone"));
            QFAIL("a missing row was reported as written");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::NoCurrentRecord);
        }
    }

    void aNewEventTypeHasItsMainEvent()
    {
        SetupFixture f;
        // Goes through the store, not the fixture's helper of the same name, because the store is
        // what adds the first sub-event.
        const qint32 type = f.store.addEventType(QStringLiteral("Gala"));
        const QList<SetupSubEvent> subEvents = f.store.subEvents(type);
        QCOMPARE(subEvents.size(), 1);
        QCOMPARE(subEvents.first().SubEventName, QStringLiteral("Main Event"));
    }

    void aStationeryTypeComesWithItsTemplateAndDuplicatesAreRefusedWhole()
    {
        SetupFixture f;
        const qint64 type = f.store.addListEntry(ObjectType::StationeryTypes, 1, QStringLiteral("Favour Tag"));
        QCOMPARE(f.count(QStringLiteral("StationeryTemplates"), QStringLiteral("StationeryTypeID = ?"), {type}), 1);
        // Default is an SQL keyword and needs the quotes. The joined text checks both columns at
        // once: style Custom, and -1 for the default flag.
        QCOMPARE(f.scalar(QStringLiteral("SELECT Style || '/' || \"Default\" FROM StationeryTemplates WHERE StationeryTypeID = ?"), {type})
                     .toString(),
                 QStringLiteral("Custom/-1"));
        // Counted before the refused call, so a template left behind by a half-finished addition
        // would show up as one too many.
        const int templates = f.count(QStringLiteral("StationeryTemplates"));
        QVERIFY_THROWS_EXCEPTION(ado::Error, f.store.addListEntry(ObjectType::StationeryTypes, 1, QStringLiteral("Favour Tag")));
        QCOMPARE(f.count(QStringLiteral("StationeryTypes"), QStringLiteral("Description = 'Favour Tag'")), 1);
        QCOMPARE(f.count(QStringLiteral("StationeryTemplates")), templates);
        // The same name under another event type is another type.
        f.store.addListEntry(ObjectType::StationeryTypes, 2, QStringLiteral("Favour Tag"));
        QCOMPARE(f.count(QStringLiteral("StationeryTypes"), QStringLiteral("Description = 'Favour Tag'")), 2);
    }

    void aPaymentTypeKeepsTheFinalPaymentLast()
    {
        SetupFixture f;
        // The payments list has no event type column, and these calls pass 0 for the event type.
        const qint64 id = f.store.addListEntry(ObjectType::Payments, 0, QStringLiteral("Tip"));
        // The new type goes in ahead of the final payment, which then stands at 6.
        QCOMPARE(f.scalar(QStringLiteral("SELECT SortOrder FROM DefPaymentSchedule WHERE FinalPayment <> 0")).toInt(), 6);
        QCOMPARE(f.scalar(QStringLiteral("SELECT FinalPayment FROM DefPaymentSchedule WHERE PaymentTypeID = ?"), {id}).toInt(), 0);
        // With no final payment flagged there is nothing to keep last, so adding "Extra" must
        // leave type 5 at 6 instead of moving it on to 7.
        f.db->Execute(QStringLiteral("UPDATE DefPaymentSchedule SET FinalPayment = 0"));
        f.store.addListEntry(ObjectType::Payments, 0, QStringLiteral("Extra"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT SortOrder FROM DefPaymentSchedule WHERE PaymentTypeID = 5")).toInt(), 6);
    }

    void aDeletedRoleLeavesNobodyNamingIt()
    {
        SetupFixture f;
        const qint32 event = f.addEvent(1, QStringLiteral("Smith"));
        // Role 3 is put in each place the checks below look at: on a guest, as payer of a budget
        // line and as payer of a default item.
        f.addGuest(event, 0, 3);
        const qint32 sheet = f.addBudgetLine(event, 2, 3);
        const qint32 item = f.addDefaultItem(2, QStringLiteral("Bouquet"), 3);
        QVERIFY(f.store.roleInUse(3));
        f.store.deleteRole(3);
        QCOMPARE(f.count(QStringLiteral("EventRoles"), QStringLiteral("RoleID = 3")), 0);
        QCOMPARE(f.count(QStringLiteral("GuestNames"), QStringLiteral("RoleID = 3")), 0);
        // PaidBy goes back to 0 when the paying role is deleted, both in event budgets and in the
        // defaults.
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaidBy FROM Items WHERE VendorAssignmentID = ?"), {sheet}).toInt(), 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaidBy FROM DefExpenseItems WHERE ItemID = ?"), {item}).toInt(), 0);
    }

    void aDeletedSubEventTakesItsDefaultsAndParties()
    {
        SetupFixture f;
        const qint32 event = f.addEvent(1, QStringLiteral("Smith"));
        f.addParty(event, 5);
        f.db->Execute(QStringLiteral("INSERT INTO DefCheckLists (EventTypeID, SubEventID, CheckListName) VALUES (1, 5, 'Day')"));
        // OR IGNORE lets the test run whether or not the fixture already holds this link.
        f.db->Execute(QStringLiteral("INSERT OR IGNORE INTO SubEventsToStationeryTypes (SubEventID, StationeryTypeID) VALUES (5, 2)"));
        QVERIFY(f.store.subEventInUse(5));
        QVERIFY(f.store.subEventHasParties(5));
        f.store.deleteSubEvent(5);
        for (const char *table : {"SubEvents", "DefCheckLists", "SubEventsToStationeryTypes", "Parties", "DefSubEventStages"})
            QCOMPARE(f.count(QLatin1String(table), QStringLiteral("SubEventID = 5")), 0);
        // Only the link to the sub-event goes. The stationery type itself stays.
        QCOMPARE(f.count(QStringLiteral("StationeryTypes"), QStringLiteral("StationeryTypeID = 2")), 1);
    }

    // A category name goes with the last event type that has it, unless an
    // event of another type still budgets it.
    void deletingAnEventTypeKeepsNamesOthersStillUse()
    {
        SetupFixture f;
        const qint32 type = f.addEventType(QStringLiteral("Gala"));
        // The two names differ in one point: "Ice Sculpture" is held by Gala alone, while
        // "Fireworks" is also budgeted by the Jones event of type 2.
        const qint32 onlyHere = f.addCategoryName(QStringLiteral("Ice Sculpture"));
        const qint32 budgeted = f.addCategoryName(QStringLiteral("Fireworks"));
        f.addDefaultCategory(type, onlyHere);
        f.addDefaultCategory(type, budgeted);
        f.addEvent(type, QStringLiteral("Gala Night"));
        const qint32 other = f.addEvent(2, QStringLiteral("Jones"));
        f.addBudgetLine(other, budgeted);
        QVERIFY(f.store.eventTypeInUse(type));
        f.store.deleteEventType(type);
        QCOMPARE(f.count(QStringLiteral("EventTypes"), QStringLiteral("EventTypeID = ?"), {type}), 0);
        QCOMPARE(f.count(QStringLiteral("Events"), QStringLiteral("EventTypeID = ?"), {type}), 0);
        QCOMPARE(f.count(QStringLiteral("ExpenseCategories"), QStringLiteral("CategoryID = ?"), {onlyHere}), 0);
        QCOMPARE(f.count(QStringLiteral("ExpenseCategories"), QStringLiteral("CategoryID = ?"), {budgeted}), 1);
        QCOMPARE(f.count(QStringLiteral("SPCategories"), QStringLiteral("EventID = ?"), {other}), 1);
        // Counts the whole table: the item of the Jones budget line is the only one expected, so a
        // deletion reaching too far would give 0.
        QCOMPARE(f.count(QStringLiteral("Items")), 1);
    }

    void addingAKnownCategoryNameReusesIt()
    {
        SetupFixture f;
        const qint32 type = f.addEventType(QStringLiteral("Gala"));
        const int names = f.count(QStringLiteral("ExpenseCategories"));
        // Takes a name the fixture already holds by way of default category 2, so the test does
        // not depend on its wording.
        const qint32 known = f.scalar(QStringLiteral("SELECT CategoryID FROM DefExpenseCategories WHERE DefExpCatID = 2")).toInt();
        const QString name = f.scalar(QStringLiteral("SELECT Category FROM ExpenseCategories WHERE CategoryID = ?"), {known}).toString();
        // Upper case shows that names are matched without regard to case: the existing CategoryID
        // comes back and no second name is made.
        const AddedCategory added = f.store.addCategory(type, name.toUpper());
        QVERIFY(!added.newName);
        QCOMPARE(added.CategoryID, known);
        const AddedCategory fresh = f.store.addCategory(type, QStringLiteral("Ice Sculpture"));
        QVERIFY(fresh.newName);
        QCOMPARE(f.count(QStringLiteral("ExpenseCategories")), names + 1);
        try {
            f.store.addCategory(type, name);
            QFAIL("a category the event type holds was added again");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::DuplicateKey);
        }
        // The two are the reused name and "Ice Sculpture". The refused third addition leaves no
        // row in either table.
        QCOMPARE(f.count(QStringLiteral("DefExpenseCategories"), QStringLiteral("EventTypeID = ?"), {type}), 2);
        QCOMPARE(f.count(QStringLiteral("ExpenseCategories")), names + 1);
    }

    void deletingADefaultCategoryKeepsOtherBudgets()
    {
        SetupFixture f;
        const qint32 type = f.addEventType(QStringLiteral("Gala"));
        const qint32 name = f.addCategoryName(QStringLiteral("Fireworks"));
        const qint32 def = f.addDefaultCategory(type, name);
        f.addDefaultItem(def, QStringLiteral("Rockets"));
        const qint32 other = f.addEvent(2, QStringLiteral("Jones"));
        const qint32 sheet = f.addBudgetLine(other, name);
        f.addProfessional(QStringLiteral("Bang Co"), name);
        // Only events of the given type are looked at, so the Jones event of type 2 does not
        // appear although it budgets the name.
        QVERIFY(f.store.eventsUsingCategory(name, type).isEmpty());
        QCOMPARE(f.store.professionalsOf(name).size(), 1);
        // The result tells whether the name itself was deleted. It is false here because the Jones
        // budget still uses the name, yet the default category, its items and the professional's
        // link are gone.
        QVERIFY(!f.store.deleteCategory(def, name, true));
        QCOMPARE(f.count(QStringLiteral("DefExpenseItems"), QStringLiteral("DefExpCatID = ?"), {def}), 0);
        QCOMPARE(f.count(QStringLiteral("CategoriesToVendors"), QStringLiteral("CategoryID = ?"), {name}), 0);
        QCOMPARE(f.count(QStringLiteral("SPCategories"), QStringLiteral("EventID = ?"), {other}), 1);
        QCOMPARE(f.count(QStringLiteral("Items"), QStringLiteral("VendorAssignmentID = ?"), {sheet}), 1);
        // Once nothing uses it the name goes too.
        f.db->Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {other});
        // The first default category was deleted above, so a new one is needed to delete. This
        // time no budget holds the name and the result is true.
        const qint32 again = f.addDefaultCategory(type, name);
        QVERIFY(f.store.deleteCategory(again, name, false));
        QCOMPARE(f.count(QStringLiteral("ExpenseCategories"), QStringLiteral("CategoryID = ?"), {name}), 0);
    }

    void inUseListsNameTheirEvents()
    {
        SetupFixture f;
        const qint32 smith = f.addEvent(1, QStringLiteral("Smith"));
        const qint32 party = f.addParty(smith, 5);
        const qint32 second = f.addParty(smith, 4);
        f.addGuest(smith, 7, 0);
        f.addGuest(smith, 7, 0);
        // Both parties of the one event get stage 1, and eventsUsingStage gives an entry per
        // party, so "Smith" is expected twice.
        f.db->Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, DefStageOfEventID) VALUES (?, 1), (?, 1)"), {party, second});
        // Two rows for the same party and type must give a single entry, as do the two guests in
        // category 7.
        f.db->Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (?, 2), (?, 2)"), {party, party});
        f.insert(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID) VALUES (?, 2)"), {f.addBudgetLine(smith, 2)});
        QCOMPARE(f.store.eventsUsingGuestCategory(7), QStringList{QStringLiteral("Smith")});
        QCOMPARE(f.store.eventsUsingStage(1), (QStringList{QStringLiteral("Smith"), QStringLiteral("Smith")}));
        QCOMPARE(f.store.eventsUsingStationeryLink(5, 2), QStringList{QStringLiteral("Event: Smith")});
        QCOMPARE(f.store.eventsUsingPaymentType(2), QStringList{QStringLiteral("Smith")});
        QVERIFY(f.store.isFinalPayment(5));
        // Type 5 is the final payment. Deleting it throws nothing and leaves the row in place, so
        // a caller has to ask isFinalPayment first to tell the user why.
        f.store.deletePaymentType(5);
        QCOMPARE(f.count(QStringLiteral("DefPaymentSchedule"), QStringLiteral("PaymentTypeID = 5")), 1);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc file must be included after it or the
// test will not link.
CELEBRIX_TEST_CLASS(SetupStoreTest)
#include "tst_SetupStore.moc"
