#include "DesignerPrint.h"

#include "richtext/Document.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace DesignerPrint {

std::optional<Choice> ChoosePages(QWidget *parent, QPrinter &printer, int pages)
{
    pages = qMax(1, pages);
    if (script::active()) {
        std::optional<Choice> choice = script::take(ShownPrintDialog{pages, std::nullopt});
        if (choice && !choice->outputFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice->outputFile);
        }
        return choice;
    }
    printer.setCopyCount(1);
    printer.setFromTo(1, pages);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pages);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    Choice choice{1, pages, qMax(1, printer.copyCount()), {}};
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        choice.from = printer.fromPage();
        choice.to = qMax(printer.fromPage(), printer.toPage());
    }
    // The copies are laid out here, so the printer makes one of each sheet.
    printer.setCopyCount(1);
    return choice;
}

bool Print(const richtext::Document &document, QPrinter &printer, const Choice &choice)
{
    const richtext::PageGeometry &page = document.pageGeometry();
    const QSizeF size(page.width / 20.0, page.height / 20.0); // points
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    if (!printer.isValid())
        return false;
    document.print(printer, choice.from, choice.to, choice.copies);
    return printer.printerState() != QPrinter::Error;
}

} // namespace DesignerPrint
