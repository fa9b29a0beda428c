/*
 * Feeds and draws the one chart of a budget sub-report. A design places the control with AddChart,
 * fills a model through LoadChart from the event's rows, and hands it to Show; the connection
 * string and event must be set before LoadChart reads them.
 */
#include "BudgetChartReport.h"

#include "chartdata/BudgetChart.h"
#include "chart/ChartDescription.h"
#include "chart/ChartPicture.h"

using namespace reportengine;

void BudgetChartReport::SetSQLWhere(const QString &sqlWhere)
{
    m_sqlWhere = sqlWhere;
    m_choice = sqlWhere.trimmed().toInt();
}

Control &BudgetChartReport::AddChart(const QString &name, int left, int top, int width, int height)
{
    return Detail().AddPlaced(ControlKind::Chart, name, left, top, width, height);
}

void BudgetChartReport::LoadChart(chart::ChartModel &model, const QList<qint16> &fields, int subsets, bool asX) const
{
    ado::Recordset rows = BudgetChart::Rows(*OpenReadOnly(m_connectionString), m_eventID);
    const PESQLHelper helper = BudgetChart::Load(rows, fields, asX);
    chart::ChartData &data = model.data;
    data.setSubsets(subsets);
    data.setPoints(helper.MaxPoints());
    for (int s = 0; s < subsets; ++s) {
        // The asX choice decides whether the amounts are read from the helper's X or Y values, and
        // must match the way Load stored them above.
        for (int p = 0; p < helper.MaxPoints(); ++p)
            data.setValue(s, p, asX ? helper.XValues(s, p) : helper.YValues(s, p));
        data.setSubsetLabel(s, helper.SubsetLabelString(s));
    }
    for (int p = 0; p < helper.MaxPoints(); ++p)
        data.setPointLabel(p, BudgetChart::PointLabel(helper.PointLabelString(p)));
}

void BudgetChartReport::Show(Control &chart, const chart::ChartModel &model)
{
    // The lambda holds its own copy of the model, because painting happens after the caller's
    // model may be gone.
    chart.ChartPainter = [model](QPainter &painter, const QRectF &twips) { chart::renderChartInTwips(model, painter, twips); };
    chart.ChartTitle = chart::describeChart(model).join(u'\n');
}
