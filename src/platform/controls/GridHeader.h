#pragma once

#include <QHeaderView>

namespace controls {

// The caption row of the grid: captions of one or two lines, and the button
// a column's caption may carry at its right edge.
class GridHeader : public QHeaderView
{
public:
    explicit GridHeader(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

} // namespace controls
