/*
 * Shows the import grid as two stacked tables over one model: the upper keeps the mapping row, and
 * possibly the names row, in sight while the lower scrolls through the file's lines. The model
 * leaves out grid row 0 and column 0, which serve as its headers, so model positions are one less
 * than grid positions. Edits go through the delegate and setData into the grid and are then
 * reported by the edited callback. Changes made to the grid directly need refresh(), which resets
 * the model and brings both tables back into line.
 */
#include "ImportGridView.h"

#include "ImportGrid.h"
#include "ImportMapping.h"
#include "controls/FocusRing.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace {

// Gives the grid row of an index, whether it belongs to the filter or to the model itself, so
// callers need not map between the two.
constexpr int GridRowRole = Qt::UserRole + 1;

// The first rows of the grid: the mapping row, and the names row with it.
class KeptRowsFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // The filter keeps its earlier decisions until invalidated, so without this call the old
    // number of rows would stay visible.
    void setKept(int rows)
    {
        m_rows = rows;
        invalidateFilter();
    }

protected:
    // The row is that of the source model: with m_rows at 2, model rows 0 and 1 pass, which are
    // grid rows 1 and 2.
    bool filterAcceptsRow(int row, const QModelIndex &) const override { return row < m_rows; }

private:
    int m_rows = 1;
};

// The mapping cells are edited with the list of targets still free, and a
// choice commits at once; the other cells with a plain text box.
class CellDelegate : public QStyledItemDelegate
{
public:
    CellDelegate(ImportGrid &grid, QObject *parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.data(GridRowRole).toInt() != ImportGrid::MappingRow)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        combo->addItems(ImportMapping::EditorEntries(m_grid, ImportGridModel::gridColumn(index.column())));
        // activated is sent for a user's choice only, so preselecting an entry in setEditorData
        // does not commit anything. The commit must come before the close, while the editor still
        // holds the choice. The cast is needed because createEditor is const and the signals are
        // not.
        connect(combo, &QComboBox::activated, combo, [this, combo] {
            auto *self = const_cast<CellDelegate *>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const int at = combo->findText(index.data(Qt::EditRole).toString());
            // findText gives -1 for a text that is not among the entries; the first entry is then
            // selected.
            combo->setCurrentIndex(std::max(at, 0));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    ImportGrid &m_grid;
};

QTableView *makeView(QWidget *parent, ImportGrid &grid)
{
    auto *view = new QTableView(parent);
    // The view does not take ownership of a delegate, so the view is made its parent. Each view
    // gets its own, as Qt advises against sharing one between views.
    view->setItemDelegate(new CellDelegate(grid, view));
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    view->setWordWrap(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    controls::FocusRing::attach(view);
    return view;
}

} // namespace

// A table has no child rows, hence 0 below a valid parent. A cleared grid of one row and one
// column shows nothing, while a file of five lines makes seven grid rows and six model rows.
int ImportGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_grid.rows() - 1);
}

int ImportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_grid.columns() - 1);
}

QVariant ImportGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = gridRow(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_grid.cell(row, gridColumn(index.column()));
    if (role == GridRowRole)
        return row;
    if (role == Qt::FontRole && row == ImportGrid::MappingRow) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

// Both headers are read from the grid itself: the column headings from row 0, the row labels from
// column 0.
QVariant ImportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_grid.cell(ImportGrid::HeadingRow, gridColumn(section));
    return m_grid.cell(gridRow(section), ImportGrid::LabelColumn);
}

Qt::ItemFlags ImportGridModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool ImportGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = gridRow(index.row());
    const int column = gridColumn(index.column());
    // The grid is written before anyone is told, so the views and the edited callback already read
    // the new value.
    m_grid.setCell(row, column, value.toString());
    emit dataChanged(index, index);
    if (edited)
        edited(row, column);
    return true;
}

// The grid can change its shape without the model knowing, so a full reset is used. It also drops
// the current cell and selection, which ImportGridView::refresh has to allow for.
void ImportGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}

ImportGridView::ImportGridView(ImportGrid &grid, QWidget *parent)
    : QWidget(parent), m_grid(grid), m_model(new ImportGridModel(grid, this)), m_keptRows(new KeptRowsFilter(this)),
      m_keptView(makeView(this, grid)), m_linesView(makeView(this, grid))
{
    m_keptRows->setSourceModel(m_model);
    m_keptView->setModel(m_keptRows);
    m_keptView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_keptView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_keptView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_linesView->setModel(m_model);
    m_linesView->horizontalHeader()->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_keptView);
    layout->addWidget(m_linesView, 1);

    // The upper table has no visible scroll bar and simply follows the lower one. Widths go the
    // other way, since only the upper table shows a column header to drag.
    connect(m_linesView->horizontalScrollBar(), &QScrollBar::valueChanged, m_keptView->horizontalScrollBar(), &QScrollBar::setValue);
    connect(m_keptView->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { m_linesView->setColumnWidth(section, size); });
    // Must come after the setModel calls, because setModel gives the view a new selection model.
    for (QTableView *view : {m_keptView, m_linesView}) {
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, view] { m_lastFocused = view; });
    }
    refresh(0);
}

void ImportGridView::setKeptRows(int rows)
{
    m_kept = rows;
    // A negative spare width leaves the column widths as they are, including those the user has
    // dragged.
    refresh(-1);
}

