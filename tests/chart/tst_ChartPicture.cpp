/*
 * Fills charts from a small event budget in a temporary database and checks both the description()
 * text and the pixels drawn. init() makes the database, the event and four categories before every
 * test. fillPie and fillBar then run the budget query through PESQLHelper by way of
 * fillFromBudget, and last let CChartUtils apply the settings. The tests draw the result into an
 * image with pictureOf, through a scaled painter, or into a PDF whose text is read back.
 */
#include "Fixtures.h"
#include "PixelCount.h"
#include "TestRegistry.h"
#include "budget/CChartUtils.h"
#include "chartdata/PESQLHelper.h"
#include "chart/BarChart.h"
#include "chart/PieChart.h"
#include "RowBuilders.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace chart;

namespace {

const QSize ImageSize(800, 500);
// 1,440 twips to the inch at 96 pixels to the inch makes 15 twips per pixel, so the 800 by 500
// image is 12,000 by 7,500 twips.
constexpr qreal TwipsPerPixel = 1440.0 / 96.0;

QImage pictureOf(const ChartControl &chart)
{
    QImage image(ImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.render(painter, QRectF(QPointF(), ImageSize));
    return image;
}

// The budget of an event as the budget page reads it into its charts.
template <typename Chart, typename Load, typename Set>
void fillFromBudget(Chart &chart, ado::Connection &cnn, qint64 eventID, Load load, Set set)
{
    ado::Recordset rs = cnn.Open(QStringLiteral("SELECT ExpenseCategories.Category, SPCategories.ABudget AS [Suggested Budget], "
                                                "SPCategories.Budget AS [Actual Budget], SPCategories.Actual AS [Actual Expenses] "
                                                "FROM SPCategories INNER JOIN ExpenseCategories ON SPCategories.CategoryID = "
                                                "ExpenseCategories.CategoryID WHERE EventID = ? ORDER BY Category"),
                                 {eventID});
    PESQLHelper helper;
    // The last element is not read as a column; it ends the list and leaves room for a spare
    // subset. The query has columns 0 to 3, so 1, 2 and 3 are the amounts and 4 names none.
    const PESQLHelper::FieldList fields{1, 2, 3, 4};
    // Values go first: LoadPointLabels leaves the recordset past its last record, where a value
    // load fails. LoadSubsetLabels may come last because it takes its texts from the names of the
    // columns.
    load(helper, rs, fields);
    helper.LoadPointLabels(rs, 0, false);
    helper.LoadSubsetLabels(rs, fields, false);
    // The counts must be set before any value or label, since an index outside them throws.
    chart.setSubsets(3);
    chart.setPoints(helper.MaxPoints());
    for (int s = 0; s < 3; ++s) {
        for (int p = 0; p < helper.MaxPoints(); ++p)
            set(chart, helper, s, p);
        chart.setSubsetLabel(s, helper.SubsetLabelString(s));
    }
    // PointLabelString gives the text as stored. Removing just the time leaves the space before
    // it, so one category becomes "Music Duo " with a blank at the end.
    for (int p = 0; p < helper.MaxPoints(); ++p)
        chart.setPointLabel(p, helper.PointLabelString(p).remove(QStringLiteral("12:00:00 PM")));
}

} // namespace

// Charts filled from an event's budget, styled from the stored settings and
// drawn offscreen: into images, onto a report-like painter and to paper.
class ChartPictureTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempDatabase> m_db;
    // Declared after m_db so that the connection is destroyed first, as members go in reverse
    // order.
    ado::ConnectionPtr m_cnn;
    qint64 m_event = 0;

