#pragma once

class QWidget;
namespace richtext {
class Document;
}

// Printing the designer's document: the print dialog offering pages 1 to
// the number of pages, then the chosen pages on the chosen printer, each
// copy in page order and each page on a sheet of its own, on paper of the
// document's page size.
namespace DesignerPrint {

// False when there was nothing to print on, the dialog was cancelled or
// the job could not be printed; the user has been told of a failure.
bool PrintDocument(QWidget *parent, const richtext::Document &document);

} // namespace DesignerPrint
