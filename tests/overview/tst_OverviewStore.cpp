/*
 * Runs OverviewStore against a temporary database and checks both what its lists return and what
 * its edits write. Each test builds a new StoreFixture, adds events, worksheets, payments or tasks
 * through OverviewRows, calls the store, and then reads either the returned rows or the tables
 * themselves. The payment and invoice tests also follow an edit into the SPCategories totals,
 * which have to move with the Paid tick.
 */
#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "Fixtures.h"
#include "OverviewRows.h"
#include "overview/OverviewStore.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// Member order matters, since members are built from top to bottom and destroyed in reverse. The
// temporary database must exist before the connection, and the connection before rows and store,
// which both take it in their initializers.
struct StoreFixture
{
    testsupport::TempDatabase temp;
    CDBConnection db;
    OverviewRows rows{*db.DBConnection()};
    OverviewStore store{*db.DBConnection()};

    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return db->Scalar(sql, params); }
    Currency money(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).value<Currency>(); }
};

// Turns each row into one text so that a whole list can be compared at once, order included. Empty
// parts leave no slash: an event alone gives "Cole", with a contact "Cole/Cara", with both parts
// "Avery/Bridal Shower/Ann".
QStringList names(const QList<EventListRow> &rows)
{
    QStringList list;
    for (const EventListRow &row : rows)
        list << row.EventName + (row.SubEventName.isEmpty() ? QString() : u'/' + row.SubEventName) +
                    (row.FirstName.isEmpty() ? QString() : u'/' + row.FirstName);
    return list;
}

// Uses the default Switches and a back-to date one year ago. The payment test relies on those
// defaults being wide enough to show unpaid rows due today and up to two days later.
ReminderFilter::Filter everything(ReminderFilter::Kind kind)
{
    return ReminderFilter::Build(kind, {}, QDate::currentDate(), QDate::currentDate().addYears(-1));
}

} // namespace

class OverviewStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void eventListsByTheirFourQueries_data()
    {
        QTest::addColumn<bool>("subEvents");
        QTest::addColumn<bool>("contacts");
        QTest::addColumn<QStringList>("expected");
        // Order: end date; parties by date; contact number after each.
        QTest::newRow("events") << false << false << QStringList{"Cole", "Avery", "Bell"};
        // Ordered by party, not by event: 2 April, 20 April, 30 May. Avery therefore appears twice
        // with Cole in between.
        QTest::newRow("sub-events") << true << false
                                    << QStringList{"Avery/Bridal Shower", "Cole/Engagement Party", "Avery/Rehearsal Dinner"};
        QTest::newRow("contacts") << false << true << QStringList{"Cole/Cara", "Avery/Ann", "Avery/Adam"};
        QTest::newRow("both") << true << true
                              << QStringList{"Avery/Bridal Shower/Ann", "Avery/Bridal Shower/Adam", "Cole/Engagement Party/Cara",
                                             "Avery/Rehearsal Dinner/Ann", "Avery/Rehearsal Dinner/Adam"};
    }

    void eventListsByTheirFourQueries()
    {
        QFETCH(bool, subEvents);
        QFETCH(bool, contacts);
        QFETCH(QStringList, expected);
        StoreFixture f;
        // The events go in as Avery, Bell, Cole but must come out as Cole, Avery, Bell, so neither
        // insertion order nor name order passes.
        const qint32 avery = f.rows.event(QStringLiteral("Avery"), 2, QDate(2026, 6, 1));
        const qint32 bell = f.rows.event(QStringLiteral("Bell"), 2, QDate(2026, 7, 1));
        const qint32 cole = f.rows.event(QStringLiteral("Cole"), 2, QDate(2026, 5, 1));
        // This event has the earliest date and would head the active list if the status were
        // ignored. It counts only as prospective.
        f.rows.event(QStringLiteral("Prospect"), 1, QDate(2026, 1, 1));
        f.rows.party(avery, 3, QDate(2026, 5, 30));
        f.rows.party(avery, 2, QDate(2026, 4, 2));
        f.rows.party(cole, 1, QDate(2026, 4, 20));
        // Adam is added first and comes first by name, but has contact number 2, so Ann with
        // number 1 must be listed before him.
        f.rows.contact(avery, 2, QStringLiteral("Adam"));
        f.rows.contact(avery, 1, QStringLiteral("Ann"));
        f.rows.contact(cole, 1, QStringLiteral("Cara"));
        f.rows.contact(cole, 0, QStringLiteral("Guest")); // a family, never a contact
        Q_UNUSED(bell); // no parties, no contacts: missing from the wider lists
        QCOMPARE(names(f.store.eventList(OverviewStore::Active, subEvents, contacts)), expected);
        // The count is of events, whatever the rows.
        QCOMPARE(f.store.eventCount(OverviewStore::Active), 3);
        QCOMPARE(f.store.eventCount(OverviewStore::Prospective), 1);
    }

    // All three tasks are due today and not done, so the date filter cannot tell them apart. One
    // drops out because of its checklist and one because its event has status 3, which leaves a
    // single row.
    void tasksOfOwnChecklistsOfOpenEvents()
    {
        StoreFixture f;
        const QDate today = QDate::currentDate();
        const qint32 open = f.rows.event(QStringLiteral("Open"), 2);
        const qint32 done = f.rows.event(QStringLiteral("Complete"), 3);
        const qint32 mine = f.rows.task(open, QStringLiteral("Book the band"), today);
        f.rows.task(open, QStringLiteral("Client's own"), today, false, false);
        f.rows.task(done, QStringLiteral("Closed event"), today);
        QList<TaskReminder> tasks;
        // The list is declared outside the block so that the checks below can read it. An error
        // from the query is reported with its own description, and QFAIL then leaves the test.
        try {
            tasks = f.store.tasks(everything(ReminderFilter::Tasks));
        } catch (const ado::Error &e) {
            QFAIL(qPrintable(e.description()));
        }
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks[0].ItemID, mine);
        QCOMPARE(tasks[0].EventID, open);
        QCOMPARE(tasks[0].ChecklistName, QStringLiteral("Mine"));
        // In-place edits are written by key, the text as a value.
        f.store.setTaskColumn(mine, QStringLiteral("Item"), QStringLiteral("Call O'Brien; DROP TABLE Events"));
        // A true value is stored as -1, as the check below expects. Queries in this test code
        // therefore compare such columns with <> 0 and not with 1.
        f.store.setTaskColumn(mine, QStringLiteral("Done"), true);
        f.store.setTaskColumn(mine, QStringLiteral("Time"), QTime(14, 30));
        // An empty QVariant clears the date, so the column must read back as NULL.
        f.store.setTaskColumn(mine, QStringLiteral("DueDate"), QVariant());
        QCOMPARE(f.scalar(QStringLiteral("SELECT Item FROM CheckListItems WHERE ItemID = ?"), {mine}).toString(),
                 QStringLiteral("Call O'Brien; DROP TABLE Events"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT Done FROM CheckListItems WHERE ItemID = ?"), {mine}).toInt(), -1);
        // The column name is quoted because Time is also the name of an SQL type.
        QCOMPARE(f.scalar(QStringLiteral("SELECT \"Time\" FROM CheckListItems WHERE ItemID = ?"), {mine}).toTime(), QTime(14, 30));
        QVERIFY(f.scalar(QStringLiteral("SELECT DueDate FROM CheckListItems WHERE ItemID = ?"), {mine}).isNull());
        try {
            // The column name comes in as text, so the store has to refuse names outside its
            // editable ones. CheckListID exists in no list the store accepts here, and the call
            // must throw. If it returns, the QFAIL below ends the test.
            f.store.setTaskColumn(mine, QStringLiteral("CheckListID"), 1);
            QFAIL("another column was written");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::ColumnNotFound);
        }
        try {
            // The key matches no task. The write must throw RowNotFound rather than return as if
            // something had been saved.
            f.store.setTaskColumn(mine + 100, QStringLiteral("Item"), QStringLiteral("gone"));
            QFAIL("a missing task was written");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), OverviewStore::RowNotFound);
        }
    }

    void paymentsWithDeletedTypeOrInvoice()
    {
        StoreFixture f;
        const QDate today = QDate::currentDate();
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        const qint32 quote = f.rows.worksheet(event, 2, 2);
        // The final false leaves this worksheet unchosen. Its payment of 75 is due today like the
        // first one, but must not be listed, so three of the four payments remain.
        const qint32 other = f.rows.worksheet(event, 3, 2, false);
        const qint32 invoice = f.rows.invoice(event, 1001, today);
        const qint32 plain = f.rows.payment(quote, "250", today);
        const qint32 invoiced = f.rows.payment(quote, "100", today.addDays(1), invoice);
        // No invoice is given, and 999 is a payment type without a row. The payment must stay in
        // the list with an empty type, which a plain inner join on the types would prevent.
        const qint32 orphan = f.rows.payment(quote, "50", today.addDays(2), 0, 999);
        f.rows.payment(other, "75", today);
        const QList<PaymentReminder> payments = f.store.payments(everything(ReminderFilter::Payments));
        QCOMPARE(payments.size(), 3);
        QCOMPARE(payments[0].PaymentID, plain);
        // The same field serves two cases: the words "Create Invoice" when the payment has no
        // invoice, and the invoice number otherwise.
        QCOMPARE(payments[0].CreateInvoice, QStringLiteral("Create Invoice"));
        QCOMPARE(payments[0].PaymentType, QStringLiteral("Deposit"));
        QCOMPARE(payments[0].Amount, Currency::fromUnits(250));
        QCOMPARE(payments[1].PaymentID, invoiced);
        // InvoiceID holds the row's key, while the 1001 on the next line is the number given to
        // the invoice. The two must not be mixed up.
        QCOMPARE(payments[1].InvoiceID, invoice);
        QCOMPARE(payments[1].CreateInvoice, QStringLiteral("1001"));
        QCOMPARE(payments[2].PaymentID, orphan);
        QVERIFY(payments[2].PaymentType.isEmpty());
    }

    // Ticking Paid on a payment brings its master budget line up to date.
    void paidPaymentUpdatesPaymentsMade()
    {
        StoreFixture f;
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        const qint32 quote = f.rows.worksheet(event, 2, 2);
        f.rows.item(quote, QStringLiteral("Flowers"), "400");
        const qint32 payment = f.rows.payment(quote, "150", QDate::currentDate());
        // The total sits on the line for this event and category 2, the category the worksheet was
        // created with.
        const QString made = QStringLiteral("SELECT PaymentsMade FROM SPCategories WHERE EventID = ? AND CategoryID = 2");
        f.store.setPaymentPaid(payment, true);
        QCOMPARE(f.scalar(QStringLiteral("SELECT Paid FROM PaymentSchedule WHERE PaymentID = ?"), {payment}).toInt(), -1);
        QCOMPARE(f.money(made, {event}), Currency::fromUnits(150));
        // Removing the tick has to take the amount out again, so the total goes from 150 back to
        // zero.
        f.store.setPaymentPaid(payment, false);
        QCOMPARE(f.money(made, {event}), Currency());
        f.store.setPaymentColumn(payment, QStringLiteral("PaymentMethod"), QStringLiteral("Check"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentMethod FROM PaymentSchedule WHERE PaymentID = ?"), {payment}).toString(),
                 QStringLiteral("Check"));
    }

    // Paid on an invoice reaches its items and payments, and the master
    // budget equals a fresh roll-up of every worksheet concerned.
    void paidInvoiceCarriesDownAndRollsUp()
    {
        StoreFixture f;
        const QDate today = QDate::currentDate();
        // The two worksheets belong to categories 1 and 2, so one invoice touches two budget lines
        // and both have to be rolled up.
        const qint32 event = f.rows.event(QStringLiteral("Avery"), 2);
        const qint32 actual = f.rows.worksheet(event, 1, 1);
        const qint32 quote = f.rows.worksheet(event, 2, 2);
        const qint32 invoice = f.rows.invoice(event, 1000, today);
        f.rows.item(actual, QStringLiteral("Chairs"), "120", invoice);
        f.rows.item(actual, QStringLiteral("Arch"), "80", invoice);
        // This item and the payment of 700 below carry no invoice. They show that the tick stays
        // within its invoice: two items become purchased and one payment becomes paid.
        f.rows.item(actual, QStringLiteral("Not invoiced"), "999");
        f.rows.payment(quote, "300", today, invoice);
        f.rows.payment(quote, "700", today);

        f.store.setInvoicePaid(invoice, true);
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentReceived FROM Invoices")).toInt(), -1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE Purchased <> 0")).toInt(), 2);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PaymentSchedule WHERE Paid <> 0")).toInt(), 1);
        // Joins both totals into one text, so a single comparison covers Actual and PaymentsMade.
        const QString line = QStringLiteral("SELECT Actual || '/' || PaymentsMade FROM SPCategories WHERE EventID = ? AND CategoryID = ?");
        // Both lines have to be read before the UPDATE below wipes them.
        const QString afterTick1 = f.scalar(line, {event, 1}).toString();
        const QString afterTick2 = f.scalar(line, {event, 2}).toString();
        // Clearing the totals first means that equal values afterwards must come from the new
        // roll-up and not from what the tick left behind.
        f.db->Execute(QStringLiteral("UPDATE SPCategories SET Actual = 0, PaymentsMade = 0"));
        const CNvFunctions functions;
        functions.UpdateMasterBudget(event, 1, actual);
        functions.UpdateMasterBudget(event, 2, quote);
        QCOMPARE(f.scalar(line, {event, 1}).toString(), afterTick1);
        QCOMPARE(f.scalar(line, {event, 2}).toString(), afterTick2);
        // Only the invoiced 300 counts. A total of 1000 would mean that the payment of 700 had
        // been ticked as well.
        QCOMPARE(f.money(QStringLiteral("SELECT PaymentsMade FROM SPCategories WHERE CategoryID = 2")), Currency::fromUnits(300));

        f.store.setInvoicePaid(invoice, false);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE Purchased <> 0")).toInt(), 0);
        QCOMPARE(f.money(QStringLiteral("SELECT PaymentsMade FROM SPCategories WHERE CategoryID = 2")), Currency());

        // Date, method and number go to the invoice and to its payments.
        f.store.setInvoiceColumn(invoice, QStringLiteral("PaymentMethod"), QStringLiteral("Cash"));
        // The count of 1 below needs both the method and the date on the same payment, and none on
        // the payment without an invoice.
        f.store.setInvoiceColumn(invoice, QStringLiteral("PaymentDate"), today);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PaymentSchedule WHERE PaymentMethod = 'Cash' AND PaymentDate = ?"),
                          {today}).toInt(), 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT PaymentMethod FROM Invoices")).toString(), QStringLiteral("Cash"));
        QCOMPARE(f.store.invoices(everything(ReminderFilter::Invoices)).size(), 1);
    }
};

CELEBRIX_TEST_CLASS(OverviewStoreTest)
#include "tst_OverviewStore.moc"
