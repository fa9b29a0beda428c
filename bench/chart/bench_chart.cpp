// Times what a planner waits on when the budget charts of an event with 40
// expense categories appear: the three pies and the bar graph drawn at the
// size of the budget page, the bar graph with its table, and a pie chart
// printed on a page at printer resolution. Prints the median of the runs,
// the slowest run and the target.
#include "BenchFigures.h"
#include "chart/ChartPicture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace chart;

namespace {

constexpr int Runs = 25;
constexpr int Categories = 40;
constexpr double TargetMs = 100;

ChartModel budgetOf(ChartKind kind)
{
    ChartModel model;
    model.kind = kind;
    model.settings.mainTitle = QStringLiteral("Smith & Jones Wedding");
    model.settings.subTitle = QStringLiteral("Master budget");
    model.settings.applyQuickStyle(1);
    model.data.setSubsets(3);
    model.data.setPoints(Categories);
    const QStringList subsets{QStringLiteral("Suggested Budget"), QStringLiteral("Actual Budget"), QStringLiteral("Actual Expenses")};
    for (int s = 0; s < 3; ++s)
        model.data.setSubsetLabel(s, subsets.at(s));
    for (int p = 0; p < Categories; ++p) {
        model.data.setPointLabel(p, QStringLiteral("Expense category %1").arg(p + 1));
        for (int s = 0; s < 3; ++s)
            model.data.setValue(s, p, Currency::fromRaw(1000000LL * (50 + (p * 37 + s * 11) % 400) + 2550));
    }
    model.bar.xAxisLabel = QStringLiteral("Expense Category");
    model.bar.yAxisLabel = QStringLiteral("Amount");
    model.bar.axisFormatY = QStringLiteral("$|,| ");
    model.bar.subsetColors = {{0, 198}, {1, 198 << 8 | 198 << 16}, {2, 198 | 198 << 8}};
    model.bar.gradientBars = true;
    return model;
}

void drawInto(QImage &image, const ChartModel &model)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    renderChart(model, painter, QRectF(QPointF(), image.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QImage page(1000, 640, QImage::Format_ARGB32_Premultiplied);

    const ChartModel pies = budgetOf(ChartKind::Pie);
    bench::Report("three pies of 40 slices, 1000 x 640", bench::Time(Runs, [&] { drawInto(page, pies); }), TargetMs);
    const ChartModel bars = budgetOf(ChartKind::Bar);
    bench::Report("bar graph of 40 categories by 3 amounts, 1000 x 640", bench::Time(Runs, [&] { drawInto(page, bars); }), TargetMs);
    ChartModel withTable = bars;
    withTable.settings.graphPlusTable = GraphPlusTable::Both;
    bench::Report("the same bar graph with its table of values", bench::Time(Runs, [&] { drawInto(page, withTable); }), TargetMs);

    // A letter page at 300 dots per inch, as a printer or a report page takes it.
    QImage paper(2550, 3300, QImage::Format_ARGB32_Premultiplied);
    paper.setDotsPerMeterX(11811);
    paper.setDotsPerMeterY(11811);
    bench::Report("three pies printed across a letter page at 300 dpi", bench::Time(Runs, [&] { drawInto(paper, pies); }), TargetMs);
    return 0;
}
