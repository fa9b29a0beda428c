#pragma once

#include <QByteArray>

namespace richtext {

class Document;

// Reads RTF into a document that has just been made: text with fonts,
// sizes, styles and colours; paragraphs with alignment, indents, spacing,
// tab stops and page breaks; tables; pictures in the text and at fixed
// places; headers and footers; merge fields (the MERGEFIELD form); \uN and
// \'hh in the document's and the fonts' code pages. The page size and
// margins the file states are recorded as its loaded page settings.
//
// Input from outside is untrusted: nesting, sizes and counts are bounded,
// bad hex and unknown words are passed over, and a file that is not RTF or
// nests too deep is refused with the damaged-document error.
class RtfReader
{
public:
    static constexpr int MaximumDepth = 256;

    explicit RtfReader(Document &document);
    void read(const QByteArray &bytes);

private:
    Document &m_document;
};

} // namespace richtext
