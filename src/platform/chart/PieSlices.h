#pragma once

#include "ChartModel.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace chart {

// One slice as a pie draws it.
struct PieSlice
{
    QString pointLabel;  // the point's label, or "Other" for the grouped slices
    Currency value;      // what the slice stands for (negative values draw as 0)
    double percent = 0;  // share of the pie, 0 to 100
    int colorIndex = -1; // the point's number; -1 for the grouped slice
    QString text;        // the data label drawn on the slice
};

// The text of a value with the chart's decimals and the locale's grouping.
QString valueText(Currency value, int precision, const QLocale &locale = QLocale());

// The slices of one subset's pie, in point order. With grouping on, two or
// more slices whose share is below the grouping percentage become one slice
// "Other" at the end. The data label is the share or the value; without a
// legend it starts with the point's label.
QList<PieSlice> pieSlices(const ChartModel &model, int subset, const QLocale &locale = QLocale());

} // namespace chart
