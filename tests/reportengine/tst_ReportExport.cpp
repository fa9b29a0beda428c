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

using namespace reportengine;

namespace {

// Two pages: a title and three lines of two columns, then one more line.
class ListDesign : public ReportDesign
{
public:
    ListDesign()
    {
        PageHeader().Height = 400;
        PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Guest List"), 0, 0, 4000, 300).Font.bold = true;
        Detail().Height = 300;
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
    SmallData data;
    ListDesign design;
    design.DataControl().ConnectionString = data.connectionString();
    design.DataControl().Source = QStringLiteral("SELECT ID FROM People ORDER BY ID");
    const QStringList names{"Ann O'Neil", "Björn Ærø", "Carl {Smith}"};
    design.Detail().Format = [&design, names, row = 0]() mutable {
        design.name->Text = names[row % names.size()];
        design.phone->Text = QStringLiteral("555-010%1").arg(row);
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
    Control &amount = detail.AddField(QStringLiteral("txtAmount"), QStringLiteral("Amount"), 3020, 0, 1480, 270);
    amount.OutputFormat = QStringLiteral("Currency");
    amount.Alignment = Qt::AlignRight;
    detail.AddField(QStringLiteral("txtJoined"), QStringLiteral("Joined"), 5000, 0, 1500, 270).OutputFormat = QStringLiteral("Short Date");
    detail.AddField(QStringLiteral("txtID"), QStringLiteral("ID"), 7000, 0, 600, 270);
    detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkMember"), 8000, 0, 300, 270).DataField = QStringLiteral("Member");
    Section &footer = design.ReportFooter();
    footer.Height = 900;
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
    Control &sum = footer[QStringLiteral("txtTotal")];
    sum.DataField = QStringLiteral("Amount");
    sum.SummaryType = Summary::GrandSum;
    footer.Format = [&footer] {
        footer[QStringLiteral("txtTip")].ShowValue(QVariant::fromValue(Currency::fromRaw(28500)), QStringLiteral("Currency"));
        footer[QStringLiteral("txtTax")].Text = QStringLiteral("none");
    };
    design.Run();
    return design.Pages();
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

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
        const QString text = run(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Guest List")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Björn Ærø")));
        QVERIFY(text.contains(QStringLiteral("555-0100")));
        QCOMPARE(text.count(u'\f'), int(pages.size()));
        const QString info = run(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path});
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
        const QString strings = run(unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
        const QString sheet = run(unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY2(strings.contains(QStringLiteral("<t>Ann O'Neil</t>")), qPrintable(strings));
        QVERIFY(strings.contains(QStringLiteral("<t>Björn Ærø</t>")));
        QVERIFY(strings.contains(QStringLiteral("<t>555-0102</t>")));
        // Title in A1, the first guest's name and phone in row 2, columns A and B.
        QVERIFY2(sheet.contains(QStringLiteral("<c r=\"A1\"")), qPrintable(sheet));
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A2\"")));
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"B2\"")));
        QVERIFY(!sheet.contains(QStringLiteral("<c r=\"C2\"")));
    }

    // Amounts are numbers in the currency format, dates are dates, whole
    // numbers numbers, marks TRUE or FALSE, texts texts; each field keeps
    // one column, whatever its box's width.
    void spreadsheetCellsKeepTheirTypesAndColumns()
    {
        if (!testsupport::canReadWorkbooks())
            QSKIP("unzip is not installed");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("people.xlsx"));
        ExportXlsx(peoplePages(), path);
        QLocale::setDefault(QLocale::c());
        using testsupport::SheetCell;
        const testsupport::SheetCells sheet(path);
        QVERIFY2(!sheet.find(QStringLiteral("Adams")).isEmpty() && !sheet.find(QStringLiteral("Total:")).isEmpty(), "the texts are text");
        const auto on = [&](const QString &text, const QString &column) { return sheet.at(column, sheet.rowOfText(text)); };
        const QString amounts = sheet.columnOfText(QStringLiteral("Amount"));

        const SheetCell amount = on(QStringLiteral("Adams"), amounts);
        QCOMPARE(int(amount.kind), int(SheetCell::Kind::Number));
        QCOMPARE(amount.number, 12.5);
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
        QCOMPARE(adams.size(), size_t(3));
        QCOMPARE(adams[0].first, amounts);
        const SheetCell joined = adams[1].second;
        QCOMPARE(joined.number, QDate(1899, 12, 30).daysTo(QDate(2024, 3, 7)) + (14 * 60 + 30) / 1440.0);
        QCOMPARE(joined.numberFormat, QStringLiteral("m/d/yy"));
        QVERIFY(!sheet.has(adams[1].first, sheet.rowOfText(QStringLiteral("Baker"))));
        QCOMPARE(on(QStringLiteral("Chen"), adams[2].first).number, 5.0);
        QVERIFY(adams[2].second.numberFormat.isEmpty());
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
        ExportHtml(samplePages(), dir.path() + u'/', QStringLiteral("report.HTM"));
        const QString html = readText(dir.filePath(QStringLiteral("report.HTM")));
        QCOMPARE(html.count(QStringLiteral("class=\"page\"")), 2);
        QVERIFY(!html.contains(QLatin1String("position:")));
        const QStringList rows{QStringLiteral("<tr><th><b>Guest List</b></th><td></td></tr>"), QStringLiteral("<tr><td>Ann O'Neil</td><td>555-0100</td></tr>"),
                               QStringLiteral("<tr><td>Björn Ærø</td><td>555-0101</td></tr>"), QStringLiteral("<tr><td>Carl {Smith}</td><td>555-0102</td></tr>"),
                               QStringLiteral("<tr><th><b>Guest List</b></th><td></td></tr>"), QStringLiteral("<tr><td>Ann O'Neil</td><td>555-0103</td></tr>")};
        qsizetype at = 0;
        for (const QString &row : rows) {
            const qsizetype found = html.indexOf(row, at);
            QVERIFY2(found >= 0, qPrintable(row + QStringLiteral(" in order in\n") + html));
            at = found + row.size();
        }
    }

    void rtfEscapesAndBreaksPages()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.RTF"));
        ExportRtf(samplePages(), path);
        const QString rtf = readText(path);
        QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1")));
        QVERIFY(rtf.contains(QStringLiteral("Carl \\{Smith\\}")));
        QVERIFY(rtf.contains(QStringLiteral("Bj\\u246?rn \\u198?r\\u248?")));
        QVERIFY(rtf.contains(QStringLiteral("Ann O'Neil\\tab 555-0100")));
        QCOMPARE(rtf.count(QStringLiteral("\\page\n")), 1);
    }

    void textWithDelimitersAndBlankLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        ReportDesign gap;
        gap.Detail().Height = 2000;
        gap.Detail().AddLabel(QStringLiteral("a"), QStringLiteral("Top"), 0, 0, 1000, 270);
        gap.Detail().AddLabel(QStringLiteral("b"), QStringLiteral("Left"), 0, 1500, 1000, 270);
        gap.Detail().AddLabel(QStringLiteral("c"), QStringLiteral("Right"), 2000, 1500, 1000, 270);
        gap.Run();
        ExportText(gap.Pages(), path, {QStringLiteral(";"), QStringLiteral("<page>"), false});
        QCOMPARE(readText(path), QStringLiteral("Top\n\nLeft;Right\n<page>\n"));
        ExportText(gap.Pages(), path, {QStringLiteral(","), QString(), true});
        QCOMPARE(readText(path), QStringLiteral("Top\nLeft,Right\n"));
    }

    void printsWithoutPromptOnTheDefaultPrinter()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        printer::fake::start();
        printer::fake::setOutputFolder(dir.path());
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        printer::fake::setDefault(QStringLiteral("Office"));
        ReportDesign design;
        design.Detail().AddLabel(QStringLiteral("lbl"), QStringLiteral("Printed without asking"), 0, 0, 5000, 300);
        design.Printer().Orientation = PrinterSettings::Landscape;
        QVERIFY(!PrintReport(design, false));
        design.Run();
        QVERIFY(PrintReport(design, false));
        design.Printer().DeviceName = QStringLiteral("Not here");
        QVERIFY_THROWS_EXCEPTION(printer::PrinterError, PrintReport(design, false));
        const QList<printer::fake::Job> jobs = printer::fake::jobs();
        printer::fake::stop();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().deviceName, QStringLiteral("Office"));
        QCOMPARE(jobs.first().orientation, 2);
        QVERIFY(run(pdftotext, {jobs.first().outputFile, QStringLiteral("-")}).contains(QStringLiteral("Printed without asking")));
    }

    void nothingWrittenWithoutPagesAndMissingFolderFails()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("none.pdf"));
        ExportPdf({}, path);
        ExportXlsx({}, path);
        ExportText({}, path, {});
        QVERIFY(!QFile::exists(path));
        const QString missing = dir.filePath(QStringLiteral("no/such/folder/report.rtf"));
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

CELEBRIX_TEST_CLASS(ReportExportTest)
#include "tst_ReportExport.moc"
