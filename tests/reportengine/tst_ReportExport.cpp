/*
 * Builds small reports in memory, passes their pages to the PDF, spreadsheet, HTML, RTF, text and
 * print exports, and reads the output back to compare it with what the reports were given. The
 * builder functions at the top run a local design over a SmallData source and return its pages,
 * which the tests go on using after both are gone. A design has to Run before its Pages are taken.
 * PDF and spreadsheet files are read through command-line tools, HTML is parsed by QTextDocument
 * into an HtmlPage, and RTF and plain text are compared as strings.
 */
#include "SheetCells.h"
#include "SmallData.h"
#include "TestRegistry.h"
#include "reportengine/ReportDesign.h"
#include "reportengine/ReportExport.h"
#include "reportengine/ReportPrint.h"
#include "printer/Printer.h"
#include "printer/Printers.h"

#include <QDir>
#include <QLocale>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include <cmath>
#include <tuple>

using namespace reportengine;

namespace {

// Two pages: a title and three lines of two columns, then one more line.
class ListDesign : public ReportDesign
{
public:
    ListDesign()
    {
        // The title's box ends at 4000, just where the phone column starts. The HTML test depends
        // on this: the title covers one column there and an empty cell follows it.
        PageHeader().Height = 400;
        PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Guest List"), 0, 0, 4000, 300).Font.bold = true;
        Detail().Height = 300;
        // The pointer is taken before the next field is added, so it counts on the section keeping
        // its controls at fixed addresses. The Format handler in samplePages writes through both
        // pointers while the report runs.
        name = &Detail().AddField(QStringLiteral("txtName"), {}, 0, 0, 3000, 270);
        phone = &Detail().AddField(QStringLiteral("txtPhone"), {}, 4000, 0, 3000, 270);
    }
    Control *name;
    Control *phone;

protected:
    void ReportStart() override {}
};

// Five rows, the fourth starting the second page.
std::vector<Page> samplePages()
{
    // Declared before the design so that it is destroyed after it; the design reads from this
    // source during Run.
    SmallData data;
    ListDesign design;
    design.DataControl().ConnectionString = data.connectionString();
    design.DataControl().Source = QStringLiteral("SELECT ID FROM People ORDER BY ID");
    const QStringList names{"Ann O'Neil", "Björn Ærø", "Carl {Smith}"};
    // The handler counts its own calls in row, which is why the lambda is mutable. Names repeat
    // after three, so row 3 gives 3 % 3 = 0, "Ann O'Neil" again, with phone 555-0103. The numbers
    // therefore tell the lines apart where the names do not.
    design.Detail().Format = [&design, names, row = 0]() mutable {
        design.name->Text = names[row % names.size()];
        design.phone->Text = QStringLiteral("555-010%1").arg(row);
        // None has to be set again after row 3. If Before stayed in force, row 4 would start a
        // third page, and the tests count on two: rows 0 to 2 on the first, rows 3 and 4 on the
        // second.
        design.Detail().NewPageMode = row == 3 ? NewPage::Before : NewPage::None;
        ++row;
    };
    design.Run();
    return design.Pages();
}

// The people with their amounts, join dates, numbers and membership under
// headings, then right-aligned totals whose boxes start elsewhere than the
// amounts' and labels of different widths that end at one edge.
std::vector<Page> peoplePages()
{
    SmallData data;
    ReportDesign design;
    design.DataControl().ConnectionString = data.connectionString();
    design.DataControl().Source = QStringLiteral("SELECT ID, Name, Amount, Joined, Member FROM People ORDER BY ID");
    Section &header = design.PageHeader();
    header.Height = 300;
    header.AddLabel(QStringLiteral("lblName"), QStringLiteral("Name"), 0, 0, 2000, 270);
    header.AddLabel(QStringLiteral("lblAmount"), QStringLiteral("Amount"), 3000, 0, 1500, 270).Font.bold = true;
    Section &detail = design.Detail();
    detail.Height = 300;
    detail.AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 2000, 270);
    // Starts 20 to the right of its caption but ends at the same edge: 3020 + 1480 = 4500 = 3000 +
    // 1500. The spreadsheet test expects both in one column in spite of the different left edges
    // and widths.
    Control &amount = detail.AddField(QStringLiteral("txtAmount"), QStringLiteral("Amount"), 3020, 0, 1480, 270);
    amount.OutputFormat = QStringLiteral("Currency");
    amount.Alignment = Qt::AlignRight;
    detail.AddField(QStringLiteral("txtJoined"), QStringLiteral("Joined"), 5000, 0, 1500, 270).OutputFormat = QStringLiteral("Short Date");
    detail.AddField(QStringLiteral("txtID"), QStringLiteral("ID"), 7000, 0, 600, 270);
    detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkMember"), 8000, 0, 300, 270).DataField = QStringLiteral("Member");
    Section &footer = design.ReportFooter();
    footer.Height = 900;
    // Each label's width is 2800 - left, so all three end at 2800: 1500 + 1300, 1000 + 1800, 1400
    // + 1400. The amounts start at 2500, inside the labels' boxes, and end at 2500 + 2000 = 4500,
    // the right edge of the detail's amounts. Left edges alone would not put these controls into
    // the right columns.
    const struct
    {
        const char *label, *caption, *field;
        int top, left;
    } totals[] = {{"lblTotal", "Total:", "txtTotal", 0, 1500}, {"lblTip", "Tip (15%):", "txtTip", 300, 1000}, {"lblTax", "Tax (8%):", "txtTax", 600, 1400}};
    for (const auto &t : totals) {
        footer.AddLabel(QLatin1String(t.label), QLatin1String(t.caption), t.left, t.top, 2800 - t.left, 270).Alignment = Qt::AlignRight;
        Control &total = footer.AddField(QLatin1String(t.field), {}, 2500, t.top, 2000, 270);
        total.Alignment = Qt::AlignRight;
        total.OutputFormat = QStringLiteral("Currency");
    }
    // Of the three footer fields this one is bound to data and summed over the report; the
    // people's amounts add up to 19.0. The other two get their contents from the Format handler
    // below.
    Control &sum = footer[QStringLiteral("txtTotal")];
    sum.DataField = QStringLiteral("Amount");
    sum.SummaryType = Summary::GrandSum;
    footer.Format = [&footer] {
        // The raw value counts ten-thousandths, so 28500 is 2.85, which is 15% of the 19.0 total.
        // ShowValue hands over a typed value with its format, and the sheet is expected to hold a
        // number; the tax field gets plain text although its OutputFormat is Currency, and is
        // expected to stay text.
        footer[QStringLiteral("txtTip")].ShowValue(QVariant::fromValue(Currency::fromRaw(28500)), QStringLiteral("Currency"));
        footer[QStringLiteral("txtTax")].Text = QStringLiteral("none");
    };
    design.Run();
    return design.Pages();
}

