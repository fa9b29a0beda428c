/*
 * Creates the pie's control at construction, then at report start loads the one chosen amount
 * column, styles the model and shows it.
 */
#include "srptPieChart.h"

using namespace reportengine;

srptPieChart::srptPieChart()
{
    Detail().Height = 8580;
    m_pieBudget = &AddChart(QStringLiteral("pieBudget"), 90, 180, 9090, 8190);
}

void srptPieChart::ReportStart()
{
    chart::ChartModel model;
    model.kind = chart::ChartKind::Pie;
    // Two entries naming the one amount column: one series is read.
    LoadChart(model, {qint16(m_choice), qint16(m_choice)}, 1, true);
    // A reference into the model, not a copy: the settings made through it must reach the Show
    // call below.
    chart::ChartSettings &s = model.settings;
    s.dataPrecision = 1;
    s.groupingPercent = 1;
    s.dataShadows = chart::DataShadows::Shadows;
    s.fontSize = chart::FontSize::Large;
    s.bitmapGradientMode = true;
    s.applyQuickStyle(0);
    s.mainTitleFont.bold = true;
    s.subTitleFont.bold = true;
    s.labelFont.bold = false;
    model.pie.autoExplode = true;
    model.pie.showLegend = false;
    Show(*m_pieBudget, model);
}