    // The pie takes its amounts from the helper's X values, which this load rounds to two
    // decimals, and the bar chart from the Y values, kept as stored.
    void fillPie(PieChart &pie)
    {
        fillFromBudget(
            pie, *m_cnn, m_event, [](PESQLHelper &h, ado::Recordset &rs, const auto &f) { h.LoadXData(rs, f, false, false); },
            [](PieChart &c, const PESQLHelper &h, int s, int p) { c.setXData(s, p, h.XValues(s, p)); });
        CChartUtils().DisplayPieChart(pie, qint32(m_event), QStringLiteral("Smith Wedding"), false);
    }
    void fillBar(BarChart &bar)
    {
        bar.setXAxisLabel(QStringLiteral("Expense Category"));
        bar.setYAxisLabel(QStringLiteral("Amount"));
        // The parts between the bars are the text before the number, the group separator and the
        // text after it: 4,000 is written "$4,000 ".
        bar.setAxisFormatY(QStringLiteral("$|,| "));
        // Colours hold red in the lowest byte. 198 is 0xC6, so the three are red, cyan and yellow,
        // and show in the image as 0xC60000, 0x00C6C6 and 0xC6C600.
        bar.setSubsetColor(0, 198);
        bar.setSubsetColor(1, 198 << 8 | 198 << 16);
        bar.setSubsetColor(2, 198 | 198 << 8);
        fillFromBudget(
            bar, *m_cnn, m_event, [](PESQLHelper &h, ado::Recordset &rs, const auto &f) { h.LoadYData(rs, f, false); },
            [](BarChart &c, const PESQLHelper &h, int s, int p) { c.setYData(s, p, h.YValues(s, p)); });
        // init() stores no settings row for a bar chart, so the title falls back to the event name
        // passed here.
        CChartUtils().DisplayBarChart(bar, qint32(m_event), QStringLiteral("Smith Wedding"), false);
    }

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TempDatabase>();
        m_cnn = m_db->open();
        m_event = testsupport::addEvent(*m_cnn, QStringLiteral("Smith Wedding"));
        // One amount is Null, one name carries a time and one category is tiny, so a single data
        // set covers the missing value, the cut label and the grouping.
        const QList<QVariantList> lines{{QStringLiteral("Catering Hall"), 9000, 8500, 8800},
                                        {QStringLiteral("Flower Walls"), 2500, 2400, QVariant()},
                                        {QStringLiteral("Music Duo 12:00:00 PM"), 3000, 3200, 3100},
                                        {QStringLiteral("Favor Bags"), 40, 30, 20}};
        for (const QVariantList &line : lines) {
            m_cnn->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {line.at(0)});
            // LastInsertID must be read before the next insert, as it belongs to the category row
            // just added.
            QVariantList values{m_event, m_cnn->LastInsertID()};
            for (int i = 1; i <= 3; ++i)
                values << (line.at(i).isValid() ? QVariant::fromValue(Currency::fromUnits(line.at(i).toInt())) : QVariant());
            m_cnn->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, ABudget, Budget, Actual) VALUES (?, ?, ?, ?, ?)"), values);
        }
        // The event's own pie settings: titles, colour, no grouping, values.
        m_cnn->Execute(QStringLiteral("INSERT INTO ChartCfg (ChartType, EventID, MainTitle, SubTitle, BorderStyle, NumericPrecision, DataLabelType, "
                                      "GroupPercentages, ThreeD, DeskForeGround, GraphBackColor, ShadowColor, QuickStyle) "
                                      "VALUES (0, ?, 'Where the money goes', 'June 2025', 1, 0, 1, 0, 1, 16777215, 16777215, 8421504, 0)"),
                       {m_event});
    }
    void cleanup()
    {
        m_cnn.reset();
        m_db.reset();
    }

    void pieShowsTheStoredTitlesAndASliceForEachCategory()
    {
        PieChart pie;
        fillPie(pie);
        // Points follow the query's ORDER BY: Catering Hall, Favor Bags, Flower Walls, Music Duo.
        const QStringList lines = pie.description();
        QCOMPARE(lines.mid(0, 4), (QStringList{QStringLiteral("Pie chart"), QStringLiteral("Main title: Where the money goes"),
                                               QStringLiteral("Sub title: June 2025"), QStringLiteral("Pie \"Suggested Budget\": 4 slices")}));
        QVERIFY(lines.contains(QStringLiteral("Slice \"Catering Hall\": 9000.00, \"9,000\"")));
        QVERIFY(lines.contains(QStringLiteral("Slice \"Music Duo \": 3000.00, \"3,000\"")));
        QVERIFY(lines.contains(QStringLiteral("Pie \"Actual Expenses\": 4 slices")));
        // The Null amount still counts as a slice, with the value zero.
        QVERIFY(lines.contains(QStringLiteral("Slice \"Flower Walls\": 0.00, \"0\"")));
        QCOMPARE(lines.filter(QStringLiteral("Slice ")).size(), 12);

        // Every pie is drawn, in the colours of its points.
        const QImage image = pictureOf(pie);
        QVERIFY(pixelsOf(image, 0x4E79A7) > 300); // the first point (Catering Hall)
        QVERIFY(pixelsOf(image, 0x76B7B2) > 30);  // the fourth (Music)
        QVERIFY(pixelsOf(image, 0x808080) > 100); // shadows in the stored grey

        // Grouping folds small slices, but never one alone: 40 of 14,540 is
        // under 1 percent.
        ChartSettings s = pie.settings();
        s.groupingPercent = 1;
        s.viewingStyle = ViewingStyle::Monochrome;
        pie.setSettings(s);
        QVERIFY(pie.description().contains(QStringLiteral("Pie \"Suggested Budget\": 4 slices")));
        // Point 2 is Flower Walls. With 30 the total is 9,000 + 40 + 30 + 3,000 = 12,070 and 1
        // percent of it is 120.7, so both 40 and 30 fall below and join as 70.
        pie.setXData(0, 2, Currency::fromUnits(30));
        QVERIFY(pie.description().contains(QStringLiteral("Pie \"Suggested Budget\": 3 slices")));
        QVERIFY(pie.description().contains(QStringLiteral("Slice \"Other\": 70.00, \"70\"")));
        QCOMPARE(pixelsOf(pictureOf(pie), 0x4E79A7), 0);
    }

    void barShowsDefaultsWithTheEventNameAndABarPerCategoryAndAmount()
    {
        BarChart bar;
        fillBar(bar);
        const QStringList lines = bar.description();
        QCOMPARE(lines.mid(0, 5), (QStringList{QStringLiteral("Bar chart"), QStringLiteral("Main title: Smith Wedding"), QStringLiteral("Sub title: "),
                                               QStringLiteral("X axis: Expense Category"), QStringLiteral("Y axis: Amount")}));
        QCOMPARE(lines.filter(QStringLiteral("Series ")),
                 (QStringList{QStringLiteral("Series \"Suggested Budget\": 4 bars"), QStringLiteral("Series \"Actual Budget\": 4 bars"),
                              QStringLiteral("Series \"Actual Expenses\": 4 bars")}));
        QVERIFY(lines.contains(QStringLiteral("Bar \"Flower Walls\": 0.00")));
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("Table")));

        const QImage image = pictureOf(bar);
        for (QRgb color : {0xC60000u, 0x00C6C6u, 0xC6C600u})
            QVERIFY2(pixelsOf(image, color) > 200, qPrintable(QString::number(color, 16)));

        // The table alone shows no bars.
        ChartSettings s = bar.settings();
        s.graphPlusTable = GraphPlusTable::TableOnly;
        bar.setSettings(s);
        QCOMPARE(bar.description().filter(QStringLiteral("Series ")).size(), 0);
        QVERIFY(bar.description().contains(QStringLiteral("Table: 3 series by 4 points")));
        QCOMPARE(pixelsOf(pictureOf(bar), 0xC60000), 0);
    }

    // A report paints in twips on a device of its own resolution: the chart
    // laid out at the same physical size looks the same.
    void reportPainterShowsTheSamePicture()
    {
        for (int kind = 0; kind < 2; ++kind) {
            PieChart pie;
            BarChart bar;
            // The cast gives the conditional operator one common type, as PieChart and BarChart
            // pointers do not convert to each other.
            ChartControl *chart = kind == 0 ? static_cast<ChartControl *>(&pie) : &bar;
            if (kind == 0)
                fillPie(pie);
            else
                fillBar(bar);
            const QImage direct = pictureOf(*chart);
            QImage report(ImageSize, QImage::Format_ARGB32_Premultiplied);
            report.fill(Qt::white);
            QPainter painter(&report);
            // One unit is now a twip, so a rectangle 12,000 units wide covers the same 800 pixels
            // as the direct picture.
            painter.scale(1 / TwipsPerPixel, 1 / TwipsPerPixel);
            chart->render(painter, QRectF(0, 0, ImageSize.width() * TwipsPerPixel, ImageSize.height() * TwipsPerPixel));
            painter.end();
            const int differing = differingPixels(direct, report);
            QVERIFY2(differing < direct.width() * direct.height() / 100, qPrintable(QString::number(differing)));
        }
    }

    void printsTheChartOnPaper()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("chart.pdf"));
        PieChart pie;
        fillPie(pie);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // The file must be complete when printChart returns, because pdftotext reads it while the
        // printer object still exists.
        QVERIFY(pie.printChart(printer, true));
        QProcess text;
        text.start(pdftotext, {file, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QStringLiteral("Where the money goes")), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("June 2025")));
        QVERIFY(printed.contains(QStringLiteral("Catering Hall")));
        QVERIFY(printed.contains(QStringLiteral("Actual Expenses")));
    }
};

CELEBRIX_TEST_CLASS(ChartPictureTest)
#include "tst_ChartPicture.moc"
