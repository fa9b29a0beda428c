/*
 * Shows the leading columns of a grid in a second table view placed over the grid's left edge.
 * Both views use one model and one selection model, so cells, current cell and selection agree
 * without copying. Widths, hidden columns, geometry and scroll position are copied from the grid
 * by follow, which has to run whenever one of them changes.
 */
#include "FrozenColumns.h"

#include "Grid.h"
#include "GridDelegate.h"
#include "GridHeader.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

namespace controls {

FrozenColumns::FrozenColumns(Grid *grid, int count) : QTableView(grid), m_grid(grid), m_count(count)
{
    setModel(grid->model());
    // This replaces the selection model setModel has just made, so a move of the cursor in this
    // view also passes the grid's checks.
    setSelectionModel(grid->selectionModel());
    // A delegate of its own: the frozen cells are drawn alike but never
    // edited here, so no editor signal of the grid's delegate reaches this view.
    setItemDelegate(new GridDelegate(grid));
    setHorizontalHeader(new GridHeader(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(grid->selectionBehavior());
    setSelectionMode(grid->selectionMode());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(grid->verticalScrollMode());
    setWordWrap(false);
    setShowGrid(grid->showGrid());
    viewport()->setMouseTracking(true);
    // The grid's viewport goes beneath this view, which would otherwise be covered by it.
    grid->viewport()->stackUnder(this);
    // The two bars drive each other. This does not run in circles, because a scroll bar emits
    // valueChanged only when its value really changes.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid->verticalScrollBar(), &QScrollBar::setValue);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { follow(); });
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { setRowHeight(row, size); });
    follow();
    show();
}

void FrozenColumns::setCount(int count)
{
    m_count = count;
    follow();
}

// Shown columns 80 and 60 wide, with a frame of 1 and no row header, place the view at x 1 with a
// width of 140. Columns past m_count are hidden here, as are those the grid hides, and neither
// adds to the width. The height takes in the caption row, since this view has a header of its own.
void FrozenColumns::follow()
{
    const int columns = model()->columnCount();
    int width = 0;
    for (int c = 0; c < columns; ++c) {
        const bool shown = c < m_count && !m_grid->isColumnHidden(c);
        setColumnHidden(c, !shown);
        if (shown) {
            setColumnWidth(c, m_grid->columnWidth(c));
            width += m_grid->columnWidth(c);
        }
    }
    verticalHeader()->setDefaultSectionSize(m_grid->verticalHeader()->defaultSectionSize());
    horizontalHeader()->setFixedHeight(m_grid->horizontalHeader()->height());
    const int frame = m_grid->frameWidth();
    setGeometry(frame + (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0), frame, width,
                m_grid->viewport()->height() + m_grid->horizontalHeader()->height());
    verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value());
}

void FrozenColumns::paintEvent(QPaintEvent *event)
{
    // The cells are painted first and the merged blocks over them, as in the grid's own
    // paintEvent.
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    m_grid->paintMerged(this, painter, event->rect());
}

} // namespace controls
