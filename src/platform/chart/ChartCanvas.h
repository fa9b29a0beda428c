#pragma once

#include "ChartModel.h"
#include "PieLabels.h"
#include "ValueScale.h"

#include <QChart>
#include <QColor>
#include <QFont>
#include <QList>

class QBarSeries;
class QPieSeries;

namespace chart {

class CanvasItem;

// The picture of a chart on Qt Charts, built from a model: the series, axes,
// legend and titles of Qt Charts, with items of our own for what Qt Charts
// does not draw (the desk and its border, shadows and depth, the pies'
// captions and slice labels, grid lines in front, the table of values). A window, a printed
// page and a report all draw through it, so they show the same chart.
class ChartCanvas : public QChart
{
    Q_OBJECT
public:
    explicit ChartCanvas(QGraphicsItem *parent = nullptr);

    // Replaces everything drawn with what the model says.
    void build(const ChartModel &model);
    const ChartModel &model() const { return m_model; }

    // Geometry of what Qt Charts laid out, for the items of our own.
    struct Pie
    {
        QPieSeries *series = nullptr;
        QPointF center;
        qreal radius = 0;
    };
    QList<Pie> pies() const;
    // Where each pie's caption and slice labels go, in the order of pies().
    const QList<PieLayout> &pieLayouts() const { return m_pieLayouts; }
    // The pies' legend shows when asked for, and also when some slice found
    // no room for its label, so every slice is named.
    bool showsPieLegend() const;
    bool showsBars() const { return m_bars != nullptr; }
    QRectF barRect(int subset, int point) const;
    QPointF valuePosition(double category, double value) const;
    const ValueScale &scale() const { return m_scale; }
    // The band below the plot that the table of values takes, when shown.
    qreal tableHeight() const;
    qreal tableRowHeight() const;

    QFont labelFont() const { return m_labelFont; }
    QColor deskColor() const;
    QColor graphBackColor() const;
    QColor graphForeColor() const;
    QColor shadowColor() const;
    QColor deskTextColor() const;
    QColor graphTextColor() const;
    QBrush pointBrush(int colorIndex) const;
    QBrush subsetBrush(int subset) const;

    // The inner edge of the desk's border, and the shadow's offset.
    QRectF deskRect() const;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    void clear();
    void applyTitles();
    void applyBackground();
    void buildPies();
    void buildBars();
    void addBarAxes();
    void styleAxis(QAbstractAxis *axis) const;
    void applyLegend();
    void fitToPlotArea();
    void fitPies();
    bool labelsNeedLegend() const;
    void settleLegend();
    void updateMargins();
    void fitCategoryLabels();

    ChartModel m_model;
    QFont m_labelFont;
    QList<QPieSeries *> m_pies;
    QList<PieLayout> m_pieLayouts;
    bool m_legendForced = false;
    bool m_building = false;
    QBarSeries *m_bars = nullptr;
    ValueScale m_scale;
    QList<CanvasItem *> m_items;
};

} // namespace chart
