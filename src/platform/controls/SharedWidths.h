#pragma once

#include <QList>

namespace controls {

// A text column that shares a grid's room with others.
struct SharedWidth
{
    int need = 0;   // its caption and every text whole
    int least = 0;  // the least it takes while the room is short
    int weight = 1; // its part of the room beside the others'
};

// The widths of text columns sharing the room. Where every text fits, each
// is as wide as its texts and what is left goes to the filling column (or,
// with fill below 0, to all by weight, the heaviest taking what the division
// leaves). Where they do not, each takes a share of the room by its weight,
// never less than its least, a column that needs less than its share giving
// the rest to the others; the pixels the shares leave go to the filling
// column (else the heaviest) first, then to the others in turn while they
// are cut. Where even the least widths do not fit, every text is whole and
// the grid scrolls sideways.
QList<int> shareWidths(const QList<SharedWidth> &columns, int room, int fill = -1);

} // namespace controls
