#pragma once

#include <QString>

#include <cstdint>

namespace chart {

// The display codes a chart takes, as the chart settings tables store them.
namespace BorderType {
enum : int { DropShadow = 0, SingleLine = 1, NoBorder = 2, Inset = 3 };
}
namespace ViewingStyle {
enum : int { Color = 0, Monochrome = 1, MonochromeSymbols = 2 };
}
namespace FontSize {
enum : int { Large = 0, Medium = 1, Small = 2 };
}
namespace DataShadows {
enum : int { None = 0, Shadows = 1, ThreeD = 2 };
}
namespace DataLabelType {
enum : int { Percentage = 0, Value = 1 };
}
namespace GraphPlusTable {
enum : int { GraphOnly = 0, TableOnly = 1, Both = 2 };
}
namespace GridLineControl {
enum : int { BothAxes = 0, YAxis = 1, XAxis = 2, None = 3 };
}

// A font by name and style; an empty name is the default family.
struct ChartFont
{
    QString name;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ChartFont &) const = default;
};

// Every display setting of a pie or bar chart that the user can change and
// the chart settings store keeps. Colours are 0xBBGGRR values (red in the low
// byte). The pie-only and bar-only settings are carried by both kinds and
// used by their own.
struct ChartSettings
{
    static constexpr int MaxPrecision = 7;
    static constexpr int MaxGroupingPercent = 5;
    static constexpr int MaxQuickStyle = 12;
    static constexpr std::int32_t MaxColor = 0xFFFFFF;

    QString mainTitle;
    QString subTitle;
    int borderTypes = BorderType::Inset;
    int viewingStyle = ViewingStyle::Color;
    int fontSize = FontSize::Medium;
    int dataPrecision = 1;
    int dataShadows = DataShadows::ThreeD;
    ChartFont mainTitleFont{QStringLiteral("Times New Roman")};
    ChartFont subTitleFont{QStringLiteral("Times New Roman")};
    ChartFont labelFont{QStringLiteral("Arial")};
    std::int32_t deskColor = 0xF0F0F0;
    std::int32_t shadowColor = 0x808080;
    std::int32_t graphForeColor = 0x000000;
    std::int32_t graphBackColor = 0xFFFFFF;
    int quickStyle = 0;
    bool bitmapGradientMode = true;
    // Pie charts.
    int dataLabelType = DataLabelType::Percentage;
    int groupingPercent = 1;
    // Bar charts.
    int graphPlusTable = GraphPlusTable::GraphOnly;
    int gridLineControl = GridLineControl::BothAxes;
    bool gridInFront = false;

    // The same settings with every code brought into its range (a stored 9
    // for a border of four kinds becomes the last kind).
    ChartSettings clamped() const;

    // Sets the quick style; a style other than 0 also sets the desk and
    // graph colours and the border it stands for.
    void applyQuickStyle(int style);

    bool operator==(const ChartSettings &) const = default;
};

} // namespace chart
