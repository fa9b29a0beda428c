/*
 * Lets the user choose where and how to print and turns the answer into a PrintChoice that the
 * rest of the program can rely on. ShowPrinter first checks that there is something to print on,
 * then takes a raw choice from the test script or from Qt's dialog, and passes both through the
 * same clean-up and the same question for a PDF file. ChosenPrinter later makes a printer::Printer
 * of the result, and ShowPrintError reports a PrinterError to the user.
 */
#include "PrintDialog.h"

#include "Printer.h"
#include "Printers.h"
#include "appinfo.h"
#include "filedialog.h"
#include "msgbox.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>

namespace printdialog {

namespace {

// Brings a raw choice into the form ShowPrinter promises. With all pages chosen the range is
// zeroed, so that equal choices also compare equal.
PrintChoice normalized(PrintChoice choice, int minPage, int maxPage)
{
    choice.copies = std::max(1, choice.copies);
    if (choice.allPages) {
        choice.fromPage = 0;
        choice.toPage = 0;
        return choice;
    }
    // The swap comes before the clamping: for pages 1 to 5, a range of 9 to 3 becomes 3 to 9 and
    // then 3 to 5. A range wholly outside, 8 to 9, ends as 5 to 5.
    if (choice.fromPage > choice.toPage)
        std::swap(choice.fromPage, choice.toPage);
    // std::clamp is undefined when its lower bound exceeds the upper, so an empty page span leaves
    // the range as given.
    if (maxPage >= minPage) {
        choice.fromPage = std::clamp(choice.fromPage, minPage, maxPage);
        choice.toPage = std::clamp(choice.toPage, minPage, maxPage);
    }
    return choice;
}

// The proposed file, or the product's name in the documents folder.
QString proposedPdfFile(const PrintChoice &start)
{
    return start.outputFile.isEmpty() ? SuggestedPdfFile(appinfo::ProductName()) : start.outputFile;
}

// Qt's dialog lists its own entry for PDF output beside the printers (the
// print-to-file option); that entry is the PDF output.
std::optional<PrintChoice> showDialog(QWidget *parent, const PrintChoice &start, int minPage, int maxPage)
{
    // The dialog works on this QPrinter and leaves the user's settings in it, so it is declared
    // first and outlives the dialog.
    QPrinter printer(QPrinter::HighResolution);
    // The PDF output is no queue of the print system, so it is selected by output format and file;
    // a name is set only for other printers.
    if (printer::IsPdfPrinter(start.printerName)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(proposedPdfFile(start));
    } else if (!start.printerName.isEmpty()) {
        printer.setPrinterName(start.printerName);
    }
    printer.setCopyCount(std::max(1, start.copies));
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintToFile);
    dialog.setMinMax(minPage, maxPage);
    if (!start.allPages) {
        printer.setFromTo(start.fromPage, start.toPage);
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    } else {
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintChoice chosen;
    // The user may have switched between a printer and the PDF entry, so the output format decides
    // here, not the printer the dialog was opened with.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        chosen.printerName = printer::PdfPrinter();
        chosen.outputFile = printer.outputFileName();
    } else {
        chosen.printerName = printer.printerName();
    }
    chosen.copies = printer.copyCount();
    chosen.allPages = dialog.printRange() != QAbstractPrintDialog::PageRange;
    chosen.fromPage = printer.fromPage();
    chosen.toPage = printer.toPage();
    return chosen;
}

} // namespace

std::optional<PrintChoice> ShowPrinter(QWidget *parent, const PrintChoice &start, int minPage, int maxPage)
{
    if (!PrinterInstalled())
        return std::nullopt;
    const std::optional<PrintChoice> chosen = script::active() ? script::take({start, minPage, maxPage, std::nullopt})
                                                               : showDialog(parent, start, minPage, maxPage);
    if (!chosen)
        return std::nullopt;
    PrintChoice choice = normalized(*chosen, minPage, maxPage);
    if (!printer::IsPdfPrinter(choice.printerName)) {
        // A file left over from an earlier PDF choice must not travel with a real printer.
        choice.outputFile.clear();
    } else if (choice.outputFile.isEmpty()) {
        // Cancelling this second question cancels the whole print, just as Cancel in the dialog
        // does.
        const std::optional<QString> file = filedialog::GetExportFileName(
            parent, QStringLiteral("Print to File"), proposedPdfFile(start), QStringLiteral("Portable Document Format (*.pdf)"));
        if (!file)
            return std::nullopt;
        choice.outputFile = *file;
    }
    return choice;
}

QString SuggestedPdfFile(const QString &documentName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = documentName.trimmed();
    // A slash would be read as a folder separator: "Offer 3/4" becomes "Offer 3-4.pdf".
    name.replace(u'/', u'-');
    if (name.isEmpty())
        name = appinfo::ProductName();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

printer::Printer ChosenPrinter(const PrintChoice &choice)
{
    printer::Printer chosen;
    chosen.setDeviceName(choice.printerName);
    chosen.setOutputFile(choice.outputFile);
    return chosen;
}

bool PrinterInstalled()
{
    if (!printer::InstalledPrinters().isEmpty())
        return true;
    MsgBox(QStringLiteral("You do not have any printers installed.  ") + QStringLiteral("Please install a printer before proceeding."),
           vbExclamation, appinfo::ProductName());
    return false;
}

void ShowPrintError(const printer::PrinterError &error)
{
    // The conditional binds more loosely than +, so the description is appended only to the second
    // text.
    MsgBox(error.number() == printer::ErrPrinterError
               ? QStringLiteral("An error has occurred while printing.  Make sure that the printer is on-line.")
               : QStringLiteral("An unexpected error has occurred: ") + error.description(),
           vbExclamation, appinfo::ProductName());
}

} // namespace printdialog
