/*
 * Creates and deletes events in a temporary database and then reads the tables back with SQL to
 * see what was really stored. CreateEvent is shown with three outcomes: a positive ID, a 0
 * together with a message box, or a thrown ado::Error; after either kind of failure the tests find
 * nothing of the refused event left. Deletion goes through EventStore::deleteEvents, which must
 * spare other events and undo itself when one delete fails. The tests share no data, since each
 * sets up its own TempDatabase before it opens a CDBConnection.
 */
#include "core/CDBConnection.h"
#include "events/EventCreation.h"
#include "events/EventStore.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "TestRegistry.h"
#include "msgbox.h"

#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {
// Binds params to the question marks in order and returns the single value of the query. A NULL
// result would come back as 0, because an invalid or null QVariant converts to 0.
qint64 count(ado::Connection &db, const QString &sql, const QVariantList &params = {})
{
    return db.Scalar(sql, params).toLongLong();
}
} // namespace

// A new event is made whole or not at all, and deleting events is one unit.
class EventCreationTest : public QObject
{
    Q_OBJECT

private slots:
    // Makes one event with two sub-events and checks each table that CreateEvent fills: the event
    // row, its parties, the contact, the budget categories and the vendor assignments.
    void createsEventWithPartiesAndPrimaryContact()
    {
        // The database is declared before the connection, so the connection is destroyed first
        // when the test ends. Keep this order in new tests.
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        const QDate today = QDate::currentDate();
        // The fields are the name, the event type ID, the sub-event IDs separated by semicolons,
        // and the date. The IDs are given as 5 before 4 on purpose, so that the party check below
        // can tell list order from numeric order.
        const qint32 id = EventCreation::CreateEvent(*db.DBConnection(), {QStringLiteral("Smith - Jones"), 1,
                                                                           QStringLiteral("5;4"), today});
        QVERIFY(id > 0);
        // A successful creation shows no message. If one did appear, its text is joined into the
        // failure output, which tells more than a bare false.
        QVERIFY2(msgbox::script::shown().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));

        ado::Recordset ev = db->Open(QStringLiteral("SELECT * FROM Events"));
        QCOMPARE(ev.RecordCount(), 1);
        QCOMPARE(ev["EventID"].toInt(), id);
        QCOMPARE(ev["EventName"].toString(), QStringLiteral("Smith - Jones"));
        QCOMPARE(ev["EventTypeID"].toInt(), 1);
        // Checked twice: once against the store's own lookup, and once against the literal 1, so
        // that a wrong lookup used by both sides would still be noticed.
        QCOMPARE(ev["EventStatusID"].toInt(), EventStore(*db.DBConnection()).defaultStatusID());
        QCOMPARE(ev["EventStatusID"].toInt(), 1);
        // Source must be an empty string and not NULL. The null test is needed because toString()
        // gives an empty string for both.
        QVERIFY(!ev["Source"].isNull());
        QCOMPARE(ev["Source"].toString(), QString());
        QCOMPARE(ev["EventStartDate"].toDate(), today);
        QVERIFY(ev["EventEndDate"].isNull());
        QVERIFY(ev["Budget"].isNull()); // no budget of its own until the planner gives one

        // Ordering by PartyID gives the order in which the parties were made. For "5;4" the rows
        // must read 5, then 4; a list sorted on the way in would give 4 first.
        ado::Recordset parties = db->Open(QStringLiteral("SELECT SubEventID FROM Parties WHERE EventID = ? ORDER BY PartyID"), {id});
        QCOMPARE(parties.RecordCount(), 2);
        QCOMPARE(parties["SubEventID"].toInt(), 5);
        parties.MoveNext();
        QCOMPARE(parties["SubEventID"].toInt(), 4);

