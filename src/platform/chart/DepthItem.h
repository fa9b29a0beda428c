#pragma once

#include "CanvasItem.h"

class QPieSlice;

namespace chart {

// What stands in for depth, under the series: with shadows on, each pie or
// bar casts a shadow in the shadow colour; with 3-D on, each pie gets a
// rim below its slices and each bar a top and a side, in darker tones of
// its own colour.
class DepthItem : public CanvasItem
{
public:
    using CanvasItem::CanvasItem;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void paintPies(QPainter *painter, bool threeD) const;
    void paintBars(QPainter *painter, bool threeD) const;
};

} // namespace chart
