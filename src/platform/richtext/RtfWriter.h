#pragma once

#include <QByteArray>

namespace richtext {

class Document;

// Writes a document as RTF that is plain ASCII and keeps every character:
// text outside ASCII as \uN (with its code-page 1252 byte, or "?", for
// readers that do not know \uN), fonts, colours, paragraph formats, page
// breaks, tables, pictures, fixed pictures, headers and footers, the page
// size and margins, and merge fields in the MERGEFIELD form with their data.
namespace RtfWriter {
QByteArray write(const Document &document);
}

} // namespace richtext