        // The join has one row for each guest in each of the event's groups, so a count of 1
        // proves both a single group and a single guest in it.
        ado::Recordset contact = db->Open(QStringLiteral("SELECT g.ContactNumber, n.GFName, n.GLName, n.Type FROM GroupIDs g "
                                                         "INNER JOIN GuestNames n ON n.GroupID = g.GroupID WHERE g.EventID = ?"),
                                          {id});
        QCOMPARE(contact.RecordCount(), 1);
        QCOMPARE(contact["ContactNumber"].toInt(), 1);
        QCOMPARE(contact["GFName"].toString(), QStringLiteral("Primary"));
        QCOMPARE(contact["GLName"].toString(), QStringLiteral("Contact"));
        QCOMPARE(contact["Type"].toInt(), 0);

        // The budget and the parties were set up from the event type.
        QVERIFY(count(*db.DBConnection(), QStringLiteral("SELECT COUNT(*) FROM SPCategories WHERE EventID = ?"), {id}) > 0);
        QVERIFY(count(*db.DBConnection(), QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE EventID = ?"), {id}) > 0);
    }

    // Compares the new event's checklists with the defaults of event type 1 by count, so the test
    // keeps working when default lists or items are added or removed.
    void newEventGetsTheWholeEventsChecklists()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        const QDate today = QDate::currentDate();
        const qint32 id = EventCreation::CreateEvent(c, {QStringLiteral("Smith - Jones"), 1, QStringLiteral("5;4"), today});
        QVERIFY(id > 0);
        QVERIFY(msgbox::script::shown().isEmpty());
        // Only the whole event's defaults: the parties have no date yet.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM CheckLists WHERE EventID = ? AND SubEventID = 0"), {id}),
                 count(c, QStringLiteral("SELECT COUNT(*) FROM DefCheckLists WHERE EventTypeID = 1 AND SubEventID = 0")));
        // Both parties exist by now, yet no checklist may belong to one of them.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM CheckLists WHERE EventID = ? AND SubEventID <> 0"), {id}), 0);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM CheckListItems i INNER JOIN CheckLists l "
                                         "ON l.CheckListID = i.CheckListID WHERE l.EventID = ?"),
                       {id}),
                 count(c, QStringLiteral("SELECT COUNT(*) FROM DefCheckListItems i INNER JOIN DefCheckLists d "
                                         "ON d.DefCheckListID = i.DefCheckListID WHERE d.EventTypeID = 1 AND d.SubEventID = 0")));
        // Counted from today: tasks before the event fall due today, those after it later.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM CheckListItems i INNER JOIN DefCheckListItems d "
                                         "ON d.DefCheckListItemID = i.DefCheckListItemID "
                                         "WHERE d.Month <= 0 AND d.Week <= 0 AND d.Day <= 0 AND i.DueDate <> ?"),
                       {today}),
                 0);
        // This item's default lies one month after the event, so its due date is today plus one
        // calendar month. QDate::addMonths moves to the last day of a shorter month, for example
        // from January 31 to the end of February. The query needs no event filter while only one
        // event exists.
        QCOMPARE(c.Scalar(QStringLiteral("SELECT DueDate FROM CheckListItems WHERE Item = 'Send the thank-you notes'")).toDate(),
                 today.addMonths(1));

        // Checklists that cannot be made take the new event away again.
        c.Execute(QStringLiteral("UPDATE DefCheckListItems SET Month = NULL WHERE DefCheckListItemID = "
                                 "(SELECT MIN(i.DefCheckListItemID) FROM DefCheckListItems i INNER JOIN DefCheckLists d "
                                 "ON d.DefCheckListID = i.DefCheckListID WHERE d.EventTypeID = 1 AND d.SubEventID = 0)"));
        // One default item now has a NULL month, which makes the checklist step fail. This failure
        // reaches the caller as an exception, unlike the refused budget set-up, which returns 0.
        QVERIFY_THROWS_EXCEPTION(ado::Error,
                                 EventCreation::CreateEvent(c, {QStringLiteral("Doomed"), 1, QStringLiteral("4"), today}));
        // The first event is still there, so the count is 1 and not 0; the next check shows that
        // no checklist of "Doomed" stayed behind.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Events")), 1);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM CheckLists WHERE EventID <> ?"), {id}), 0);
    }

    // Covers the failure that is reported to the user: CreateEvent returns 0 after one message box
    // instead of throwing.
    void refusedBudgetSetUpLeavesNoEvent()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        // Without the built-in vendor the budget worksheets cannot be made.
        db->Execute(QStringLiteral("DELETE FROM Vendors WHERE System <> 0"));
        const qint32 id = EventCreation::CreateEvent(*db.DBConnection(), {QStringLiteral("Doomed"), 1,
                                                                           QStringLiteral("4"), QDate::currentDate()});
        QCOMPARE(id, 0);
        QCOMPARE(msgbox::script::shown().size(), 1);
        // Only the fixed start of the message is compared, so the detail that follows it may
        // change freely.
        QVERIFY(msgbox::script::prompts().first().startsWith(
            QStringLiteral("An error has occurred while setting up your event: ")));
        // This is the only event the test tries to make, so whole tables can be counted without a
        // filter.
        for (const char *table : {"Events", "Parties", "GroupIDs", "GuestNames", "SPCategories", "VendorAssignments"})
            QCOMPARE(count(*db.DBConnection(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
    }

    // Each row breaks one input and leaves the other valid, so a failure can be traced to a single
    // rule.
    void failureBeforeCommitWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subEvents");
        // The name has 101 characters.
        QTest::newRow("name too long") << QString(101, u'x') << QStringLiteral("4");
        // The first ID is valid and the second is not. A list that is handled item by item would
        // already have accepted 4, so the rows prove that nothing of the valid part is kept.
        QTest::newRow("sub-event list not numbers") << QStringLiteral("Smith") << QStringLiteral("4;x");
        QTest::newRow("sub-event kind unknown") << QStringLiteral("Smith") << QStringLiteral("4;9999");
    }
    void failureBeforeCommitWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, subEvents);
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        // Here the error must be thrown and not turned into a return value of 0.
        QVERIFY_THROWS_EXCEPTION(ado::Error, EventCreation::CreateEvent(*db.DBConnection(),
                                                                        {name, 1, subEvents, QDate::currentDate()}));
        for (const char *table : {"Events", "Parties", "GroupIDs", "GuestNames", "SPCategories"})
            QCOMPARE(count(*db.DBConnection(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
        // Level 0 means that no transaction was left open on the connection, where it would have
        // taken in later writes.
        QCOMPARE(db->TransactionLevel(), 0);
    }

    // Clears the default mark from every status, so the lookup of the default finds no row and
    // CreateEvent has to stop with NoCurrentRecord.
    void missingDefaultStatusFailsBeforeWriting()
    {
        TempDatabase temp;
        CDBConnection db;
        // Default is an SQL keyword, so the column name has to stand in double quotes.
        db->Execute(QStringLiteral("UPDATE EventStatuses SET \"Default\" = 0"));
        // A try block is used because the error number matters too. QFAIL ends the test if no
        // exception comes.
        try {
            EventCreation::CreateEvent(*db.DBConnection(), {QStringLiteral("Smith"), 1, QStringLiteral("4"), QDate::currentDate()});
            QFAIL("no error");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::NoCurrentRecord);
        }
        QCOMPARE(count(*db.DBConnection(), QStringLiteral("SELECT COUNT(*) FROM Events")), 0);
    }

    // Deletes two of three events. The third shares the event type and a sub-event kind with them,
    // so a delete that filtered on anything but the event would show up here.
    void deleteEventsTakesEverythingOfThemAndNothingElse()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        const QDate today = QDate::currentDate();
        const qint32 a = EventCreation::CreateEvent(c, {QStringLiteral("A"), 1, QStringLiteral("4;5"), today});
        const qint32 b = EventCreation::CreateEvent(c, {QStringLiteral("B"), 1, QStringLiteral("4"), today});
        const qint32 keep = EventCreation::CreateEvent(c, {QStringLiteral("C"), 1, QStringLiteral("5"), today});
        // CreateEvent is not relied on for journal rows, so one is added by hand to show that the
        // journal is cleared as well.
        c.Execute(QStringLiteral("INSERT INTO Journal (EventID, Entry) VALUES (?, 'called')"), {a});

        EventStore(c).deleteEvents({a, b});
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Events")), 1);
        // Counting rows whose EventID is not the kept one finds leftovers of both deleted events
        // in one query.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Parties WHERE EventID <> ?"), {keep}), 0);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE EventID <> ?"), {keep}), 0);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Journal")), 0);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE EventID <> ?"), {keep}), 0);
        // Guards against deleting too much: event C was made with one sub-event and must still
        // have its one party.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Parties WHERE EventID = ?"), {keep}), 1);
    }

    void deleteEventsIsOneUnit()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        const QDate today = QDate::currentDate();
        const qint32 a = EventCreation::CreateEvent(c, {QStringLiteral("A"), 1, QStringLiteral("4"), today});
        const qint32 b = EventCreation::CreateEvent(c, {QStringLiteral("B"), 1, QStringLiteral("4"), today});
        // A trigger makes the second delete fail after the first has run.
        c.Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON Events WHEN OLD.EventID = %1 "
                                 "BEGIN SELECT RAISE(ABORT, 'locked'); END")
                      .arg(b));
        // Event a is deleted first and b is refused by the trigger. In SQLite, RAISE(ABORT) undoes
        // only the failing statement, so a can survive only if deleteEvents rolls back its whole
        // transaction.
        QVERIFY_THROWS_EXCEPTION(ado::Error, EventStore(c).deleteEvents({a, b}));
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Events")), 2);
        // The party count shows that the child rows of a came back too, not just its row in
        // Events.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Parties WHERE EventID = ?"), {a}), 1);
        QCOMPARE(c.TransactionLevel(), 0);
    }

    // Covers the two checks in setEventColumn: the column must exist in the table, and the row
    // must still be there.
    void writesRefuseUnknownColumnsAndVanishedRows()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        const qint32 id = testsupport::addEvent(c, QStringLiteral("A"), 1);
        // The lower-case "source" has to find the column Source, so names are matched without
        // regard to case.
        EventStore(c).setEventColumn(id, QStringLiteral("source"), QStringLiteral("Referral"));
        QCOMPARE(c.Scalar(QStringLiteral("SELECT Source FROM Events")).toString(), QStringLiteral("Referral"));
        try {
            // Put between quotes as it stands, this text would end the column name early and set
            // EventName as well. It must be rejected as a column that does not exist.
            EventStore(c).setEventColumn(id, QStringLiteral("EventName\" = 'x', \"Source"), QStringLiteral("y"));
            QFAIL("no error");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::ColumnNotFound);
        }
        try {
            // Only one event exists, so id + 1 matches no row. SQL does not treat an UPDATE of
            // zero rows as an error, so the store has to report it itself.
            EventStore(c).setEventColumn(id + 1, QStringLiteral("Source"), QStringLiteral("Web"));
            QFAIL("no error");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), EventStore::RowNotFound);
        }
    }

    // Walks through three states in turn: no vendor marked as the own company, one with a blank
    // name, and one with a real name. The first two give the fallback title.
    void companyTitle()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        c.Execute(QStringLiteral("DELETE FROM Vendors WHERE MyCompany <> 0"));
        QCOMPARE(EventStore(c).companyTitle(), QStringLiteral("My Company"));
        // The flag is stored as -1 here, which is why the queries test for <> 0 and not for = 1.
        // The name of three spaces must count as empty.
        c.Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, MyCompany) VALUES ('   ', -1)"));
        QCOMPARE(EventStore(c).companyTitle(), QStringLiteral("My Company"));
        c.Execute(QStringLiteral("UPDATE Vendors SET CompanyName = 'Bright Day Events' WHERE MyCompany <> 0"));
        QCOMPARE(EventStore(c).companyTitle(), QStringLiteral("Bright Day Events"));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output named after this file has to be
// included after it.
CELEBRIX_TEST_CLASS(EventCreationTest)
#include "tst_EventCreation.moc"
