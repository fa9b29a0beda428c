/*
 * Turns the bytes of a delimited file into records of fields and records back into bytes. On the
 * way in, decode settles the encoding and gives plain text, and parse splits that text in one
 * pass; readFile joins the two for a file on disk. On the way out, format writes each record
 * through formatRecord, quoting as parse expects. detect only counts candidates: the delimiter is
 * the caller's to pass, and no function here calls detect itself.
 */
#include "DelimitedText.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace DelimitedText {

namespace {

const QChar Quote = QLatin1Char('"');
const QChar CR = QLatin1Char('\r');
const QChar LF = QLatin1Char('\n');
const QString CrLf = QStringLiteral("\r\n");

// Windows-1252 differs from Latin-1 in 0x80..0x9F only; the five codes it
// leaves undefined keep their Latin-1 meaning, so no byte is lost.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative, so the range test needs the
        // unsigned value. Byte 0x93 takes entry 19 of the table; 0xE9 keeps its own code.
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(Windows1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// Text of Latin letters in UTF-16 without a mark has a zero in nearly every
// second byte, on the side of its byte order; UTF-8 and single-byte text has
// none.
std::optional<Encoding> utf16ByZeros(const QByteArray &bytes)
{
    // Two bytes make a pair; the first 2048 pairs are enough to judge by, and an odd last byte is
    // left out.
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 4096) / 2;
    if (pairs < 2)
        return std::nullopt;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        evenZeros += bytes[2 * i] == '\0';
        oddZeros += bytes[2 * i + 1] == '\0';
    }
    // At least 30 percent zeros on one side and at most 5 percent on the other. Of 100 pairs, 30
    // odd zeros and 5 even ones pass as little endian; a sixth even zero fails. Multiplying keeps
    // the test in whole numbers.
    if (oddZeros * 10 >= pairs * 3 && evenZeros * 20 <= pairs)
        return Encoding::Utf16LE;
    if (evenZeros * 10 >= pairs * 3 && oddZeros * 20 <= pairs)
        return Encoding::Utf16BE;
    return std::nullopt;
}

// UTF-16 of a damaged file can hold halves of surrogate pairs, which no
// other encoding can write: each becomes the replacement character.
void replaceLoneSurrogates(QString &text)
{
    QChar *c = text.data();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A proper pair is stepped over whole. In the run high, high, low only the first unit is
        // replaced.
        if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate())
            ++i;
        else if (c[i].isSurrogate())
            c[i] = QChar::ReplacementCharacter;
    }
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // The callers that found a byte order mark have cut it off already. With this flag the decoder
    // does not swallow a second one, which is then text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    replaceLoneSurrogates(text);
    return text;
}

void appendLineBreak(QString &field)
{
    field += CrLf;
}

Decoded decodeText(const QByteArray &bytes)
{
    Decoded result;
    const QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        result.byteOrderMark = true;
        result.text = decodeWith(QStringConverter::Utf8, view.sliced(3));
        return result;
    }
    if (view.startsWith("\xFF\xFE")) {
        result = {decodeWith(QStringConverter::Utf16LE, view.sliced(2)), Encoding::Utf16LE, true};
        return result;
    }
    if (view.startsWith("\xFE\xFF")) {
        result = {decodeWith(QStringConverter::Utf16BE, view.sliced(2)), Encoding::Utf16BE, true};
        return result;
    }
    // This must come before the UTF-8 attempt: Latin letters with zero bytes between them are
    // valid UTF-8 too and would be accepted there as text full of NULs.
    if (const auto utf16 = utf16ByZeros(bytes)) {
        result.encoding = *utf16;
        result.text = decodeWith(*utf16 == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, view);
        return result;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) {
        result.text = std::move(text);
        return result;
    }
    // Last resort, since this decoding accepts any bytes and could never pass the file on to
    // another test.
    result.encoding = Encoding::Windows1252;
    result.text = fromWindows1252(bytes);
    return result;
}

} // namespace

Decoded decode(const QByteArray &bytes)
{
    // No column of the guest list may hold a NUL character.
    Decoded result = decodeText(bytes);
    // Done only after decoding, because in UTF-16 bytes a zero is half of a character.
    result.text.remove(QChar(u'\0'));
    return result;
}

QString Detection::delimiter() const
{
    // Rank decides, not number: one tab beats forty commas.
    if (tabs > 0)
        return QStringLiteral("\t");
    if (semicolons > 0)
        return QStringLiteral(";");
    if (commas > 0)
        return QStringLiteral(",");
    return {};
}

