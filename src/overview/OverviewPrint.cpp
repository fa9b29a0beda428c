/*
 * Turns the name of a print tool into a report name and the properties that report needs. A
 * constant table holds one row per summary tool; ReportNameFor and Configure both look the tool up
 * there first, then test for the invoice tool, so the two agree on what a name means. Nothing is
 * kept between calls, and a name that neither knows still gets a summary report and the shared
 * properties.
 */
#include "OverviewPrint.h"

#include "reportslib/Report.h"

namespace OverviewPrint {

namespace {

struct PrintRow
{
    const char *tool;
    const char *report;
    const char *criteria;
    const char *where;
    const char *order;
};

// The filters and orders go to the report as ready SQL text; each filter ends in a space so that
// an order can follow it directly.
const char *const Active = "WHERE Events.EventStatusID = 2 ";
const char *const Prospects = "WHERE Events.EventStatusID = 1 ";
const char *const Both = "WHERE Events.EventStatusID = 2 OR Events.EventStatusID = 1 ";
const char *const ByDate = "ORDER BY EventStartDate";
const char *const ByName = "ORDER BY EventName";
const char *const Plain = "SummaryOfEventsWithOutPics";
const char *const Pictures = "SummaryOfEventsWithPics";

// Each tool name stands here once, so the order of the rows has no effect on a lookup.
const PrintRow printRows[] = {
    {"btnEventActiveDateWithoutPic", Plain, "Active Events by Start Date", Active, ByDate},
    {"btnEventActiveDateWithPic", Pictures, "Active Events by Start Date", Active, ByDate},
    {"btnEventActiveNameWithoutPic", Plain, "Active Events by Name", Active, ByName},
    {"btnEventActiveNameWithPic", Pictures, "Active Events by Name", Active, ByName},
    {"btnEventProspDateWithoutPic", Plain, "Prospective Clients by Start Date", Prospects, ByDate},
    {"btnEventProspDateWithPic", Pictures, "Prospective Clients by Start Date", Prospects, ByDate},
    {"btnEventProspNameWithoutPic", Plain, "Prospective Clients by Name", Prospects, ByName},
    {"btnEventProspNameWithPic", Pictures, "Prospective Clients by Name", Prospects, ByName},
    {"btnEventActiveProspDateWithoutPic", Plain, "Active Events & Prospective Clients by Start Date", Both, ByDate},
    {"btnEventActiveProspDateWithPic", Pictures, "Active Events & Prospective Clients by Start Date", Both, ByDate},
    {"btnEventActiveProspNameWithoutPic", Plain, "Active Events & Prospective Clients by Name", Both, ByName},
    {"btnEventActiveProspNameWithPic", Pictures, "Active Events & Prospective Clients by Name", Both, ByName},
};

// Matches the name exactly, including case. The pointer leads into the constant table, so it stays
// valid; null means that the tool has no row.
const PrintRow *rowOf(const QString &tool)
{
    for (const PrintRow &row : printRows)
        if (tool == QLatin1String(row.tool))
            return &row;
    return nullptr;
}

} // namespace

QString ReportNameFor(const QString &ButtonName, bool WithPics)
{
    if (const PrintRow *row = rowOf(ButtonName))
        return QString::fromLatin1(row->report);
    // WithPics counts only when neither lookup matches: btnEventActiveNameWithPic gives the report
    // with pictures even if WithPics is false.
    if (ButtonName == InvoiceTool())
        return QStringLiteral("Invoice");
    return QString::fromLatin1(WithPics ? Pictures : Plain);
}

void Configure(ReportObject &report, const QString &ButtonName, const Settings &settings)
{
    // An unknown tool passes both branches, so its Criteria, SQLWhere and SQLOrderBy are left as
    // the report already has them.
    if (const PrintRow *row = rowOf(ButtonName)) {
        report.SetProperty(QStringLiteral("Criteria"), QString::fromLatin1(row->criteria));
        report.SetProperty(QStringLiteral("SQLWhere"), QString::fromLatin1(row->where));
        report.SetProperty(QStringLiteral("SQLOrderBy"), QString::fromLatin1(row->order));
    } else if (ButtonName == InvoiceTool()) {
        // For invoice 12 the filter reads "WHERE InvoiceID = 12 ".
        report.SetProperty(QStringLiteral("SQLWhere"), QStringLiteral("WHERE InvoiceID = %1 ").arg(settings.InvoiceID));
        report.SetProperty(QStringLiteral("SQLOrderBy"), QString());
        report.SetProperty(QStringLiteral("EventID"), settings.EventID);
        report.SetProperty(QStringLiteral("InvoiceID"), settings.InvoiceID);
    }
    report.SetProperty(QStringLiteral("TimeFormat"), settings.TimeFormat);
    report.SetProperty(QStringLiteral("DateFormat"), settings.DateFormat);
    report.SetProperty(QStringLiteral("ConnectionString"), settings.ConnectionString);
    report.SetProperty(QStringLiteral("Title"), settings.Title);
    report.SetProperty(QStringLiteral("ReportName"), QStringLiteral("Summary Of Events"));
}

} // namespace OverviewPrint
