#pragma once

#include "richtext/Document.h"

#include <QByteArray>
#include <QString>

class QWidget;
namespace richtext {
class TextControl;
}

// The designer's document files: import of a Word, RTF, HTML or text file in
// place of the document (with the page size and margins the file states),
// save to a file in the format its name ends with (with the page where the
// format holds one), and a text or RTF file inserted at the caret. The format
// follows the ending of the name, in any case; only a file to import whose
// ending names no format is told by its content, as RTF when it holds RTF.
namespace DocumentFiles {

richtext::Format importFormat(const QString &fileName, const QByteArray &content);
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
