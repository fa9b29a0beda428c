// Times the home page a planner opens the program on: 1,000 events with
// 20,000 tasks, 5,000 scheduled payments and 2,000 invoices, and the reload
// of a reminder tab when its include box is clicked.
#include "BenchFigures.h"
#include "BenchHost.h"
#include "Currency.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "ado/Connection.h"
#include "overview/frmOverview.h"
#include "settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QTemporaryDir>

namespace {

// Fills a temporary database with events and their dated reminders, then times the home page over
// them. For each event, fill writes a checklist with tasks and a vendor assignment with invoices
// and payments, and dueDate sets when they fall due. The filling connection is released before the
// page is made. One page serves all the timings: it is displayed first, and its three include
// boxes are clicked afterwards.
constexpr int Events = 1000;
constexpr int TasksPerEvent = 20;
constexpr int PaymentsPerEvent = 5;
// Over 1,000 events the three counts give 20,000 + 5,000 + 2,000 = 27,000 reminders. That figure
// is written out in the report's label, so it must be changed along with them.
constexpr int InvoicesPerEvent = 2;

// Due dates spread over two months either side of today, so that the
// reminder window holds a realistic share of them.
QDate dueDate(int i)
{
    // The result runs from 60 days ago to 59 days ahead: 0 gives 60 days ago, 60 gives today, and
    // 120 starts over. The argument must not be negative, or the date would fall before that
    // range.
    return QDate::currentDate().addDays(i % 120 - 60);
}

// Parents are inserted before their children, and each id is read straight after its insert: tasks
// need the list, payments need the sheet and an invoice.
void fill(ado::Connection &db)
{
    db.BeginTrans();
    for (int e = 0; e < Events; ++e) {
        db.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, EventEndDate, Source) VALUES (?, 1, ?, ?, '')"),
                   {QStringLiteral("Client %1 Wedding").arg(e, 4, 10, QLatin1Char('0')), 1 + e % 3, dueDate(e)});
        const qint64 event = db.LastInsertID();
        db.Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, CheckListName, MyCheckList) VALUES (?, 0, 'Planner', -1)"),
                   {event});
        const qint64 list = db.LastInsertID();
        // Tasks lie seven days apart and wrap round the window. For event 0, task 17 is due in 59
        // days and task 18 was due 54 days ago. Every fourth task is done.
        for (int t = 0; t < TasksPerEvent; ++t)
            db.Execute(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, DueDate, Done, SortOrder) VALUES (?, ?, ?, ?, ?)"),
                       {list, QStringLiteral("Task %1").arg(t), dueDate(e + t * 7), t % 4 == 0 ? -1 : 0, t});
        db.Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, 2, -1)"), {event});
        db.Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Selected) VALUES (?, 1, 2, 2, -1)"),
                   {event});
        const qint64 sheet = db.LastInsertID();
        // After the loop this holds the last invoice made for the event, the one the first payment
        // is tied to.
        qint64 invoice = 0;
        for (int i = 0; i < InvoicesPerEvent; ++i) {
            // The invoice numbers do not overlap between events: event 3 gets 1006 and 1007.
            db.Execute(QStringLiteral("INSERT INTO Invoices (EventID, InvoiceNumber, InvoiceDate, DueDate, Amount) VALUES (?, ?, ?, ?, ?)"),
                       {event, 1000 + e * InvoicesPerEvent + i, dueDate(e), dueDate(e + i * 11), QVariant::fromValue(Currency::fromUnits(500))});
            invoice = db.LastInsertID();
        }
        // Only the first payment carries an invoice id; the other four store 0.
        for (int p = 0; p < PaymentsPerEvent; ++p)
            db.Execute(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID, Amount, DueDate, InvoiceID) VALUES (?, 1, ?, ?, ?)"),
                       {sheet, QVariant::fromValue(Currency::fromUnits(250)), dueDate(e + p * 9), p == 0 ? invoice : 0});
    }
    db.CommitTrans();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("settings")));
    SubMain::DatabaseFolder = dir.path();
    const QString path = DatabaseBuilder::CreateDatabase(dir.path());
    {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
        fill(*db);
    }

    BenchHost host;
    frmOverview page(host);
    page.resize(1400, 900);
    bench::Report("open the home page over 1,000 events and 27,000 reminders", bench::Time(5, [&] {
                      // The page is kept between runs, so the first run is its first display and
                      // the other four are redisplays.
                      page.Display({});
                      QApplication::processEvents();
                  }),
                  250);
    for (int kind = 0; kind < 3; ++kind) {
        static const char *const names[3] = {"reload the task reminders", "reload the payment reminders",
                                             "reload the invoice reminders"};
        bench::Report(names[kind], bench::Time(5, [&] {
                          // Each click flips the box, so the five runs alternate between its two
                          // states and leave it opposite to how it began.
                          page.chkReminders[size_t(kind)]->click();
                          QApplication::processEvents();
                      }),
                      100);
    }
    page.Unload();
    return 0;
}
