#pragma once

#include <QList>
#include <QObject>

namespace controls {
class Grid;
}

// Fits a grid's text columns into the grid's width. The other shown columns
// (values, check boxes, row marks) keep the widths the page gives them. The
// text columns are as wide as their texts and captions where the room
// allows, the fill column (the last of them unless told) taking what is left
// over; where it does not, they
// share the room left: each keeps at least its caption and about ten
// characters of its text, and the widest are cut to one width, the main
// column's twice the others'. Only where even those least widths do not fit
// do the columns keep their texts' widths and the grid scrolls sideways. A
// cut cell shows its whole text in its tip (the grid's own).
//
// The page calls fit() after each refill; a change of the grid's width
// refits on its own.
class ColumnShare : public QObject
{
public:
    explicit ColumnShare(controls::Grid *grid);

    // The text columns to share the room, the one of them that takes most,
    // and the one that takes what is left over (-1: the last shown).
    void setColumns(QList<int> textColumns, int mainColumn, int fillColumn = -1);
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    controls::Grid *m_grid;
    QList<int> m_columns;
    int m_main = -1;
    int m_fill = -1;
    bool m_fitting = false;
};
