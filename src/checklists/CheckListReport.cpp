#include "CheckListReport.h"

#include "reportslib/Report.h"
#include "frmMyChecklists.h"

namespace CheckListReport {

namespace {
Preview &preview()
{
    static Preview shown;
    return shown;
}
} // namespace

void SetPreview(Preview show)
{
    preview() = std::move(show);
}

bool Available()
{
    return preview() && Report::HasDesign(ReportName());
}

std::unique_ptr<ReportObject> Configured(const ChecklistPrint &print, const QString &connectionString,
                                         const QString &timeFormat, const QString &dateFormat)
{
    std::unique_ptr<ReportObject> report = Report().GetNewReport(ReportName());
    if (!report)
        return report;
    const std::pair<const char *, bool> switches[] = {{"HideEventName", print.HideEventName},
                                                      {"HideChecklistName", print.HideChecklistName},
                                                      {"HideTime", print.HideTime},
                                                      {"HideAssignedTo", print.HideAssignedTo}};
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

void Show(std::unique_ptr<ReportObject> report)
{
    if (preview() && report)
        preview()(std::move(report));
}

} // namespace CheckListReport
