/*
 * Shows the print dialog and sends the chosen pages to the chosen printer. The choice drives the
 * rest: its page range and copies go to document.print, and its printer is applied to a QPrinter
 * set up for the document's page size. Errors raised in that part end in the two handlers, which
 * tell the user and return false; cancelling returns false without a message.
 */
#include "DesignerPrint.h"

#include "printer/PrintDialog.h"
#include "printer/Printer.h"
#include "printer/Printers.h"
#include "richtext/Document.h"
#include "msgbox.h"

#include <QPageLayout>
#include <QPrinter>

namespace DesignerPrint {

bool PrintDocument(QWidget *parent, const richtext::Document &document)
{
    // A page count of 0 still gives the dialog the range 1 to 1.
    const int pages = qMax(1, document.pageCount());
    const QString documentName = QStringLiteral("Stationery");
    const std::optional<printdialog::PrintChoice> choice = printdialog::ShowPrinter(
        parent, {printer::DefaultPrinter(), 1, true, 1, pages, printdialog::SuggestedPdfFile(documentName)}, 1, pages);
    if (!choice)
        return false;
    const int from = choice->allPages ? 1 : choice->fromPage;
    const int to = choice->allPages ? pages : choice->toPage;
    try {
        // Paper of the document's own size: the page prints as designed.
        printer::Printer chosen = printdialog::ChosenPrinter(*choice);
        chosen.setOrientation(1);
        chosen.setPaperSize(256);
        const richtext::PageGeometry &page = document.pageGeometry();
        chosen.setUserPaperDimensions(page.height, page.width);
        QPrinter device(QPrinter::HighResolution);
        device.setCopyCount(1); // the copies are laid out below
        chosen.applyTo(device, documentName);
        device.setFullPage(true);
        device.setPageMargins(QMarginsF(), QPageLayout::Point);
        if (device.isValid())
            document.print(device, from, to, qMax(1, choice->copies));
        // Tested after printing because the error state can arise during the job. A device that
        // was not valid skipped print and is reported the same way.
        if (!device.isValid() || device.printerState() == QPrinter::Error)
            throw printer::PrinterError(printer::ErrPrinterError, QStringLiteral("The job could not be printed."));
        return true;
    } catch (const printer::PrinterError &error) {
        // A printer gone since the dialog, or one that refused the job.
        printdialog::ShowPrintError(error);
        return false;
    } catch (const std::exception &error) {
        msgbox::ShowUnexpectedError(error);
        return false;
    }
}

} // namespace DesignerPrint
