#pragma once

#include "ChartData.h"
#include "ChartSettings.h"

#include <QMap>
#include <QString>

namespace chart {

enum class ChartKind { Pie, Bar };

// What a page sets on a bar chart besides the stored display settings.
struct BarOptions
{
    QString xAxisLabel;
    QString yAxisLabel;
    // The value axis's pattern "prefix|group separator|suffix" ("$|,| ",
    // "|.| €"); empty: plain numbers with the locale's grouping.
    QString axisFormatY;
    QMap<int, std::int32_t> subsetColors; // 0xBBGGRR by subset
    bool gradientBars = false;

    bool operator==(const BarOptions &) const = default;
};

// What a page or report sets on a pie chart besides the stored settings.
struct PieOptions
{
    bool autoExplode = false; // every slice drawn a little apart
    bool showLegend = true;   // without the legend each slice names its point

    bool operator==(const PieOptions &) const = default;
};

// Everything a chart draws from.
struct ChartModel
{
    ChartKind kind = ChartKind::Pie;
    ChartSettings settings;
    ChartData data;
    BarOptions bar;
    PieOptions pie;

    bool operator==(const ChartModel &) const = default;
};

} // namespace chart
