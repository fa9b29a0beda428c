#pragma once

#include "CanvasItem.h"

namespace chart {

// The table of a bar chart's values. Under the graph it has a row per series
// with a column under each category; alone it has a row per category and a
// column per series. Texts shrink, and at the last are cut short, to fit.
class ValueTableItem : public CanvasItem
{
public:
    using CanvasItem::CanvasItem;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    struct Grid;
    Grid underGraph() const;
    Grid alone() const;
    void paintGrid(QPainter *painter, const Grid &grid) const;
};

} // namespace chart
