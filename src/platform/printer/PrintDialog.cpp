#include "PrintDialog.h"

#include "Printer.h"
#include "Printers.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace printdialog {

namespace {

PrintChoice normalized(PrintChoice choice, int minPage, int maxPage)
{
    choice.copies = std::max(1, choice.copies);
    if (choice.allPages) {
        choice.fromPage = 0;
        choice.toPage = 0;
        return choice;
    }
    if (choice.fromPage > choice.toPage)
        std::swap(choice.fromPage, choice.toPage);
    if (maxPage >= minPage) {
        choice.fromPage = std::clamp(choice.fromPage, minPage, maxPage);
        choice.toPage = std::clamp(choice.toPage, minPage, maxPage);
    }
    return choice;
}

std::optional<PrintChoice> showDialog(QWidget *parent, const PrintChoice &start, int minPage, int maxPage)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!start.printerName.isEmpty())
        printer.setPrinterName(start.printerName);
    printer.setCopyCount(std::max(1, start.copies));
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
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
    chosen.printerName = printer.printerName();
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
    return normalized(*chosen, minPage, maxPage);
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
    MsgBox(error.number() == printer::ErrPrinterError
               ? QStringLiteral("An error has occurred while printing.  Make sure that the printer is on-line.")
               : QStringLiteral("An unexpected error has occurred: ") + error.description(),
           vbExclamation, appinfo::ProductName());
}

} // namespace printdialog
