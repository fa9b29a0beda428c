/*
 * Creates reports by name and fills in their properties from plain structs. A page asks Available
 * before offering a print, takes an object from NewReport and passes it to the Configure overload
 * chosen by the struct's type. Properties are addressed by string, so the compiler does not catch
 * a misspelled name.
 */
#include "EventReports.h"

#include "reportslib/Report.h"
#include "reportslib/ReportPreview.h"

namespace EventReports {

bool Available(const QString &reportName)
{
    // The preview test comes first, so without a preview no report is created. Otherwise a report
    // is built just for the test and destroyed at once.
    return ReportPreview::IsSet() && NewReport(reportName) != nullptr;
}

std::unique_ptr<ReportObject> NewReport(const QString &reportName)
{
    return Report().GetNewReport(reportName);
}

void Configure(ReportObject &report, const SummaryOfEvents &summary)
{
    report.SetProperty(QStringLiteral("TimeFormat"), summary.TimeFormat);
    report.SetProperty(QStringLiteral("DateFormat"), summary.DateFormat);
    report.SetProperty(QStringLiteral("ConnectionString"), summary.ConnectionString);
    report.SetProperty(QStringLiteral("SQLWhere"), summary.SQLWhere);
    // An empty SQLWhere gives "All Events"; with a filter and the StatusName "Booked" it gives
    // "Booked Events".
    report.SetProperty(QStringLiteral("Criteria"), summary.SQLWhere.isEmpty() ? QStringLiteral("All Events")
                                                                              : summary.StatusName + QStringLiteral(" Events"));
    report.SetProperty(QStringLiteral("Title"), summary.Title);
    report.SetProperty(QStringLiteral("ReportName"), QStringLiteral("Summary Of Events"));
    report.SetProperty(QStringLiteral("SQLOrderBy"), summary.SQLOrderBy);
}

void Configure(ReportObject &report, const EventInfo &info)
{
    report.SetProperty(QStringLiteral("TimeFormat"), info.TimeFormat);
    report.SetProperty(QStringLiteral("DateFormat"), info.DateFormat);
    report.SetProperty(QStringLiteral("ConnectionString"), info.ConnectionString);
    report.SetProperty(QStringLiteral("Title"), info.Title);
    report.SetProperty(QStringLiteral("ReportName"), QStringLiteral("Event Information"));
    report.SetProperty(QStringLiteral("EventID"), info.EventID);
    // EventInfo selects its event by EventID alone, so the criteria and the filter are set to
    // empty strings.
    report.SetProperty(QStringLiteral("Criteria"), QString());
    report.SetProperty(QStringLiteral("SQLWhere"), QString());
    report.SetProperty(QStringLiteral("SQLOrderBy"), info.SQLOrderBy);
}

} // namespace EventReports
