/*
 * Creates a stationery report and fills its properties by name from an item and a label stock. The
 * caller owns the finished report.
 */
#include "StationeryReport.h"

#include "StationeryStore.h"
#include "paper/PaperStore.h"
#include "reportslib/Report.h"

namespace StationeryReport {

std::unique_ptr<ReportObject> Configured(const StationeryItem &item, const LabelStock &stock, const QString &connectionString)
{
    // A null result is passed on, so callers must check it before they print.
    std::unique_ptr<ReportObject> report = Report().GetNewReport(ReportName());
    if (!report)
        return nullptr;
    // In the order the report takes them: the item, then the stock's sheet.
    report->SetProperty(QStringLiteral("StationeryID"), item.StationeryID);
    report->SetProperty(QStringLiteral("ConnectionString"), connectionString);
    // The item supplies the text and the several-to-a-sheet flag.
    report->SetProperty(QStringLiteral("Text"), item.Document);
    report->SetProperty(QStringLiteral("MultiplePerPage"), item.MultiplePerPage);
    // Sheet size and margins come from the stock, although the item has fields of the same kind.
    // Lengths are handed over unconverted.
    report->SetProperty(QStringLiteral("PaperWidth"), stock.Width);
    report->SetProperty(QStringLiteral("PaperHeight"), stock.Height);
    report->SetProperty(QStringLiteral("TopMargin"), stock.TopMargin);
    report->SetProperty(QStringLiteral("LeftMargin"), stock.LeftMargin);
    report->SetProperty(QStringLiteral("NumberAcross"), stock.NumberAcross);
    report->SetProperty(QStringLiteral("LabelWidth"), stock.LabelWidth);
    report->SetProperty(QStringLiteral("LabelHeight"), stock.LabelHeight);
    report->SetProperty(QStringLiteral("HPitch"), stock.HPitch);
    report->SetProperty(QStringLiteral("VPitch"), stock.VPitch);
    return report;
}

} // namespace StationeryReport
