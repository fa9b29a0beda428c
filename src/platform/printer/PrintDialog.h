#pragma once

#include "ScriptedDialog.h"

#include <QString>

#include <optional>

class QWidget;
namespace printer {
class PrinterError;
}

// The print dialog: the printer, the number of copies and all pages or a
// range of pages. It offers no selection and no printing to a file.
namespace printdialog {

struct PrintChoice
{
    QString printerName;
    int copies = 1;
    bool allPages = true;
    int fromPage = 0; // with allPages false: the first and last page printed
    int toPage = 0;

    bool operator==(const PrintChoice &) const = default;
};

// Shows the dialog opened at `start` for a document of the pages minPage
// to maxPage; the choice, or no value for Cancel. A range comes back within
// those pages, first page before last, and at least one copy. With no
// printer installed there is nothing to choose: the user is told so
// (PrinterInstalled) and no dialog opens.
std::optional<PrintChoice> ShowPrinter(QWidget *parent, const PrintChoice &start, int minPage, int maxPage);

// Whether a printer is installed; when none is, a warning says so, since
// nothing can be printed then.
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
