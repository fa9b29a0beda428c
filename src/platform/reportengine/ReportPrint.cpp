/*
 * Sends a report's finished pages to a printer: the choice of printer is settled first, then the
 * report's paper settings go onto the device, and PrintPages draws.
 */
#include "ReportPrint.h"

#include "ReportExport.h"
#include "printer/PrintDialog.h"
#include "printer/Printer.h"

#include <QPrinter>

namespace reportengine {

bool PrintReport(const ReportDesign &report, bool prompt, QWidget *parent)
{
    const std::vector<Page> &pages = report.Pages();
    // Checked before the dialog; a report without pages gives false, just as Cancel does.
    if (pages.empty())
        return false;
    const PrinterSettings &settings = report.Printer();
    const QString documentName = QStringLiteral("Celebrix report");
    printdialog::PrintChoice choice;
    choice.printerName = settings.DeviceName.isEmpty() ? printer::DefaultPrinter() : settings.DeviceName;
    choice.outputFile = printdialog::SuggestedPdfFile(documentName);
    if (prompt) {
        const std::optional<printdialog::PrintChoice> chosen = printdialog::ShowPrinter(parent, choice, 1, int(pages.size()));
        if (!chosen)
            return false;
        choice = *chosen;
    }
    printer::Printer target = printdialog::ChosenPrinter(choice);
    target.setOrientation(settings.Orientation);
    target.setPaperSize(settings.PaperSize);
    // Sizes from 256 up take their measures from the report's own height and width.
    if (settings.PaperSize >= 256)
        target.setUserPaperDimensions(settings.PaperHeight, settings.PaperWidth);
    target.setPaperBin(settings.PaperBin);
    QPrinter device(QPrinter::HighResolution);
    device.setCopyCount(choice.copies);
    // Comes after all the settings on target, since it carries them to the device.
    target.applyTo(device, documentName);
    // The dialog's range counts only when not all pages are chosen; 0 stands for the last page.
    PrintPages(pages, device, choice.allPages ? 1 : choice.fromPage, choice.allPages ? 0 : choice.toPage);
    return true;
}

} // namespace reportengine
