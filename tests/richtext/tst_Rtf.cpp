/*
 * Checks that rich text documents survive being written as RTF and read back, and that RTF from
 * elsewhere is read correctly or refused. A table of builder functions fills documents in code;
 * the round trip test saves one, loads the bytes into a second document, applies the page settings
 * found there and compares dumps, plain text and a second save. The remaining tests load shipped
 * templates or hand-written RTF and look at the resulting text, fields, tables and page settings.
 * Documents are not shared between tests; the builder table is the only state they could share,
 * and it is constant.
 */
#include "DocumentDump.h"
#include "TestRegistry.h"

#include "richtext/Document.h"
#include "richtext/LayoutUnits.h"
#include "richtext/RichTextError.h"
#include "richtext/RtfReader.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <functional>

using namespace richtext;

namespace {

using Builder = std::function<void(Document &)>;

// Sets only family and size, so every other property stays absent from the format. Assigning a new
// result to a format therefore also clears bold, underline or colour set on it before.
QTextCharFormat font(const QString &family, qreal points)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    return f;
}

// The key serves both as the test row's name and as the way back to the builder, so adding an
// entry here adds a round trip test. QMap keeps keys sorted, so rows run alphabetically and not in
// the order below. A failing QVERIFY inside a builder normally leaves just the builder: the
// failure is recorded, but roundTrip goes on with the half-filled document.
const QMap<QString, Builder> &builders()
{
    static const QMap<QString, Builder> map = {
        {QStringLiteral("styles and colours"),
         [](Document &d) {
             QTextCursor c(d.body());
             QTextCharFormat f = font(QStringLiteral("Arial"), 14);
             f.setFontWeight(QFont::Bold);
             c.insertText(QStringLiteral("Bold "), f);
             f = font(QStringLiteral("Times New Roman"), 11);
             f.setFontItalic(true);
             f.setFontUnderline(true);
             f.setForeground(QColor(94, 72, 40));
             c.insertText(QStringLiteral("italic brown "), f);
             // RTF counts font sizes in half-points, so 9.5 points is written as the whole number
             // 19 and can come back exactly.
             f = font(QStringLiteral("Courier New"), 9.5);
             f.setFontStrikeOut(true);
             f.setBackground(QColor(255, 255, 0));
             f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
             c.insertText(QStringLiteral("struck"), f);
         }},
        {QStringLiteral("paragraphs and page break"),
         [](Document &d) {
             QTextCursor c(d.body());
             QTextBlockFormat b;
             b.setAlignment(Qt::AlignHCenter);
             // Lengths are given in twips, 1440 to the inch, and converted to the units of Qt's
             // formats. Indents go through toIndent and vertical spacing through toFormat; reading
             // them back needs the matching fromIndent or fromFormat.
             b.setLeftMargin(LayoutUnits::toIndent(720));
             b.setRightMargin(LayoutUnits::toIndent(360));
             // A negative value gives a hanging first line: it starts at 720 - 240 = 480 twips
             // while the lines below it start at 720.
             b.setTextIndent(LayoutUnits::toIndent(-240));
             b.setTopMargin(LayoutUnits::toFormat(120));
             b.setBottomMargin(LayoutUnits::toFormat(240));
             b.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
             c.setBlockFormat(b);
             c.insertText(QStringLiteral("Centred\twith a tab"), font(QStringLiteral("Arial"), 12));
             QTextBlockFormat next;
             next.setAlignment(Qt::AlignJustify);
             next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
             // The new block gets a format of its own, so the centring, indents and spacing of the
             // first paragraph do not carry over.
             c.insertBlock(next);
             // A line separator breaks the line inside the same paragraph, so the reader must not
             // turn it into a third paragraph.
             c.insertText(QStringLiteral("On page two") + QChar(QChar::LineSeparator) + QStringLiteral("second line"),
                          font(QStringLiteral("Arial"), 12));
         }},
        {QStringLiteral("table"),
         [](Document &d) {
             QTextCursor c(d.body());
             c.insertText(QStringLiteral("Before"), font(QStringLiteral("Arial"), 12));
             c.insertBlock();
             QVERIFY(d.insertTable(c, 2, 3));
             // Relies on insertTable leaving the cursor inside the new table; otherwise
             // currentTable would return null.
             QTextTable *table = c.currentTable();
             table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Table 1"), font(QStringLiteral("Arial"), 12));
             // Row 1, column 2 is the last cell of the 2 by 3 table, as cellAt counts from 0. The
             // four cells left empty have to survive as well.
             table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("Seat 8"), font(QStringLiteral("Arial"), 12));
             // The first cursor is still in the table, so a second one is moved to the document's
             // end to write below it.
             QTextCursor after(d.body());
             after.movePosition(QTextCursor::End);
             after.insertText(QStringLiteral("After"), font(QStringLiteral("Arial"), 12));
         }},
        {QStringLiteral("picture"),
         [](Document &d) {
             QTextCursor c(d.body());
             c.insertText(QStringLiteral("Logo: "), font(QStringLiteral("Arial"), 12));
             Picture picture = Picture::fromFileBytes(pngBytes(40, 20, Qt::red));
             // Twice the 600 by 300 twips that 40 by 20 pixels take at 15 twips a pixel, so the
             // stated size must be stored and not worked out again from the pixels.
             picture.sizeTwips = QSize(1200, 600);
             d.insertPicture(c, picture);
         }},
        {QStringLiteral("fixed picture"),
         [](Document &d) {
             QTextCursor c(d.body());
             c.insertText(QStringLiteral("Card"), font(QStringLiteral("Arial"), 12));
             d.placeFixedPicture(Picture::fromFileBytes(pngBytes(30, 30, Qt::blue)), 1000, 2000);
         }},
        {QStringLiteral("page size and margins"),
         [](Document &d) {
             // A page of 5 by 7 inches. The four numbers after the size all differ, so that none
             // can pass for another if two are swapped.
             d.setPageGeometry({7200, 10080, 360, 540, 720, 900, 720, 720});
             QTextCursor(d.body()).insertText(QStringLiteral("Invitation"), font(QStringLiteral("Arial"), 12));
         }},
        {QStringLiteral("accents and non-Latin names"),
         [](Document &d) {
             QTextCursor c(d.body());
             c.insertText(QStringLiteral("Zoë Ångström, José Peña, Łukasz Żółć, Ñandú"), font(QStringLiteral("Arial"), 12));
             c.insertBlock();
             c.insertText(QStringLiteral("Алексей Смирнов, 山田太郎, Ελένη, שרה, 😀 € – “quotes”"), font(QStringLiteral("Arial"), 12));
             c.insertBlock();
             // Backslash and braces are RTF's own syntax and must be escaped on writing.
             c.insertText(QStringLiteral("Back\\slash {braces} \"quotes\""), font(QStringLiteral("Arial"), 12));
         }},
        {QStringLiteral("each merge field with its data"),
         [](Document &d) {
             QTextCursor c(d.body());
             c.insertText(QStringLiteral("Dear "), font(QStringLiteral("Arial"), 12));
             // This field passes the second argument and the ones below leave it out, so both
             // forms of the call are covered.
             QVERIFY(d.insertField(c, MergeField::GuestName, MergeField::GuestName) != 0);
             // Without a format the text takes the cursor's current one, which here stands
             // directly after a field. The round trip shows that such text stays outside the
             // field.
             c.insertText(QStringLiteral(", your meal: "));
             QVERIFY(d.insertField(c, MergeField::MenuSelection) != 0);
             c.insertText(QStringLiteral(" at "));
             QVERIFY(d.insertField(c, MergeField::TableName) != 0);
             c.insertText(QStringLiteral(" seat "));
             QVERIFY(d.insertField(c, MergeField::SeatNumber) != 0);
         }},
        {QStringLiteral("header and footer"),
         [](Document &d) {
             d.setHeaderFooterFlags(HeaderFooter::Header | HeaderFooter::Footer);
             QTextCursor(d.part(Part::Header)).insertText(QStringLiteral("The Smith Wedding"), font(QStringLiteral("Arial"), 10));
             QTextCursor(d.part(Part::Footer)).insertText(QStringLiteral("June 2025"), font(QStringLiteral("Arial"), 8));
             QTextCursor(d.body()).insertText(QStringLiteral("Body"), font(QStringLiteral("Arial"), 12));
         }},
    };
    return map;
}

} // namespace

