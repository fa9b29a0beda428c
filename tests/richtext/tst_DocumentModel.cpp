/*
 * Exercises the document model through its public calls: merge fields, merging and appending, page
 * geometry, rendering and printing, file offsets and undo. Most tests start from the same short
 * invitation with two fields, then edit through a QTextCursor on the body and compare text, field
 * lists or page counts. Each test builds its own Document, so none depends on another having run.
 * Measures are in units of 1440 to the inch, which the 5 by 7 inch PDF page for a 7200 by 10080
 * document shows.
 */
#include "DocumentDump.h"
#include "TestRegistry.h"

#include "richtext/Document.h"
#include "richtext/LayoutUnits.h"
#include "richtext/RichTextError.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace richtext;

// QTest stores column values in a QVariant, so the type must be declared here, outside any
// namespace and before addColumn uses it.
Q_DECLARE_METATYPE(richtext::PageGeometry)

namespace {

// "Dear <Guest's Name Here>, table <Table#>" with the name in bold red.
void invitation(Document &document)
{
    // The document must be new and empty, as the cursor starts at position 0. Tests count on the
    // result: the name field covers positions 5 to 23 and the table field starts at 32.
    QTextCursor c(document.body());
    c.insertText(QStringLiteral("Dear "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::red);
    c.setCharFormat(bold);
    // QVERIFY returns from the function it stands in, so this helper must return void. The third
    // argument is the field's data; the table field below is made without it to cover empty data.
    QVERIFY(document.insertField(c, MergeField::GuestName, MergeField::GuestName) != 0);
    // Without this reset the comma and the words after it would be bold and red as well.
    c.setCharFormat(QTextCharFormat());
    c.insertText(QStringLiteral(", table "));
    QVERIFY(document.insertField(c, MergeField::TableName) != 0);
}

// Counts page objects by their type entry. The lookahead leaves out "/Type /Pages", the node of
// the page tree, which would make the count too high. Latin-1 turns each byte into one character,
// so binary streams in the PDF do no harm.
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data is not a test but fills the rows
// for the slot of the same name, which then runs once per row.
class tst_DocumentModel : public QObject
{
    Q_OBJECT
private slots:
    void fieldsAreEnumeratedInOrder()
    {
        Document document;
        invitation(document);
        const QList<FieldInfo> fields = document.fields();
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0].text, MergeField::GuestName);
        QCOMPARE(fields[0].data, MergeField::GuestName);
        QCOMPARE(fields[1].data, QString());
        // With no data of its own, the field gives its text as the placeholder.
        QCOMPARE(fields[1].placeholder(), MergeField::TableName);
        // Ids are walked as a chain: 0 asks for the first field, and 0 comes back after the last.
        QCOMPARE(document.nextField(0), fields[0].id);
        QCOMPARE(document.nextField(fields[0].id), fields[1].id);
        QCOMPARE(document.nextField(fields[1].id), 0);
        // A field's range includes its start and excludes its end, here 5 and 24.
        QCOMPARE(document.fieldAt(fields[0].start), fields[0].id);
        QCOMPARE(document.fieldAt(fields[0].end), 0); // the comma after it
        QVERIFY(document.hasFields());
    }

    void fieldInsertionIsRefusedInsideAField()
    {
        Document document;
        invitation(document);
        const FieldInfo name = document.fields().first();
        QTextCursor inside(document.body());
        // Position 8, between characters of the name.
        inside.setPosition(name.start + 3);
        QCOMPARE(document.insertField(inside, MergeField::SeatNumber), 0);
        QTextCursor over(document.body());
        over.setPosition(0);
        // The selection runs from 0 to 6 and so takes in just the first character of the field,
        // which is enough for a refusal.
        over.setPosition(name.start + 1, QTextCursor::KeepAnchor);
        QCOMPARE(document.insertField(over, MergeField::SeatNumber), 0);
        QTextCursor empty(document.body());
        // An empty field text is refused even where a field could stand.
        QCOMPARE(document.insertField(empty, QString()), 0);
        QCOMPARE(document.fields().size(), 2);
        // Text put in after a new field by the same cursor is not part of it.
        QTextCursor after(document.body());
        after.movePosition(QTextCursor::End);
        QVERIFY(document.insertField(after, MergeField::SeatNumber) != 0);
        // The cursor's own format is passed on purpose. If insertField left the field's properties
        // in it, the "!" would join the field and the last text would no longer equal the
        // placeholder.
        after.insertText(QStringLiteral("!"), after.charFormat());
        QCOMPARE(document.fields().last().text, MergeField::SeatNumber);
    }

