/*
 * Divides a pixel width among columns in one of three ways: spare room is handed out on top of the
 * full needs, a shortage is settled by searching for a common level that is multiplied by each
 * weight, and a room below the least widths gives the full needs back. Sums run in 64 bits so that
 * products of widths and weights do not overflow.
 */
#include "SharedWidths.h"

#include <algorithm>

namespace controls {

namespace {

// Each column's width where a share of the room is level times its weight.
qint64 widthAt(const SharedWidth &column, qint64 level)
{
    // The need caps even the least: need 50 with least 80 gives 50.
    return std::min<qint64>(column.need, std::max<qint64>(column.least, column.weight * level));
}

qint64 totalAt(const QList<SharedWidth> &columns, qint64 level)
{
    qint64 total = 0;
    for (const SharedWidth &column : columns)
        total += widthAt(column, level);
    return total;
}

// The filling column, or the heaviest where there is none.
qsizetype firstTaker(const QList<SharedWidth> &columns, int fill)
{
    if (fill >= 0 && fill < columns.size())
        return fill;
    // Among equal weights max_element returns the first column.
    return std::max_element(columns.begin(), columns.end(),
                            [](const SharedWidth &a, const SharedWidth &b) { return a.weight < b.weight; }) -
           columns.begin();
}

} // namespace

QList<int> shareWidths(const QList<SharedWidth> &columns, int room, int fill)
{
    QList<int> widths;
    if (columns.isEmpty())
        return widths;
    qint64 needed = 0, least = 0, weights = 0;
    for (const SharedWidth &column : columns) {
        needed += column.need;
        least += std::min(column.least, column.need);
        weights += std::max(0, column.weight);
        widths << column.need;
    }
    const qsizetype taker = firstTaker(columns, fill);
    if (needed <= room) {
        const qint64 over = room - needed;
        if ((fill >= 0 && fill < columns.size()) || weights == 0) {
            widths[taker] += int(over);
        } else {
            qint64 given = 0;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                // Division rounds down: 10 spare pixels over weights 1 and 2 give 3 and 6, and the
                // taker gets the remaining 1.
                const qint64 part = over * std::max(0, columns[i].weight) / weights;
                widths[i] += int(part);
                given += part;
            }
            widths[taker] += int(over - given);
        }
        return widths;
    }
    // The widths still hold the full needs here.
    if (least > room)
        return widths;
    // The highest level whose widths fit.
    qint64 low = 0, high = 0;
    for (const SharedWidth &column : columns)
        high = std::max<qint64>(high, column.need);
    // Level 0 fits, as the check above ensured, and low stays at a level that fits. Rounding the
    // middle up keeps the loop from stalling when high is low + 1. Needs 100 and 300 with weights
    // 1, no least and room 250 settle at level 150: 100 + 150.
    while (low < high) {
        const qint64 middle = (low + high + 1) / 2;
        if (totalAt(columns, middle) <= room)
            low = middle;
        else
            high = middle - 1;
    }
    qint64 left = room - totalAt(columns, low);
    for (qsizetype i = 0; i < columns.size(); ++i)
        widths[i] = int(widthAt(columns[i], low));
    // What the level leaves: the first taker, then the others while cut.
    QList<qsizetype> order{taker};
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (i != taker)
            order << i;
    // The needs together exceed the room, so the leftover is used up before every column is whole.
    for (qsizetype i : std::as_const(order)) {
        const qint64 part = std::min<qint64>(left, columns[i].need - widths[i]);
        widths[i] += int(part);
        left -= part;
    }
    return widths;
}

} // namespace controls
