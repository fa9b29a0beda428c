/*
 * Tells what kind of document some bytes hold from the bytes alone, without a file name. Fixed
 * signatures are tested first, then zip packages are opened far enough to tell their kinds apart,
 * and what remains is sniffed as text. The zip helpers read through bounds-checked functions, so a
 * truncated package ends in an empty result rather than a read past the end. The kind found then
 * selects the ending under which a converter is given the file.
 */
#include "FileSignature.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <optional>

namespace richtext::FileSignature {

namespace {

constexpr char OleSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr char ZipLocalHeader[] = "PK\x03\x04";
constexpr char ZipCentralHeader[] = "PK\x01\x02";
constexpr char ZipEndOfDirectory[] = "PK\x05\x06";
constexpr int EndOfDirectorySize = 22;
constexpr int LongestZipComment = 0xFFFF;
// Enough of a text file to tell it from binary bytes.
constexpr int SniffedBytes = 8192;

// Zip numbers are little-endian whatever the machine; an offset whose four bytes don't all lie
// inside the array gives nullopt.
std::optional<quint32> read32(const QByteArray &bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

std::optional<quint16> read16(const QByteArray &bytes, qsizetype at)
{
    if (at < 0 || at + 2 > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The names of a zip package's entries, from its central directory; none
// when the directory cannot be found or runs past the end of the bytes.
QList<QByteArray> zipEntryNames(const QByteArray &zip)
{
    QList<QByteArray> names;
    // The end record is 22 bytes plus a comment of at most 65535, so in a file of 100000 bytes it
    // can't start before 34443. The lower bound of 0 also lets the test below reject the -1 of a
    // failed search.
    const qsizetype searchFrom = std::max<qsizetype>(0, zip.size() - EndOfDirectorySize - LongestZipComment);
    const qsizetype end = zip.lastIndexOf(QByteArrayView(ZipEndOfDirectory, 4));
    if (end < searchFrom)
        return names;
    const std::optional<quint16> count = read16(zip, end + 10);
    const std::optional<quint32> offset = read32(zip, end + 16);
    if (!count || !offset)
        return names;
    qsizetype at = *offset;
    for (int i = 0; i < *count; ++i) {
        // The 46 fixed bytes of an entry must be present before the three lengths in it are
        // dereferenced unchecked. A bad entry discards the names gathered so far.
        if (at < 0 || at + 46 > zip.size() || QByteArrayView(zip.constData() + at, 4) != QByteArrayView(ZipCentralHeader, 4))
            return {};
        const quint16 nameLength = *read16(zip, at + 28);
        const quint16 extraLength = *read16(zip, at + 30);
        const quint16 commentLength = *read16(zip, at + 32);
        if (at + 46 + nameLength > zip.size())
            return {};
        names << zip.mid(at + 46, nameLength);
        // Name, extra field and comment vary in length, so the next entry is found only by adding
        // all three.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return names;
}

// The first entry of a package when it is named mimetype and stored as it
// is, as OpenDocument files begin; empty otherwise.
QByteArray storedMimetype(const QByteArray &zip)
{
    const std::optional<quint16> method = read16(zip, 8);
    const std::optional<quint32> size = read32(zip, 18);
    const std::optional<quint16> nameLength = read16(zip, 26);
    const std::optional<quint16> extraLength = read16(zip, 28);
    if (!method || *method != 0 || !size || !nameLength || !extraLength || zip.mid(30, *nameLength) != "mimetype")
        return {};
    // With a name of 8 bytes and no extra field the data starts at 38; a 39-byte type then needs a
    // file of at least 77 bytes.
    const qsizetype data = 30 + *nameLength + *extraLength;
    if (*size > 255 || data + qsizetype(*size) > zip.size())
        return {};
    return zip.mid(data, *size);
}

Kind packageKind(const QByteArray &zip)
{
    if (storedMimetype(zip) == "application/vnd.oasis.opendocument.text")
        return Kind::OpenDocumentText;
    const QList<QByteArray> names = zipEntryNames(zip);
    const bool types = names.contains("[Content_Types].xml");
    const bool word = std::any_of(names.begin(), names.end(), [](const QByteArray &name) { return name.startsWith("word/"); });
    // Both marks are required, because other Office packages also carry the content types list but
    // have no word/ folder.
    return types && word ? Kind::WordXml : Kind::Other;
}

} // namespace

Kind of(const QByteArray &content)
{
    if (content.startsWith(OleSignature))
        return Kind::WordBinary;
    if (content.startsWith(ZipLocalHeader))
        return packageKind(content);
    // This has to come before the search for zero bytes, since UTF-16 holds one in every plain
    // ASCII character.
    if (content.startsWith("\xff\xfe") || content.startsWith("\xfe\xff"))
        return Kind::Text;
    const QByteArray head = content.left(SniffedBytes);
    if (head.contains('\0'))
        return Kind::Other;
    // A byte-order mark and leading white space may stand before the first telling character.
    // Empty content passes all the tests and counts as text.
    const QByteArray start = (head.startsWith("\xef\xbb\xbf") ? head.mid(3) : head).trimmed();
    if (start.startsWith("{\\rtf"))
        return Kind::Rtf;
    if (start.startsWith('<'))
        return Kind::Html;
    return Kind::Text;
}

bool isText(Kind kind)
{
    return kind == Kind::Rtf || kind == Kind::Html || kind == Kind::Text;
}

QString conversionSuffix(Kind kind)
{
    switch (kind) {
    case Kind::WordXml:
        return QStringLiteral("docx");
    case Kind::OpenDocumentText:
        return QStringLiteral("odt");
    case Kind::Rtf:
        return QStringLiteral("rtf");
    // Unrecognised content, plain text and HTML get the same ending as the binary Word kind.
    default:
        return QStringLiteral("doc");
    }
}

} // namespace richtext::FileSignature
