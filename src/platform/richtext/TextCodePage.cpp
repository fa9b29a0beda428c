/*
 * Turns bytes of a numbered code page into Unicode text, and single characters back into code page
 * 1252. ofCharset() maps an RTF character set to a page number, which decode() then routes to the
 * built-in 1252 table, to Qt for UTF-8 or to iconv for the rest. The functions share no state but
 * the constant table.
 */
#include "TextCodePage.h"

#include <QHash>
#include <QMutex>

#include <iconv.h>

#include <cerrno>

namespace richtext::TextCodePage {

namespace {

// Code page 1252 where it differs from Latin-1 (0x80-0x9F).
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Bytes outside 0x80-0x9F equal their Unicode value. Byte 0x80 takes entry 0, U+20AC; the
// unassigned byte 0x81 takes entry 1, U+FFFD.
QString decode1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = quint8(b);
        text.append(u >= 0x80 && u < 0xA0 ? QChar(Windows1252High[u - 0x80]) : QChar(u));
    }
    return text;
}

// An empty name means that iconv is not asked, and decode() falls back to 1252.
QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 10000: return "MACINTOSH";
    case 437: case 850: case 852: case 855: case 857: case 860: case 861: case 862: case 863: case 864: case 865: case 866: case 869:
    case 874: case 1250: case 1251: case 1253: case 1254: case 1255: case 1256: case 1257: case 1258:
        return "CP" + QByteArray::number(codePage);
    default:
        return {};
    }
}

QString decodeWithIconv(const QByteArray &bytes, const QByteArray &name)
{
    // Naming the byte order keeps iconv from writing a byte order mark at the front.
    iconv_t converter = iconv_open("UTF-16LE", name.constData());
    if (converter == iconv_t(-1))
        return {};
    QByteArray in = bytes;
    // Four bytes of output for each byte of input, plus eight: 10 bytes of input get a buffer of
    // 48.
    QByteArray out(bytes.size() * 4 + 8, Qt::Uninitialized);
    char *inPointer = in.data();
    size_t inLeft = size_t(in.size());
    char *outPointer = out.data();
    size_t outLeft = size_t(out.size());
    QString text;
    while (inLeft > 0) {
        const size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
        // Any result but -1 means the whole input was converted. After an error the pointers stand
        // at the offending byte, so the loop can step over it and resume there.
        if (result != size_t(-1))
            break;
        if (errno == E2BIG)
            break;
        // An invalid or incomplete sequence: one replacement, then go on.
        if (outLeft >= 2) {
            *outPointer++ = char(0xFD);
            *outPointer++ = char(0xFF);
            outLeft -= 2;
        }
        ++inPointer;
        --inLeft;
    }
    iconv_close(converter);
    const qsizetype written = out.size() - qsizetype(outLeft);
    return QString(reinterpret_cast<const QChar *>(out.constData()), written / 2);
}

} // namespace

QString decode(const QByteArray &bytes, int codePage)
{
    // Page 0 is what ofCharset() returns for a character set it does not know.
    if (codePage == 1252 || codePage == 0)
        return decode1252(bytes);
    if (codePage == 65001)
        return QString::fromUtf8(bytes);
    const QByteArray name = iconvName(codePage);
    if (name.isEmpty())
        return decode1252(bytes);
    return decodeWithIconv(bytes, name);
}

int ofCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

char toWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xA0 && u <= 0xFF)
        return char(u);
    // The search gives the reverse of the table: U+0178 is found at index 31 and becomes 0x9F.
    // U+FFFD is left out because it only fills the unassigned slots.
    for (int i = 0; i < 32; ++i)
        if (Windows1252High[i] == u && u != 0xFFFD)
            return char(0x80 + i);
    return 0;
}

} // namespace richtext::TextCodePage
