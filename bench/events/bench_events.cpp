// Times what a planner waits for on the event pages: opening the events list
// of 1,000 events, the client details page and the sub-events page, and the
// monthly calendar of a busy month.
#include "BenchFigures.h"
#include "BenchHost.h"
#include "core/DatabaseBuilder.h"
#include "controls/KeyedTree.h"
#include "shell/PageHost.h"
#include "reportslib/Report.h"
#include "core/SubMain.h"
#include "ado/Connection.h"
#include "events/frmClientDetails.h"
#include "events/frmEvents.h"
#include "events/frmEventsSummary.h"
#include "events/frmMonthlyCalendar.h"
#include "settings.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds a temporary database of events and times how long each page takes to open on it. The rows
// are written in a block of their own, so that connection is released before the first page is
// made. Each page then gets its own block too and is destroyed before the next is built, while one
// BenchHost serves them all. The timed helper repeats an opening Openings times and returns the
// times for the report.
constexpr int Openings = 5;

// Each opening runs until the page has been laid out.
std::vector<double> timed(const std::function<void()> &open)
{
    // Events are processed inside the measured lambda, so the work an opening posts is charged to
    // that opening instead of spilling into the next.
    return bench::Time(Openings, [&] {
        open();
        QApplication::processEvents();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // This must come before QApplication, whose constructor picks the platform plugin. A value
    // already in the environment is kept, so the pages can also be run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("settings")));
    SubMain::DatabaseFolder = dir.path();
    const QString path = DatabaseBuilder::CreateDatabase(dir.path());

    constexpr int Events = 1000;
    {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
        db->BeginTrans();
        // The parties start from the current month because the calendar is displayed below without
        // naming a month.
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        for (int i = 0; i < Events; ++i) {
            // The number is padded to four digits so that names sort in numeric order, and 1 + i %
            // 4 puts 250 events in each of four statuses.
            db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, Budget, EventStartDate, Source) "
                                       "VALUES (?, 1, ?, ?, ?, ?)"),
                        {QStringLiteral("Client %1 Wedding").arg(i, 4, 10, QLatin1Char('0')), 1 + i % 4,
                         QVariant::fromValue(Currency::fromUnits(15000 + i)), first.addDays(i % 28),
                         i % 3 ? QStringLiteral("Referral") : QString()});
            const qint64 id = db->LastInsertID();
            // Two parties per event make the 2,000 of the calendar timing. The offset i % 28 stays
            // inside the month even in February: event 30 falls on the 3rd.
            for (int kind : {4, 5})
                db->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, Date, Time) VALUES (?, ?, ?, '17:00:00')"),
                            {id, kind, first.addDays(i % 28)});
            db->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, ContactNumber, City) VALUES (?, 1, ?)"),
                        {id, QStringLiteral("City %1").arg(i % 50)});
            // The last id is that of the group inserted just above, which ties the contact to its
            // event.
            db->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName) VALUES (?, 'Primary', 'Contact')"),
                        {db->LastInsertID()});
        }
        db->CommitTrans();
    }

    BenchHost host;
    {
        frmEventsSummary page(host);
        page.resize(1200, 800);
        bench::Report("open the events list of 1,000 events", timed([&] { page.Display(0); }));
    }
    {
        frmEventsSummary page(host);
        page.resize(1200, 800);
        bench::Report("open the events list of one status (250 events)", timed([&] { page.Display(2); }));
    }
    {
        frmClientDetails page(host);
        page.resize(1200, 800);
        bench::Report("open the client details page of an event", timed([&] { page.Display(500); }));
    }
    {
        frmEvents page(host);
        page.resize(1200, 800);
        bench::Report("open the sub-events page of an event", timed([&] { page.Display(500); }));
    }
    {
        frmMonthlyCalendar page(host);
        page.resize(1200, 800);
        // Spread over 28 days, the parties come to 70 or 72 a day.
        bench::Report("open the calendar on a month of 2,000 parties", timed([&] { page.Display(); }));
    }
    return 0;
}
