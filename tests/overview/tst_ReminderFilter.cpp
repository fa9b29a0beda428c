/*
 * Checks the WHERE text and parameters that ReminderFilter builds for tasks, payments and
 * invoices, by running them on small tables and comparing the keys that come back. The same dated
 * rows are loaded for each kind, so a setting can be compared across kinds, and the data rows give
 * the expected keys for each combination of switches. Separate tests cover the worksheet condition
 * on payments and the reading of the switches from the saved settings.
 */
#include "core/CDBConnection.h"
#include "Fixtures.h"
#include "overview/ReminderFilter.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "settings.h"

#include <QSet>
#include <QTest>

// Lets Switches be stored in a QVariant, which the test data columns use. The macro has to stand
// outside any namespace and before the first such use.
Q_DECLARE_METATYPE(ReminderFilter::Switches)

using ReminderFilter::Kind;
using ReminderFilter::Switches;

namespace {

// A fixed day keeps the expected keys independent of the day the tests run. BackTo is then 3 March
// 2026.
const QDate Today(2026, 3, 10);
const QDate BackTo = Today.addDays(-7);

// Dated rows: (id, days from today or none, done / paid).
struct Dated
{
    int id;
    std::optional<int> days;
    bool flag;
};
// The days sit on the edges of the ranges. Row 12 falls exactly on the back-to date, row 9 on the
// last of 14 days ahead, row 10 one day beyond it, and row 11 has no date and is expected in no
// result. Rows 1 to 8 pair an open row with a done one on the same day.
const Dated Rows[] = {
    {1, -10, false}, {2, -10, true}, {3, -5, false}, {4, -5, true}, {5, 0, false}, {6, 0, true},
    {7, 3, false},   {8, 3, true},   {9, 14, false}, {10, 15, false}, {11, {}, false}, {12, -7, true},
};

// The rows of each kind in stand-in tables of the names the filters use;
// payment 13 sits on a worksheet that was not chosen.
void fillTables(ado::Connection &db)
{
    // Temporary tables can be seen only by the connection that made them, so the filter has to run
    // on the same connection that was filled here.
    db.ExecuteScript(QStringLiteral(
        "CREATE TEMP TABLE CheckListItems (ItemID INTEGER PRIMARY KEY, DueDate DATE, Done INTEGER);"
        "CREATE TEMP TABLE VendorAssignments (VendorAssignmentID INTEGER PRIMARY KEY, Selected INTEGER);"
        "CREATE TEMP TABLE PaymentSchedule (PaymentID INTEGER PRIMARY KEY, VendorAssignmentID INTEGER, DueDate DATE, Paid INTEGER);"
        "CREATE TEMP TABLE Invoices (InvoiceID INTEGER PRIMARY KEY, DueDate DATE, PaymentReceived INTEGER);"
        "INSERT INTO VendorAssignments VALUES (1, -1), (2, 0);"));
    for (const Dated &row : Rows) {
        // A row without days gets an empty value, stored as NULL, and the optional is read only
        // when it is set.
        const QVariant due = row.days ? QVariant(Today.addDays(*row.days)) : QVariant();
        const QVariant flag = row.flag ? -1 : 0;
        db.Execute(QStringLiteral("INSERT INTO CheckListItems VALUES (?, ?, ?)"), {row.id, due, flag});
        db.Execute(QStringLiteral("INSERT INTO PaymentSchedule VALUES (?, 1, ?, ?)"), {row.id, due, flag});
        db.Execute(QStringLiteral("INSERT INTO Invoices VALUES (?, ?, ?)"), {row.id, due, flag});
    }
    // Due today and unpaid, this row meets the same date conditions as row 5, so only the
    // worksheet condition can keep it out.
    db.Execute(QStringLiteral("INSERT INTO PaymentSchedule VALUES (13, 2, ?, 0)"), {Today});
}

// An empty filter returns no keys before any SQL is put together, since a WHERE with nothing after
// it would not run. Payments need the join because their filter names VendorAssignments.Selected.
// The result is a set, so row order is not checked.
QSet<int> selected(ado::Connection &db, Kind kind, const ReminderFilter::Filter &filter)
{
    QSet<int> ids;
    if (filter.isEmpty())
        return ids;
    const QString from = kind == ReminderFilter::Tasks ? QStringLiteral("SELECT ItemID FROM CheckListItems")
                         : kind == ReminderFilter::Payments
                             ? QStringLiteral("SELECT PaymentID FROM PaymentSchedule INNER JOIN VendorAssignments "
                                              "ON VendorAssignments.VendorAssignmentID = PaymentSchedule.VendorAssignmentID")
                             : QStringLiteral("SELECT InvoiceID FROM Invoices");
    for (ado::Recordset rs = db.Open(from + QStringLiteral(" WHERE ") + filter.where, filter.params); !rs.EOF_(); rs.MoveNext())
        ids.insert(rs.field(0).toInt());
    return ids;
}

Switches switches(bool past, bool due, bool coming, int days = 14)
{
    return {past, due, coming, days};
}

} // namespace

class ReminderFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void selectsTheRowsOfEachSetting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Switches>("on");
        QTest::addColumn<bool>("included");
        QTest::addColumn<QList<int>>("expected");
        const Switches all = switches(true, true, true);
        // Row 10 is missing because it lies 15 days ahead, one more than the 14 allowed.
        const QList<int> open{1, 3, 5, 7, 9};
        // Of the done rows only row 2 is missing: it was due ten days ago, before the back-to
        // date. Row 1 is just as old but still open, so it stays.
        const QList<int> withDone{1, 3, 4, 5, 6, 7, 8, 9, 12};
        // Runs the shared expectations for all three kinds, with 0 for Tasks. The kinds differ
        // only in the rows added after the loop.
        for (int kind = 0; kind < 3; ++kind) {
            const QByteArray name = QByteArray::number(kind);
            QTest::newRow(name + " open rows overdue, due and coming") << kind << all << false << open;
            QTest::newRow(name + " done rows from the back-to date") << kind << all << true << withDone;
            QTest::newRow(name + " overdue only") << kind << switches(true, false, false) << false << QList<int>{1, 3};
            // Done rows have no upper limit here: rows 6 and 8 appear although the due and coming
            // switches are off.
            QTest::newRow(name + " overdue with done ones") << kind << switches(true, false, false) << true
                                                            << QList<int>{1, 3, 4, 6, 8, 12};
            QTest::newRow(name + " due today only") << kind << switches(false, true, false) << false << QList<int>{5};
            // With a back-to date the due switch covers the days from 3 March to today, open and
            // done alike, so row 3 appears without the overdue switch and row 1 does not.
            QTest::newRow(name + " due back to the back-to date") << kind << switches(false, true, false) << true
                                                                  << QList<int>{3, 4, 5, 6, 12};
            // With 0 days ahead nothing is left, so the coming range starts after today and does
            // not include row 5.
            QTest::newRow(name + " no days ahead") << kind << switches(false, false, true, 0) << false << QList<int>{};
            QTest::newRow(name + " nothing on") << kind << switches(false, false, false) << false << QList<int>{};
        }
        QTest::newRow("0 coming done ones after today") << 0 << switches(false, false, true) << true << QList<int>{7, 8, 9};
        QTest::newRow("1 coming from the back-to date") << 1 << switches(false, false, true) << true
                                                        << QList<int>{3, 4, 5, 6, 7, 8, 9, 12};
        QTest::newRow("2 coming from the back-to date") << 2 << switches(false, false, true) << true
                                                        << QList<int>{3, 4, 5, 6, 7, 8, 9, 12};
        // With nothing on, ticked tasks still show those done since the back-to date.
        QTest::newRow("0 nothing on but done ones") << 0 << switches(false, false, false) << true << QList<int>{4};
        // For tasks, the row above keeps only row 4. Row 12 on the back-to date and row 6 on
        // today's date both stay out, so that range excludes its two ends.
        QTest::newRow("1 nothing on") << 1 << switches(false, false, false) << true << QList<int>{};
        QTest::newRow("2 nothing on") << 2 << switches(false, false, false) << true << QList<int>{};
    }

    void selectsTheRowsOfEachSetting()
    {
        QFETCH(int, kind);
        QFETCH(Switches, on);
        QFETCH(bool, included);
        QFETCH(QList<int>, expected);
        testsupport::TempDatabase temp;
        CDBConnection db;
        fillTables(*db.DBConnection());
        // Passing no back-to date is what leaves done rows out; there is no separate flag for it.
        const auto filter = ReminderFilter::Build(Kind(kind), on, Today, included ? std::optional(BackTo) : std::nullopt);
        // With nothing to show, no query runs at all.
        if (!on.past && !on.due && !on.coming && !(kind == ReminderFilter::Tasks && included))
            QVERIFY(filter.isEmpty());
        // The dates travel as values, never inside the text.
        QVERIFY(!filter.where.contains(QStringLiteral("2026")));
        QCOMPARE(selected(*db.DBConnection(), Kind(kind), filter), QSet<int>(expected.begin(), expected.end()));
    }

    void paymentsComeOnlyFromChosenWorksheets()
    {
        const auto filter = ReminderFilter::Build(ReminderFilter::Payments, switches(false, true, false), Today, std::nullopt);
        // The bracket matters because AND binds tighter than OR. Without it the worksheet
        // condition would apply only to the first of several date conditions.
        QVERIFY(filter.where.startsWith(QStringLiteral("VendorAssignments.Selected <> 0 AND (")));
        testsupport::TempDatabase temp;
        CDBConnection db;
        fillTables(*db.DBConnection());
        QVERIFY(!selected(*db.DBConnection(), ReminderFilter::Payments, filter).contains(13));
    }

    void readsTheOptionsWithTheirDefaults()
    {
        // Has to come before the first read, so that the defaults are tested and not settings
        // saved earlier.
        testsupport::TempSettings temp;
        Switches tasks = ReminderFilter::ReadSwitches(ReminderFilter::Tasks);
        QVERIFY(tasks.past && tasks.due && tasks.coming);
        QCOMPARE(tasks.days, 14);
        const QString app = appinfo::SettingsName();
        // Each saved value must change one thing only: "0" here turns off due tasks, while overdue
        // and coming ones stay on.
        SaveSetting(app, QStringLiteral("Reminders"), QStringLiteral("Display Items Due"), QStringLiteral("0"));
        SaveSetting(app, QStringLiteral("Reminders"), QStringLiteral("Future Days"), QStringLiteral("30"));
        SaveSetting(app, QStringLiteral("Reminders"), QStringLiteral("Display Payments Past Due"), QStringLiteral("0"));
        tasks = ReminderFilter::ReadSwitches(ReminderFilter::Tasks);
        QVERIFY(tasks.past && !tasks.due && tasks.coming);
        QCOMPARE(tasks.days, 30);
        // Payments and invoices share their keys.
        for (Kind kind : {ReminderFilter::Payments, ReminderFilter::Invoices}) {
            // The 30 saved under Future Days belongs to tasks, so the days stay at 14 here.
            // Turning off past due payments leaves the tasks' own switch on, as checked above, but
            // applies to invoices too.
            const Switches money = ReminderFilter::ReadSwitches(kind);
            QVERIFY(!money.past && money.due && money.coming);
            QCOMPARE(money.days, 14);
        }
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
CELEBRIX_TEST_CLASS(ReminderFilterTest)
#include "tst_ReminderFilter.moc"
