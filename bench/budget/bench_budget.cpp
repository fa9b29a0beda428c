// Times what a planner waits for in the budget screens: the invoice editor
// opening on an invoice of 200 lines (150 budget items and 50 scheduled
// payments) and showing them with their total; the master budget page of an
// event with 60 categories and its charts; the worksheet editor on a quote of
// 300 items and 12 payments. Prints the median and the slowest of several
// runs with the target.
#include "BenchFigures.h"
#include "BenchHost.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "ado/Connection.h"
#include "controls/Grid.h"
#include "budget/frmInvoiceDetails.h"
#include "budget/frmMasterBudget.h"
#include "budget/frmQuote.h"
#include "msgbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Runs one INSERT and reads the new row's key from the same connection straight away, because the
// next insert would replace it. The key is narrowed to 32 bits, the type in which the fixtures and
// the editors pass ids.
qint32 insert(ado::Connection &db, const QString &sql, const QVariantList &values)
{
    db.Execute(sql, values);
    return qint32(db.LastInsertID());
}

// An event with five categories of built-in actual costs holding 150
// items, and one category whose chosen quote has 50 payments, all of it on
// one invoice; gives the invoice.
qint32 invoiceOf200Lines(ado::Connection &db, qint32 &eventID)
{
    const qint32 type = insert(db, QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"), {});
    eventID = insert(db, QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Ball', ?, 2)"), {type});
    const qint32 invoice =
        insert(db, QStringLiteral("INSERT INTO Invoices (EventID, InvoiceNumber, BillToName) VALUES (?, 1000, 'Ames')"), {eventID});
    // The bulk of the rows goes into one transaction, so the fixture does not pay for a commit on
    // each of several hundred inserts.
    db.BeginTrans();
    for (int c = 0; c < 5; ++c) {
        const qint32 category = insert(db, QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"),
                                       {QStringLiteral("Category %1").arg(c)});
        insert(db, QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID) VALUES (?, ?)"), {eventID, category});
        const qint32 actual = insert(db, QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Tax, Tip) "
                                                        "VALUES (?, 1, ?, 1, 8.25, 15)"),
                                     {eventID, category});
        // Five categories of 30 items make the 150 item lines. The two flags depend on i modulo 6:
        // item 0 has neither tax nor tip, 3 has tax alone, 2 and 4 tip alone, 1 and 5 both, so the
        // total meets every combination. Quantities cycle from 1 to 4.
        for (int i = 0; i < 30; ++i)
            insert(db, QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Price, Qty, Tax, Tip, InvoiceID) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {actual, QStringLiteral("Item %1").arg(i), QVariant::fromValue(Currency::fromRaw(125000 + i * 3333)), 1 + i % 4,
                    i % 2 ? -1 : 0, i % 3 ? -1 : 0, invoice});
    }
    const qint32 venue = insert(db, QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES ('Venue')"), {});
    insert(db, QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, -1)"), {eventID, venue});
    const qint32 hall = insert(db, QStringLiteral("INSERT INTO Vendors (CompanyName) VALUES ('Hall')"), {});
    // Selected is -1 here, which makes this the chosen quote of the category. The payments below
    // hang on this worksheet, not on the category.
    const qint32 quote = insert(db, QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Selected) "
                                                   "VALUES (?, ?, ?, 2, -1)"),
                                {eventID, hall, venue});
    // These 50 lines bring the invoice to the 200 that main checks. Amounts run from 100 to 149,
    // 6,225 together, and the due dates from January 1 to February 19, 2026, one a day.
    for (int i = 0; i < 50; ++i)
        insert(db, QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID, Amount, DueDate, InvoiceID) "
                                  "VALUES (?, ?, ?, ?, ?)"),
               {quote, 1 + i % 5, QVariant::fromValue(Currency::fromUnits(100 + i)), QDate(2026, 1, 1).addDays(i), invoice});
    db.CommitTrans();
    return invoice;
}

// An event of 60 categories, each with a budget and an actual worksheet of
// five items; gives the event.
qint32 eventOf60Categories(ado::Connection &db)
{
    const qint32 type = insert(db, QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Fair')"), {});
    const qint32 eventID = insert(db, QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Fair', ?, 2)"), {type});
    db.BeginTrans();
    for (int c = 0; c < 60; ++c) {
        const qint32 category = insert(db, QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"),
                                       {QStringLiteral("Line %1").arg(c, 2, 10, QLatin1Char('0'))});
        // The summary amounts are written directly and are not worked out from the items below.
        // Category 7 gets 1007, 907 and 957 with 100 paid, while each of its worksheets adds up to
        // 500.
        insert(db, QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, ABudget, Budget, Actual, PaymentsMade) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
               {eventID, category, QVariant::fromValue(Currency::fromUnits(1000 + c)), QVariant::fromValue(Currency::fromUnits(900 + c)),
                QVariant::fromValue(Currency::fromUnits(950 + c)), QVariant::fromValue(Currency::fromUnits(100))});
        // Within this loop type is the worksheet type, 0 for the budget and 1 for the actual
        // costs, and hides the event type's key of the same name. The loops give 60 x 2 x 5 = 600
        // items.
        for (int type = 0; type < 2; ++type) {
            const qint32 sheet = insert(db, QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType) "
                                                           "VALUES (?, 1, ?, ?)"),
                                        {eventID, category, type});
            for (int i = 0; i < 5; ++i)
                insert(db, QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Price, Qty) VALUES (?, ?, 100, 1)"),
                       {sheet, QStringLiteral("Item %1").arg(i)});
        }
    }
    db.CommitTrans();
    return eventID;
}

