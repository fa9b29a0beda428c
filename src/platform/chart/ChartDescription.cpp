/*
 * Turns a chart model into plain text lines without drawing anything. Three heading lines come
 * first, then the model's kind decides whether the pies or the bars are written. Both helpers
 * append to the same list, so the order of the calls is the order of the lines.
 */
#include "ChartDescription.h"

#include "PieSlices.h"

namespace chart {

namespace {

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

void describePies(const ChartModel &model, const QLocale &locale, QStringList &lines)
{
    for (int s = 0; s < model.data.subsets(); ++s) {
        // The slices come from pieSlices() and not straight from the data, so the count written
        // below is the number of slices it returns, which need not be data.points().
        const QList<PieSlice> slices = pieSlices(model, s, locale);
        lines << QStringLiteral("Pie %1: %2 slices").arg(quoted(model.data.subsetLabel(s))).arg(slices.size());
        for (const PieSlice &slice : slices)
            lines << QStringLiteral("Slice %1: %2, %3")
                         .arg(quoted(slice.pointLabel), slice.value.toInvariantText(2), quoted(slice.text));
    }
}

void describeBars(const ChartModel &model, QStringList &lines)
{
    const ChartData &data = model.data;
    lines << QStringLiteral("X axis: ") + model.bar.xAxisLabel << QStringLiteral("Y axis: ") + model.bar.yAxisLabel;
    // Each part is left out only by the code that excludes it, so Both writes bars and table. Two
    // subsets of 3 points then give 3 + 2 + 2 + 6 + 1 = 14 lines.
    const int graph = model.settings.graphPlusTable;
    if (graph != GraphPlusTable::TableOnly) {
        for (int s = 0; s < data.subsets(); ++s) {
            lines << QStringLiteral("Series %1: %2 bars").arg(quoted(data.subsetLabel(s))).arg(data.points());
            for (int p = 0; p < data.points(); ++p)
                lines << QStringLiteral("Bar %1: %2").arg(quoted(data.pointLabel(p)), data.value(s, p).toInvariantText(2));
        }
    }
    if (graph != GraphPlusTable::GraphOnly)
        lines << QStringLiteral("Table: %1 series by %2 points").arg(data.subsets()).arg(data.points());
}

} // namespace

QStringList describeChart(const ChartModel &model, const QLocale &locale)
{
    QStringList lines{model.kind == ChartKind::Pie ? QStringLiteral("Pie chart") : QStringLiteral("Bar chart"),
                      QStringLiteral("Main title: ") + model.settings.mainTitle,
                      QStringLiteral("Sub title: ") + model.settings.subTitle};
    if (model.kind == ChartKind::Pie)
        describePies(model, locale, lines);
    else
        describeBars(model, lines);
    return lines;
}

} // namespace chart
