/*
 * Prepares the checklist report for printing by setting named properties on a new report object.
 * Available is the check to make beforehand; Configured then builds the report and hands its
 * ownership to the caller.
 */
#include "CheckListReport.h"

#include "reportslib/Report.h"
#include "reportslib/ReportPreview.h"
#include "frmMyChecklists.h"

namespace CheckListReport {

// Both conditions are needed: a preview window to show the report in and a design to build it
// from.
bool Available()
{
    return ReportPreview::IsSet() && Report::HasDesign(ReportName());
}

std::unique_ptr<ReportObject> Configured(const ChecklistPrint &print, const QString &connectionString,
                                         const QString &timeFormat, const QString &dateFormat)
{
    std::unique_ptr<ReportObject> report = Report().GetNewReport(ReportName());
    // No report could be made, so the empty pointer goes back to the caller, who has to test for
    // it.
    if (!report)
        return report;
    const std::pair<const char *, bool> switches[] = {{"HideEventName", print.HideEventName},
                                                      {"HideChecklistName", print.HideChecklistName},
                                                      {"HideTime", print.HideTime},
                                                      {"HideAssignedTo", print.HideAssignedTo}};
    // A switch that is off is not written at all, so the design's own setting stands.
    for (const auto &[name, on] : switches)
        if (on)
            report->SetProperty(QLatin1String(name), true);
    report->SetProperty(QStringLiteral("EventID"), print.EventID);
    report->SetProperty(QStringLiteral("TimeFormat"), timeFormat);
    report->SetProperty(QStringLiteral("DateFormat"), dateFormat);
    report->SetProperty(QStringLiteral("ConnectionString"), connectionString);
    report->SetProperty(QStringLiteral("SQLWhere"), print.SQLWhere);
    report->SetProperty(QStringLiteral("SQLOrderBy"), QString());
    report->SetProperty(QStringLiteral("Title"), print.Title);
    report->SetProperty(QStringLiteral("ReportName"), print.ReportName);
    report->SetProperty(QStringLiteral("Criteria"), print.Criteria);
    return report;
}

} // namespace CheckListReport
