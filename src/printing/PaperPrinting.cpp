/*
 * Takes a label report from creation to preview: NewLabelReport makes it, SetFont must put the
 * panel's font on it before it runs, and RunAndShow takes ownership and runs it; a missing report
 * or preview throws ado::Error, which ShowFailure can show.
 */
#include "PaperPrinting.h"

#include "NameTextPanel.h"
#include "ado/Error.h"
#include "msgbox.h"
#include "reportslib/Report.h"
#include "reportslib/ReportPreview.h"

namespace PaperPrinting {

std::unique_ptr<ReportObject> NewLabelReport()
{
    std::unique_ptr<ReportObject> report = Report().GetNewReport(QStringLiteral("rptLabels"));
    if (!report)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The label report is not available."));
    return report;
}

void SetFont(ReportObject &report, const NameTextPanel &panel)
{
    report.SetProperty(QStringLiteral("FontName"), panel.FontName());
    report.SetProperty(QStringLiteral("FontBold"), panel.Font().bold);
    report.SetProperty(QStringLiteral("FontItalic"), panel.Font().italic);
    // The size is rounded to single precision before it is widened again; 10.5 comes through
    // unchanged.
    report.SetProperty(QStringLiteral("FontSize"), double(float(panel.Font().size)));
    report.SetProperty(QStringLiteral("FontColor"), panel.Font().color);
}

void RunAndShow(std::unique_ptr<ReportObject> report, qint32 PaperID)
{
    report->Run();
    if (report->Pages().empty())
        return;
    if (!ReportPreview::Show(std::move(report), PaperID))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The print preview is not available."));
}

void ShowFailure(const std::exception &error, int icon)
{
    // The pointer form of the cast gives null for other exceptions, whose what() text is then
    // shown instead.
    const auto *known = dynamic_cast<const ado::Error *>(&error);
    MsgBox(known ? known->description() : QString::fromLocal8Bit(error.what()), icon);
}

} // namespace PaperPrinting