Detection detect(const QString &text)
{
    Detection d;
    qsizetype lineStart = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        // The loop runs one step past the text and sees a line feed there, so a last line without
        // a line end is searched for the name as well.
        const QChar c = i < n ? text[i] : LF;
        if (c == QLatin1Char('\t'))
            ++d.tabs;
        else if (c == QLatin1Char(';'))
            ++d.semicolons;
        else if (c == QLatin1Char(','))
            ++d.commas;
        else if (c == CR || c == LF) {
            if (!d.namesFlag && QStringView(text).sliced(lineStart, i - lineStart).contains(u"NAME", Qt::CaseInsensitive))
                d.namesFlag = true;
            lineStart = i + 1;
        }
    }
    return d;
}

// Each turn of the outer loop reads one field and the delimiter or line end after it. With a comma
// as delimiter, the line a,"x,""y""",b gives the three fields a, then x,"y", then b.
std::vector<Record> parse(const QString &text, QChar delimiter)
{
    std::vector<Record> records;
    const QChar *data = text.constData();
    const qsizetype n = text.size();
    const bool quoting = delimiter != Quote;
    // Half of a surrogate pair (the first unit of a typed emoji) would cut
    // characters in two: such a delimiter splits nothing.
    const bool splits = !delimiter.isSurrogate();
    const auto atDelimiter = [&](qsizetype at) { return splits && data[at] == delimiter; };
    qsizetype i = 0;
    Record record;
    while (i < n) {
        QString field;
        if (quoting && data[i] == Quote) {
            ++i;
            // A quote that is never closed takes the rest of the text into this field, line ends
            // included.
            while (i < n) {
                const QChar c = data[i];
                if (c == Quote) {
                    if (i + 1 < n && data[i + 1] == Quote) {
                        field += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == CR || c == LF) {
                    i += (c == CR && i + 1 < n && data[i + 1] == LF) ? 2 : 1;
                    appendLineBreak(field);
                    continue;
                }
                field += c;
                ++i;
            }
        }
        // The unquoted field, or what follows a closing quote, up to the
        // delimiter or the line end.
        const qsizetype start = i;
        while (i < n && !atDelimiter(i) && data[i] != CR && data[i] != LF)
            ++i;
        // Appended rather than assigned, so "ab"cd becomes abcd.
        if (i > start)
            field += QStringView(data + start, i - start);
        record.append(std::move(field));
        if (i >= n)
            break;
        if (atDelimiter(i)) {
            ++i;
            if (i == n)
                record.append(QString()); // a delimiter ends the text: one more, empty field
            continue;
        }
        // Line end: CR LF, LF or CR.
        i += (data[i] == CR && i + 1 < n && data[i + 1] == LF) ? 2 : 1;
        // A blank line is pushed as a record with one empty field. The record is then reset
        // because a moved-from list has no defined contents; a text that ends with its line end
        // leaves it empty, and no further record follows.
        records.push_back(std::move(record));
        record = Record();
    }
    if (!record.isEmpty())
        records.push_back(std::move(record));
    return records;
}

bool readFile(const QString &path, QChar delimiter, std::vector<Record> &records, Decoded *decoded)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Decoded text = decode(file.readAll());
    records = parse(text.text, delimiter);
    if (decoded)
        *decoded = std::move(text);
    return true;
}

QString formatRecord(const Record &record, QChar delimiter)
{
    QString line;
    for (qsizetype f = 0; f < record.size(); ++f) {
        if (f > 0)
            line += delimiter;
        const QString &value = record[f];
        const bool needsQuotes = value.contains(delimiter) || value.contains(Quote) || value.contains(CR) || value.contains(LF);
        if (!needsQuotes) {
            line += value;
            continue;
        }
        QString quoted = value;
        // The inner quotes are doubled before the outer ones are added: say "hi" is written as
        // "say ""hi""".
        quoted.replace(Quote, QStringLiteral("\"\""));
        line += Quote + quoted + Quote;
    }
    return line;
}

QByteArray format(const std::vector<Record> &records, QChar delimiter)
{
    QString text;
    for (const Record &record : records) {
        text += formatRecord(record, delimiter);
        text += CrLf;
    }
    // The mark lets decode recognise the file at its first test. An empty list of records gives
    // these three bytes alone.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace DelimitedText