// People under their cities, over two pages: the page header holds the
// title and the column captions, the page footer a note and the page
// number, and each city's header prints again on a page its people run on to.
std::vector<Page> cityPages()
{
    // The 60 generated people are all in Zurich, which sorts after Boston and Denver. They make
    // the last group long enough to run on to another page.
    SmallData data(60);
    ReportDesign design;
    design.DataControl().ConnectionString = data.connectionString();
    design.DataControl().Source = QStringLiteral("SELECT Name, City, Amount FROM People ORDER BY City, ID");
    Section &header = design.PageHeader();
    header.Height = 700;
    header.AddLabel(QStringLiteral("lblTitle"), QStringLiteral("People by city"), 0, 0, 6000, 300).Font.bold = true;
    // The captions sit at 400, below the title, but in the same page header, so they print again
    // with it on a new page. The name caption starts at 360 like the names under it, while the
    // city starts at 0.
    header.AddLabel(QStringLiteral("lblName"), QStringLiteral("Name"), 360, 400, 2000, 270);
    header.AddLabel(QStringLiteral("lblAmount"), QStringLiteral("Amount"), 3000, 400, 1500, 270).Alignment = Qt::AlignRight;
    auto [city, cityFooter] = design.AddGroup(QStringLiteral("ghCity"), QStringLiteral("gfCity"), QStringLiteral("City"), 300, 0);
    // Puts the city on the continuation page a second time, so the spreadsheet test has a repeated
    // group header to find just once in the sheet.
    city->RepeatOnEveryPage = true;
    city->AddField(QStringLiteral("txtCity"), QStringLiteral("City"), 0, 0, 3000, 270).Font.bold = true;
    Section &detail = design.Detail();
    detail.Height = 300;
    detail.AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 360, 0, 2000, 270);
    Control &amount = detail.AddField(QStringLiteral("txtAmount"), QStringLiteral("Amount"), 3000, 0, 1500, 270);
    amount.Alignment = Qt::AlignRight;
    amount.OutputFormat = QStringLiteral("Currency");
    Section &footer = design.PageFooter();
    footer.Height = 300;
    footer.AddLabel(QStringLiteral("lblPrinted"), QStringLiteral("Printed by the office"), 0, 0, 3000, 270);
    // A field with no data source that takes its content from its summary type. The sheet is
    // expected to hold neither this number nor the note beside it.
    design.PageFooter().AddField(QStringLiteral("txtPage"), {}, 6000, 0, 1000, 270).SummaryType = Summary::PageNumber;
    design.Run();
    return design.Pages();
}

// The people as cards three across, each with its city labelled; a member's
// card ticks its box with the day the person joined beside the tick.
std::vector<Page> cardPages()
{
    SmallData data;
    ReportDesign design;
    design.DataControl().ConnectionString = data.connectionString();
    design.DataControl().Source = QStringLiteral("SELECT Name, City, Joined, Member FROM People ORDER BY ID");
    design.PageHeader().Height = 400;
    design.PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Members"), 0, 0, 6000, 300);
    Section &detail = design.Detail();
    // Lays the records out side by side, so one line of the page holds fields of several people.
    // The spreadsheet test checks that they are separated again into a row per person.
    detail.ColumnCount = 3;
    detail.Height = 900;
    detail.AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 3000, 270).Font.bold = true;
    detail.AddLabel(QStringLiteral("lblCity"), QStringLiteral("City:"), 0, 300, 700, 270);
    detail.AddField(QStringLiteral("txtCity"), QStringLiteral("City"), 700, 300, 2300, 270);
    Control &member = detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkMember"), 0, 600, 2500, 270);
    member.DataField = QStringLiteral("Member");
    // Runs while the report is being built, so the captured references are still alive. Someone
    // who is not a member gets an invalid QVariant in place of the date; a member without a
    // joining day passes on the empty value from the data. The sheet is expected to have no date
    // cell in either case.
    detail.Format = [&design, &member] {
        const QVariant joined = design.DataControl().Value(QStringLiteral("Joined"));
        member.ShowCaptionValue(IsTicked(design.DataControl().Value(QStringLiteral("Member"))) ? joined : QVariant(), QStringLiteral("Short Date"));
    };
    design.Run();
    return design.Pages();
}

// An HTML page as a browser's parser reads it (QTextDocument): its title,
// its texts outside tables, its tables as rows of cells, and its pictures.
struct HtmlPage
{
    struct Cell
    {
        QString text;
        int span = 1;
        bool bold = false;
    };
    using Row = QList<Cell>;
    struct Picture
    {
        QString source;
        double width = 0;
        double height = 0;
    };
    QString title;
    QStringList paragraphs;
    // A row lists its cells from left to right and holds a spanning cell once, so its size can be
    // smaller than the table's column count. Adding up the spans gives the columns it covers.
    QList<QList<Row>> tables;
    QList<Picture> pictures;

