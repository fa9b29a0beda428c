#pragma once

#include <QByteArray>

namespace richtext {

class Document;

// HTML files: the body's text and formats, with pictures embedded as data
// and the page size and margins in an @page rule, which reading takes back.
// Pictures an HTML file names are read from the document's image folder.
namespace HtmlFormat {
QByteArray write(const Document &document);
void read(Document &document, const QByteArray &bytes);
} // namespace HtmlFormat

} // namespace richtext
