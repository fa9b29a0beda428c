#include "ReportingPages.h"

#include "Report.h"
#include "events/EventReports.h"
#include "frmPreview.h"

namespace ReportingPages {

void Register()
{
    EventReports::SetPreview([](std::unique_ptr<ReportObject> report) {
        frmPreview preview;
        preview.RunReport(std::move(report), 0);
        preview.exec();
    });
}

} // namespace ReportingPages
