// Times what a planner waits for in the main window on a large database
// (1,000 events): building the navigation tree, and opening a page from each
// kind of tree node, from the click until the window has repainted. The pages
// opened are probes that do what a list page does when it opens: read its
// rows on a connection of its own and fill a grid with them.
#include "BenchFigures.h"
#include "core/CDBConnection.h"
#include "core/DatabaseBuilder.h"
#include "controls/Grid.h"
#include "shell/NodeKeys.h"
#include "shell/Page.h"
#include "core/SubMain.h"
#include "appinfo.h"
#include "shell/frmMDI.h"
#include "shell/frmMainTree.h"
#include "settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Events = 1000;
constexpr int Vendors = 60;
constexpr int Clicks = 25;

// Stands in for every form registered below. All the forms run the same query and fill the same
// grid, so differences between nodes come from the window's own work and not from the page.
class ProbePage : public Page
{
public:
    explicit ProbePage(const QString &form) : Page(form)
    {
        auto *layout = new QVBoxLayout(this);
        m_grid = new controls::Grid(this);
        m_grid->setColumns({"EventID", "EventName", "Status", "Start"}, {"", "Event", "Status", "Start Date"});
        // The id column is hidden but still counts, so each row added has to start with the id.
        m_grid->setColumnHidden(0, true);
        layout->addWidget(m_grid);
    }
    // The arguments are ignored: a click on a single event reads all the events too.
    void Display(const QVariantList &) override
    {
        CDBConnection db;
        // The left join keeps events that have no matching status.
        ado::Recordset rs =
            db->Open(QStringLiteral("SELECT Events.EventID, Events.EventName, EventStatuses.Status, "
                                    "Events.EventStartDate FROM Events LEFT JOIN EventStatuses "
                                    "ON Events.EventStatusID = EventStatuses.EventStatusID ORDER BY Events.EventName"));
        // With updates off, the grid does not repaint while the thousand rows go in, only after
        // they are complete.
        m_grid->setUpdatesEnabled(false);
        for (; !rs.EOF_(); rs.MoveNext())
            m_grid->addRow({rs["EventID"].toString(), rs["EventName"].toString(), rs["Status"].toString(),
                            rs["EventStartDate"].toDate().toString(QStringLiteral("MM/dd/yyyy"))});
        m_grid->setUpdatesEnabled(true);
        db.CloseConnection();
    }

private:
    controls::Grid *m_grid;
};

