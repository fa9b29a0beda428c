#include "ReportingPages.h"

#include "reportslib/Report.h"
#include "checklists/CheckListReport.h"
#include "events/EventReports.h"
#include "frmPreview.h"
#include "frmReports.h"
#include "printing/StationeryReport.h"
#include "printing/PaperPrinting.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace ReportingPages {

namespace {
// PaperID: the envelope set whose printer set-up the window applies, or 0.
void showInPreview(std::unique_ptr<ReportObject> report, qint32 paperID)
{
    frmPreview preview;
    preview.RunReport(std::move(report), paperID);
    preview.exec();
}
} // namespace

void Register()
{
    PageRegistry::Register(QStringLiteral("frmReports"), [] { return new frmReports(MainWindowHost::instance()); });
    const auto show = [](std::unique_ptr<ReportObject> report) { showInPreview(std::move(report), 0); };
    EventReports::SetPreview(show);
    CheckListReport::SetPreview(show);
    StationeryReport::SetPreview(show);
    PaperPrinting::SetPreview(showInPreview);
}

} // namespace ReportingPages