    void deleteFieldWithOrWithoutItsText()
    {
        Document document;
        invitation(document);
        const QList<FieldInfo> fields = document.fields();
        // With false the field is dissolved but its words stay; with true the words go too.
        QVERIFY(document.deleteField(fields[1].id, false));
        QCOMPARE(document.text(), QStringLiteral("Dear <Guest's Name Here>, table <Table#>"));
        QCOMPARE(document.fields().size(), 1);
        QVERIFY(document.deleteField(fields[0].id, true));
        QCOMPARE(document.text(), QStringLiteral("Dear , table <Table#>"));
        QVERIFY(!document.hasFields());
        // The id is gone by now, so deleting it again reports failure and must not add an undo
        // step.
        QVERIFY(!document.deleteField(fields[0].id, true));
        QCOMPARE(document.undoKind(), EditKind::Deletion);
        document.undo();
        // Undo takes back just the last deletion. The table field was dissolved in an earlier step
        // and stays plain text.
        QCOMPARE(document.fields().size(), 1);
    }

    void mergeFillsFieldsKeepingFormatting_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("Mr. and Mrs. Smith") << QStringLiteral("Dear Mr. and Mrs. Smith, table 12");
        // Backslashes and braces have meaning in RTF, so these must be filled in as text and
        // escaped on saving.
        QTest::newRow("RTF characters") << QStringLiteral("A\\B {C} \\par D") << QStringLiteral("Dear A\\B {C} \\par D, table 12");
        QTest::newRow("accents") << QStringLiteral("Zoë & José Peña") << QStringLiteral("Dear Zoë & José Peña, table 12");
        // A CR LF pair in the value must become a single line break.
        QTest::newRow("two lines") << QStringLiteral("The Smiths\r\nand family") << QStringLiteral("Dear The Smiths\nand family, table 12");
    }

    void mergeFillsFieldsKeepingFormatting()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        Document document;
        invitation(document);
        // The result is a new document owned by the caller.
        const std::unique_ptr<Document> merged = document.merged({{MergeField::GuestName, name}, {MergeField::TableName, QStringLiteral("12")}});
        QCOMPARE(merged->text(), expected);
        QVERIFY(!merged->hasFields());
        QCOMPARE(document.fields().size(), 2); // the original keeps its fields
        QTextCursor at(merged->body());
        // A cursor reports the format of the character before it. Position 6 therefore reads the
        // first letter of the name, while 5 would read the space before it.
        at.setPosition(6);
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(at.charFormat().foreground().color(), QColor(Qt::red));
        // and it is still the same text after RTF
        Document read;
        read.load(merged->save(Format::Rtf), Format::Rtf);
        QCOMPARE(read.text(), expected);
    }

    void mergeLeavesOtherPlaceholdersAndCanFillTypedText()
    {
        Document document;
        invitation(document);
        QTextCursor end(document.body());
        end.movePosition(QTextCursor::End);
        // The empty format keeps this text out of the table field that ends right before it. It
        // looks like a placeholder but is no field.
        end.insertText(QStringLiteral(" seat <Seat#>"), QTextCharFormat());
        const auto merged = document.merged({{MergeField::SeatNumber, QStringLiteral("4")}});
        QCOMPARE(merged->text(), QStringLiteral("Dear <Guest's Name Here>, table <Table#> seat <Seat#>"));
        QCOMPARE(merged->fields().size(), 2);
        // The second argument lets the merge fill typed placeholders as well. Without it, as
        // above, "<Seat#>" stays although a value is given.
        const auto typed = document.merged({{MergeField::SeatNumber, QStringLiteral("4")}}, true);
        QCOMPARE(typed->text(), QStringLiteral("Dear <Guest's Name Here>, table <Table#> seat 4"));
    }

    void appendedCopiesStartOnNewPages()
    {
        Document card;
        invitation(card);
        Document all;
        // Only the name is filled, so one table field is left in each of the three copies. The
        // first copy goes into an empty document and must not push a blank page ahead of it, or
        // there would be four pages.
        for (const QString &name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")})
            all.append(*card.merged({{MergeField::GuestName, name}}), true);
        QCOMPARE(all.pageCount(), 3);
        QCOMPARE(all.fields().size(), 3);
        QSet<int> ids;
        for (const FieldInfo &f : all.fields())
            ids.insert(f.id);
        QCOMPARE(ids.size(), 3); // every copy's field has a number of its own
        // Pages are counted from 1.
        QCOMPARE(all.pageOfPosition(all.text().indexOf(QLatin1String("Cy"))), 3);
    }

    void invalidGeometryIsRefused_data()
    {
        QTest::addColumn<PageGeometry>("page");
        // The values are width, height, left, top, right and bottom margin, then two more that
        // stay at 720 in these rows.
        QTest::newRow("zero height") << PageGeometry{12240, 0, 0, 0, 0, 0, 720, 720};
        // Top and bottom take 1440 + 1440 = 2880, the full height, so no room is left for text.
        // The width alone would pass, with 5040 - 2880 = 2160 left.
        QTest::newRow("margins fill the page") << PageGeometry{5040, 2880, 1440, 1440, 1440, 1440, 720, 720};
        QTest::newRow("negative margin") << PageGeometry{12240, 15840, -1, 1440, 1440, 1440, 720, 720};
        QTest::newRow("too large") << PageGeometry{40000, 15840, 0, 0, 0, 0, 720, 720};
    }

    void invalidGeometryIsRefused()
    {
        QFETCH(PageGeometry, page);
        Document document;
        const PageGeometry before = document.pageGeometry();
        try {
            document.setPageGeometry(page);
            // Reached only if no exception came; it fails the test and returns.
            QFAIL("no error");
        } catch (const Error &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidPageGeometry);
        }
        // A refused geometry must leave the old one untouched, not half applied.
        QCOMPARE(document.pageGeometry(), before);
    }

    void marginsSetOneByOneCheckTheWholePage()
    {
        // As the designer sets a card's geometry: margins first, then the size.
        Document document;
        document.setPageGeometry({5040, 2880, 0, 0, 0, 0, 720, 720});
        document.setMarginTop(1440);
        // The top margin already takes 1440 of 2880, so another 1440 would leave no text height.
        // Once the page is 5000 high the same margin is accepted and leaves 2120.
        QVERIFY_THROWS_EXCEPTION(Error, document.setMarginBottom(1440));
        document.setPageHeight(5000);
        document.setMarginBottom(1440);
        QCOMPARE(document.pageGeometry().textHeight(), 5000 - 2880);
    }

    void pagesFollowTheGeometry()
    {
        Document document;
        QTextCursor c(document.body());
        QTextCharFormat f;
        f.setFontPointSize(12);
        for (int i = 0; i < 120; ++i) {
            c.insertText(QStringLiteral("Line %1").arg(i), f);
            // The last pass leaves an empty paragraph at the end, which the position check below
            // covers too.
            c.insertBlock();
        }
        const int letter = document.pageCount();
        // A range is given because line height depends on the fonts of the machine.
        QVERIFY(letter >= 2 && letter <= 4);
        document.setPageGeometry({12240, 15840, 1440, 720, 1440, 720, 720, 720});
        QVERIFY(document.pageCount() <= letter);
        // The text height falls from 15840 - 1440 = 14400 to 5000 - 1440 = 3560, so more pages are
        // needed whatever the font.
        document.setPageGeometry({12240, 5000, 1440, 720, 1440, 720, 720, 720});
        QVERIFY(document.pageCount() > letter);
        // every line sits inside the text area of its page
        const PageGeometry &page = document.pageGeometry();
        for (QTextBlock b = document.body()->begin(); b.isValid(); b = b.next()) {
            // The value is measured from the top of the paragraph's own page. It must lie from
            // 720, less 1 for rounding, up to but not including 4280.
            const qreal y = document.yOnPage(b.position());
            QVERIFY2(y >= page.top - 1 && y < page.height - page.bottom, qPrintable(b.text()));
        }
    }

    void renderAndPrintPages()
    {
        Document document;
        document.setPageGeometry({7200, 10080, 720, 720, 720, 720, 360, 360});
        invitation(document);
        QTextCursor c(document.body());
        c.movePosition(QTextCursor::End);
        QTextBlockFormat pageBreak;
        pageBreak.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(pageBreak);
        QTextCharFormat big;
        big.setFontPointSize(40);
        c.insertText(QStringLiteral("Second page"), big);
        document.placeFixedPicture(Picture::fromFileBytes(pngBytes(10, 10, Qt::blue)), 100, 100);
        QCOMPARE(document.pageCount(), 2);

        // At 360 by 504 pixels the page is drawn at 20 units per pixel. The picture placed at 100,
        // 100 therefore starts near pixel 5, and the pixel at 8, 8 lies inside it.
        QImage image(360, 504, QImage::Format_RGB32);
        // Grey first, so that a white pixel later proves the page painted its own ground.
        image.fill(Qt::gray);
        {
            QPainter painter(&image);
            document.renderPage(painter, 1, image.rect());
        }
        QCOMPARE(image.pixelColor(350, 500), QColor(Qt::white)); // the page's ground
        QCOMPARE(image.pixelColor(8, 8), QColor(Qt::blue));      // the fixed picture on page 1
        int dark = 0;
        // The margins of 720 end at pixel 36, so this strip covers the first line. The limit of 20
        // dark pixels is low to allow for different fonts.
        for (int y = 30; y < 80; ++y)
            for (int x = 30; x < 330; ++x)
                dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        QVERIFY(dark > 20); // the text

        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block ends the writer before the bytes are counted, so the PDF is complete
            // by then.
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QSizeF(5, 7), QPageSize::Inch));
            writer.setPageMargins(QMarginsF());
            // Pages 1 to 2 in two copies make the four pages expected below.
            document.print(writer, 1, 2, 2);
        }
        QCOMPARE(pdfPages(pdf), 4);
    }

    void fileOffsetsKeepWhatStandsBefore()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("container"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 23 is 0x17, which a little-endian machine writes as 17 00 00 00. Those four bytes must
        // survive a save at offset 4.
        const qint32 tag = 23;
        file.write(reinterpret_cast<const char *>(&tag), 4);
        file.close();
        Document document;
        invitation(document);
        const qint64 end = document.saveToFile(path, 4, Format::Native);
        // The returned offset is that of the last byte written, so the next copy starts at end +
        // 1.
        QCOMPARE(QFileInfo(path).size(), end + 1);
        QFile read(path);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.read(4), QByteArray("\x17\x00\x00\x00", 4));
        // copies one after another, read back in order and appended
        const qint64 second = document.saveToFile(path, end + 1, Format::Rtf);
        QVERIFY(second > end);
        Document copies;
        // The first copy was saved as Native but is loaded as Rtf, so Native data has to be
        // readable as RTF. The second load appends, which gives 2 + 2 fields.
        copies.loadFromFile(path, 4, Format::Rtf);
        copies.loadFromFile(path, end + 1, Format::Rtf, true);
        QCOMPARE(copies.fields().size(), 4);
        QVERIFY_THROWS_EXCEPTION(Error, copies.loadFromFile(dir.filePath(QStringLiteral("missing")), 0, Format::Rtf));
    }

    void undoKindsFollowTheSteps()
    {
        Document document;
        QTextCursor c(document.body());
        QCOMPARE(document.undoKind(), EditKind::None);
        c.insertText(QStringLiteral("Hello"));
        // The edit was made straight through a cursor, so the document is told here what kind of
        // step it was. The note must follow its edit before the next one is made.
        document.noteEdit(document.body(), EditKind::Input);
        c.select(QTextCursor::Document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
        document.noteEdit(document.body(), EditKind::Formatting);
        QCOMPARE(document.undoKind(), EditKind::Formatting);
        document.undo();
        QCOMPARE(document.undoKind(), EditKind::Input);
        // Undo moves the kind over to the redo side together with the step, and redo moves it
        // back.
        QCOMPARE(document.redoKind(), EditKind::Formatting);
        document.redo();
        QCOMPARE(document.undoKind(), EditKind::Formatting);
        QCOMPARE(document.redoKind(), EditKind::None);
    }
};

CELEBRIX_TEST_CLASS(tst_DocumentModel)
#include "tst_DocumentModel.moc"
