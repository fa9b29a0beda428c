/*
 * Renders a pie chart report and a bar graph subreport against a test database and compares their
 * text dumps with the expected figures. One setup step seeds two events, one with four budget
 * lines and one with none, and the tests use those rows through a shared connection and the two
 * event ids. Pie tests build a configured report through one helper, run it, then read its dump or
 * its pages; the bar test sets up its subreport directly. Chart text is reduced to label and
 * number pairs, so a comparison covers the names, the values and their order.
 */
#include "BudgetRows.h"
#include "EventRows.h"
#include "Fixtures.h"
#include "ReportDatabase.h"
#include "ReportDump.h"
#include "TestRegistry.h"
#include "ado/Error.h"
#include "reportengine/ReportPage.h"
#include "reportslib/Report.h"
#include "reportslib/srptBarGraphs.h"
#include "userlocale.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

using reportdump::linesWith;

namespace {

// The pies or series of a chart's text, and each slice or bar as "label value".
QStringList chartParts(const QString &text)
{
    QStringList parts;
    // The label may hold anything but a quote, and whatever follows the number is ignored. A line
    // such as Slice "Zz Cake": 100.00 yields "Zz Cake 100.00", while title and axis lines do not
    // match and are dropped. The number has no sign, so a negative amount would be dropped too.
    static const QRegularExpression part(QStringLiteral("^(Pie|Series|Slice|Bar) \"([^\"]*)\": ([0-9.]+)"));
    // The separator is a backslash followed by the letter n, two characters, because the dump
    // keeps a whole chart on one line with its line breaks escaped.
    for (const QString &line : text.split(QStringLiteral("\\n"))) {
        const QRegularExpressionMatch m = part.match(line);
        if (m.hasMatch())
            parts << m.captured(2) + u' ' + m.captured(3);
    }
    return parts;
}

} // namespace

class ChartReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDatabase> m_data;
    ado::ConnectionPtr m_cnn;
    qint64 m_event = 0;
    qint64 m_empty = 0;

    // Returns the report configured but not yet run, so each test calls Run itself and can catch
    // what it throws. The where text selects the amount to chart.
    std::unique_ptr<ReportObject> pie(const QString &where, qint64 eventID)
    {
        auto rpt = Report().GetNewReport(QStringLiteral("PieChart"));
        rpt->SetProperty(QStringLiteral("EventID"), eventID);
        rpt->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
        rpt->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("dd.MM.yyyy"));
        rpt->SetProperty(QStringLiteral("Title"), QStringLiteral("Chart Wedding"));
        rpt->SetProperty(QStringLiteral("ConnectionString"), m_cnn->ConnectionString());
        rpt->SetProperty(QStringLiteral("SQLWhere"), where);
        rpt->SetProperty(QStringLiteral("SQLOrderBy"), QString());
        rpt->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Pie Charts"));
        return rpt;
    }

