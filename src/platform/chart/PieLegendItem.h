#pragma once

#include "CanvasItem.h"

#include <QFont>

namespace chart {

// The legend of the pies, at the right: a swatch and a name per point (the
// pies share their colours by point) and for the grouped slices. A long list
// gets a smaller font and then more columns, so every name shows.
class PieLegendItem : public CanvasItem
{
public:
    using CanvasItem::CanvasItem;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The width the legend takes at the right of a canvas of that height.
    static qreal widthFor(const ChartCanvas &canvas, qreal height);

private:
    struct Layout
    {
        QFont font;
        int columns = 1;
        int rows = 0;
        qreal columnWidth = 0;
        qreal lineHeight = 0;
    };
    static Layout layoutFor(const ChartCanvas &canvas, qreal height);
};

} // namespace chart