void ImportGridView::refresh(int spareWidth)
{
    // Read before the reset below, which clears the current index.
    const int columnBefore = currentColumn();
    m_model->refresh();
    static_cast<KeptRowsFilter *>(m_keptRows)->setKept(m_kept);
    // Rows shown above are hidden below and shown again once no longer kept: with m_kept at 1 only
    // the mapping row is hidden, at 2 the names row too. Only the first two rows are handled, so
    // m_kept should not exceed 2.
    for (int r = 0; r < std::min(m_model->rowCount(), 2); ++r)
        m_linesView->setRowHidden(r, r < m_kept);
    if (spareWidth >= 0) {
        const QFontMetrics metrics(m_linesView->font());
        QFont bold = m_linesView->font();
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        for (int c = 0; c < m_model->columnCount(); ++c) {
            const int gridColumn = ImportGridModel::gridColumn(c);
            // The mapping is measured in bold because the model draws that row in bold. A widest
            // text of 100 pixels with no spare width gives a column of 124.
            const int width = std::max({metrics.horizontalAdvance(m_grid.longestText(gridColumn)),
                                        boldMetrics.horizontalAdvance(m_grid.mapping(gridColumn)),
                                        metrics.horizontalAdvance(m_grid.cell(ImportGrid::HeadingRow, gridColumn))});
            const int fitted = width + 24 + spareWidth;
            m_keptView->setColumnWidth(c, fitted);
            m_linesView->setColumnWidth(c, fitted);
        }
    }
    syncHeaders();
    if (columnBefore > 0)
        setCurrentCell(ImportGrid::MappingRow, std::min(columnBefore, m_grid.columns() - 1));
}

// Gives both row headers one width, without which the columns of the two tables would not line up,
// and makes the upper table just high enough for its header, frame and kept rows. The row count
// serves as the widest number to expect.
void ImportGridView::syncHeaders()
{
    const QFontMetrics metrics(m_linesView->verticalHeader()->font());
    int width = metrics.horizontalAdvance(m_grid.cell(ImportGrid::MappingRow, ImportGrid::LabelColumn));
    width = std::max(width, metrics.horizontalAdvance(QString::number(m_grid.rows()))) + 16;
    m_keptView->verticalHeader()->setFixedWidth(width);
    m_linesView->verticalHeader()->setFixedWidth(width);
    const int rows = std::min(m_kept, m_model->rowCount());
    int height = m_keptView->horizontalHeader()->sizeHint().height() + 2 * m_keptView->frameWidth();
    for (int r = 0; r < rows; ++r)
        height += m_keptView->rowHeight(r);
    m_keptView->setFixedHeight(height);
    // Before a file is loaded there is nothing to show or to reach with Tab.
    m_keptView->setVisible(m_model->columnCount() > 0);
}

// m_lastFocused follows changes of the current cell, not keyboard focus. Before the first such
// change, the lower table is chosen only if it has a current cell.
QTableView *ImportGridView::activeView() const
{
    if (m_lastFocused)
        return m_lastFocused;
    return m_linesView->currentIndex().isValid() ? m_linesView : m_keptView;
}

namespace {
// 0 can mean "no row" because grid row 0 is the heading row, which the model never shows.
int gridRowOf(const QModelIndex &index)
{
    return index.isValid() ? index.data(GridRowRole).toInt() : 0;
}
} // namespace

int ImportGridView::currentRow() const
{
    return gridRowOf(activeView()->currentIndex());
}

int ImportGridView::currentColumn() const
{
    const QModelIndex index = activeView()->currentIndex();
    return index.isValid() ? ImportGridModel::gridColumn(index.column()) : 0;
}

// Only the active table's selection counts, with the current cell as fallback. The set removes
// duplicates and sorts: cells selected in rows 5, 5 and 3 give 3, 5. A caller removing these rows
// should go from last to first, so that the remaining numbers stay valid.
QList<int> ImportGridView::selectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex &index : activeView()->selectionModel()->selectedIndexes())
        rows.insert(gridRowOf(index));
    if (rows.empty() && currentRow() > 0)
        rows.insert(currentRow());
    return QList<int>(rows.begin(), rows.end());
}

QList<int> ImportGridView::selectedColumns() const
{
    std::set<int> columns;
    for (const QModelIndex &index : activeView()->selectionModel()->selectedIndexes())
        columns.insert(ImportGridModel::gridColumn(index.column()));
    if (columns.empty() && currentColumn() > 0)
        columns.insert(currentColumn());
    return QList<int>(columns.begin(), columns.end());
}

// Takes grid positions and ignores those outside the file and mapping area, including row 0 and
// column 0.
void ImportGridView::setCurrentCell(int row, int column)
{
    if (row < 1 || column < 1 || row >= m_grid.rows() || column >= m_grid.columns())
        return;
    const QModelIndex source = m_model->index(row - 1, column - 1);
    QTableView *view = row - 1 < m_kept ? m_keptView : m_linesView;
    // The upper table sits on the filter, so its index has to be mapped; an index of the source
    // model would not be valid there.
    const QModelIndex index = view == m_keptView ? m_keptRows->mapFromSource(source) : source;
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(index);
    // Set explicitly because currentChanged is not sent when the cell was already current in that
    // table.
    m_lastFocused = view;
}