private slots:
    // Qt Test calls this once before the first test, so the tests share these rows and must not
    // change them. The three strings of a line are the suggested budget, actual budget and actual
    // expenses. Categories go in as Venue, Cake, Music, Flowers, while the expected lists are
    // alphabetical, so insertion order cannot pass for sorting.
    void initTestCase()
    {
        using namespace budgetrows;
        m_data = std::make_unique<ReportDatabase>();
        m_cnn = m_data->cnn;
        m_event = eventrows::addEvent(*m_cnn, QStringLiteral("Chart Wedding"));
        m_empty = eventrows::addEvent(*m_cnn, QStringLiteral("No Budget"));
        addBudgetLine(*m_cnn, m_event, addCategory(*m_cnn, QStringLiteral("Zz Venue")), {"1000", "2000", "1800"});
        addBudgetLine(*m_cnn, m_event, addCategory(*m_cnn, QStringLiteral("Zz Cake")), {"100", "", "250"});
        addBudgetLine(*m_cnn, m_event, addCategory(*m_cnn, QStringLiteral("Zz Music")), {"300", "400", "500.125"});
        addBudgetLine(*m_cnn, m_event, addCategory(*m_cnn, QStringLiteral("Zz Flowers")), {"50", "150", ""});
    }
    void cleanupTestCase()
    {
        // The fixture lets go of its own connection reference before the database object that
        // supplied it is destroyed.
        m_cnn.reset();
        m_data.reset();
    }

    void pieOfTheChosenAmount_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("parts");
        // The catalogue's clause ends in the chosen number; an empty amount is a slice of 0.
        QTest::newRow("suggested budget") << QStringLiteral(" Where   1 ")
                                          << QStringList{"Suggested Budget 4", "Zz Cake 100.00", "Zz Flowers 50.00", "Zz Music 300.00", "Zz Venue 1000.00"};
        QTest::newRow("actual budget") << QStringLiteral(" Where 2  ")
                                       << QStringList{"Actual Budget 4", "Zz Cake 0.00", "Zz Flowers 150.00", "Zz Music 400.00", "Zz Venue 2000.00"};
        // Amounts are charted to the cent.
        QTest::newRow("actual expenses") << QStringLiteral("3")
                                         << QStringList{"Actual Expenses 4", "Zz Cake 250.00", "Zz Flowers 0.00", "Zz Music 500.12", "Zz Venue 1800.00"};
    }
    void pieOfTheChosenAmount()
    {
        QFETCH(QString, where);
        auto rpt = pie(where, m_event);
        QCOMPARE(rpt->Name(), QStringLiteral("rptPieChart"));
        rpt->Run();
        const QString dump = rpt->Dump();
        const QStringList drawn = linesWith(dump, QStringLiteral("pieBudget"));
        // A failed comparison returns from the test, so first() below is never called on an empty
        // list.
        QCOMPARE(drawn.size(), 1);
        QVERIFY(drawn.first().startsWith(QStringLiteral("drawing Pie chart\\nMain title: \\nSub title: \\n")));
        QTEST(chartParts(drawn.first()), "parts");
        QCOMPARE(linesWith(dump, QStringLiteral("lblCriteria")), QStringList{"Pie Chart"});
        QCOMPARE(linesWith(dump, QStringLiteral("lblDatePrinted")),
                 QStringList{QStringLiteral("Date Printed: ") + userlocale::Format(QDate::currentDate(), userlocale::ShortDatePattern())});
        QCOMPARE(rpt->Pages().size(), size_t(1));
    }

    void pieIsDrawnOnThePage()
    {
        auto rpt = pie(QStringLiteral(" Where 1 "), m_event);
        rpt->Run();
        const reportengine::Page &page = rpt->Pages().front();
        // Page and chart rectangle are both divided by 15, which keeps the sampled area aligned
        // with the painted page.
        QImage image(page.width / 15, page.height / 15, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter, so painting is finished before the pixels are
            // read.
            QPainter painter(&image);
            reportengine::PaintPage(page, painter, QRectF(image.rect()));
        }
        // The chart's area of the page is drawn on, not left blank.
        const QRect chart(720 / 15, 2085 / 15, 9090 / 15, 8190 / 15);
        int inked = 0;
        // Every third pixel in both directions is sampled. The area is 606 by 546 pixels, giving
        // 202 * 182 = 36764 samples, so more than 2000 non-white ones means over about 5 percent
        // is inked.
        for (int y = chart.top(); y < chart.bottom(); y += 3)
            for (int x = chart.left(); x < chart.right(); x += 3)
                inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        QVERIFY2(inked > 2000, qPrintable(QString::number(inked)));
    }

    void eventWithoutCategoriesHasNoSlices()
    {
        auto rpt = pie(QStringLiteral(" Where 2 "), m_empty);
        rpt->Run();
        // The pie itself is still listed, with a count of 0. If the dump had no such line,
        // value(0) would give an empty string and the comparison would fail instead of reading out
        // of range.
        QCOMPARE(chartParts(linesWith(rpt->Dump(), QStringLiteral("pieBudget")).value(0)), QStringList{"Actual Budget 0"});
    }

    void noValueChosenIsSaid_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("empty") << QString();
        QTest::newRow("no amount of the three") << QStringLiteral(" Where 4 ");
    }
    void noValueChosenIsSaid()
    {
        QFETCH(QString, where);
        auto rpt = pie(where, m_event);
        try {
            rpt->Run();
            // Reached only if Run returns normally, which counts as a failure here; the handler
            // below then checks the exact message.
            QFAIL("the run went on without a value");
        } catch (const ado::Error &error) {
            QCOMPARE(error.description(), QStringLiteral("No value was chosen for the pie chart."));
        }
    }

    void barGraphOfTheThreeAmounts()
    {
        srptBarGraphs bars;
        bars.SetConnectionString(m_cnn->ConnectionString());
        bars.SetEventID(qint32(m_event));
        // The pie tests use 2 to pick the actual budget alone, but here all three series are still
        // expected.
        bars.SetSQLWhere(QStringLiteral("2"));
        bars.Run();
        const QStringList drawn = linesWith(bars.Dump(), QStringLiteral("barChart"));
        QCOMPARE(drawn.size(), 1);
        QVERIFY(drawn.first().contains(QStringLiteral("X axis: Expense Category\\nY axis: Amount")));
        // An empty amount is a bar of 0.
        QCOMPARE(chartParts(drawn.first()),
                 (QStringList{"Suggested Budget 4", "Zz Cake 100.00", "Zz Flowers 50.00", "Zz Music 300.00", "Zz Venue 1000.00",
                              "Actual Budget 4", "Zz Cake 0.00", "Zz Flowers 150.00", "Zz Music 400.00", "Zz Venue 2000.00",
                              "Actual Expenses 4", "Zz Cake 250.00", "Zz Flowers 0.00", "Zz Music 500.12", "Zz Venue 1800.00"}));
    }
};

CELEBRIX_TEST_CLASS(ChartReportsTest)
#include "tst_ChartReports.moc"
