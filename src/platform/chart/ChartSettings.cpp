/*
 * Brings stored display codes into range and expands a quick style into colours and a border. Both
 * tables are indexed from the style number, so the number is clamped before it is used. The result
 * is written into ordinary settings, which can be changed afterwards without the style.
 */
#include "ChartSettings.h"

#include <algorithm>
#include <array>

namespace chart {

namespace {

struct Tone
{
    std::int32_t desk;
    std::int32_t graphBack;
    std::int32_t graphFore;
};

// Light, medium and dark, as 0xBBGGRR.
constexpr std::array<Tone, 3> QuickStyleTones{{
    {0xF0F0F0, 0xFFFFFF, 0x000000},
    {0xC8BAB0, 0xF2ECE8, 0x000000},
    {0x483830, 0x2A1E18, 0xC8C8C8},
}};

// Within a tone the styles run inset, shadow, line, no border.
constexpr std::array<int, 4> QuickStyleBorders{BorderType::Inset, BorderType::DropShadow, BorderType::SingleLine,
                                               BorderType::NoBorder};

// Each caller passes the highest code of its enum as last, so a new code at the end of an enum
// must be passed here too.
int clampCode(int value, int last) { return std::clamp(value, 0, last); }
std::int32_t clampColor(std::int32_t value) { return std::clamp(value, std::int32_t(0), ChartSettings::MaxColor); }

} // namespace

ChartSettings ChartSettings::clamped() const
{
    // Titles, fonts and switches have no range and are copied as they are.
    ChartSettings s = *this;
    s.borderTypes = clampCode(borderTypes, BorderType::Inset);
    s.viewingStyle = clampCode(viewingStyle, ViewingStyle::MonochromeSymbols);
    s.fontSize = clampCode(fontSize, FontSize::Small);
    s.dataPrecision = clampCode(dataPrecision, MaxPrecision);
    s.dataShadows = clampCode(dataShadows, DataShadows::ThreeD);
    s.deskColor = clampColor(deskColor);
    s.shadowColor = clampColor(shadowColor);
    s.graphForeColor = clampColor(graphForeColor);
    s.graphBackColor = clampColor(graphBackColor);
    s.quickStyle = clampCode(quickStyle, MaxQuickStyle);
    s.dataLabelType = clampCode(dataLabelType, DataLabelType::Value);
    s.groupingPercent = clampCode(groupingPercent, MaxGroupingPercent);
    s.graphPlusTable = clampCode(graphPlusTable, GraphPlusTable::Both);
    s.gridLineControl = clampCode(gridLineControl, GridLineControl::None);
    return s;
}

void ChartSettings::applyQuickStyle(int style)
{
    quickStyle = clampCode(style, MaxQuickStyle);
    // Style 0 stands for no style and leaves colours and border alone.
    if (quickStyle == 0)
        return;
    // Styles count from 1, four to a tone. Style 7 gives 6 / 4 = 1, the medium tone, and 6 % 4 =
    // 2, the single line. The shadow colour is not part of a style.
    const Tone &tone = QuickStyleTones[size_t((quickStyle - 1) / 4)];
    deskColor = tone.desk;
    graphBackColor = tone.graphBack;
    graphForeColor = tone.graphFore;
    borderTypes = QuickStyleBorders[size_t((quickStyle - 1) % 4)];
}

} // namespace chart
