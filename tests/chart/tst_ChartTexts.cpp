/*
 * Checks the texts of slices and of the value axis without drawing anything. Slice tests build a
 * ChartModel with pieOf, pass it to chart::pieSlices and flatten the result with labelsOf into
 * strings such as "P0=0.5%". Axis tests pass a lowest and a highest amount with a currency pattern
 * to ValueScale::of and compare its labels. The US locale is passed in, so the expected texts do
 * not depend on the machine.
 */
#include "TestRegistry.h"
#include "chart/PieSlices.h"
#include "chart/ValueScale.h"

#include <QLocale>
#include <QTest>

using namespace chart;

namespace {

ChartModel pieOf(const QList<int> &units, int grouping)
{
    ChartModel model;
    model.settings.groupingPercent = grouping;
    model.data.setSubsets(1);
    model.data.setPoints(int(units.size()));
    for (int p = 0; p < units.size(); ++p) {
        model.data.setPointLabel(p, QStringLiteral("P%1").arg(p));
        model.data.setValue(0, p, Currency::fromUnits(units.at(p)));
    }
    return model;
}

QStringList labelsOf(const QList<PieSlice> &slices)
{
    QStringList labels;
    for (const PieSlice &slice : slices)
        labels << slice.pointLabel + QLatin1Char('=') + slice.text;
    return labels;
}

} // namespace

// The texts a chart draws: slice shares and grouping, value labels, and the
// value axis in the page's currency pattern.
class ChartTextsTest : public QObject
{
    Q_OBJECT
    const QLocale us{QLocale::English, QLocale::UnitedStates};

private slots:
    void pieSlices_data()
    {
        QTest::addColumn<QList<int>>("units");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QStringList>("slices");
        QTest::newRow("no grouping") << QList<int>{1, 1, 198} << 0 << QStringList{"P0=0.5%", "P1=0.5%", "P2=99.0%"};
        // Both shares of 0.5 percent are under the limit of 1, so they leave their places and join
        // at the end as 0.5 + 0.5 = 1.0 percent.
        QTest::newRow("two small slices join") << QList<int>{1, 1, 198} << 1 << QStringList{"P2=99.0%", "Other=1.0%"};
        QTest::newRow("one small slice stays") << QList<int>{1, 199} << 1 << QStringList{"P0=0.5%", "P1=99.5%"};
        // The -50 counts as zero in the total as well: 50 of 200 is 25 percent.
        QTest::newRow("negative draws as nothing") << QList<int>{-50, 50, 150} << 0 << QStringList{"P0=0.0%", "P1=25.0%", "P2=75.0%"};
        // A total of zero must not be divided by; each share is 0.0 percent.
        QTest::newRow("all zero") << QList<int>{0, 0} << 0 << QStringList{"P0=0.0%", "P1=0.0%"};
        // Thirds of 100 are exact in the amounts and shown to one decimal.
        QTest::newRow("thirds") << QList<int>{1, 1, 1} << 5 << QStringList{"P0=33.3%", "P1=33.3%", "P2=33.3%"};
    }
    void pieSlices()
    {
        QFETCH(QList<int>, units);
        QFETCH(int, grouping);
        // Qualified, because inside this class the plain name finds the test function itself.
        QTEST(labelsOf(chart::pieSlices(pieOf(units, grouping), 0, us)), "slices");
    }

    void valueLabelsAndPointNamesWithoutALegend()
    {
        ChartModel model = pieOf({1234, 10}, 0);
        model.data.setValue(0, 0, *Currency::fromInvariantText(QStringLiteral("1234.5678")));
        model.settings.dataLabelType = DataLabelType::Value;
        model.settings.dataPrecision = 6;
        QCOMPARE(labelsOf(chart::pieSlices(model, 0, us)), (QStringList{"P0=1,234.567800", "P1=10.000000"}));
        model.settings.dataPrecision = 0;
        // Without a legend the label itself has to name the point.
        model.pie.showLegend = false;
        QCOMPARE(labelsOf(chart::pieSlices(model, 0, us)), (QStringList{"P0=P0: 1,235", "P1=P1: 10"}));
    }

    void valueAxis_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("symbol before") << QStringLiteral("$|,| ") << 0 << 4200
                                       << QStringList{"$0 ", "$1,000 ", "$2,000 ", "$3,000 ", "$4,000 ", "$5,000 "};
        // The separator comes from the pattern, not from the US locale.
        QTest::newRow("symbol after") << QStringLiteral("|.|€") << 0 << 1800000
                                      << QStringList{"0€", "500.000€", "1.000.000€", "1.500.000€", "2.000.000€"};
        // The minus sign stands before the symbol, and the top is rounded up from 90 to the next
        // step of 50.
        QTest::newRow("negative values") << QStringLiteral("$|,|") << -150 << 90
                                         << QStringList{"-$150", "-$100", "-$50", "$0", "$50", "$100"};
        QTest::newRow("no pattern") << QString() << 0 << 12000 << QStringList{"0", "5,000", "10,000", "15,000"};
        // A range of zero width is opened to 0 to 1, and the labels get the decimal that steps of
        // 0.2 need.
        QTest::newRow("nothing to show") << QStringLiteral("$|,|") << 0 << 0
                                         << QStringList{"$0.0", "$0.2", "$0.4", "$0.6", "$0.8", "$1.0"};
    }
    void valueAxis()
    {
        QFETCH(QString, pattern);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        const ValueScale scale = ValueScale::of(Currency::fromUnits(lowest), Currency::fromUnits(highest), pattern, us);
        QTEST(scale.labels, "labels");
        QVERIFY(scale.minimum <= lowest && scale.maximum >= highest);
    }
};

CELEBRIX_TEST_CLASS(ChartTextsTest)
#include "tst_ChartTexts.moc"
