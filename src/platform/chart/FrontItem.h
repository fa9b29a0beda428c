#pragma once

#include "CanvasItem.h"

namespace chart {

// What lies over the series: the name of each pie and its slices' labels
// with their leaders; on a bar chart
// the shine of gradient bars, and the grid lines when they are set to the
// front.
class FrontItem : public CanvasItem
{
public:
    using CanvasItem::CanvasItem;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void paintPieTexts(QPainter *painter) const;
    void paintShine(QPainter *painter) const;
    void paintGrid(QPainter *painter) const;
};

} // namespace chart
