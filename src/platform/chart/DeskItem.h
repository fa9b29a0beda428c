#pragma once

#include "CanvasItem.h"

namespace chart {

// The desk: the chart's background in the desk colour (fading when the
// gradient is on) with its border: a drop shadow, a single line, none, or
// an inset edge.
class DeskItem : public CanvasItem
{
public:
    static constexpr qreal ShadowOffset = 6;

    using CanvasItem::CanvasItem;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

} // namespace chart
