#pragma once

#include "ScriptedDialog.h"

#include <QString>

#include <optional>

class QWidget;
namespace printer {
class Printer;
class PrinterError;
}

// The print dialog: the printer, the number of copies and all pages or a
// range of pages. It offers no selection; besides the printers it offers
// the PDF output (printer::PdfPrinter), which prints to a file.
namespace printdialog {

struct PrintChoice
{
    QString printerName;
    int copies = 1;
    bool allPages = true;
    int fromPage = 0; // with allPages false: the first and last page printed
    int toPage = 0;
    QString outputFile; // on the PDF output: the file written (at start: the one proposed)

    bool operator==(const PrintChoice &) const = default;
};

// Shows the dialog opened at `start` for a document of the pages minPage
// to maxPage; the choice, or no value for Cancel. A range comes back within
// those pages, first page before last, and at least one copy; a choice of
// the PDF output comes back with its file, asked for when the dialog named
// none. With nothing to print on, not even the PDF output, the user is told
// so (PrinterInstalled) and no dialog opens.
std::optional<PrintChoice> ShowPrinter(QWidget *parent, const PrintChoice &start, int minPage, int maxPage);

// The file proposed for a document printed to PDF: its name in the user's
// documents folder.
QString SuggestedPdfFile(const QString &documentName);

// The printer of a choice, with the file of a choice of the PDF output;
// PrinterError 5707 when the printer has gone since.
printer::Printer ChosenPrinter(const PrintChoice &choice);

// Whether anything can be printed on: a printer or the PDF output; when
// not, a warning says so.
bool PrinterInstalled();

// Tells the user that a print job failed: a printer error (482) with the
// advice to check that the printer is on-line, any other with its own
// description.
void ShowPrintError(const printer::PrinterError &error);

struct ShownPrint
{
    PrintChoice start;
    int minPage = 0;
    int maxPage = 0;
    std::optional<PrintChoice> answer;
};
// The dialog's test script: script::start(), answer(choice), cancel(),
// shown(), unanswered(), stop().
using script = ScriptedDialog<ShownPrint, PrintChoice>;

} // namespace printdialog
