// Times what a planner waits for on the checklists page over 200 active
// events with 20,000 tasks: opening the planner's page (which ticks the
// first event type and lists its tasks), and ticking an event type again.
#include "BenchFigures.h"
#include "BenchHost.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "ado/Connection.h"
#include "controls/KeyedTree.h"
#include "checklists/frmMyChecklists.h"
#include "settings.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

constexpr int Events = 200;
constexpr int ListsPerEvent = 4;
constexpr int TasksPerList = 25; // 20,000 tasks in all

// Two event types of 100 events each; every event has a whole-event
// checklist and three of a sub-event, each with its tasks spread over a year.
void fill(ado::Connection &db)
{
    db.BeginTrans();
    qint64 types[2] = {};
    qint64 subEvents[2][3] = {};
    for (int t = 0; t < 2; ++t) {
        db.Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES (?)"), {QStringLiteral("AA Bench %1").arg(t)});
        types[t] = db.LastInsertID();
        for (int s = 0; s < 3; ++s) {
            db.Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, ?)"),
                       {types[t], QStringLiteral("Party %1").arg(s)});
            subEvents[t][s] = db.LastInsertID();
        }
    }
    const QDate today = QDate::currentDate();
    for (int e = 0; e < Events; ++e) {
        const int t = e % 2;
        db.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, EventStartDate) VALUES (?, ?, 2, ?)"),
                   {QStringLiteral("Event %1").arg(e, 3, 10, QLatin1Char('0')), types[t], today.addDays(200)});
        const qint64 event = db.LastInsertID();
        for (int l = 0; l < ListsPerEvent; ++l) {
            const qint64 sub = l == 0 ? 0 : subEvents[t][l - 1];
            db.Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, CheckListName, MyCheckList) VALUES (?, ?, ?, -1)"),
                       {event, sub, QStringLiteral("List %1").arg(l)});
            const qint64 list = db.LastInsertID();
            for (int i = 0; i < TasksPerList; ++i)
                db.Execute(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, DueDate, SortOrder) VALUES (?, ?, ?, ?)"),
                           {list, QStringLiteral("Task %1").arg(i), today.addDays((i * 13 + e) % 365), i});
        }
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
    {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(DatabaseBuilder::CreateDatabase(dir.path()));
        fill(*db);
    }
    // An open window: every task from today on.
    SaveSetting(QStringLiteral("Celebrix5"), QStringLiteral("CheckLists"), QStringLiteral("DateTo"), QString());

    BenchHost host;
    const std::vector<double> opening = bench::Time(5, [&] {
        frmMyChecklists page(host);
        page.resize(1200, 800);
        page.Display({true, 0});
        QApplication::processEvents();
        page.Unload();
    });
    bench::Report("open the planner's checklists page, 200 events, 20,000 tasks", opening, 400);

    frmMyChecklists page(host);
    page.resize(1200, 800);
    page.Display({true, 0});
    const QString type = page.tvwMyCheckLists->rootKeys().first();
    bool ticked = true;
    const std::vector<double> ticking = bench::Time(6, [&] {
        ticked = !ticked;
        page.tvwMyCheckLists->setChecked(type, ticked);
        emit page.tvwMyCheckLists->nodeCheck(type, ticked);
        QApplication::processEvents();
    });
    bench::Report("tick or clear an event type of 10,000 tasks, grid refilled", ticking, 200);
    page.Unload();
    return 0;
}
