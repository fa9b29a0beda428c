/*
 * The bar chart's share of the chart control: drag zooming, and the menu entries that apply to
 * bars. The menu choices and the grid toggle go through the base class, which redraws the chart;
 * zooming acts on the view directly.
 */
#include "BarChart.h"

#include <QChart>
#include <QChartView>
#include <QMenu>

#include <algorithm>

namespace chart {

BarChart::BarChart(QWidget *parent) : ChartControl(ChartKind::Bar, parent) {}

void BarChart::setAllowZooming(int directions)
{
    static constexpr QChartView::RubberBand Bands[] = {QChartView::NoRubberBand, QChartView::HorizontalRubberBand,
                                                       QChartView::VerticalRubberBand, QChartView::RectangleRubberBand};
    // The clamped number indexes Bands, so 5 becomes 3, a rectangle.
    m_zooming = std::clamp(directions, 0, 3);
    view()->setRubberBand(Bands[m_zooming]);
}

void BarChart::undoZoom() { view()->chart()->zoomReset(); }

void BarChart::addKindMenus(QMenu *menu)
{
    // The order of the choices is the code stored: "Table" is 1.
    addChoiceMenu(menu, tr("&Show"), {tr("Graph"), tr("Table"), tr("Graph and Table")}, &ChartSettings::graphPlusTable);
    addChoiceMenu(menu, tr("Grid &Lines"), {tr("Both Axes"), tr("Y Axis"), tr("X Axis"), tr("None")},
                  &ChartSettings::gridLineControl);
    QAction *front = menu->addAction(tr("Grid Lines in &Front"));
    front->setCheckable(true);
    front->setChecked(settings().gridInFront);
    connect(front, &QAction::toggled, this, [this](bool on) {
        // A copy is changed, since userChanged() ignores settings equal to the current ones.
        ChartSettings changed = settings();
        changed.gridInFront = on;
        userChanged(changed);
    });
    if (m_zooming != 0 && view()->chart()->isZoomed()) {
        menu->addSeparator();
        connect(menu->addAction(tr("&Undo Zoom")), &QAction::triggered, this, &BarChart::undoZoom);
    }
}

} // namespace chart
