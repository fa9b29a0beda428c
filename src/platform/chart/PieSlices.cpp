/*
 * Turns one subset of the model into the slices of its pie, with shares, colour indexes and label
 * texts. Amounts below zero count as nothing in the total and the shares, but an ungrouped slice
 * keeps its signed value for its label.
 */
#include "PieSlices.h"

#include <algorithm>

namespace chart {

namespace {

Currency drawnValue(Currency value) { return std::max(value, Currency()); }

// Share of a part in a total, in per cent, from the exact amounts.
double percentOf(Currency part, Currency total)
{
    return total.raw() > 0 ? double(drawnValue(part).raw()) * 100.0 / double(total.raw()) : 0.0;
}

QString dataText(const PieSlice &slice, const ChartModel &model, const QLocale &locale)
{
    const int precision = model.settings.dataPrecision;
    const QString data = model.settings.dataLabelType == DataLabelType::Value
                             ? valueText(slice.value, precision, locale)
                             : locale.toString(slice.percent, 'f', precision) + QStringLiteral("%");
    if (model.pie.showLegend)
        return data;
    return slice.pointLabel + QStringLiteral(": ") + data;
}

} // namespace

QString valueText(Currency value, int precision, const QLocale &locale)
{
    // Four decimals are all an amount has; further ones are zeros.
    const int exact = std::min(precision, 4);
    // The amount is rounded before it becomes a double. A precision of 6 turns 1.5 into "1.5000"
    // and then appends "00".
    QString text = locale.toString(value.rounded(exact).toDouble(), 'f', exact);
    if (precision > exact)
        text += QString(precision - exact, QLatin1Char('0'));
    return text;
}

QList<PieSlice> pieSlices(const ChartModel &model, int subset, const QLocale &locale)
{
    const ChartData &data = model.data;
    Currency total;
    for (int p = 0; p < data.points(); ++p)
        total += drawnValue(data.value(subset, p));

    const int grouping = model.settings.groupingPercent;
    // Strictly below: with a grouping of 5, shares of 50, 45, 3 and 2 merge the last two into an
    // "Other" of 5 per cent. Negative and zero amounts have share 0, so they group too.
    auto grouped = [&](Currency value) { return grouping > 0 && percentOf(value, total) < grouping; };
    int groupedCount = 0;
    for (int p = 0; p < data.points(); ++p)
        groupedCount += grouped(data.value(subset, p)) ? 1 : 0;
    // A single small slice keeps its own name and colour, as merging it would save no slice.
    const bool groupsSlices = groupedCount >= 2;

    QList<PieSlice> slices;
    PieSlice other{QStringLiteral("Other"), Currency(), 0, -1, {}};
    for (int p = 0; p < data.points(); ++p) {
        const Currency value = data.value(subset, p);
        if (groupsSlices && grouped(value)) {
            other.value += drawnValue(value);
            continue;
        }
        slices.append({data.pointLabel(p), value, percentOf(value, total), p, {}});
    }
    if (groupsSlices) {
        other.percent = percentOf(other.value, total);
        slices.append(other);
    }
    // Texts come last because the value and share of "Other" are known only after the loop.
    for (PieSlice &slice : slices)
        slice.text = dataText(slice, model, locale);
    return slices;
}

} // namespace chart
