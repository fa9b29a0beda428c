#pragma once

#include <QByteArray>
#include <QString>

// What a file holds, told by its first bytes and, for a zip package, by the
// entries it lists; the name of the file plays no part.
namespace richtext::FileSignature {

enum class Kind {
    Rtf,          // begins with {\rtf
    Html,         // text that begins with a tag
    Text,         // any other text: no NUL byte, or UTF-16 with a byte-order mark
    WordBinary,   // an OLE compound file, as Word 97-2003 documents are
    WordXml,      // a zip package with [Content_Types].xml and a word/ part
    OpenDocumentText, // a zip package whose mimetype is an OpenDocument text
    Other,        // anything else: another package, a picture, binary bytes
};

Kind of(const QByteArray &content);

// Whether the content is one of the text kinds (Rtf, Html, Text).
bool isText(Kind kind);

// The file ending under which a document of that kind goes to the Word
// converter ("doc", "docx", "odt", "rtf"); "doc" for the others.
QString conversionSuffix(Kind kind);

} // namespace richtext::FileSignature