// A chosen quote of 300 items and 12 payments; gives its worksheet.
qint32 quoteOf300Items(ado::Connection &db, qint32 eventID, qint32 &categoryID)
{
    // This puts a 61st category on the event it is given, so main calls the function after the
    // master budget page has been timed and counted with 60. The key goes back through the
    // reference because the editor is opened with both category and worksheet.
    categoryID = insert(db, QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES ('Banquet Catering')"), {});
    insert(db, QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, -1)"), {eventID, categoryID});
    const qint32 vendor = insert(db, QStringLiteral("INSERT INTO Vendors (CompanyName) VALUES ('Feast')"), {});
    const qint32 quote = insert(db, QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Selected, "
                                                   "Tax, Tip) VALUES (?, ?, ?, 2, -1, 8.25, 15)"),
                                {eventID, vendor, categoryID});
    db.BeginTrans();
    // Names are padded to three digits to sort in number order. Quantities cycle from 1 to 7, and
    // the tax and tip flags follow the same pattern of six as the invoice items.
    for (int i = 0; i < 300; ++i)
        insert(db, QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Price, Qty, Tax, Tip) VALUES (?, ?, ?, ?, ?, ?)"),
               {quote, QStringLiteral("Dish %1").arg(i, 3, 10, QLatin1Char('0')), QVariant::fromValue(Currency::fromRaw(95000 + i * 77)),
                1 + i % 7, i % 2 ? -1 : 0, i % 3 ? -1 : 0});
    // Every payment gets a payment type of its own, with sort orders 100 to 111. Twelve payments
    // of 8 percent schedule 96 percent of the quote, so a remainder of 4 percent stays open.
    for (int p = 0; p < 12; ++p) {
        const qint32 type = insert(db, QStringLiteral("INSERT INTO DefPaymentSchedule (PaymentType, SortOrder) VALUES (?, ?)"),
                                   {QStringLiteral("Instalment %1").arg(p), 100 + p});
        insert(db, QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID, PercentTotal) VALUES (?, ?, 8)"),
               {quote, type});
    }
    db.CommitTrans();
    return quote;
}

} // namespace

// Runs the three timings on one scratch database, adding each fixture just before the screen that
// needs it, so the invoice editor is timed while the large event does not exist yet. A slow result
// is printed but does not change the exit code.
int main(int argc, char *argv[])
{
    // Qt picks its platform plugin when the QApplication is built, so the default must be in the
    // environment before that. A value set by the caller is kept, which allows a run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    msgbox::script::start();
    // The folder is deleted when dir goes out of scope. It is declared before db, so the
    // connection is released first.
    QTemporaryDir dir;
    // Must be set before DatabasePath() is used to build and open the file.
    SubMain::DatabaseFolder = dir.path();
    DatabaseBuilder::BuildInto(SubMain::DatabasePath());
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(SubMain::DatabasePath());
    qint32 eventID = 0;
    const qint32 invoice = invoiceOf200Lines(*db, eventID);

    constexpr double Target = 150;
    std::vector<double> times;
    int lines = 0;
    // With an odd number of runs the median is a real measurement: after sorting, times[5] has
    // five runs on either side.
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer timer;
        // The clock starts before the constructor, so building the window counts as part of the
        // wait. It is read after processEvents, when the events queued by showing the window have
        // been handled.
        timer.start();
        frmInvoiceDetails editor(QStringLiteral("MM/dd/yyyy"));
        editor.openExisting(eventID, invoice);
        editor.show();
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The row count and the closing come after the clock has been read and do not count. In
        // the two later timings, the same steps are inside the function handed to bench::Time.
        lines = editor.vsfLineItems->dataRowCount();
        editor.reject();
    }
    // Both the middle element and back(), the slowest run, depend on this order.
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-58s median %7.1f ms  slowest %7.1f ms  (target %3.0f ms)%s\n", "invoice editor opening on 200 lines", median,
                times.back(), Target, median <= Target ? "" : "  SLOW");

    BenchHost host;
    const qint32 fair = eventOf60Categories(*db);
    int categories = 0;
    bench::Report("master budget page of 60 categories with its charts", bench::Time(11, [&] {
        frmMasterBudget page(host);
        page.setEventID(fair);
        page.resize(1200, 700);
        page.Load();
        QApplication::processEvents();
        categories = page.vsfBudget->dataRowCount();
        page.Unload();
    }), 150);

    qint32 categoryID = 0;
    const qint32 quote = quoteOf300Items(*db, fair, categoryID);
    int items = 0;
    bench::Report("worksheet editor opening on 300 items and 12 payments", bench::Time(11, [&] {
        frmQuote editor(host);
        // The load step is called by hand between open, which says what to edit, and show.
        editor.open(fair, QStringLiteral("Banquet Catering"), categoryID, quote, QString());
        editor.Form_Load();
        editor.show();
        QApplication::processEvents();
        items = editor.vsfItems->rowCount();
        editor.reject();
    }), 200);
    // The counts from the last run of each timing prove that the screens really held their rows;
    // an editor that opened empty would otherwise look fast. Any mismatch makes the exit code 1.
    return lines == 200 && categories == 60 && items == 300 ? 0 : 1;
}
