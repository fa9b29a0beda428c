/*
 * Adds the menu choices that only pies have, each tied to the settings field it changes.
 */
#include "PieChart.h"

#include <QMenu>

namespace chart {

PieChart::PieChart(QWidget *parent) : ChartControl(ChartKind::Pie, parent) {}

void PieChart::addKindMenus(QMenu *menu)
{
    addChoiceMenu(menu, tr("Data &Labels"), {tr("Percentage"), tr("Value")}, &ChartSettings::dataLabelType);
    QStringList grouping{tr("No Grouping")};
    // Starts at 1 so that an entry's position equals its percentage, with No Grouping at 0.
    for (int percent = 1; percent <= ChartSettings::MaxGroupingPercent; ++percent)
        grouping << tr("Below %1%").arg(percent);
    addChoiceMenu(menu, tr("&Group Slices"), grouping, &ChartSettings::groupingPercent);
}

} // namespace chart
