// Times opening each setup page (built, its lists read, drawn) on the
// shipped rows with the eight event-type templates imported, as a planner who
// loaded them sees it. Prints medians with the target.
#include "BenchFigures.h"
#include "BenchHost.h"
#include "templateloader/EventTypeList.h"
#include "setup/ObjectType.h"
#include "templateloader/TemplateCopier.h"
#include "templateloader/TemplateDatabase.h"
#include "core/CDBConnection.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "setup/frmEventExpenses.h"
#include "setup/frmEventTypes.h"
#include "setup/frmGenericEdit.h"
#include "settings.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr double TargetMs = 100;

// The callback builds the page, fills it and gives it away: timePage deletes it, and so each call
// must return a new one.
void timePage(const char *what, const std::function<Page *()> &open)
{
    // The figure covers a page's whole life, from construction to deletion, not only its opening.
    const std::vector<double> runs = bench::Time(9, [&] {
        Page *page = open();
        page->resize(1200, 800);
        page->show();
        // repaint() draws at once, without waiting for the event loop, which is what brings the
        // drawing into the time. It needs the page to be visible, hence after show().
        page->repaint();
        page->Unload();
        delete page;
    });
    bench::Report(what, runs, TargetMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    settings::SetFolder(dir.filePath(QStringLiteral("settings")));
    // The connections below are opened without a path, so the folder is set before the first of
    // them.
    SubMain::DatabaseFolder = dir.path();
    DatabaseBuilder::CreateDatabase(dir.path());
    const QString templates = dir.filePath(TemplateDatabase::FileName());
    TemplateDatabase::BuildInto(templates);
    {
        // Both connections belong to this block and are released at its end, before the first page
        // is timed.
        CDBConnection user;
        const ado::ConnectionPtr source = ado::Connection::OpenDatabase(templates, {true});
        TemplateCopier copier(source, user.DBConnection());
        copier.CopyExpenseCategories();
        // The templates of event types the shipped rows do not have.
        int imported = 0;
        // The list of missing types is asked for once, before the first import, so importing does
        // not change what the loop goes through.
        for (const EventTypeList::TemplateEventType &type : EventTypeList::Missing(user.DBConnection(), source)) {
            copier.ImportEventType(type.EventTypeID);
            ++imported;
        }
        std::printf("    %d templates imported, %d event types\n", imported,
                    user->Scalar(QStringLiteral("SELECT COUNT(*) FROM EventTypes")).toInt());
    }

    BenchHost host;
    // A further list needs only a row here: its kind, passed to Display, and the label of its
    // figure.
    const struct
    {
        int kind;
        const char *what;
    } lists[] = {
        {ObjectType::SubEvents, "open the sub-events list (drawn)"},
        {ObjectType::EventRoles, "open the event roles list (drawn)"},
        {ObjectType::GuestCategories, "open the guest categories list (drawn)"},
        {ObjectType::StationeryTypes, "open the stationery types list (drawn)"},
        {ObjectType::SubEventStationery, "open the stationery of the sub-events (drawn)"},
        {ObjectType::TimelineStages, "open the event timelines (drawn)"},
        {ObjectType::Payments, "open the default payments (drawn)"},
    };
    // timePage is done with the callback before it returns, so the lambda can hold list by
    // reference.
    for (const auto &list : lists)
        timePage(list.what, [&] {
            auto *page = new frmGenericEdit(host);
            // Called on the concrete type, whose Display takes three arguments here. The pointer
            // turns into a Page pointer only on return.
            page->Display(list.kind, QString(), 0);
            return page;
        });
    timePage("open the event types and sub-events page (drawn)", [&] {
        auto *page = new frmEventTypes(host);
        page->Display({});
        return page;
    });
    timePage("open the default expenses page (drawn)", [&] {
        auto *page = new frmEventExpenses(host);
        page->Display({});
        return page;
    });
    return 0;
}