void fill(const QString &path)
{
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
    // One commit for all 1120 inserts: 1,000 events, 60 vendors and their 60 category links.
    db->BeginTrans();
    // Statuses run 1 to 4 in turn and start dates go through the days of 2025, beginning again at
    // January 1 with e = 365. The padded number makes the order by name the order of creation.
    for (int e = 0; e < Events; ++e)
        db->Execute(
            QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, EventStartDate) VALUES (?, 1, ?, ?)"),
            {QStringLiteral("Wedding %1").arg(e, 4, 10, QLatin1Char('0')), 1 + e % 4, QDate(2025, 1, 1).addDays(e % 365)});
    // The vendors are dealt out over categories 1 to 19, so the first three get four vendors and
    // the others three.
    for (int v = 0; v < Vendors; ++v) {
        db->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, System) VALUES (?, 0)"),
                    {QStringLiteral("Vendor %1").arg(v)});
        const qint64 vendor = db->LastInsertID();
        db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {1 + v % 19, vendor});
    }
    db->CommitTrans();
    db->Close();
}

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Finishes what a click or load has put off. Objects given to deleteLater() go first, because main
// never enters app.exec() and processEvents() alone is not sure to delete them. Without that, they
// could pile up over the runs and weigh on later figures. Then the remaining events, repaints
// among them, are handled.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The offscreen platform's notes on window sizes are no figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        // Drops only warnings with this wording; other messages still go to stderr, apart from the
        // figures on stdout.
        if (type != QtWarningMsg || !message.contains(QStringLiteral("does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QTemporaryDir dir;
    settings::SetFolder(QDir(dir.path()).filePath(QStringLiteral("settings")));
    // The settings are saved before the first window is built, so that they are in place when it
    // loads.
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Auto Hide Celebrix View"),
                QStringLiteral("0"));
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("data"));
    QDir().mkpath(folder);
    fill(DatabaseBuilder::CreateDatabase(folder));
    SubMain::DatabaseFolder = folder;

    const QStringList forms{"frmOverview",        "frmEventsSummary", "frmClientDetails",          "frmGuests",
                            "frmMasterBudget",    "frmEventInvoices", "frmPreferedVendorsSummary", "frmPreferedVendors",
                            "frmMonthlyCalendar", "frmGenericEdit"};
    // Each factory keeps its own copy of the form's name and makes a new page each time it is
    // called.
    for (const QString &form : forms)
        PageRegistry::Register(form, [form] { return new ProbePage(form); });

    // The setting is saved ahead of each set of five loads. It is left at "True", so the window
    // used for the clicks further down starts with it as well.
    for (const bool grouped : {false, true}) {
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupClientsByStatus"),
                    grouped ? QStringLiteral("True") : QStringLiteral("False"));
        std::vector<double> loads;
        for (int run = 0; run < 5; ++run) {
            frmMDI window;
            // Replaces the quit service with one that does nothing, so a request to quit made
            // through it cannot end the run.
            window.services().quit = [] {};
            QElapsedTimer timer;
            timer.start();
            window.Load();
            window.show();
            settle();
            // Taken before the window is destroyed at the end of the run, so its teardown is not
            // part of the figure.
            loads.push_back(milliseconds(timer));
        }
        bench::Report(grouped ? "main window load, events by status" : "main window load, events by name", loads);
    }

    frmMDI window;
    window.services().quit = [] {};
    window.Load();
    window.show();
    // This click and its repaint are not timed, so the first node measured does not pay for the
    // window's first showing.
    window.NodeClicked(NodeKeys::Setup); // the tree's pane on screen
    settle();

    // If ids count from 1, this is the event made with e = 501, "Wedding 0501". Its status is 1 +
    // 501 % 4 = 2, the one whose folder is clicked below.
    const qint64 event = 502; // an active event: it has a folder and invoices
    const QList<QPair<const char *, QString>> nodes{
        {"Home", NodeKeys::Home},
        {"Events (all events list)", NodeKeys::Events},
        {"status folder", NodeKeys::StatusKey(2)},
        {"event (client details)", NodeKeys::EventKey(event, 1)},
        {"event folder (guest list)", NodeKeys::FolderKey(event)},
        {"Invoices", NodeKeys::Invoices},
        {"invoices of an event", NodeKeys::InvoiceKey(event)},
        {"Preferred Event Pros", NodeKeys::EventProfessionals},
        {"a professional", NodeKeys::VendorKey(10)},
        {"Calendar of Events", NodeKeys::CalendarOfEvents},
        {"Event Roles (setup list)", NodeKeys::EventRoles},
        {"Options (the options page)", NodeKeys::Options},
    };
    // A node is clicked 25 times in a row, so only the first click comes from a different node;
    // the others open it again.
    for (const auto &[what, key] : nodes) {
        std::vector<double> times;
        for (int click = 0; click < Clicks; ++click) {
            QElapsedTimer timer;
            timer.start();
            window.NodeClicked(key);
            settle();
            times.push_back(milliseconds(timer));
            // Printed after the time has been taken, so the output does not count towards the
            // click.
            if (qEnvironmentVariableIsSet("BENCH_SHELL_VERBOSE"))
                std::printf("  %s %.2f\n", what, times.back());
        }
        bench::Report(what, times);
    }

    for (const bool grouped : {false, true}) {
        std::vector<double> times;
        // One connection, opened outside the timing, serves all ten rebuilds. The grouping is
        // passed as an argument here, not read from the setting saved above.
        CDBConnection db;
        for (int run = 0; run < 10; ++run) {
            QElapsedTimer timer;
            timer.start();
            window.RefreshClients(grouped, *db.DBConnection(), QString());
            settle();
            times.push_back(milliseconds(timer));
        }
        bench::Report(grouped ? "rebuild of the events branch, by status" : "rebuild of the events branch, by name", times);
    }
    return 0;
}
