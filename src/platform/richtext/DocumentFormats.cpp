/*
 * Turns a document into bytes and bytes into a document, with one switch over the format for each
 * direction. RTF is the hub: Native and Rtf share its writer and reader, and Word goes through RTF
 * both ways by way of the converter. Plain text and HTML take their own paths. The plain-text path
 * inserts at a cursor without clearing anything, so the caller has to supply an empty document.
 */
#include "DocumentFormats.h"

#include "FileSignature.h"
#include "HtmlFormat.h"
#include "RichTextError.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TextCodePage.h"
#include "WordConverter.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

namespace richtext::DocumentFormats {

QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder decoder(bytes.startsWith("\xff\xfe") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QByteArray content = bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes;
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The conversion runs on assignment to a QString, so it must stand before hasError is asked. A
    // lone byte E9, for instance, is invalid UTF-8 and sends the whole text to code page 1252,
    // where it is é.
    const QString text = utf8.decode(content);
    if (!utf8.hasError())
        return text;
    return TextCodePage::decode(content, 1252);
}

QByteArray write(const Document &document, Format format)
{
    switch (format) {
    case Format::Text:
        return document.body()->toPlainText().toUtf8();
    case Format::Html:
        return HtmlFormat::write(document);
    case Format::Word:
        return WordConverter::convert(RtfWriter::write(document), QStringLiteral("rtf"), QStringLiteral("doc"));
    case Format::Native:
    case Format::Rtf:
        break;
    }
    return RtfWriter::write(document);
}

void read(Document &document, const QByteArray &bytes, Format format)
{
    if (bytes.size() > MaximumFileBytes)
        throw Error(ErrorNumber::FileNotRead, QStringLiteral("The document is too large to be read."));
    switch (format) {
    case Format::Text: {
        QTextCursor cursor(document.body());
        QString text = decodeText(bytes);
        // Pairs go first: replacing single returns before them would turn each CR LF into two line
        // feeds and so add an empty paragraph.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        cursor.insertText(text);
        return;
    }
    case Format::Html:
        HtmlFormat::read(document, bytes);
        return;
    case Format::Word:
        // The converter is handed the file under the ending of what it holds:
        // a Word 97-2003 document, a Word or OpenDocument package.
        RtfReader(document).read(WordConverter::convert(bytes, FileSignature::conversionSuffix(FileSignature::of(bytes)), QStringLiteral("rtf")));
        return;
    case Format::Native:
    case Format::Rtf:
        RtfReader(document).read(bytes);
        return;
    }
}

Format byFileName(const QString &fileName, Format fallback)
{
    const QString upper = fileName.toUpper();
    if (upper.endsWith(QLatin1String("RTF")))
        return Format::Rtf;
    if (upper.endsWith(QLatin1String("HTM")) || upper.endsWith(QLatin1String("HTML")))
        return Format::Html;
    if (upper.endsWith(QLatin1String("DOC")))
        return Format::Word;
    if (upper.endsWith(QLatin1String("TXT")))
        return Format::Text;
    return fallback;
}

QByteArray storedBytes(const QString &stored)
{
    // Latin-1 maps characters 0 to 255 onto the same byte values, which makes this the exact
    // inverse of storedText; characters above that range have no byte here and are lost.
    return stored.toLatin1();
}

QString storedText(const QByteArray &rtf)
{
    return QString::fromLatin1(rtf);
}

} // namespace richtext::DocumentFormats
