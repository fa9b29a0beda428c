/*
 * Creates an empty chart control at construction, then at report start loads the amounts into a
 * chart model, styles it and shows it in that control.
 */
#include "srptBarGraphs.h"

#include "chartdata/BudgetChart.h"

using namespace reportengine;

srptBarGraphs::srptBarGraphs()
{
    Detail().Height = 9225;
    m_barChart = &AddChart(QStringLiteral("barChart"), 90, 90, 14130, 8640);
}

void srptBarGraphs::ReportStart()
{
    chart::ChartModel model;
    model.kind = chart::ChartKind::Bar;
    // The last entry ends the list: the three amount columns are read.
    LoadChart(model, {1, 2, 3, 4}, 3, false);
    model.bar.yAxisLabel = QStringLiteral("Amount");
    model.bar.xAxisLabel = QStringLiteral("Expense Category");
    model.settings.gridLineControl = chart::GridLineControl::None;
    // The index is the series number, so each colour stays with its amount column: 0, 1 and 2.
    for (int s = 0; s < 3; ++s)
        model.bar.subsetColors.insert(s, BudgetChart::SeriesColors[s]);
    model.bar.gradientBars = true;
    Show(*m_barChart, model);
}
