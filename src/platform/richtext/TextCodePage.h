#pragma once

#include <QByteArray>
#include <QString>

namespace richtext::TextCodePage {

// Decodes bytes of a Windows code page (1250-1258, 874, the East Asian
// double-byte pages 932, 936, 949, 950, and the DOS and Mac pages RTF
// names); unknown pages read as 1252. Bytes that do not decode become
// U+FFFD.
QString decode(const QByteArray &bytes, int codePage);
// The code page of an RTF character set number (\fcharset), 0 for none.
int ofCharset(int charset);
// The byte of code page 1252 for a character, or 0 when it has none.
char toWindows1252(QChar c);

} // namespace richtext::TextCodePage
