#pragma once

#include "Currency.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace chart {

// The value axis of a bar chart: a range in round steps that holds every
// value and zero, and the text of each tick.
struct ValueScale
{
    double minimum = 0;
    double maximum = 1;
    double step = 1;
    QList<double> ticks; // minimum to maximum by step
    QStringList labels;  // one per tick

    // axisFormat is "prefix|group separator|suffix", as the page writes it
    // from the locale ("$|,| ", "|.| €"); empty: the locale's own grouping.
    static ValueScale of(Currency lowest, Currency highest, const QString &axisFormat,
                         const QLocale &locale = QLocale());
};

} // namespace chart
