#include "ReportingPages.h"

#include "reportslib/ReportPreview.h"
#include "frmPreview.h"
#include "frmReports.h"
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
    ReportPreview::Set(showInPreview);
}

} // namespace ReportingPages
