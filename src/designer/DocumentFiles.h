#pragma once

#include "richtext/Document.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;
namespace richtext {
class TextControl;
}

// The designer's document files: import of a Word (97-2003 or a package),
// OpenDocument, RTF, HTML or text file in place of the document (with the
// page size and margins the file states), save to a file in the format its
// name ends with (with the page where the format holds one), and a text or
// RTF file inserted at the caret. The format follows the ending of the name,
// in any case. A file to import must hold what its ending says (a Word file
// saved as RTF under .doc is read as RTF); one whose ending names no format
// is read as RTF when it holds RTF, else as text.
namespace DocumentFiles {

// The format a file to import is read in; none when its content does not
// match its ending, or is no text under an ending of no known format.
std::optional<richtext::Format> importFormat(const QString &fileName, const QByteArray &content);
richtext::Format saveFormat(const QString &fileName);
richtext::Format insertFormat(const QString &fileName);

// Asks for the file when fileName is empty; true when the document was
// replaced. Failures are reported to the user.
bool ImportDocument(QWidget *parent, richtext::TextControl &control, QString fileName = {});
// Asks for the file name and writes the document; true when written.
bool ExportDocument(QWidget *parent, const richtext::TextControl &control);
bool SaveDocumentFile(const richtext::TextControl &control, const QString &fileName);
// Asks for a text or RTF file and puts it in at the caret; true when inserted.
bool InsertTextFile(QWidget *parent, richtext::TextControl &control);

} // namespace DocumentFiles