class tst_Rtf : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : builders().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Written, read back and written again, a document keeps everything;
    // the RTF stays ASCII.
    void roundTrip()
    {
        QFETCH(QString, name);
        Document original;
        // The rows are made from the same map's keys, so the lookup finds a builder; an unknown
        // name would give an empty function, and calling that throws.
        builders().value(name)(original);
        const QByteArray rtf = original.save(Format::Rtf);
        // The cast matters where char is signed: a byte 0xE9 would be -23 there and pass for less
        // than 0x80.
        for (const char c : rtf)
            QVERIFY2(quint8(c) < 0x80, "the RTF is not ASCII");
        Document read;
        read.load(rtf, Format::Rtf);
        // Loading only records the page settings it finds; until they are applied the document
        // keeps its own page, and the dumps could differ.
        read.applyPageSettings(read.loadedPageSettings());
        // Printed first because a failing QCOMPARE leaves the test at once.
        if (dumpDocument(read) != dumpDocument(original))
            qDebug().noquote() << rtf << "\n" << dumpDocument(read) << "\n" << dumpDocument(original);
        QCOMPARE(dumpDocument(read), dumpDocument(original));
        QCOMPARE(read.text(), original.text());
        // Comparing the bytes also catches differences that the dump does not show.
        QCOMPARE(read.save(Format::Rtf), rtf);
    }

    void shippedTemplatesReadWithTheirFields()
    {
        const auto templates = shippedTemplates();
        // Without a lower limit an empty list would pass, as the loop would check nothing.
        QVERIFY(templates.size() >= 10);
        int names = 0;
        for (const auto &[name, rtf] : templates) {
            Document document;
            document.load(rtf, Format::Rtf);
            const QList<FieldInfo> fields = document.fields();
            // Counted in the raw bytes, independently of the reader: each MERGEFIELD instruction
            // must have become one field.
            const int mergeFields = int(rtf.count("MERGEFIELD"));
            QCOMPARE(fields.size(), mergeFields);
            for (const FieldInfo &f : fields) {
                QVERIFY2(MergeField::placeholders().contains(f.text), qPrintable(name + QLatin1Char(' ') + f.text));
                QCOMPARE(f.data, f.text);
                QVERIFY(f.isProtected);
                names += f.text == MergeField::GuestName ? 1 : 0;
            }
            // Neither the field instructions nor stray control words, which start with a
            // backslash, may leak into the visible text.
            QVERIFY(!document.text().contains(QLatin1String("MERGEFIELD")));
            QVERIFY(!document.text().contains(QLatin1Char('\\')));
            QVERIFY(document.loadedPageSettings().width > 0);
            // and the text survives our own writing
            Document again;
            again.load(document.save(Format::Rtf), Format::Rtf);
            QCOMPARE(dumpDocument(again), dumpDocument(document));
        }
        QVERIFY(names > 0);
    }

    void shippedTemplateLayout()
    {
        const auto templates = shippedTemplates();
        Document document;
        // Set by hand because loading does not change the page; the page count below is worked out
        // with this size.
        document.setPageGeometry({7200, 10080, 0, 0, 0, 0, 720, 720});
        document.load(templates.first().second, Format::Rtf);
        QCOMPARE(document.loadedPageSettings(), (PageSettings{7200, 10080, 0, 0, 0, 0}));
        QCOMPARE(document.pageGeometry().width, 7200); // loading leaves the page alone
        QCOMPARE(document.pageCount(), 1);
        QVERIFY(document.text().startsWith(QLatin1String("Together with their families")));
        const QTextBlock first = document.body()->begin();
        // The alignment value can also carry vertical flags, so only the horizontal part is
        // compared.
        QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // 360 twips is a quarter of an inch. The conversion goes through floating point, hence the
        // rounding.
        QCOMPARE(qRound(LayoutUnits::fromFormat(first.blockFormat().topMargin())), 360);
        QTextCursor c(first);
        // A cursor reports the format of the character before it, so it is moved past the first
        // letter to ask for that letter's format.
        c.movePosition(QTextCursor::NextCharacter);
        QVERIFY(c.charFormat().fontItalic());
        QCOMPARE(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    }

    // The table field gives the table's whole name ("Table 02" as the
    // seating page names a new table): a shipped card prints it once.
    void shippedCardsNameTheTableOnce()
    {
        int cards = 0;
        for (const auto &[name, rtf] : shippedTemplates()) {
            // The search runs on the raw RTF, which works because the placeholder holds no
            // character that RTF would escape.
            if (!rtf.contains(MergeField::TableName.toLatin1()))
                continue;
            ++cards;
            Document document;
            document.load(rtf, Format::Rtf);
            const QString text = document.merged({{MergeField::GuestName, QStringLiteral("Ann Lee")},
                                                  {MergeField::TableName, QStringLiteral("Table 02")}},
                                                 true)
                                     ->text();
            QVERIFY2(text.contains(QLatin1String("Table 02")), qPrintable(name + QLatin1Char(' ') + text));
            // A doubled word would appear if a template had "Table " typed in front of the field,
            // as the value already begins with that word.
            QVERIFY2(!text.contains(QLatin1String("Table Table")), qPrintable(name + QLatin1Char(' ') + text));
        }
        // Guards against the filter above skipping every template.
        QVERIFY(cards >= 2);
    }

    void characters_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("cp1252 hex") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 Jos\\'e9 \\'93hi\\'94}") << QStringLiteral("José “hi”");
        QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1\\uc1 \\u1046?\\u-4064?}") << QStringLiteral("Ж\uF020");
        QTest::newRow("unicode skip two") << QByteArray("{\\rtf1{\\uc2\\u12354\\'82\\'a0}x}") << QStringLiteral("あx");
        // The two halves arrive as separate numbers, 0xD83D and 0xDE00, and must be joined into
        // one character.
        QTest::newRow("surrogate pair") << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << QStringLiteral("😀");
        // The same byte 0xC0 is Cyrillic А in font 1, whose character set 204 means code page
        // 1251, and À in font 0. After \f0 the first space ends the control word and the second is
        // text.
        QTest::newRow("font code page 1251")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial;}}\\f1 \\'c0\\'ed\\'ff\\f0  \\'c0}")
            << QStringLiteral("Аня À");
        // Two hex escapes make one character here, so bytes must be gathered before decoding.
        QTest::newRow("Shift-JIS") << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}") << QStringLiteral("あい");
        QTest::newRow("symbols") << QByteArray("{\\rtf1 a\\~b\\emdash c\\{\\}\\\\\\tab d}") << QStringLiteral("a\u00A0b—c{}\\\td");
        // The first escape has no hex digits and leaves "zz" behind as text; the second has one
        // digit and leaves nothing.
        QTest::newRow("bad hex is passed over") << QByteArray("{\\rtf1 a\\'zzb\\'4}") << QStringLiteral("azzb");
        // \* marks a destination that readers may skip if they do not know it. \info and
        // \stylesheet carry no such mark, so the reader has to leave their text out by itself.
        QTest::newRow("unknown destinations skipped")
            << QByteArray("{\\rtf1{\\*\\unknowndest secret}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}shown}") << QStringLiteral("shown");
        // 65532 is U+FFFC, the character QTextDocument itself uses for embedded objects, so it
        // must not come in as text. The tab is the one control character kept here.
        QTest::newRow("control characters") << QByteArray("{\\rtf1 a\\u1?b\\u65532?c\\u9?d}") << QStringLiteral("abc\td");
        QTest::newRow("control characters in hex") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}a\\'10b\\'09c}")
                                                   << QStringLiteral("ab\tc");
        // Input that ends inside a group still yields the text read so far and is not treated as
        // damaged.
        QTest::newRow("cut short") << QByteArray("{\\rtf1\\b half a docu") << QStringLiteral("half a docu");
        QTest::newRow("text after the end") << QByteArray("{\\rtf1 one}{\\rtf1 two}") << QStringLiteral("one");
    }

    void characters()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        Document document;
        document.load(rtf, Format::Rtf);
        // The raw text is compared because toPlainText turns no-break spaces into ordinary ones,
        // which would hide the result of \~.
        QCOMPARE(document.body()->toRawText(), text);
    }

    void damagedInputIsRefused_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("not RTF") << QByteArray("Hello, this is text");
        QTest::newRow("empty") << QByteArray();
        // 100,000 groups opened inside one another must end in an ordinary error, not in exhausted
        // stack space.
        QTest::newRow("too deep") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{');
    }

    void damagedInputIsRefused()
    {
        QFETCH(QByteArray, rtf);
        Document document;
        QTextCursor(document.body()).insertText(QStringLiteral("kept"));
        try {
            document.load(rtf, Format::Rtf);
            QFAIL("no error");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::DamagedDocument);
        }
        // A refused load must leave the document as it was, so the reader may not clear it before
        // the input has proved readable.
        QCOMPARE(document.text(), QStringLiteral("kept"));
    }

    // Absurd numbers must neither overflow nor reserve memory to match. The input has a huge font
    // size, the smallest 32-bit indent, cell edges without a row start, picture data with a stray
    // non-hex letter, and a binary length far beyond the bytes that follow.
    void hostileSizesAreBounded()
    {
        Document document;
        document.load("{\\rtf1{\\fs99999999 big}\\li-2147483648 x\\cellx5\\cellx9\\row"
                      "{\\pict\\jpegblip 0g1h2}\\paperw99999999 {\\pict\\pngblip\\bin999999999 }}",
                      Format::Rtf);
        QVERIFY(document.text().contains(QLatin1String("big")));
        // The limit is 126720 twips, or 88 inches, against the 99999999 asked for.
        QVERIFY(document.loadedPageSettings().width <= 31680 * 4);
        // Loading accepts the bounded width, yet it is still too large for a page, so the refusal
        // comes when the settings are applied.
        QVERIFY_THROWS_EXCEPTION(Error, document.applyPageSettings(document.loadedPageSettings()));
    }

    void tablesFromWord()
    {
        // Word writes the row definition before each row and merges cells.
        const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                               "\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw10\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000"
                               "\\pard\\intbl Wide\\cell\\cell Third\\cell\\row"
                               "\\trowd\\trgaph108\\cellx2000\\cellx4000\\cellx6000"
                               "\\pard\\intbl A\\cell B\\par B2\\cell C\\cell\\row"
                               "\\pard After\\par}";
        Document document;
        document.load(rtf, Format::Rtf);
        const QList<QTextTable *> tables = document.tables();
        QCOMPARE(tables.size(), 1);
        QTextTable *table = tables.first();
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 3);
        // \clmgf starts a merged cell and \clmrg continues it. The continued cell still has its
        // own empty \cell in the row's text, which must not shift "Third" into the wrong column.
        QCOMPARE(table->cellAt(0, 0).columnSpan(), 2);
        QCOMPARE(qRound(LayoutUnits::fromFormat(table->format().border())), 10);
        // \cellx gives a cell's right edge, not its width: column 1 runs from 2000 to 4000 and is
        // 2000 wide.
        QCOMPARE(qRound(LayoutUnits::fromFormat(table->format().columnWidthConstraints().value(1).rawValue())), 2000);
        QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
        cell.setPosition(table->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
        // A selection across paragraphs holds U+2029 between them, not a newline.
        QCOMPARE(cell.selectedText(), QStringLiteral("B") + QChar(QChar::ParagraphSeparator) + QStringLiteral("B2"));
        QVERIFY(document.text().contains(QLatin1String("After")));
        Document again;
        again.load(document.save(Format::Rtf), Format::Rtf);
        QCOMPARE(dumpDocument(again), dumpDocument(document));
    }

    // Covers a quoted name with extra spaces and a formatting switch, a PAGE field and a merge
    // field without a result. PAGE is no merge field, so its result "3" remains as plain text and
    // only two fields are counted.
    void fieldsInOtherForms()
    {
        const QByteArray rtf = "{\\rtf1{\\field{\\*\\fldinst { MERGEFIELD  \"<Seat#>\" \\\\* MERGEFORMAT }}{\\fldrslt {\\b <Seat#>}}}"
                               " {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} {\\field{\\*\\fldinst MERGEFIELD Name}}}";
        Document document;
        document.load(rtf, Format::Rtf);
        const QList<FieldInfo> fields = document.fields();
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0].text, MergeField::SeatNumber);
        QCOMPARE(fields[0].data, MergeField::SeatNumber);
        QCOMPARE(fields[1].text, QStringLiteral("Name")); // no result: the name shows
        QCOMPARE(document.text(), QStringLiteral("<Seat#> 3 Name"));
    }
};

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it.
CELEBRIX_TEST_CLASS(tst_Rtf)
#include "tst_Rtf.moc"