    // The row of any table that has a cell with the text.
    Row rowWith(const QString &text) const
    {
        for (const QList<Row> &table : tables)
            for (const Row &row : table)
                for (const Cell &cell : row)
                    if (cell.text == text)
                        return row;
        // An empty row means no match. Callers that go on to use a cell have to check for this
        // first.
        return {};
    }
};

// Splits one block into its text and its pictures. Pictures are appended in reading order with the
// link and size given in the page; the trimmed text is added as one entry, and a block with
// nothing but blanks or pictures adds no text.
void readBlock(const QTextBlock &block, QStringList &texts, QList<HtmlPage::Picture> &pictures)
{
    QString text;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Qt stands an image in the text as a placeholder character. Taking this branch keeps that
        // character out of the text, so a block holding just a picture does not count as a
        // paragraph.
        if (fragment.charFormat().isImageFormat()) {
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            pictures.append({image.name(), image.width(), image.height()});
        } else {
            text += fragment.text();
        }
    }
    // The parser keeps the line break after a paragraph as a blank.
    if (!text.trimmed().isEmpty())
        texts << text.trimmed();
}

// Walks a frame in document order and calls itself for nested frames. Text outside tables ends up
// in paragraphs, table text in tables, and pictures from both places in the one pictures list.
void readFrame(QTextFrame *frame, HtmlPage &page)
{
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        // A QTextTable is itself a QTextFrame, so the table test has to come before the plain
        // frame test. In the other order tables would be walked as ordinary frames and their texts
        // would land among the paragraphs.
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            QList<HtmlPage::Row> rows;
            for (int r = 0; r < table->rows(); ++r) {
                HtmlPage::Row row;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // cellAt gives the same cell for each position a spanning cell covers. Keeping
                    // it just where row and column match its origin adds it once: a cell over
                    // columns 0 and 1 is taken at c = 0 and passed over at c = 1.
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    QStringList lines;
                    for (QTextFrame::iterator in = cell.begin(); !in.atEnd(); ++in)
                        readBlock(in.currentBlock(), lines, page.pictures);
                    const QTextCursor start = cell.firstCursorPosition();
                    // Boldness is judged at the start of the cell: at the beginning of a filled
                    // block the cursor reports the first character's format, and the block's own
                    // character format is accepted too. A cell with bold words further on does not
                    // count as bold for that. Several blocks in one cell are joined by line
                    // breaks.
                    row.append({lines.join(u'\n'), cell.columnSpan(), QTextCursor(start).charFormat().fontWeight() >= QFont::Bold
                                                                         || start.block().charFormat().fontWeight() >= QFont::Bold});
                }
                rows << row;
            }
            page.tables << rows;
        } else if (QTextFrame *child = it.currentFrame()) {
            readFrame(child, page);
        } else {
            readBlock(it.currentBlock(), page.paragraphs, page.pictures);
        }
    }
}

// The document lives just for this call; the result holds strings and numbers copied out of it, no
// pointers to its frames or blocks.
HtmlPage readHtml(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    HtmlPage page;
    page.title = document.metaInformation(QTextDocument::DocumentTitle);
    readFrame(document.rootFrame(), page);
    return page;
}

