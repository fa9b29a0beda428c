#include "ReportingPages.h"

#include "reportslib/Report.h"
#include "checklists/CheckListReport.h"
#include "events/EventReports.h"
#include "frmPreview.h"
#include "frmReports.h"
#include "printing/StationeryReport.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace ReportingPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmReports"), [] { return new frmReports(MainWindowHost::instance()); });
    const auto show = [](std::unique_ptr<ReportObject> report) {
        frmPreview preview;
        preview.RunReport(std::move(report), 0);
        preview.exec();
    };
    EventReports::SetPreview(show);
    CheckListReport::SetPreview(show);
    StationeryReport::SetPreview(show);
}

} // namespace ReportingPages
