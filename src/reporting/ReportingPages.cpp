#include "ReportingPages.h"

#include "reportslib/Report.h"
#include "events/EventReports.h"
#include "frmPreview.h"
#include "frmReports.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace ReportingPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmReports"), [] { return new frmReports(MainWindowHost::instance()); });
    EventReports::SetPreview([](std::unique_ptr<ReportObject> report) {
        frmPreview preview;
        preview.RunReport(std::move(report), 0);
        preview.exec();
    });
}

} // namespace ReportingPages