// Returns the program's standard output, or an empty string if it cannot be started, takes longer
// than 20 seconds or ends with a code other than 0. The tests look for expected text in the
// result, so such a failure shows up as a failed check there. A program still running is killed
// when the QProcess is destroyed.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened reads as empty text, the same as an empty file, so callers compare
// the content and do not need a separate check that the file exists.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills the
// table for the test of the same name, which then runs once for each row and picks up the values
// with QFETCH. The checking macros return from the function when they fail, so what follows them
// can rely on what they checked.
class ReportExportTest : public QObject
{
    Q_OBJECT

private slots:
    void pdfHoldsTheTextAsText()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.PDF"));
        const std::vector<Page> pages = samplePages();
        ExportPdf(pages, path);
        // The final "-" sends the text to standard output, where run picks it up. Finding the
        // words there shows that the PDF holds characters and not just a drawing of them.
        const QString text = run(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Guest List")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Björn Ærø")));
        QVERIFY(text.contains(QStringLiteral("555-0100")));
        // pdftotext ends each page with a form feed, the last one too, so the count equals the
        // number of pages.
        QCOMPARE(text.count(u'\f'), int(pages.size()));
        const QString info = run(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path});
        // US Letter in points: 8.5 x 72 = 612 and 11 x 72 = 792.
        QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));
    }

    void spreadsheetCellsReadBack()
    {
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty())
            QSKIP("unzip is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.xlsx"));
        ExportXlsx(samplePages(), path);
        // An xlsx file is a zip archive. With -p unzip writes one member to standard output: the
        // texts are in the shared strings part, while the sheet part holds the cells that refer to
        // them.
        const QString strings = run(unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
        const QString sheet = run(unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY2(strings.contains(QStringLiteral("<t>Ann O'Neil</t>")), qPrintable(strings));
        QVERIFY(strings.contains(QStringLiteral("<t>Björn Ærø</t>")));
        QVERIFY(strings.contains(QStringLiteral("<t>555-0102</t>")));
        // Title in A1, the first guest's name and phone in row 2, columns A and B.
        QVERIFY2(sheet.contains(QStringLiteral("<c r=\"A1\"")), qPrintable(sheet));
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A2\"")));
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"B2\"")));
        // A guest's line has two fields, so a cell in column C would mean that one of them had
        // been moved or split.
        QVERIFY(!sheet.contains(QStringLiteral("<c r=\"C2\"")));
    }

    // The sheet is the report as one list: its header once at the top, the
    // column captions once, no page footer, a city once however many pages
    // its people take, and the people one after another.
    void spreadsheetHoldsThePageFrameOnce()
    {
        SKIP_WITHOUT_UNZIP();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cities.xlsx"));
        const std::vector<Page> pages = cityPages();
        // With a single page no header would repeat, and the checks that follow would pass without
        // showing anything.
        QVERIFY(pages.size() >= 2);
        ExportXlsx(pages, path);
        const testsupport::SheetCells sheet(path);
        QCOMPARE(sheet.find(QStringLiteral("People by city")), QStringList{QStringLiteral("A1")});
        QCOMPARE(sheet.find(QStringLiteral("Name")).size(), 1);
        QCOMPARE(sheet.find(QStringLiteral("Amount")).size(), 1);
        QVERIFY(sheet.find(QStringLiteral("Printed by the office")).isEmpty());
        for (const char *city : {"Boston", "Denver", "Zurich"})
            QCOMPARE(sheet.find(QLatin1String(city)).size(), 1);
        // The 60 people must follow their city without a gap: Person 0000 in row zurich + 1,
        // Person 0059 in row zurich + 60. A header or blank row left at the page break would shift
        // those after it.
        const int zurich = sheet.rowOfText(QStringLiteral("Zurich"));
        for (int i = 0; i < 60; ++i)
            QCOMPARE(sheet.rowOfText(QStringLiteral("Person %1").arg(i, 4, 10, QLatin1Char('0'))), zurich + 1 + i);
        // The amounts under their caption, the page numbers nowhere.
        const QString amounts = sheet.columnOfText(QStringLiteral("Amount"));
        // Looks up the last person's amount in the caption's column.
        QCOMPARE(sheet.at(amounts, zurich + 60).number, 1.0);
        // The last row in use is the last person's, so nothing from the page footer comes after
        // it.
        QCOMPARE(sheet.rows().last(), zurich + 60);
    }

    // A detail laid out in columns across gives a row per record, each field
    // in one column, its labels once as captions over their fields; a tick
    // and the caption beside it keep a column each.
    void spreadsheetGivesEachCardARow()
    {
        SKIP_WITHOUT_UNZIP();
        // The short date format depends on the default locale, which belongs to the whole process.
        // It is set for building and exporting and put back to C before the first check, because a
        // failing check leaves the function at once.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cards.xlsx"));
        ExportXlsx(cardPages(), path);
        QLocale::setDefault(QLocale::c());
        using testsupport::SheetCell;
        const testsupport::SheetCells sheet(path);
        const QStringList names{"Adams", "Avery", "Baker", "Carter", "Chen"};
        const QString nameColumn = sheet.columnOfText(names.first());
        const int first = sheet.rowOfText(names.first());
        // Person i must stand in the name column at row first + i and nowhere else, since find
        // returns the full list of cells holding the text.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(sheet.find(names[i]), QStringList{nameColumn + QString::number(first + i)});
        // The label once, over the cities.
        QCOMPARE(sheet.find(QStringLiteral("City:")).size(), 1);
        const QString cities = sheet.columnOfText(QStringLiteral("City:"));
        QCOMPARE(sheet.rowOfText(QStringLiteral("City:")), first - 1);
        QCOMPARE(sheet.at(cities, first).text, QStringLiteral("Boston"));
        QCOMPARE(sheet.at(cities, first + 4).text, QStringLiteral("Denver"));
        // Each tick TRUE or FALSE in one column; a member's joining day a
        // date in the column beside it, none for the others.
        const std::vector<std::pair<QString, SheetCell>> adams = sheet.row(first);
        // Name, city, tick and joining day, in that order from the left; the indexes 2 and 3 below
        // depend on it.
        QCOMPARE(adams.size(), size_t(4));
        const QString ticks = adams[2].first, days = adams[3].first;
        QVERIFY(testsupport::columnNumber(cities) < testsupport::columnNumber(ticks));
        QCOMPARE(testsupport::columnNumber(days), testsupport::columnNumber(ticks) + 1);
        const QList<double> ticked{1, 0, 1, 0, 1};
        for (int i = 0; i < names.size(); ++i) {
            const SheetCell tick = sheet.at(ticks, first + i);
            QCOMPARE(int(tick.kind), int(SheetCell::Kind::Boolean));
            QCOMPARE(tick.number, ticked[i]);
        }
        const SheetCell joined = sheet.at(days, first);
        QCOMPARE(int(joined.kind), int(SheetCell::Kind::Number));
        // A spreadsheet date is a count of days from 30 December 1899, with the time of day as the
        // fraction. 7 March 2024 is day 45358; floor drops the fraction, as the day alone matters
        // here.
        QCOMPARE(std::floor(joined.number), double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 7))));
        QCOMPARE(joined.numberFormat, QStringLiteral("m/d/yy"));
        // Avery is no member, Baker and Chen have no joining day.
        for (int i : {1, 2, 3, 4})
            QVERIFY2(!sheet.has(days, first + i), qPrintable(names[i]));
    }

    // A text longer than a cell holds is cut with a mark at its end; the
    // cell and its neighbour are written.
    void spreadsheetCutsTextsTooLongForACell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        // 32767 is the most characters an Excel cell holds, so this row is the longest text that
        // must come through uncut and the next one the shortest that must not.
        QTest::newRow("as long as a cell holds") << QString(32767, u'a') << true;
        QTest::newRow("one more") << QString(32768, u'a') << false;
        QTest::newRow("accented, two bytes each") << QString(40000, QChar(0xe9)) << false;
        // The mark takes 4 of the 32767 units, leaving 32763 for the text. That is the 32762
        // letters and the first half of a surrogate pair, so the cut has to step back by one and
        // keep the letters alone.
        QTest::newRow("a character of two halves at the cut") << QString(32762, u'a') + QString::fromUtf8("\U0001F389").repeated(10) << false;
        QTest::newRow("blanks at its end") << QStringLiteral("Ann Adams  ") << true;
    }
    void spreadsheetCutsTextsTooLongForACell()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        SKIP_WITHOUT_UNZIP();
        ReportDesign design;
        design.Detail().AddLabel(QStringLiteral("lblNote"), text, 0, 0, 3000, 270);
        design.Detail().AddLabel(QStringLiteral("lblAfter"), QStringLiteral("after"), 4000, 0, 1000, 270);
        design.Run();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.xlsx"));
        ExportXlsx(design.Pages(), path);
        const testsupport::SheetCells sheet(path);
        // The neighbour is checked for whole and cut texts alike, before the two cases part.
        QCOMPARE(sheet.at(QStringLiteral("B"), 1).text, QStringLiteral("after"));
        const QString written = sheet.at(QStringLiteral("A"), 1).text;
        if (whole) {
            // The comparison is with the trimmed text, so "Ann Adams" followed by two blanks has
            // to read back without them.
            QCOMPARE(written, text.trimmed());
            return;
        }
        const QString mark = QString::fromUtf8(" [\u2026]");
        QVERIFY2(written.endsWith(mark), qPrintable(written.right(20)));
        // The upper bound is the cell's limit; the lower one catches a text cut much shorter than
        // needed. The surrogate row, for example, may keep 32762 letters plus the mark of 4, which
        // makes 32766.
        QVERIFY(written.size() <= 32767 && written.size() > 32750);
        const QString kept = written.chopped(mark.size());
        QVERIFY(text.startsWith(kept));
        // A high surrogate at the end would be half a character, with its other half cut away.
        QVERIFY(!kept.back().isHighSurrogate());
    }

    // Rows past the last of a sheet go on in the next, in order, none lost.
    void spreadsheetGoesOnInAnotherSheet()
    {
        SKIP_WITHOUT_UNZIP();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.xlsx"));
        // Allows 4 rows to a sheet. The title and five guests make 6 rows, so 4 go into the first
        // sheet and 2 into the second.
        ExportXlsx(samplePages(), path, {4, 32767});
        QCOMPARE(testsupport::sheetNames(path), (QStringList{QStringLiteral("Report"), QStringLiteral("Report (2)")}));
        const testsupport::SheetCells first(path, 1), second(path, 2);
        QCOMPARE(first.find(QStringLiteral("Guest List")), QStringList{QStringLiteral("A1")});
        for (int i = 0; i < 3; ++i)
            QCOMPARE(first.find(QStringLiteral("555-010%1").arg(i)), QStringList{QStringLiteral("B%1").arg(i + 2)});
        // Rows count from 1 again in the second sheet, which has no title row: guest 3 is in B1
        // and guest 4 in B2.
        for (int i = 3; i < 5; ++i)
            QCOMPARE(second.find(QStringLiteral("555-010%1").arg(i)), QStringList{QStringLiteral("B%1").arg(i - 2)});
        QCOMPARE(second.at(QStringLiteral("A"), 1).text, QStringLiteral("Ann O'Neil"));
        // One title cell and five guests with two cells each: 1 + 5 x 2 = 11. Any cell lost or
        // written twice at the change of sheets would alter the sum.
        QCOMPARE(int(first.all().size() + second.all().size()), 11);
    }

    // Amounts are numbers in the currency format, dates are dates, whole
    // numbers numbers, marks TRUE or FALSE, texts texts; each field keeps
    // one column, whatever its box's width.
    void spreadsheetCellsKeepTheirTypesAndColumns()
    {
        SKIP_WITHOUT_UNZIP();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("people.xlsx"));
        ExportXlsx(peoplePages(), path);
        QLocale::setDefault(QLocale::c());
        using testsupport::SheetCell;
        const testsupport::SheetCells sheet(path);
        QVERIFY2(!sheet.find(QStringLiteral("Adams")).isEmpty() && !sheet.find(QStringLiteral("Total:")).isEmpty(), "the texts are text");
        // Finds the row by a text in it and the column by its letter, so the checks do not depend
        // on fixed cell addresses.
        const auto on = [&](const QString &text, const QString &column) { return sheet.at(column, sheet.rowOfText(text)); };
        const QString amounts = sheet.columnOfText(QStringLiteral("Amount"));

        const SheetCell amount = on(QStringLiteral("Adams"), amounts);
        QCOMPARE(int(amount.kind), int(SheetCell::Kind::Number));
        QCOMPARE(amount.number, 12.5);
        // Tested with contains, as the format may have further parts around this pattern.
        QVERIFY2(amount.numberFormat.contains(QLatin1String("\"$\"#,##0.00")), qPrintable(amount.numberFormat));
        // The total and the tip the footer's handler shows, under the amounts.
        QCOMPARE(on(QStringLiteral("Total:"), amounts).number, 19.0);
        QCOMPARE(on(QStringLiteral("Tip (15%):"), amounts).number, 2.85);
        QCOMPARE(on(QStringLiteral("Tip (15%):"), amounts).numberFormat, amount.numberFormat);
        // A text a handler wrote stays text.
        QCOMPARE(on(QStringLiteral("Tax (8%):"), amounts).text, QStringLiteral("none"));
        // Labels that end at one edge share a column.
        QCOMPARE(sheet.columnOfText(QStringLiteral("Tip (15%):")), sheet.columnOfText(QStringLiteral("Total:")));
        QCOMPARE(sheet.columnOfText(QStringLiteral("Tax (8%):")), sheet.columnOfText(QStringLiteral("Total:")));

        // The columns across follow the line: join date, number, membership.
        const std::vector<std::pair<QString, SheetCell>> adams = sheet.numbers(sheet.rowOfText(QStringLiteral("Adams")));
        // Amount, joining date and ID. The membership mark has a kind of its own and is not among
        // the numbers.
        QCOMPARE(adams.size(), size_t(3));
        QCOMPARE(adams[0].first, amounts);
        const SheetCell joined = adams[1].second;
        // The joining time is 14:30, or 870 of the day's 1440 minutes, so the full value is 45358
        // plus about 0.604. QCOMPARE allows doubles a tiny relative difference, so rounding in the
        // file does no harm.
        QCOMPARE(joined.number, QDate(1899, 12, 30).daysTo(QDate(2024, 3, 7)) + (14 * 60 + 30) / 1440.0);
        QCOMPARE(joined.numberFormat, QStringLiteral("m/d/yy"));
        // Baker has no joining date, so the cell must be absent.
        QVERIFY(!sheet.has(adams[1].first, sheet.rowOfText(QStringLiteral("Baker"))));
        QCOMPARE(on(QStringLiteral("Chen"), adams[2].first).number, 5.0);
        QVERIFY(adams[2].second.numberFormat.isEmpty());
        // The letter after the ID column's, for example E after D. This works for columns with a
        // single letter before Z.
        const QString marks = QString(QChar(adams[2].first[0].unicode() + 1));
        QCOMPARE(int(on(QStringLiteral("Adams"), marks).kind), int(SheetCell::Kind::Boolean));
        QCOMPARE(on(QStringLiteral("Adams"), marks).number, 1.0);
        QCOMPARE(on(QStringLiteral("Avery"), marks).number, 0.0);
    }

    // Each page in reading order: the guests' lines a table of their names
    // and phones, nothing placed on the page by position.
    void htmlGoesIntoTheFolderUnderThePrefix()
    {
        QTemporaryDir dir;
        // The folder is given with a closing slash here and without one in the other HTML tests;
        // both forms have to work. The last argument is the page's file name, and its part before
        // the extension becomes the title.
        ExportHtml(samplePages(), dir.path() + u'/', QStringLiteral("report.HTM"));
        const QString html = readText(dir.filePath(QStringLiteral("report.HTM")));
        QCOMPARE(html.count(QStringLiteral("class=\"page\"")), 2);
        QVERIFY(!html.contains(QLatin1String("position:")));
        const HtmlPage page = readHtml(html);
        QCOMPARE(page.title, QStringLiteral("report"));
        QCOMPARE(page.tables.size(), 2);
        // Writes a table as one string per row, with cells parted by bars and bold text between
        // asterisks, so that a failed comparison shows the whole table.
        const auto texts = [](const QList<HtmlPage::Row> &table) {
            QStringList rows;
            for (const HtmlPage::Row &row : table) {
                QStringList cells;
                for (const HtmlPage::Cell &cell : row)
                    cells << (cell.bold ? QStringLiteral("*%1*").arg(cell.text) : cell.text);
                rows << cells.join(u'|');
            }
            return rows;
        };
        QCOMPARE(texts(page.tables[0]), (QStringList{QStringLiteral("*Guest List*|"), QStringLiteral("Ann O'Neil|555-0100"),
                                                     QStringLiteral("Björn Ærø|555-0101"), QStringLiteral("Carl {Smith}|555-0102")}));
        // The second page repeats the page header. Its guests are rows 3 and 4 of samplePages, so
        // the names start over while the phone numbers go on.
        QCOMPARE(texts(page.tables[1]), (QStringList{QStringLiteral("*Guest List*|"), QStringLiteral("Ann O'Neil|555-0103"),
                                                     QStringLiteral("Björn Ærø|555-0104")}));
    }

    // Texts that HTML would take for markup read back as they were written,
    // alone on their line (a paragraph) or in a table's cell.
    void htmlKeepsMarkupCharactersAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("alone");
        QTest::newRow("ampersand, alone") << QStringLiteral("Smith & Sons") << true;
        QTest::newRow("less-than, alone") << QStringLiteral("a <b>bold</b> claim") << true;
        QTest::newRow("quotes, alone") << QStringLiteral("The \"Gold\" Package") << true;
        QTest::newRow("ampersand, in a cell") << QStringLiteral("Smith & Sons") << false;
        // Left unescaped, this would open a cell of its own and change the table, which the row
        // and cell counts below would show.
        QTest::newRow("less-than and quotes, in a cell") << QStringLiteral("<td colspan=\"9\">") << false;
        // The ampersands themselves have to be escaped. Written as they are, the text would read
        // back as "& <".
        QTest::newRow("an entity, in a cell") << QStringLiteral("&amp; &lt;") << false;
    }
    void htmlKeepsMarkupCharactersAsText()
    {
        QFETCH(QString, text);
        QFETCH(bool, alone);
        ReportDesign design;
        design.Detail().Height = 700;
        // Alone, the text must come out as a paragraph. For the cell case a second label on its
        // line and another line of two below make up a table with two columns.
        design.Detail().AddLabel(QStringLiteral("lblText"), text, 0, 0, alone ? 9000 : 3000, 270);
        if (!alone) {
            design.Detail().AddLabel(QStringLiteral("lblNext"), QStringLiteral("next"), 4000, 0, 1000, 270);
            design.Detail().AddLabel(QStringLiteral("lblBelow"), text, 0, 300, 3000, 270);
            design.Detail().AddLabel(QStringLiteral("lblBelowNext"), QStringLiteral("& more"), 4000, 300, 1000, 270);
        }
        design.Run();
        QTemporaryDir dir;
        ExportHtml(design.Pages(), dir.path(), QStringLiteral("marks.htm"));
        const HtmlPage page = readHtml(readText(dir.filePath(QStringLiteral("marks.htm"))));
        if (alone) {
            // An exact match of the list: markup taken as tags would change the text, and a stray
            // paragraph would add an entry.
            QCOMPARE(page.paragraphs, QStringList{text});
            QVERIFY(page.tables.isEmpty());
            return;
        }
        QCOMPARE(page.tables.size(), 1);
        const QList<HtmlPage::Row> &rows = page.tables.first();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].size(), 2);
        QCOMPARE(rows[0][0].text, text);
        QCOMPARE(rows[0][1].text, QStringLiteral("next"));
        QCOMPARE(rows[1][1].text, QStringLiteral("& more"));
    }

    // A text that reads from the left runs on over the empty columns that
    // begin under it; one that ends first, or is aligned right, keeps to its
    // column.
    void htmlSpansCellsOverEmptyColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("span");
        // The line below starts columns at 0, 3000, 5000 and 7500. A box from 0 to 5000 covers the
        // column at 3000 and stops where the next begins, which makes 2.
        QTest::newRow("over the next column") << 5000 << int(Qt::AlignLeft) << 2;
        // Ends at 7499, one short of the column at 7500 that "end" occupies, so it covers the
        // columns at 0, 3000 and 5000.
        QTest::newRow("over two columns") << 7500 - 1 << int(Qt::AlignLeft) << 3;
        QTest::newRow("ends before the next column") << 2500 << int(Qt::AlignLeft) << 1;
        // The same box as the first row; the alignment alone brings the span down to 1.
        QTest::newRow("aligned right") << 5000 << int(Qt::AlignRight) << 1;
    }
    void htmlSpansCellsOverEmptyColumns()
    {
        QFETCH(int, width);
        QFETCH(int, alignment);
        QFETCH(int, span);
        ReportDesign design;
        Section &detail = design.Detail();
        detail.Height = 600;
        detail.AddLabel(QStringLiteral("lblNote"), QStringLiteral("A note across"), 0, 0, width, 270).Alignment = Qt::Alignment(alignment);
        detail.AddLabel(QStringLiteral("lblEnd"), QStringLiteral("end"), 7500, 0, 1000, 270);
        for (const auto &[name, text, left] : {std::tuple{"lblA", "one", 0}, {"lblB", "two", 3000}, {"lblC", "three", 5000}, {"lblD", "four", 7500}})
            detail.AddLabel(QLatin1String(name), QLatin1String(text), left, 300, 1500, 270);
        design.Run();
        QTemporaryDir dir;
        ExportHtml(design.Pages(), dir.path(), QStringLiteral("spans.htm"));
        const HtmlPage page = readHtml(readText(dir.filePath(QStringLiteral("spans.htm"))));
        const HtmlPage::Row note = page.rowWith(QStringLiteral("A note across"));
        const auto cell = std::find_if(note.begin(), note.end(), [](const HtmlPage::Cell &c) { return c.text == QLatin1String("A note across"); });
        // rowWith gives an empty row if the text is missing, and this check stops the test before
        // cell is dereferenced or last() is called on an empty list.
        QVERIFY(cell != note.end());
        QCOMPARE(cell->span, span);
        // Both rows fill the table's columns.
        const auto columnsOf = [](const HtmlPage::Row &row) {
            int columns = 0;
            for (const HtmlPage::Cell &cell : row)
                columns += cell.span;
            return columns;
        };
        // The lower row has a cell in each of the four columns. With a span of 2, for instance,
        // the upper one needs 2 for the note, 1 for the empty column at 5000 and 1 for "end".
        QCOMPARE(columnsOf(note), columnsOf(page.rowWith(QStringLiteral("one"))));
        QCOMPARE(note.last().text, QStringLiteral("end"));
    }

    // A picture is a file beside the page that the page's link finds, at the
    // size the report shows it, whatever the file name prefix holds.
    void htmlPicturesAreFoundBesideThePage_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("plain") << QStringLiteral("report.htm");
        // An ampersand has a meaning in HTML and a hash starts the fragment of a URL, so a link
        // with this name needs escaping for both.
        QTest::newRow("ampersand and hash") << QStringLiteral("Smith & Sons #1.htm");
        // In a URL a percent sign starts an escape and a question mark starts the query; the angle
        // brackets matter to HTML, also in the title.
        QTest::newRow("percent and question mark") << QStringLiteral("50% off? <draft>.htm");
    }
    void htmlPicturesAreFoundBesideThePage()
    {
        QFETCH(QString, prefix);
        ReportDesign design;
        design.Detail().Height = 1500;
        // The box measures 1440 to the inch, and a page counts 96 pixels to the inch, so 1440 x
        // 720 must be shown as 96 x 48. The picture's own 300 x 150 pixels differ from this, which
        // lets the checks tell the shown size from the file's size.
        Control &photo = design.Detail().AddPlaced(ControlKind::Image, QStringLiteral("imgPhoto"), 0, 0, 1440, 720);
        photo.Picture = QImage(300, 150, QImage::Format_RGB32);
        photo.Picture.fill(Qt::darkGreen);
        design.Detail().AddLabel(QStringLiteral("lblCaption"), QStringLiteral("The garden"), 0, 900, 9000, 270);
        design.Run();
        QTemporaryDir dir;
        ExportHtml(design.Pages(), dir.path(), prefix);
        const HtmlPage page = readHtml(readText(dir.filePath(prefix)));
        QCOMPARE(page.title, QFileInfo(prefix).completeBaseName());
        QCOMPARE(page.pictures.size(), 1);
        // Resolves the link against the folder as a browser would. The slash is needed, since
        // resolving would otherwise replace the folder's own name. A raw hash or question mark in
        // the link would end the path early, and the file would not be found.
        const QString file = QUrl::fromLocalFile(dir.path() + u'/').resolved(QUrl(page.pictures.first().source)).toLocalFile();
        QVERIFY2(QFile::exists(file), qPrintable(page.pictures.first().source));
        QCOMPARE(QImage(file).size(), QSize(300, 150));
        QCOMPARE(page.pictures.first().width, 96.0);
        QCOMPARE(page.pictures.first().height, 48.0);
        QCOMPARE(page.paragraphs, QStringList{QStringLiteral("The garden")});
    }

    void rtfEscapesAndBreaksPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.RTF"));
        ExportRtf(samplePages(), path);
        const QString rtf = readText(path);
        QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1")));
        // Braces open and close groups in RTF, so as text they need a backslash.
        QVERIFY(rtf.contains(QStringLiteral("Carl \\{Smith\\}")));
        // RTF writes characters outside ASCII as a decimal code, here 246, 198 and 248, followed
        // by a substitute that readers without Unicode support show instead.
        QVERIFY(rtf.contains(QStringLiteral("Bj\\u246?rn \\u198?r\\u248?")));
        QVERIFY(rtf.contains(QStringLiteral("Ann O'Neil\\tab 555-0100")));
        // Two pages need one break between them; a break after the last page would make it two.
        // The newline in the pattern keeps longer control words with the same beginning out of the
        // count.
        QCOMPARE(rtf.count(QStringLiteral("\\page\n")), 1);
    }

    void textWithDelimitersAndBlankLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        ReportDesign gap;
        // The second line lies at 1500, far enough below the first at 0 to leave an empty line
        // between them. The two labels on it are joined by the delimiter.
        gap.Detail().Height = 2000;
        gap.Detail().AddLabel(QStringLiteral("a"), QStringLiteral("Top"), 0, 0, 1000, 270);
        gap.Detail().AddLabel(QStringLiteral("b"), QStringLiteral("Left"), 0, 1500, 1000, 270);
        gap.Detail().AddLabel(QStringLiteral("c"), QStringLiteral("Right"), 2000, 1500, 1000, 270);
        gap.Run();
        ExportText(gap.Pages(), path, {QStringLiteral(";"), QStringLiteral("<page>"), false});
        // With false the gap is kept as one blank line, and the page mark follows the last page as
        // well.
        QCOMPARE(readText(path), QStringLiteral("Top\n\nLeft;Right\n<page>\n"));
        ExportText(gap.Pages(), path, {QStringLiteral(","), QString(), true});
        // With true the blank line is gone. The file has the same path as before, so the export
        // must replace the old content and not add to it.
        QCOMPARE(readText(path), QStringLiteral("Top\nLeft,Right\n"));
    }

    void printsWithoutPromptOnTheDefaultPrinter()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        // The fake has to be started and given a folder, a printer and a default before the first
        // print. No device name is set on the design at first, so the job must go to the default,
        // "Office".
        printer::fake::start();
        printer::fake::setOutputFolder(dir.path());
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        printer::fake::setDefault(QStringLiteral("Office"));
        ReportDesign design;
        design.Detail().AddLabel(QStringLiteral("lbl"), QStringLiteral("Printed without asking"), 0, 0, 5000, 300);
        design.Printer().Orientation = PrinterSettings::Landscape;
        // Before Run there are no pages, so printing reports false and must leave no job behind.
        QVERIFY(!PrintReport(design, false));
        design.Run();
        QVERIFY(PrintReport(design, false));
        design.Printer().DeviceName = QStringLiteral("Not here");
        // A printer name that is not installed is an error; the report must not go to the default
        // printer in its place.
        QVERIFY_THROWS_EXCEPTION(printer::PrinterError, PrintReport(design, false));
        // The jobs are fetched before the fake is stopped, and it is stopped before they are
        // checked, so a failed check below does not leave it running for later tests.
        const QList<printer::fake::Job> jobs = printer::fake::jobs();
        printer::fake::stop();
        // Of the three calls just the second one printed; the one before Run and the one with the
        // unknown printer add no job.
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().deviceName, QStringLiteral("Office"));
        QCOMPARE(jobs.first().orientation, 2);
        QVERIFY(run(pdftotext, {jobs.first().outputFile, QStringLiteral("-")}).contains(QStringLiteral("Printed without asking")));
    }

    void nothingWrittenWithoutPagesAndMissingFolderFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("none.pdf"));
        // An empty list of pages is not an error: the exports return without creating a file. All
        // three use the same path, so a single check afterwards covers them.
        ExportPdf({}, path);
        ExportXlsx({}, path);
        ExportText({}, path, {});
        QVERIFY(!QFile::exists(path));
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/report.rtf"));
        // Caught by hand because the message is checked too; for the other two formats the type of
        // the exception is enough.
        try {
            ExportRtf(samplePages(), missing);
            QFAIL("a missing folder should fail");
        } catch (const ado::Error &e) {
            QVERIFY2(e.description().contains(QStringLiteral("does not exist")), qPrintable(e.description()));
        }
        QVERIFY_THROWS_EXCEPTION(ado::Error, ExportXlsx(samplePages(), missing));
        QVERIFY_THROWS_EXCEPTION(ado::Error, ExportPdf(samplePages(), missing));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the code moc generates has to be included after
// the class definition, as the next line does.
CELEBRIX_TEST_CLASS(ReportExportTest)
#include "tst_ReportExport.moc"
