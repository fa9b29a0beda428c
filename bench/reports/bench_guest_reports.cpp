// Times the guest reports a planner waits for: the guest list of one party
// of an event of 2,000 families run and written to PDF, the guest list of a
// wedding of real size (150 families with long names), and the table
// assignments of 500 guests at 60 tables by guest and by table.
#include "BenchFigures.h"
#include "GuestEvent.h"
#include "RealSizeEvent.h"
#include "core/SubMain.h"
#include "reportslib/Report.h"
#include "ado/Connection.h"
#include "reportengine/ReportExport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Makes a report limited to the event's one party, ready to run and owned by the caller. orderBy
// is a whole clause including the words ORDER BY, or empty to set no order. The filter is built
// from a numeric key, so it needs no quoting.
std::unique_ptr<ReportObject> configured(const QString &name, const GuestEvent &event, const QString &orderBy)
{
    auto report = Report().GetNewReport(name);
    report->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
    report->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("M/d/yyyy"));
    report->SetProperty(QStringLiteral("ConnectionString"), event.connectionString);
    report->SetProperty(QStringLiteral("SQLWhere"), QStringLiteral(" Where Parties.PartyID = %1 ").arg(event.party));
    report->SetProperty(QStringLiteral("SQLOrderBy"), orderBy);
    return report;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    {
        // The block ends the life of this folder, which is deleted with its database and PDF
        // before the next case builds its own.
        QTemporaryDir dir;
        // No tables are made, so all 4,000 guests have table and seat 0.
        const GuestEvent event = guestEventDatabase(dir.path(), 2000, 0);
        bench::Report("guest list of 2,000 families run and written to PDF", bench::Time(3, [&] {
                          auto list = configured(QStringLiteral("Guest List - with notes"), event, QStringLiteral("ORDER BY GuestNames.GLName"));
                          list->Run();
                          reportengine::ExportPdf(list->Pages(), dir.filePath(QStringLiteral("list.pdf")));
                      }),
                      1000);
    }
    {
        QTemporaryDir dir;
        const sampledata::RealSizeEvent wedding = sampledata::NewRealSizeDatabase(dir.path());
        // The builder's result is used only for its keys. The connection string comes from opening
        // SubMain::DatabasePath(), which has to name the file just built. Packing both into a
        // GuestEvent lets configured() serve this case too.
        const GuestEvent event{ado::Connection::OpenDatabase(SubMain::DatabasePath())->ConnectionString(), wedding.eventID, wedding.partyID};
        bench::Report("guest list of a real-size wedding's reception run and written to PDF", bench::Time(3, [&] {
                          auto list = configured(QStringLiteral("Guest List - with notes"), event, QStringLiteral("ORDER BY GuestNames.GLName"));
                          list->Run();
                          reportengine::ExportPdf(list->Pages(), dir.filePath(QStringLiteral("list.pdf")));
                      }),
                      1000);
    }
    QTemporaryDir dir;
    // 250 families of two give the 500 guests. Seated ten to a table in turn, they fill tables 1
    // to 50, and 51 to 60 stay empty.
    const GuestEvent event = guestEventDatabase(dir.path(), 250, 60);
    for (const char *name : {"Table Assignments By Guest", "Table Assignments By Table"}) {
        // An untimed run for the page count; the timed runs below make their own report each time.
        auto once = configured(QLatin1String(name), event, QString());
        once->Run();
        std::printf("%s: %d pages\n", name, int(once->Pages().size()));
        // Only making and running the report is timed here, with no PDF written. The temporary
        // text behind constData() lives until the whole statement ends, so the pointer stays valid
        // through the timing.
        bench::Report(QStringLiteral("%1 of 500 guests at 60 tables").arg(QLatin1String(name)).toUtf8().constData(), bench::Time(3, [&] {
                          auto tables = configured(QLatin1String(name), event, QString());
                          tables->Run();
                      }),
                      500);
    }
    return 0;
}
