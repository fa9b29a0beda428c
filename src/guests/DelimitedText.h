#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// Guest lists as planners bring them: delimited text written by spreadsheets,
// address books and other programs. The reader takes the bytes of such a file
// whatever its encoding and line ends, and gives its records as fields; the
// writer gives a grid back as a file any of them reads.
namespace DelimitedText {

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

struct Decoded
{
    QString text;
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
};

// UTF-8 (with or without its byte order mark), UTF-16 in either byte order
// (with its mark, or recognised by the zero bytes of mostly Latin text), and
// Windows-1252 for bytes that are not UTF-8. NUL characters are dropped.
Decoded decode(const QByteArray &bytes);

// What the delimiter detection counts: every tab, semicolon and comma of the
// text, and whether some line holds "NAME" in any case.
struct Detection
{
    int tabs = 0;
    int semicolons = 0;
    int commas = 0;
    bool namesFlag = false;

    // A tab wins over a semicolon, a semicolon over a comma; none: empty.
    QString delimiter() const;
};
Detection detect(const QString &text);

using Record = QStringList;

// The records of the text: fields separated by the delimiter, lines ended by
// CR LF, LF or CR, and the last line read whether or not a line end follows
// it. A field that begins with a double quote runs to the closing quote and
// may hold delimiters, doubled quotes and line breaks (kept as CR LF); text
// after its closing quote is kept. A quote inside an unquoted field is plain
// text. Records keep the number of fields they have.
std::vector<Record> parse(const QString &text, QChar delimiter);

// Reads and parses a file; a file that cannot be read gives false.
bool readFile(const QString &path, QChar delimiter, std::vector<Record> &records, Decoded *decoded = nullptr);

// One record as a line of the file (without its line end): fields holding the
// delimiter, a double quote or a line break are quoted, quotes doubled.
QString formatRecord(const Record &record, QChar delimiter);

// Records as a UTF-8 text with byte order mark and CR LF line ends.
QByteArray format(const std::vector<Record> &records, QChar delimiter);

} // namespace DelimitedText
