#pragma once

#include "ScriptedDialog.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;
namespace richtext {
class Document;
}

// Printing the designer's document: the printer dialog offering pages 1 to
// the number of pages (no selection, no print to file), then the chosen
// pages, each copy in page order, each page on a sheet of its own.
namespace DesignerPrint {

struct Choice
{
    int from = 1;
    int to = 1;
    int copies = 1;
    QString outputFile; // scripted answers only: a PDF file standing in for the printer
};

// The printer is set up by the dialog; no value on Cancel.
std::optional<Choice> ChoosePages(QWidget *parent, QPrinter &printer, int pages);
// Prints the document's pages of the choice on the printer; false when the
// printer could not start the job.
bool Print(const richtext::Document &document, QPrinter &printer, const Choice &choice);

struct ShownPrintDialog
{
    int pages = 0;
    std::optional<Choice> answer;
};
// The dialog's test script: script::start(), answer(choice), cancel(),
// shown(), unanswered(), stop().
using script = ScriptedDialog<ShownPrintDialog, Choice>;

} // namespace DesignerPrint
