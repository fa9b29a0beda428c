/*
 * Builds the bytes of small guest lists in several encodings and checks that decoding, cutting
 * into records, writing and delimiter detection agree about them. Bytes go through decode, which
 * yields the text, its encoding and whether a mark was there; parse then cuts the text at one
 * delimiter character into records, one string list per line. readFile covers that whole path for
 * a file on disk, and format goes the opposite way, from records to bytes. The tests share no
 * state, so their order does not matter.
 */
#include "guests/DelimitedText.h"
#include "TestRegistry.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using DelimitedText::Encoding;
using Records = std::vector<DelimitedText::Record>;

Q_DECLARE_METATYPE(DelimitedText::Encoding)

namespace {

// The bytes a program would save for the text. The mark is put in front by hand, since
// QStringEncoder writes none unless asked to. Windows-1252 has no mark, so the flag has no effect
// there.
QByteArray encoded(const QString &text, Encoding encoding, bool mark)
{
    switch (encoding) {
    case Encoding::Utf8:
        return (mark ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        QStringEncoder encoder(encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QByteArray bom = encoding == Encoding::Utf16LE ? QByteArrayLiteral("\xFF\xFE") : QByteArrayLiteral("\xFE\xFF");
        return (mark ? bom : QByteArray()) + QByteArray(encoder.encode(text));
    }
    case Encoding::Windows1252:
        break;
    }
    // Windows-1252 agrees with Latin-1 except in 0x80 to 0x9F, so a character up to U+00FF keeps
    // its code as the byte: é, U+00E9, becomes 0xE9. The euro sign and the two curly quotes lie
    // above that and need their own codes. Another character above U+00FF in the sample text would
    // be cut to its low byte and needs a branch here.
    QByteArray bytes;
    for (const QChar c : text) {
        if (c == QChar(0x20AC))
            bytes += '\x80';
        else if (c == QChar(0x201C))
            bytes += '\x93';
        else if (c == QChar(0x201D))
            bytes += '\x94';
        else
            bytes += char(c.unicode());
    }
    return bytes;
}

Records records(std::initializer_list<QStringList> rows)
{
    return Records(rows.begin(), rows.end());
}

} // namespace

// QtTest pairs a slot with the one of the same name plus _data and runs it once for each row added
// there, so the two names must change together.
class DelimitedTextTest : public QObject
{
    Q_OBJECT
private slots:
    // A guest list written by each kind of program: every encoding, with and
    // without its mark, and every line end give the same records.
    void readsEveryEncodingAndLineEnd_data()
    {
        QTest::addColumn<Encoding>("encoding");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QString>("lineEnd");
        // Seven encodings with three line ends give 21 rows. The unmarked UTF-16 rows leave decode
        // nothing but the bytes themselves to tell the byte order from.
        const QList<std::tuple<const char *, Encoding, bool>> encodings{
            {"UTF-8", Encoding::Utf8, false},        {"UTF-8 with mark", Encoding::Utf8, true},
            {"UTF-16 LE", Encoding::Utf16LE, true},  {"UTF-16 BE", Encoding::Utf16BE, true},
            {"UTF-16 LE unmarked", Encoding::Utf16LE, false}, {"UTF-16 BE unmarked", Encoding::Utf16BE, false},
            {"Windows-1252", Encoding::Windows1252, false},
        };
        const QList<std::pair<const char *, QString>> lineEnds{{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
        for (const auto &[name, encoding, mark] : encodings)
            for (const auto &[endName, end] : lineEnds)
                QTest::addRow("%s, %s", name, endName) << encoding << mark << end;
    }
    void readsEveryEncodingAndLineEnd()
    {
        QFETCH(Encoding, encoding);
        QFETCH(bool, mark);
        QFETCH(QString, lineEnd);
        // The accented letters make the encodings distinguishable: in Windows-1252 the é of José
        // is a lone 0xE9 before a tab, which is not valid UTF-8. The curly quotes must stay as
        // plain text, while the straight ones enclose a field that contains the delimiter.
        const QString text = QStringList{QStringLiteral("Title\tFirst Name\tLast Name\tNotes"),
                                         QStringLiteral("Mr.\tJosé\tMüller\t€ 25 “gift”"),
                                         QStringLiteral("Ms.\tZoë\tLefèvre\t\"two\tfields\"")}
                                 .join(lineEnd)
                             + lineEnd;
        const QByteArray bytes = encoded(text, encoding, mark);
        const DelimitedText::Decoded decoded = DelimitedText::decode(bytes);
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.byteOrderMark, mark);

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("guests.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the buffered bytes; readFile opens the file again by its name and has to
        // find them there.
        file.close();
        Records read;
        QVERIFY(DelimitedText::readFile(file.fileName(), QLatin1Char('\t'), read));
        QCOMPARE(read, records({{"Title", "First Name", "Last Name", "Notes"},
                                {"Mr.", QStringLiteral("José"), QStringLiteral("Müller"), QStringLiteral("€ 25 “gift”")},
                                {"Ms.", QStringLiteral("Zoë"), QStringLiteral("Lefèvre"), "two\tfields"}}));
    }

    // No column can hold a NUL, and SQLite would not count past one.
    void dropsNulCharacters()
    {
        // The length is given because a plain C string would end at the first NUL, inside "John".
        // The first line takes 22 bytes with its line end, the second 15 with its three NULs.
        // These few NULs must not make the text pass for UTF-16 either.
        const QByteArray bytes("First Name\tLast Name\r\nJo\0hn\tSmith\0\0\r\n", 37);
        const DelimitedText::Decoded decoded = DelimitedText::decode(bytes);
        QVERIFY(!decoded.text.contains(QChar(u'\0')));
        QCOMPARE(DelimitedText::parse(decoded.text, QLatin1Char('\t')), records({{"First Name", "Last Name"}, {"John", "Smith"}}));
    }

    void parsesFieldsAndLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<Records>("expected");
        QTest::newRow("last line without line end") << "a,b\r\nc,d" << "," << records({{"a", "b"}, {"c", "d"}});
        QTest::newRow("final line end adds no row") << "a,b\n" << "," << records({{"a", "b"}});
        // CR LF counts as one line end; taken as two, it would add an empty record between "c" and
        // "d".
        QTest::newRow("mixed line ends") << "a\rb\nc\r\nd" << "," << records({{"a"}, {"b"}, {"c"}, {"d"}});
        QTest::newRow("rows of different lengths") << "a;b;c\nd\n;e" << ";" << records({{"a", "b", "c"}, {"d"}, {"", "e"}});
        // A delimiter is followed by another field even at the end of a line: three commas give
        // four fields, and a line of one comma gives two empty ones.
        QTest::newRow("empty fields and trailing delimiter") << "a,,b,\n,\n" << "," << records({{"a", "", "b", ""}, {"", ""}});
        // A blank line is a record with one empty field, so the records keep step with the lines
        // of the file.
        QTest::newRow("blank line in the middle") << "a\n\nb\n" << "," << records({{"a"}, {""}, {"b"}});
        QTest::newRow("quoted delimiter") << "\"Smith, John\",Boston" << "," << records({{"Smith, John", "Boston"}});
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x" << "," << records({{"say \"hi\"", "x"}});
        // Inside quotes a lone LF or a lone CR grows to CR LF, and a CR LF already there is not
        // doubled.
        QTest::newRow("line breaks in quotes become CR LF")
            << "\"12 Main St\nApt 4\",NY\r\n\"a\r\nb\rc\",z" << "," << records({{"12 Main St\r\nApt 4", "NY"}, {"a\r\nb\r\nc", "z"}});
        // A quote opens a quoted field only as its first character. Here both quotes come later,
        // so they are text and the comma still separates.
        QTest::newRow("quote inside an unquoted field") << "O\"Neil,5\" tall" << "," << records({{"O\"Neil", "5\" tall"}});
        QTest::newRow("text after the closing quote") << "\"Jr\" Smith,x" << "," << records({{"Jr Smith", "x"}});
        // With no closing quote, the comma and the line break both belong to the field: one record
        // with one field comes out, and no error.
        QTest::newRow("unterminated quote runs to the end") << "\"open,x\ny" << "," << records({{"open,x\r\ny"}});
        QTest::newRow("empty quoted field") << "\"\",a" << "," << records({{"", "a"}});
        QTest::newRow("empty text") << "" << "," << Records();
        // The delimiter is tested before the quoting rule, so the doubled quote is two delimiters
        // with an empty field between them.
        QTest::newRow("quote as the delimiter is no quoting") << "a\"b\"\"c" << "\"" << records({{"a", "b", "", "c"}});
        QTest::newRow("apostrophes stay") << "O'Brien\tD'Arcy" << "\t" << records({{"O'Brien", "D'Arcy"}});
        // The first unit of a typed emoji must not cut the emoji in the text in two.
        QTest::newRow("half an emoji splits nothing") << QStringLiteral("a\U0001F389b\U0001F389") << QStringLiteral("\U0001F389")
                                                      << records({{QStringLiteral("a\U0001F389b\U0001F389")}});
    }
    void parsesFieldsAndLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(Records, expected);
        // The delimiter is a single UTF-16 unit, so at(0) needs a text that is not empty. Of the
        // emoji U+1F389 it takes only the high surrogate, 0xD83C.
        QCOMPARE(DelimitedText::parse(text, delimiter.at(0)), expected);
    }

    // What the writer quotes, the reader gives back unchanged.
    void writtenRecordsReadBackTheSame_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::newRow("tab") << "\t";
        QTest::newRow("comma") << ",";
        QTest::newRow("semicolon") << ";";
        QTest::newRow("custom") << "|";
    }
    void writtenRecordsReadBackTheSame()
    {
        QFETCH(QString, delimiter);
        // Each delimiter under test occurs inside a field somewhere. The line break is CR LF
        // because a lone LF would come back as CR LF and differ. The record with one empty field
        // must survive as a blank line.
        const Records original = records({{"Mr. and Mrs.", "Smith, Jr.", "say \"hi\""},
                                          {"a;b|c\td", "12 Main St\r\nApt 4", ""},
                                          {""},
                                          {QStringLiteral("Zoë"), "last"}});
        const QByteArray bytes = DelimitedText::format(original, delimiter.at(0));
        // The writer puts the UTF-8 mark first. decode has to take it off again, or the first
        // field would begin with an extra character.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(DelimitedText::parse(DelimitedText::decode(bytes).text, delimiter.at(0)), original);
    }

    void formatQuotesOnlyWhatNeedsIt()
    {
        // The delimiter, a quote or a line break calls for quotes, and a quote inside is doubled;
        // blanks at the ends do not. The second check shows that a comma is plain text once the
        // tab separates.
        QCOMPARE(DelimitedText::formatRecord({"plain", "with,comma", "q\"uote", "two\r\nlines", " spaced "}, QLatin1Char(',')),
                 QStringLiteral("plain,\"with,comma\",\"q\"\"uote\",\"two\r\nlines\", spaced "));
        QCOMPARE(DelimitedText::formatRecord({"with,comma"}, QLatin1Char('\t')), QStringLiteral("with,comma"));
    }

    // The detection counts every line: a tab wins over a semicolon, a
    // semicolon over a comma, and "name" in any line, in any case, raises
    // the names flag.
    void detectsTheDelimiterAndColumnNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<bool>("names");
        QTest::newRow("tabs and commas: tab") << "a,b,c\tx\nd,e,f\n" << "\t" << false;
        // Rank decides, not number: one semicolon wins over five commas.
        QTest::newRow("semicolons beat more commas") << "a,b,c,d;e\nf,g,h\n" << ";" << false;
        QTest::newRow("commas only") << "Smith,John\nDoe,Jane" << "," << false;
        QTest::newRow("none: undetermined") << "Smith John\nDoe Jane\n" << "" << false;
        QTest::newRow("blank lines change nothing") << "\n\na,b\n\n\n" << "," << false;
        QTest::newRow("column names") << "First Name,Last Name\nJohn,Smith\n" << "," << true;
        // The flag looks for "name" anywhere in a line, so "surname" among the guests raises it
        // too. It is a hint, not proof of a heading line.
        QTest::newRow("surname in a data line") << "John,Smith\nAnne,the surname\n" << "," << true;
        QTest::newRow("NAME in capitals, last line unended") << "a\tb\nNAME" << "\t" << true;
    }
    void detectsTheDelimiterAndColumnNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(bool, names);
        const DelimitedText::Detection d = DelimitedText::detect(text);
        QCOMPARE(d.delimiter(), delimiter);
        QCOMPARE(d.namesFlag, names);
    }

    // Bytes that are not UTF-8 are Windows-1252, whose five unassigned codes
    // still give a character each.
    void windows1252KeepsEveryByte()
    {
        // Starting at 0x20 leaves out NUL, which decode drops and which would upset the size
        // check. Byte b then stands at index b - 0x20. The run is not UTF-8, because 0x80 follows
        // 0x7F without a lead byte.
        QByteArray bytes;
        for (int b = 0x20; b < 0x100; ++b)
            bytes += char(b);
        const DelimitedText::Decoded decoded = DelimitedText::decode(bytes);
        QCOMPARE(decoded.encoding, Encoding::Windows1252);
        QCOMPARE(decoded.text.size(), bytes.size());
        QCOMPARE(decoded.text.at(0x80 - 0x20), QChar(0x20AC));
        QCOMPARE(decoded.text.at(0x81 - 0x20), QChar(0x81));
        QCOMPARE(decoded.text.at(0xE9 - 0x20), QChar(0xE9));
    }

    // Half a surrogate pair in damaged UTF-16 cannot be written back: it
    // becomes the replacement character; a whole pair stays.
    void damagedUtf16GivesReplacementCharacters()
    {
        // Little-endian units after the mark: 0x0041, a lone 0xD800, 0x0042, then the pair 0xD83D
        // 0xDE00, which is U+1F600. The literal is broken before "A" and "B" because both are hex
        // digits and would otherwise be read as part of the escape before them.
        const QByteArray bytes = QByteArrayLiteral("\xFF\xFE" "A\0\x00\xD8" "B\0\x3D\xD8\x00\xDE");
        const QString text = DelimitedText::decode(bytes).text;
        QCOMPARE(text, QStringView(u"A\uFFFDB\U0001F600").toString());
    }

    void missingFileIsNotRead()
    {
        Records read;
        QVERIFY(!DelimitedText::readFile(QStringLiteral("/nonexistent/guests.txt"), QLatin1Char(','), read));
    }
};

CELEBRIX_TEST_CLASS(DelimitedTextTest)
#include "tst_DelimitedText.moc"
