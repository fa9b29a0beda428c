#pragma once

#include <QTableView>

namespace controls {

class Grid;

// The first columns of a grid kept in view while it scrolls sideways: a view
// of the same cells laid over the grid's left edge, sharing its current cell
// and selection and scrolling up and down with it.
class FrozenColumns : public QTableView
{
public:
    FrozenColumns(Grid *grid, int count);

    void setCount(int count);
    int count() const { return m_count; }
    // Follows the grid's column widths, hidden columns, row heights and size.
    void follow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Grid *m_grid;
    int m_count;
};

} // namespace controls
