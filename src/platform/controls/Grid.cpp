/*
 * Shows and edits a table whose cells live in a GridModel, and adds column widths that follow the
 * values, merged blocks, a totals row, frozen columns, sorting and events a page may cancel. Edits
 * pass through canEdit, commitEdit and closeEditor, with m_refusedEditor, m_refusalPending and
 * m_pendingRow carrying the outcome between them. Cursor moves reach allowMove through
 * GridSelectionModel, and open editors are settled there first. Widths are worked out in
 * fitValueColumn and fillTheWidth, whose flags keep the grid's own resizes from being taken for
 * the page's. A refill belongs between beginRefresh and endRefresh.
 */
#include "Grid.h"

#include "CellText.h"
#include "ControlError.h"
#include "FloatingEditor.h"
#include "FrozenColumns.h"
#include "GridDelegate.h"
#include "GridHeader.h"
#include "GridModel.h"
#include "LabelledName.h"
#include "SharedWidths.h"
#include "TextValue.h"
#include "msgbox.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <numeric>
#include <utility>

namespace controls {

// A pixel counts as 15 twips and the 7 rounds to the nearest: 22 twips give 29 / 15 = 1 pixel, 23
// give 30 / 15 = 2.
int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

// Whole pixels survive the way there and back: 7 pixels are 105 twips, and (105 + 7) / 15 is 7
// again.
int pixelsToTwips(int pixels)
{
    return pixels * 15;
}

namespace {

// The number 5 and the text "5" count as the same. An invalid value matches nothing, not even
// another invalid one, so a search for missing data finds no row.
bool sameText(const QVariant &a, const QVariant &b)
{
    return a.isValid() && b.isValid() && a.toString() == b.toString();
}

// What a cell sorts by.
struct SortKey
{
    // The order of the kinds matters: compareKeys subtracts them to place numbers before other
    // values such as dates.
    enum Kind { Empty, Number, Value, Text } kind = Empty;
    double number = 0;
    QVariant value;
    QString text;
};

// Turns a cell's value into something comparable. Money, numbers and check marks become numbers,
// and so does text that reads as a number, so "9" sorts before "10". Blank text stays Empty like a
// missing value, and what is neither number nor text is compared as the variant it is.
SortKey keyOf(const QVariant &v)
{
    SortKey key;
    if (!v.isValid() || v.isNull())
        return key;
    if (v.userType() == qMetaTypeId<Currency>()) {
        key.kind = SortKey::Number;
        key.number = v.value<Currency>().toDouble();
    } else if (CellText::isNumber(v) || v.typeId() == QMetaType::Bool) {
        key.kind = SortKey::Number;
        key.number = v.toDouble();
    } else if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return key;
        if (const auto number = TextValue::toNumber(text)) {
            key.kind = SortKey::Number;
            key.number = *number;
        } else {
            key.kind = SortKey::Text;
            key.text = text;
        }
    } else {
        key.kind = SortKey::Value;
        key.value = v;
    }
    return key;
}

int compareKeys(const SortKey &a, const SortKey &b, const QCollator &collator)
{
    // Empty cells come first.
    if (a.kind == SortKey::Empty || b.kind == SortKey::Empty)
        return a.kind == b.kind ? 0 : a.kind == SortKey::Empty ? -1 : 1;
    if (a.kind == SortKey::Number && b.kind == SortKey::Number)
        return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.kind == SortKey::Value && b.kind == SortKey::Value) {
        // Values that cannot be ordered against each other count as equal, and the stable sort
        // then leaves their rows in the order they had.
        const QPartialOrdering order = QVariant::compare(a.value, b.value);
        return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
    }
    if (a.kind != b.kind && (a.kind != SortKey::Text && b.kind != SortKey::Text))
        return int(a.kind) - int(b.kind);
    // At least one side is text here, so both are compared as text, a number in its plain written
    // form.
    const QString ta = a.kind == SortKey::Text ? a.text : a.kind == SortKey::Number ? QString::number(a.number) : a.value.toString();
    const QString tb = b.kind == SortKey::Text ? b.text : b.kind == SortKey::Number ? QString::number(b.number) : b.value.toString();
    return collator.compare(ta, tb);
}

} // namespace

// ------------------------------------------------------- GridSelectionModel

// Asks the grid before the current cell moves, whoever moves it.
class GridSelectionModel : public QItemSelectionModel
{
public:
    explicit GridSelectionModel(Grid *grid) : QItemSelectionModel(grid->m_model, grid), m_grid(grid) {}

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        // A refused move leaves the current cell alone and raises m_moveRefused. The view still
        // asks for a selection at the clicked place afterwards, and Grid::setSelection uses the
        // flag to ignore that request.
        if (!m_grid->allowMove(currentIndex(), index)) {
            m_grid->m_moveRefused = true;
            return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    Grid *m_grid;
};

// ----------------------------------------------------------------------- Grid

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this))
{
    setHorizontalHeader(new GridHeader(this));
    nameAfterLabel(this);
    setModel(m_model);
    // setModel has made a selection model of its own, and setSelectionModel does not delete the
    // one it replaces. It is deleted once the new one is in use.
    QItemSelectionModel *initial = selectionModel();
    setSelectionModel(new GridSelectionModel(this));
    delete initial;
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setWordWrap(false);
    QFont bold = font();
    bold.setBold(true);
    m_model->setBoldFont(bold);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The headers' mouse events arrive at their viewports, so the filter sits there and hands them
    // to headerMouse.
    horizontalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->setMouseTracking(true);
    verticalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::captionClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int now) { columnResized(col, now); });
    // Each change of cells may bring a wider value, so the changed range is measured and its
    // columns widen where needed.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        measureValues(from.row(), to.row(), from.column(), to.column());
    });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation, int first, int last) {
        if (orientation == Qt::Horizontal)
            for (int col = first; col <= last; ++col)
                fitValueColumn(col);
    });
    // A reset leaves no values, so the columns of values fall back to the widths their page gave
    // them.
    connect(m_model, &QAbstractItemModel::modelReset, this, &Grid::valuesCleared);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, [this] {
        if (m_valueFits.size() > std::size_t(columnCount()))
            m_valueFits.resize(std::size_t(columnCount()));
    });
    // The application's signal is used because the grid counts as focused while an editor inside
    // it has the focus, which the grid's own focus events would not tell.
    connect(qApp, &QApplication::focusChanged, this, &Grid::focusMoved);
}

Grid::~Grid()
{
    // Child widgets that go away can still move the focus, and focusMoved must not run on a grid
    // already half destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, &Grid::focusMoved);
    if (auto *delegate = dynamic_cast<GridDelegate *>(itemDelegate()))
        delegate->gridGoing();
    // The fields go while the grid's members still exist.
    const QList<QPointer<FloatingEditor>> floating = m_floating;
    for (const QPointer<FloatingEditor> &f : floating)
        delete f.data();
}

// For callers that cannot go on without the column: an unknown key throws instead of giving the -1
// of colIndex.
int Grid::checkedColumn(const QString &key) const
{
    const int col = colIndex(key);
    if (col < 0)
        throw ado::Error(ado::ErrorNumber::ItemNotFound, QStringLiteral("Invalid column key: ") + key,
                         QStringLiteral("Celebrix Controls"));
    return col;
}

// ------------------------------------------------------------------- columns

void Grid::setColumns(const QList<ColumnSpec> &columns)
{
    setColumnCount(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c)
        setColumnSpec(c, columns.at(c));
}

// The longer list decides the number of columns; a column past the end of the shorter one gets an
// empty key or caption. The rest of each column's spec stays as it was, and widths and hiding are
// not applied anew.
void Grid::setColumns(const QStringList &keys, const QStringList &captions)
{
    setColumnCount(int(std::max(keys.size(), captions.size())));
    for (int c = 0; c < columnCount(); ++c) {
        ColumnSpec spec = columnSpec(c);
        spec.key = keys.value(c);
        spec.caption = captions.value(c);
        m_model->setSpec(c, spec);
    }
}

int Grid::columnCount() const
{
    return m_model->columnCount();
}

void Grid::setColumnCount(int count)
{
    m_model->setColumnCount(count);
}

const ColumnSpec &Grid::columnSpec(int col) const
{
    return m_model->column(col).spec;
}

// Hiding follows the spec at once, but the width, given in twips, is applied only when it is above
// 0; otherwise the column keeps the width it has.
void Grid::setColumnSpec(int col, const ColumnSpec &spec)
{
    m_model->setSpec(col, spec);
    setColumnHidden(col, spec.hidden);
    if (spec.width > 0)
        setColumnWidth(col, twipsToPixels(spec.width));
}

// Changes a copy of the spec and hands it back whole, so the model learns of each change through
// setSpec. Width and hiding are properties of the view and are not touched here, unlike in
// setColumnSpec.
void Grid::changeSpec(int col, const std::function<void(ColumnSpec &)> &change)
{
    ColumnSpec spec = columnSpec(col);
    change(spec);
    m_model->setSpec(col, spec);
}

void Grid::setColumnKey(int col, const QString &key)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.key = key; });
}

QString Grid::columnKey(int col) const
{
    return col >= 0 && col < columnCount() ? columnSpec(col).key : QString();
}

// Case does not matter and the first match wins. An empty key finds the first column that has no
// key.
int Grid::colIndex(const QString &key) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (columnSpec(c).key.compare(key, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void Grid::setColumnCaption(int col, const QString &caption)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.caption = caption; });
}

QString Grid::columnCaption(int col) const
{
    return columnSpec(col).caption;
}

void Grid::setColumnCheckBox(int col, bool checkBox)
{
    // Switching the check box off makes the column a text column, whatever type it had before.
    setColumnDataType(col, checkBox ? DataType::Boolean : DataType::Text);
}

bool Grid::isCheckBoxColumn(int col) const
{
    return col >= 0 && col < columnCount() && m_model->isCheckBoxColumn(col);
}

void Grid::setColumnComboList(int col, const QString &list)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.list = list; });
}

QString Grid::columnComboList(int col) const
{
    return columnSpec(col).list;
}

void Grid::setColumnReadOnly(int col, bool readOnly)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.readOnly = readOnly; });
}

bool Grid::isColumnReadOnly(int col) const
{
    return columnSpec(col).readOnly;
}

void Grid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.alignment = alignment; });
}

void Grid::setColumnFormat(int col, const QString &format)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.format = format; });
}

void Grid::setColumnDataType(int col, DataType type)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.type = type; });
}

void Grid::setColumnMaxLength(int col, int characters)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.maxLength = characters; });
}

void Grid::setColumnKeyFilter(int col, const QString &characters)
{
    changeSpec(col, [&](ColumnSpec &spec) { spec.keyFilter = characters; });
}

void Grid::setColumnWidthTwips(int col, int twips)
{
    setColumnWidth(col, twipsToPixels(twips));
}

// Measures a column from part of its rows. With 1000 rows and a sample of 100, the first 50 are
// measured one after another, then every 19th of the other 950, since (950 + 49) / 50 is 19: 100
// rows in all. Hidden rows are passed over, and with no rows the width is 0 or just the grid line.
int Grid::sampledWidth(int col, int sampleRows) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = rowCount();
    // The first rows (those in view when the list opens) and as many again
    // spread evenly over the rest.
    const int first = std::min(rows, (sampleRows + 1) / 2);
    const int spread = std::max(1, sampleRows - first);
    const int step = std::max(1, (rows - first + spread - 1) / spread);
    int widest = 0;
    for (int r = 0; r < rows; r += r < first ? 1 : step) {
        if (isRowHidden(r))
            continue;
        const QModelIndex index = m_model->index(r, col);
        widest = std::max(widest, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    // The grid line, as the view counts it.
    return showGrid() ? widest + 1 : widest;
}

int Grid::contentWidth(int col) const
{
    // A sample as large as twice the rows takes every row.
    return sampledWidth(col, 2 * rowCount() + 2);
}

// The widths are worked out in a first pass and set in a second, because sameWidth needs the
// widest of them before any is set. A hidden column does not add to that common width. A
// sampleRows of 0 leaves the measuring to the view's own size hint.
void Grid::autoSizeColumns(int first, int last, int extraTwips, bool sameWidth, int sampleRows)
{
    last = std::min(last, columnCount() - 1);
    const int extra = twipsToPixels(extraTwips);
    int widest = 0;
    QList<int> widths;
    for (int c = first; c <= last; ++c) {
        const int contents = sampleRows > 0 ? sampledWidth(c, sampleRows) : sizeHintForColumn(c);
        const int w = std::max(horizontalHeader()->sectionSizeHint(c), contents) + extra;
        widths << w;
        if (!isColumnHidden(c))
            widest = std::max(widest, w);
    }
    for (int c = first; c <= last; ++c)
        setColumnWidth(c, sameWidth ? widest : widths.at(c - first));
}

// The width of a vertical scroll bar is counted whether or not one shows, so its coming does not
// cut off the last column.
int Grid::widthForColumns() const
{
    int need = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (!verticalHeader()->isHidden())
        need += std::max(verticalHeader()->sizeHint().width(), verticalHeader()->minimumWidth());
    for (int col = 0; col < columnCount(); ++col)
        if (!isColumnHidden(col))
            need += columnWidth(col);
    return need;
}

// Each column is sized to its contents and put back if that made it narrower, so a column can grow
// here but not shrink.
void Grid::widenColumns(int first, int last, int extraTwips)
{
    for (int col = first; col <= std::min(last, columnCount() - 1); ++col) {
        const int before = columnWidth(col);
        autoSizeColumns(col, col, extraTwips);
        if (columnWidth(col) < before)
            setColumnWidth(col, before);
    }
}

// Sets each row's height from one column. With oneLine a single letter is measured in the cell's
// own font, so long or wrapped text does not make the row taller; otherwise the delegate's size
// hint for the whole cell counts.
void Grid::fitRowHeights(int col, int extraTwips, bool oneLine)
{
    const int extra = twipsToPixels(extraTwips);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int r = 0; r < rowCount(); ++r) {
        const QModelIndex index = m_model->index(r, col);
        const QVariant cellFont = index.data(Qt::FontRole);
        const QFont font = cellFont.isValid() ? cellFont.value<QFont>() : this->font();
        int height;
        if (oneLine) {
            option.font = font;
            QStyleOptionViewItem line(option);
            line.text = QStringLiteral("T");
            line.features = QStyleOptionViewItem::HasDisplay;
            height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), this).height();
        } else {
            height = itemDelegate()->sizeHint(option, index).height();
        }
        setRowHeight(r, height + extra);
    }
}

void Grid::setFrozenColumns(int count)
{
    m_frozenCount = count;
    if (count <= 0) {
        delete m_frozen;
        m_frozen = nullptr;
        return;
    }
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    if (!m_frozen) {
        m_frozen = new FrozenColumns(this, count);
        // Presses and moves over the frozen cells land in that view's viewport; the filter lets
        // the grid report them as its own.
        m_frozen->viewport()->installEventFilter(this);
    } else {
        m_frozen->setCount(count);
    }
}

void Grid::setStretchLastColumn(bool stretch)
{
    horizontalHeader()->setStretchLastSection(stretch);
}

// With fitContents the minimum is raised to what the column holds at the time of the call; text
// that arrives later does not raise it. A negative column turns the filling off, as fillTheWidth
// then returns at once.
void Grid::setFillColumn(int col, int minimumWidth, bool fitContents)
{
    if (m_fillColumn < 0 && col >= 0)
        // Another column resized or hidden changes the room left.
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int resized) {
            if (resized != m_fillColumn)
                fillTheWidth();
        });
    m_fillColumn = col;
    m_fillMinimum = fitContents && col >= 0 ? std::max(minimumWidth, sizeHintForColumn(col)) : minimumWidth;
    fillTheWidth();
}

void Grid::fillTheWidth()
{
    if (m_fillColumn < 0 || m_fillColumn >= columnCount() || m_filling)
        return;
    // setColumnWidth announces the new size, which leads back to this method. The flag ends that
    // at the first step and also tells columnResized that the width is not the page's.
    const QScopedValueRollback filling(m_filling, true);
    // The shared columns are left out of the sum, as their widths are still to be decided by
    // shareTheWidth.
    int others = 0;
    for (int col = 0; col < columnCount(); ++col)
        if (col != m_fillColumn && !isColumnHidden(col) && !m_sharedColumns.contains(col))
            others += columnWidth(col);
    if (m_sharing) {
        shareTheWidth(viewport()->width() - others);
        return;
    }
    // In a viewport of 500 with 320 taken by other columns, a minimum of 100 gives the column 180.
    // At 380 only 60 would be left, so it stays at 100 and the grid scrolls sideways. A column of
    // values does not go below its widest value or its caption either.
    int least = m_fillMinimum;
    if (holdsValues(m_fillColumn))
        least = std::max({least, valueFit(m_fillColumn).widest, captionWidth(m_fillColumn)});
    const int width = std::max(least, viewport()->width() - others);
    if (columnWidth(m_fillColumn) != width)
        setColumnWidth(m_fillColumn, width);
}

// m_sharedColumns, m_sharedWidths and m_sharedNeeds run in parallel, one entry for each shared
// column, so they are rebuilt together. The filling column, columns out of range and columns of
// values are left out of the list; the last are sized by what they hold.
void Grid::setSharedColumns(const QList<int> &columns, int mainColumn)
{
    m_sharing = true;
    m_sharedMain = mainColumn;
    // A column shared already keeps the width its page gave it, which the
    // sharing may have narrowed since.
    QList<int> shared;
    std::vector<int> widths;
    for (int col : columns)
        if (col != m_fillColumn && col >= 0 && col < columnCount() && !holdsValues(col)) {
            const qsizetype before = m_sharedColumns.indexOf(col);
            shared << col;
            widths.push_back(before >= 0 ? m_sharedWidths[std::size_t(before)] : columnWidth(col));
        }
    m_sharedColumns = shared;
    m_sharedWidths = widths;
    // What each needs to show its caption and texts whole, measured once.
    m_sharedNeeds.clear();
    m_fillNeed = m_fillColumn >= 0 && m_fillColumn < columnCount() ? std::max(captionWidth(m_fillColumn), contentWidth(m_fillColumn)) : 0;
    for (int col : std::as_const(m_sharedColumns))
        m_sharedNeeds.push_back(std::max(captionWidth(col), contentWidth(col)));
    fillTheWidth();
}

// Forgets the widths the page gave and fits the columns closely. For a column of values pageWidth
// becomes 0, so only the widest value and the caption count. Check box columns measure one box, as
// one row stands for the others. Free text columns are left alone, and so are columns hidden or 0
// wide.
void Grid::tightenColumns(int first, int last)
{
    for (int col = std::max(0, first); col <= std::min(last, columnCount() - 1); ++col) {
        if (isColumnHidden(col) || columnWidth(col) == 0)
            continue;
        if (holdsValues(col)) {
            valueFit(col).pageWidth = 0;
            fitValueColumn(col);
        } else if (isCheckBoxColumn(col)) {
            int box = 0;
            if (dataRowCount() > 0) {
                QStyleOptionViewItem option;
                initViewItemOption(&option);
                box = itemDelegate()->sizeHint(option, m_model->index(0, col)).width() + (showGrid() ? 1 : 0);
            }
            // Without a caption or a row to measure, it keeps its width:
            // a width of 0 would hide it.
            if (const int width = std::max(captionWidth(col), box); width > 0)
                setColumnWidth(col, width);
        }
    }
}

// A column may be squeezed to its caption or about ten characters, whichever is wider, but is not
// made wider than it needs. With a caption of 50 and ten characters taking 76, a need of 200 gives
// 76 and a need of 40 gives 40.
int Grid::leastSharedWidth(int col, int need) const
{
    const int tenCharacters = 10 * fontMetrics().averageCharWidth() + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return std::min(need, std::max(captionWidth(col), tenCharacters));
}

// cols, naturals and needs run in parallel, with the filling column at index 0 when it shows.
// Widths of 200, 100 and 80 in a room of 500 leave 120 over, which the filling column takes to
// become 320. When the sum exceeds the room, shareWidths divides it by need, least width and
// weight.
void Grid::shareTheWidth(int room)
{
    // The filling column first, then the shared ones: the width each has
    // from its page, the width its texts need, and the least it takes. A
    // filling column the page hid takes none of the room.
    const bool fillShown = !isColumnHidden(m_fillColumn);
    QList<int> cols, naturals, needs;
    if (fillShown) {
        cols << m_fillColumn;
        needs << std::max(m_fillNeed, captionWidth(m_fillColumn));
        naturals << std::max(m_fillMinimum, needs.first());
    }
    for (qsizetype i = 0; i < m_sharedColumns.size(); ++i) {
        const int col = m_sharedColumns.at(i);
        if (col >= columnCount() || isColumnHidden(col) || m_sharedWidths[std::size_t(i)] == 0)
            continue;
        cols << col;
        needs << (std::size_t(i) < m_sharedNeeds.size() ? m_sharedNeeds[std::size_t(i)] : m_sharedWidths[std::size_t(i)]);
        naturals << std::max(m_sharedWidths[std::size_t(i)], needs.last());
    }
    if (cols.isEmpty())
        return;
    QList<int> widths;
    if (std::accumulate(naturals.begin(), naturals.end(), 0) <= room) {
        // Room for all: the filling column takes what is left.
        widths = naturals;
        if (fillShown)
            widths[0] += room - std::accumulate(naturals.begin(), naturals.end(), 0);
    } else {
        // The texts share the room, the main column counting twice.
        const int main = m_sharedMain >= 0 && cols.contains(m_sharedMain) ? m_sharedMain : m_fillColumn;
        QList<SharedWidth> shares;
        for (qsizetype i = 0; i < cols.size(); ++i)
            shares.append({.need = needs[i], .least = leastSharedWidth(cols[i], needs[i]), .weight = cols[i] == main ? 2 : 1});
        widths = shareWidths(shares, room, fillShown ? 0 : int(cols.indexOf(main)));
    }
    // Unchanged widths are skipped, so no needless resize signals go out.
    for (qsizetype i = 0; i < cols.size(); ++i)
        if (columnWidth(cols[i]) != widths[i])
            setColumnWidth(cols[i], widths[i]);
}

// Decides which columns are widened to show their values whole. The numeric, money and date types
// count whatever their format; a text column counts only when its format looks like one of these
// and it has no list to choose from. Boolean columns without such a format do not count.
bool Grid::holdsValues(int col) const
{
    if (col < 0 || col >= columnCount())
        return false;
    const ColumnSpec &spec = columnSpec(col);
    switch (spec.type) {
    case DataType::Currency:
    case DataType::Integer:
    case DataType::Long:
    case DataType::Single:
    case DataType::Double:
    case DataType::Date:
    case DataType::Time:
    case DataType::DateTime: return true;
    case DataType::Text:
    case DataType::Boolean: break;
    }
    // A text column shown through a format: "Currency", a date or time
    // picture or name, or a number picture such as "#,##0.00".
    const QString format = spec.format.toLower();
    if (format.isEmpty() || !spec.list.isEmpty())
        return false;
    if (format == QLatin1String("currency") || format.contains(QLatin1String("date")) || format.contains(QLatin1String("time")))
        return true;
    if (format.contains(QLatin1String("yy")) || format.contains(QLatin1String("dd")) || format.startsWith(u'h'))
        return true;
    static const QRegularExpression number(QStringLiteral("^[#0,.;%()-]+$"));
    return number.match(format).hasMatch();
}

// The store grows when a column is first asked for. Growing moves the entries, so a reference must
// not be kept across a call for a higher column.
Grid::ValueFit &Grid::valueFit(int col)
{
    if (m_valueFits.size() <= std::size_t(col))
        m_valueFits.resize(std::size_t(col) + 1);
    return m_valueFits[std::size_t(col)];
}

// Takes the widest line of a caption that may have several, then adds the header's margins on both
// sides and the room of a caption button. A hidden header needs nothing.
int Grid::captionWidth(int col) const
{
    const QHeaderView *header = horizontalHeader();
    if (header->isHidden())
        return 0;
    int need = 0;
    const QString caption = m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    for (const QString &line : caption.split(u'\n'))
        need = std::max(need, header->fontMetrics().horizontalAdvance(line));
    if (need > 0)
        need += 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (m_model->column(col).headerButton)
        need += GridDelegate::ButtonWidth;
    return need;
}

namespace {

// Whether the texts of the column's values widen with the values' size and
// nothing else: whole numbers, and money shown with a fixed number of
// decimals, in one picture without a section for negatives. With every
// digit counted as the widest, the value of most digits is then the widest
// of its sign. A picture of optional decimals ("#,##0.##") widens money by
// its digits after the point as well.
bool widensWithSize(const ColumnSpec &spec, bool money)
{
    const QString format = spec.format.toLower();
    if (format == QLatin1String("currency"))
        return true;
    // Without a format, fractions and money are ruled out: a small value such as 0.125 can be
    // longer in text than a large one such as 9.
    if (format.isEmpty())
        return !money && spec.type != DataType::Currency && spec.type != DataType::Single && spec.type != DataType::Double;
    // "#,##0.00" passes both patterns, since its decimals are fixed. "#,##0.##" passes only the
    // one for whole numbers, as money in it could gain digits after the point. A semicolon, which
    // opens a section for negatives, fails both.
    static const QRegularExpression whole(QStringLiteral("^[#0,.%]+$")), fixed(QStringLiteral("^[#0,]*(\\.0*)?%?$"));
    return (money ? fixed : whole).match(format).hasMatch();
}

// The size of a whole number or an amount, for widensWithSize; none for
// other values. Whole numbers past the range of money may show as a word.
std::optional<qint64> sizeOf(const QVariant &value, bool &money)
{
    money = value.userType() == qMetaTypeId<Currency>();
    // Money is compared by its raw whole number, which orders amounts exactly and needs no
    // conversion to a fraction.
    if (money)
        return value.value<Currency>().raw();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort: return value.toLongLong();
    default: return std::nullopt;
    }
}

// A key for a date or time value, which a column repeats; none for others.
std::optional<qint64> momentOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toJulianDay();
    case QMetaType::QTime: return value.toTime().msecsSinceStartOfDay();
    case QMetaType::QDateTime: return value.toDateTime().toMSecsSinceEpoch();
    default: return std::nullopt;
    }
}

} // namespace

// Widens the columns of values in a changed range. takeUnmeasured passes over cells that need no
// measuring, so repeated signals cost little. Of the values 5, 1200 and -30 in a whole number
// column only 1200 and -30 are laid out, since the longest text of each sign stands for the rest.
// Widths only grow here; valuesCleared sets them back.
void Grid::measureValues(int firstRow, int lastRow, int firstCol, int lastCol)
{
    lastRow = std::min(lastRow, rowCount() - 1);
    lastCol = std::min(lastCol, columnCount() - 1);
    std::optional<QStyleOptionViewItem> option;
    for (int col = std::max(0, firstCol); col <= lastCol; ++col) {
        if (!holdsValues(col))
            continue;
        const ColumnSpec &spec = columnSpec(col);
        // Values shown by the names of a mapped list are measured one by one.
        const bool named = m_model->column(col).combo.mapped;
        const bool wholeBySize = !named && widensWithSize(spec, false), moneyBySize = !named && widensWithSize(spec, true);
        // The largest and the most negative of the values whose texts
        // widen with their size stand for the others; dates and times
        // are measured once each.
        int largest = -1, smallest = -1;
        qint64 largestSize = 0, smallestSize = 0;
        QHash<qint64, int> moments;
        int widest = 0;
        for (int row = std::max(0, firstRow); row <= lastRow; ++row) {
            if (!m_model->takeUnmeasured(row, col))
                continue;
            // The view's item options are built once, and only if some cell really has to be
            // measured.
            if (!option) {
                option.emplace();
                initViewItemOption(&*option);
            }
            // Cells with a look of their own are left out of the shortcuts, because another font
            // can make a smaller number the wider text.
            if (m_model->hasValue(row, col) && m_model->textLook(row, col) == 0) {
                const QVariant value = m_model->value(row, col);
                bool money = false;
                if (const auto size = sizeOf(value, money); size && (money ? moneyBySize : wholeBySize)) {
                    if (*size >= 0 && (largest < 0 || *size > largestSize))
                        largest = row, largestSize = *size;
                    else if (*size < 0 && (smallest < 0 || *size < smallestSize))
                        smallest = row, smallestSize = *size;
                    continue;
                }
                if (const auto moment = named ? std::nullopt : momentOf(value)) {
                    auto known = moments.constFind(*moment);
                    if (known == moments.cend())
                        known = moments.insert(*moment, valueCellWidth(*option, row, col));
                    widest = std::max(widest, *known);
                    continue;
                }
            }
            widest = std::max(widest, valueCellWidth(*option, row, col));
        }
        // Both rows stay -1 when no value of that sign was found, and nothing is measured for it.
        for (int row : {largest, smallest})
            if (row >= 0)
                widest = std::max(widest, valueCellWidth(*option, row, col));
        // The grid line, as the view counts it.
        if (showGrid() && widest > 0)
            ++widest;
        if (widest > valueFit(col).widest) {
            valueFit(col).widest = widest;
            fitValueColumn(col);
        }
    }
}

// Replaces each digit with the widest one of the font before measuring, so "1,234.50" and
// "7,890.15" have the same shape and are laid out once. The result can be a little wider than the
// text itself but never too narrow for another text of that shape. Widths are kept by look, as
// each font has its own.
int Grid::valueCellWidth(const QStyleOptionViewItem &option, int row, int col)
{
    QString shape = m_model->text(row, col);
    if (shape.isEmpty())
        return 0;
    const int look = m_model->textLook(row, col);
    // The grid sets no delegates of its own for rows or columns.
    auto *delegate = dynamic_cast<GridDelegate *>(itemDelegate());
    // Texts of several lines, and cells whose look has no number, get the full size hint and are
    // not stored.
    if (look < 0 || !delegate || shape.contains(u'\n')) {
        const QModelIndex index = m_model->index(row, col);
        return itemDelegate()->sizeHint(option, index).width();
    }
    ShapeWidths &shapes = m_shapeWidths[look];
    if (shapes.widestDigit.isNull()) {
        const QFontMetrics metrics(look ? m_model->index(row, col).data(Qt::FontRole).value<QFont>() : option.font);
        shapes.widestDigit = u'0';
        for (char16_t digit = u'1'; digit <= u'9'; ++digit)
            if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(shapes.widestDigit))
                shapes.widestDigit = QChar(digit);
    }
    for (QChar &c : shape)
        if (c >= u'0' && c <= u'9')
            c = shapes.widestDigit;
    if (const auto known = shapes.widths.constFind(shape); known != shapes.widths.cend())
        return *known;
    // Texts of a value column come in few shapes; a column of free texts
    // given a value's format must not make the store grow without end.
    if (shapes.widths.size() > 4096)
        shapes.widths.clear();
    const int width = delegate->sizeForText(option, m_model->index(row, col), shape).width();
    shapes.widths.insert(shape, width);
    return width;
}

// The stored widths and widest digits belong to the old font or style, so they are thrown away and
// measured again when next needed.
void Grid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        for (ShapeWidths &shapes : m_shapeWidths)
            shapes = {};
}

// Gives a column of values the largest of three widths: the page's, the widest value's and the
// caption's. With 80, 95 and 60 it becomes 95, and it returns to 80 once the values are cleared.
// The filling column goes to fillTheWidth instead, since its width depends on the others.
void Grid::fitValueColumn(int col)
{
    if (col == m_fillColumn) {
        fillTheWidth();
        return;
    }
    if (!holdsValues(col) || isColumnHidden(col) || columnWidth(col) == 0)
        return;
    ValueFit &fit = valueFit(col);
    const int now = columnWidth(col);
    // A negative pageWidth means that none was recorded yet; the width the column has now is then
    // taken as the page's.
    if (fit.pageWidth < 0)
        fit.pageWidth = now;
    const int want = std::max({fit.pageWidth, fit.widest, captionWidth(col)});
    // Nothing to show and no width of the page's own: a width of 0 would
    // hide the column for good.
    if (want != now && want > 0) {
        // The flag tells columnResized that this resize is the grid's own; otherwise the widened
        // size would be recorded as the page's and the column could not become narrow again.
        const QScopedValueRollback fitting(m_fittingValues, true);
        setColumnWidth(col, want);
    }
}

// Runs for each change of a column's width and records those that come from the page or the user.
// Resizes made by fitValueColumn or fillTheWidth are passed over. For a shared column the width is
// kept as its claim for the next sharing; for a column of values it becomes the lower limit used
// by fitValueColumn.
void Grid::columnResized(int col, int newWidth)
{
    if (m_fittingValues || m_filling || col == m_fillColumn)
        return;
    if (const qsizetype shared = m_sharedColumns.indexOf(col); shared >= 0) {
        m_sharedWidths[std::size_t(shared)] = newWidth;
        return;
    }
    if (!holdsValues(col))
        return;
    valueFit(col).pageWidth = newWidth;
    // A drag of the column's edge keeps the width the user gives it, until
    // the grid is refilled.
    if (!m_resizing && newWidth > 0)
        fitValueColumn(col);
}

void Grid::valuesCleared()
{
    for (std::size_t col = 0; col < m_valueFits.size(); ++col) {
        m_valueFits[col].widest = 0;
        fitValueColumn(int(col));
    }
}

// One line or fewer lifts the fixed height again, so that the header finds its own. Otherwise the
// height is the lines plus 8 pixels of room.
void Grid::setHeaderLines(int lines)
{
    if (lines <= 1) {
        horizontalHeader()->setMinimumHeight(0);
        horizontalHeader()->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    const QFontMetrics fm(horizontalHeader()->font());
    horizontalHeader()->setFixedHeight(lines * fm.lineSpacing() + 8);
}

void Grid::setHeaderToolTip(int col, const QString &toolTip)
{
    m_model->setHeaderToolTip(col, toolTip);
}

void Grid::setHeaderButton(int col, bool shown)
{
    m_model->setHeaderButton(col, shown, false);
}

void Grid::setHeaderButtonDown(int col, bool down)
{
    // The model takes both states of the button in one call, so the present shown state is passed
    // along unchanged.
    m_model->setHeaderButton(col, m_model->column(col).headerButton, down);
}

// ------------------------------------------------------------------- merging

void Grid::setMergeMode(MergeMode mode)
{
    m_mergeMode = mode;
    viewport()->update();
}

void Grid::setColumnMerge(int col, bool merge)
{
    m_model->setMerge(col, merge);
    viewport()->update();
}

bool Grid::isColumnMerged(int col) const
{
    return m_model->column(col).merge;
}

// Tells whether a cell and the one below it belong to one block. The shown texts must be equal and
// not empty, and the totals row and check boxes never join in. Blocks of any length are built from
// this one test by mergedRows.
bool Grid::mergesWithNext(int row, int col) const
{
    if (m_mergeMode == MergeMode::Never || row < 0 || row + 1 >= rowCount() || !isColumnMerged(col) ||
        isCheckBoxColumn(col) || isTotalsRow(row) || isTotalsRow(row + 1))
        return false;
    const auto equal = [this, row](int c) {
        const QString t = m_model->text(row, c);
        return !t.isEmpty() && t == m_model->text(row + 1, c);
    };
    if (!equal(col))
        return false;
    // In this mode the merged columns to the left must agree as well. If column 0 holds "A" above
    // "B" and column 1 holds "x" in both rows, column 1 stays split, because its rows belong to
    // different groups.
    if (m_mergeMode == MergeMode::RestrictColumns)
        for (int left = 0; left < col; ++left)
            if (isColumnMerged(left) && !equal(left))
                return false;
    return true;
}

// Walks up and down from any row of a block, so the same pair comes back whichever of its rows was
// asked for. A cell that merges with none gives its own row twice.
QPair<int, int> Grid::mergedRows(int row, int col) const
{
    int first = row, last = row;
    while (first > 0 && mergesWithNext(first - 1, col))
        --first;
    while (mergesWithNext(last, col))
        ++last;
    return {first, last};
}

// Widens a merged column until each block can show its text whole, wrapped at spaces over the rows
// it covers. It uses the present row heights, so these have to be set first. The column is never
// made narrower.
void Grid::fitMergedColumn(int col)
{
    const QFontMetrics metrics(font());
    // The item's text margins, as the style draws them, and a pixel to spare.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    int need = horizontalHeader()->sectionSizeHint(col);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int row = 0; row < rowCount();) {
        const auto [first, last] = mergedRows(row, col);
        const QString text = m_model->index(first, col).data(Qt::DisplayRole).toString();
        if (first == last) {
            // A block of one row is drawn as any cell: as the delegate measures it.
            const QModelIndex index = m_model->index(first, col);
            need = std::max(need, itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0));
        } else {
            int least = 0;
            for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
                least = std::max(least, metrics.horizontalAdvance(word) + margins);
            // Wrapped at its longest word the text may need more lines than
            // the block's rows hold: then the least width whose lines fit.
            // The block's rows less the grid line under the last.
            int height = showGrid() ? -1 : 0;
            for (int r = first; r <= last; ++r)
                height += rowHeight(r);
            const auto fits = [&](int width) {
                const QRect need = metrics.boundingRect(QRect(0, 0, width - margins, 1 << 20), Qt::TextWordWrap, text);
                return need.width() <= width - margins && need.height() <= height;
            };
            int most = metrics.horizontalAdvance(text) + margins;
            if (least < most && !fits(least)) {
                // Halves the range between a width known to be too small and one taken as enough.
                // Between 40 and 100 it tries 70; if the text fits there, 70 becomes the upper
                // end, otherwise the lower. It ends when the two are one pixel apart, with the
                // upper one as the answer.
                while (least + 1 < most) {
                    const int middle = (least + most) / 2;
                    (fits(middle) ? most : least) = middle;
                }
                least = most;
            }
            need = std::max(need, least);
        }
        row = last + 1;
    }
    if (columnWidth(col) < need)
        setColumnWidth(col, need);
}

// Paints each block of two or more rows as one cell over the cells already drawn. It also serves
// the frozen view, which is why rectangles, palette and hidden columns come from the view passed
// in, while the texts and merging rules are the grid's.
void Grid::paintMerged(QAbstractItemView *view, QPainter &painter, const QRect &area) const
{
    if (m_mergeMode == MergeMode::Never || rowCount() == 0)
        return;
    auto *table = static_cast<QTableView *>(view);
    const int firstRow = std::max(0, table->rowAt(area.top()));
    int lastRow = table->rowAt(area.bottom());
    // The area reaches below the last row when the rows do not fill the view.
    if (lastRow < 0)
        lastRow = rowCount() - 1;
    const QColor gridColor = QColor::fromRgba(
        QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, nullptr, this)));
    for (int col = 0; col < columnCount(); ++col) {
        if (table->isColumnHidden(col) || !isColumnMerged(col))
            continue;
        for (int row = firstRow; row <= lastRow;) {
            // The block may begin above the first row in view; its whole extent is needed to place
            // the text and the border.
            const auto [first, last] = mergedRows(row, col);
            if (last > first) {
                QRect rect = table->visualRect(m_model->index(first, col))
                                 .united(table->visualRect(m_model->index(last, col)));
                QStyleOptionViewItem option;
                option.palette = view->palette();
                option.font = view->font();
                option.fontMetrics = view->fontMetrics();
                option.direction = view->layoutDirection();
                // The text stands in the part of the block in view: a block
                // taller than the view would have it out of sight.
                const QRect shown = rect.intersected(view->viewport()->rect());
                option.rect = shown.isEmpty() ? rect : shown;
                option.widget = view;
                option.features |= QStyleOptionViewItem::WrapText;
                option.state = QStyle::State_Enabled;
                if (view->isActiveWindow())
                    option.state |= QStyle::State_Active;
                // One selected row is enough to highlight the whole block, since it shows as a
                // single cell.
                for (int r = first; r <= last; ++r)
                    if (view->selectionModel() && view->selectionModel()->isRowSelected(r, {}))
                        option.state |= QStyle::State_Selected;
                painter.save();
                // The rectangle may reach beyond the area to be redrawn, and painting must not
                // spill over what is not being refreshed.
                painter.setClipRect(rect.intersected(area));
                painter.fillRect(rect, option.state & QStyle::State_Selected ? option.palette.highlight()
                                                                               : option.palette.base());
                const QModelIndex current = currentIndex();
                if (hasFocus() && current.column() == col && current.row() >= first && current.row() <= last)
                    option.state |= QStyle::State_HasFocus;
                view->itemDelegateForIndex(m_model->index(first, col))->paint(&painter, option, m_model->index(first, col));
                painter.restore();
                if (table->showGrid()) {
                    painter.save();
                    painter.setPen(gridColor);
                    painter.drawLine(rect.topRight(), rect.bottomRight());
                    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
                    painter.restore();
                }
            }
            // Continues after the block, so each block is painted once however many of its rows
            // are in view.
            row = last + 1;
        }
    }
}

// ---------------------------------------------------------------- rows, cells

int Grid::rowCount() const
{
    return m_model->rowCount();
}

void Grid::setRowCount(int rows)
{
    const int now = rowCount();
    if (rows <= 0) {
        clearRows();
        return;
    }
    if (rows > now)
        m_model->insertRowsAt(now, rows - now);
    // Rows go from the bottom up, so the numbers of those still to be removed do not shift. When
    // rows were added the loop has nothing to do.
    for (int r = now - 1; r >= rows; --r)
        removeRow(r);
}

int Grid::dataRowCount() const
{
    return totalsRow() >= 0 ? rowCount() - 1 : rowCount();
}

// Returns the number of the new row, which is not the last one when a totals row exists. Texts
// beyond the last column are ignored, and empty ones are not written.
int Grid::addRow(const QStringList &texts)
{
    // New rows go above the totals row.
    const int row = dataRowCount();
    m_model->insertRowsAt(row, 1);
    for (int c = 0; c < texts.size() && c < columnCount(); ++c)
        if (!texts.at(c).isEmpty())
            m_model->setText(row, c, texts.at(c));
    return row;
}

void Grid::insertRow(int row)
{
    m_model->insertRowsAt(row, 1);
}

void Grid::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // What was typed belongs to the row going away.
    if (m_editor && m_editIndex.row() == row)
        dropEditor();
    m_model->removeRowAt(row);
    // The view redraws only the rows that changed, but a merged block is
    // drawn across all of its rows: the whole view, and its frozen part,
    // are drawn anew with the blocks of the rows left.
    viewport()->update();
    if (m_frozen)
        m_frozen->viewport()->update();
}

void Grid::clearRows()
{
    dropEditor();
    // The editor was closed before this, because its cell is about to vanish and its text belongs
    // to no row afterwards.
    m_model->clearRows();
}

QString Grid::text(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    return m_model->text(row, col);
}

void Grid::setText(int row, int col, const QString &text)
{
    m_model->setText(row, col, text);
}

QVariant Grid::cellData(int row, int col) const
{
    return m_model->cellData(row, col);
}

void Grid::setCellData(int row, int col, const QVariant &data)
{
    m_model->setCellData(row, col, data);
}

ComboList Grid::comboFor(int col) const
{
    return m_model->column(col).combo;
}

// The value behind the text: a truth value for a check box, the stored value otherwise. In a
// column with a mapped list the cell may have been given only its data, which is then returned.
QVariant Grid::cellValue(int row, int col) const
{
    if (isCheckBoxColumn(col))
        return isChecked(row, col);
    if (comboFor(col).mapped)
        return m_model->hasValue(row, col) ? m_model->value(row, col) : cellData(row, col);
    return m_model->value(row, col);
}

// A mapped column keeps the value in the cell's data too, so cellData and cellValue agree.
void Grid::setCellValue(int row, int col, const QVariant &value)
{
    m_model->setValue(row, col, value);
    if (comboFor(col).mapped)
        m_model->setCellData(row, col, value);
}

QVariant Grid::rowData(int row) const
{
    return row >= 0 && row < rowCount() ? m_model->rowData(row) : QVariant();
}

void Grid::setRowData(int row, const QVariant &data)
{
    m_model->setRowData(row, data);
}

int Grid::findRowByData(const QVariant &data) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (sameText(rowData(r), data))
            return r;
    return -1;
}

// A row matches by its shown text or by its value, so a search works with either form. The totals
// row is never a result, and a negative start means the first row.
int Grid::findRow(int col, const QVariant &value, int from) const
{
    if (col < 0 || col >= columnCount())
        return -1;
    const QString wanted = value.toString();
    for (int r = std::max(0, from); r < rowCount(); ++r) {
        if (isTotalsRow(r))
            continue;
        if (text(r, col) == wanted || sameText(cellValue(r, col), value))
            return r;
    }
    return -1;
}

bool Grid::isChecked(int row, int col) const
{
    return row >= 0 && row < rowCount() && m_model->isChecked(row, col);
}

void Grid::setChecked(int row, int col, bool checked)
{
    m_model->setChecked(row, col, checked);
}

void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    m_model->setBackColor(row, col, color);
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    m_model->setForeColor(row, col, color);
}

QColor Grid::cellBackColor(int row, int col) const
{
    return m_model->backColor(row, col);
}

QColor Grid::cellForeColor(int row, int col) const
{
    return m_model->foreColor(row, col);
}

void Grid::setCellBold(int row, int col, bool bold)
{
    m_model->setBold(row, col, bold);
}

void Grid::setCellFont(int row, int col, const QFont &font)
{
    m_model->setFont(row, col, font);
}

std::optional<QFont> Grid::cellFont(int row, int col) const
{
    return m_model->font(row, col);
}

void Grid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    m_model->setCellAlignment(row, col, alignment);
}

Qt::Alignment Grid::cellAlignment(int row, int col) const
{
    return m_model->cellAlignment(row, col);
}

// Puts font, text colour and alignment back to the column's. The background colour, the bold mark
// and the picture are left as they are.
void Grid::clearCellLook(int row, int col)
{
    m_model->setFont(row, col, std::nullopt);
    m_model->setForeColor(row, col, QColor());
    m_model->setCellAlignment(row, col, {});
}

bool Grid::isCellBold(int row, int col) const
{
    return m_model->isBold(row, col) || isTotalsRow(row);
}

void Grid::setCellPicture(int row, int col, const QPixmap &picture, PicturePosition position)
{
    m_model->setPicture(row, col, picture, position == PicturePosition::Right);
}

void Grid::setCellToolTip(int row, int col, const QString &toolTip)
{
    m_model->setToolTip(row, col, toolTip);
}

void Grid::setCellLink(int row, int col, bool link)
{
    m_model->setLink(row, col, link);
}

bool Grid::isCellLink(int row, int col) const
{
    return m_model->isLink(row, col);
}

void Grid::setCellButton(int row, int col, bool shown)
{
    m_model->setButton(row, col, shown ? 1 : 0);
}

void Grid::setCellButtonDown(int row, int col, bool down)
{
    // The model keeps 0 for no button, 1 for one that is up and 2 for one pressed. Without the
    // test, setting the state would make a button appear where there is none.
    if (m_model->button(row, col) > 0)
        m_model->setButton(row, col, down ? 2 : 1);
}

void Grid::setButtonColor(const QColor &face)
{
    m_buttonColor = face;
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

bool Grid::hasCellButton(int row, int col) const
{
    return m_model->button(row, col) > 0;
}

void Grid::setCellReadOnly(int row, int col, bool readOnly)
{
    m_model->setReadOnly(row, col, readOnly);
}

bool Grid::isCellReadOnly(int row, int col) const
{
    return isColumnReadOnly(col) || m_model->isReadOnly(row, col) || isTotalsRow(row);
}

void Grid::setSortValue(int row, int col, const QVariant &value)
{
    m_model->setSortValue(row, col, value);
}

// The result is in the grid's own coordinates and not the viewport's, which is what
// FloatingEditor::open needs to place its field, a child of the grid. A frozen column is looked up
// in the frozen view, as its place in the grid itself may be scrolled away.
QRect Grid::cellRect(int row, int col) const
{
    const QModelIndex index = m_model->index(row, col);
    if (m_frozen && col < m_frozenCount) {
        const QRect r = m_frozen->visualRect(index);
        return QRect(m_frozen->viewport()->mapTo(this, r.topLeft()), r.size());
    }
    const QRect r = visualRect(index);
    return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
}

// ------------------------------------------------------------------- totals

int Grid::totalsRow() const
{
    const int last = rowCount() - 1;
    return last >= 0 && m_model->isTotals(last) ? last : -1;
}

bool Grid::isTotalsRow(int row) const
{
    return m_model->isTotals(row);
}

void Grid::removeTotalsRow()
{
    if (const int row = totalsRow(); row >= 0)
        m_model->removeRowAt(row);
}

// Replaces an earlier totals row, so it can be called again after the rows change. Cells holding a
// money value of 10.50, the text "$1,200.00" and nothing give 1,210.50 as money. The new row's
// number is returned.
int Grid::addTotalsRow(int captionCol, const QString &caption, const QList<int> &sumColumns)
{
    removeTotalsRow();
    const int row = rowCount();
    m_model->insertRowsAt(row, 1);
    if (captionCol >= 0)
        m_model->setText(row, captionCol, caption);
    for (int col : sumColumns) {
        const ColumnSpec &spec = columnSpec(col);
        bool money = spec.type == DataType::Currency || spec.format.compare(QStringLiteral("Currency"), Qt::CaseInsensitive) == 0;
        Currency moneySum;
        bool overflowed = false;
        // Both sums are kept side by side, because a single money value further down can still
        // turn the whole column into money.
        double sum = 0;
        // A sum past the range of money is shown as no amount, never a wrong one.
        const auto addMoney = [&](Currency amount) {
            try {
                if (!overflowed)
                    moneySum += amount;
            } catch (const CurrencyOverflow &) {
                overflowed = true;
            }
        };
        for (int r = 0; r < row; ++r) {
            const QVariant v = m_model->value(r, col);
            if (v.userType() == qMetaTypeId<Currency>()) {
                money = true;
                addMoney(v.value<Currency>());
                sum += v.value<Currency>().toDouble();
            } else if (CellText::isNumber(v)) {
                if (const std::optional<Currency> amount = Currency::fromDoubleInRange(v.toDouble()))
                    addMoney(*amount);
                else
                    overflowed = true;
                sum += v.toDouble();
            } else if (const auto amount = TextValue::toCurrency(v.toString())) {
                // Texts as shown ("$1,200.00") add up like their values; empty
                // cells and texts that are no number add nothing.
                addMoney(*amount);
                sum += TextValue::toNumber(v.toString()).value_or(0);
            }
        }
        // A money total that overflowed shows the overflow text; the plain sum has no such limit
        // and is used when no money was met.
        if (money && overflowed)
            m_model->setValue(row, col, CurrencyOverflow::ShownText());
        else
            m_model->setValue(row, col, money ? QVariant::fromValue(moneySum) : QVariant(sum));
    }
    m_model->setTotals(row, true);
    return row;
}

// --------------------------------------------------------- the current cell

int Grid::currentRow() const
{
    return currentIndex().row();
}

int Grid::currentColumn() const
{
    return currentIndex().column();
}

// A position outside the grid clears the current cell. That goes through the selection model as
// well, so an open editor or the page can still refuse it.
void Grid::setCurrentCell(int row, int col)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        return;
    }
    setCurrentIndex(m_model->index(row, col));
}

// The one gate for moves of the current cell. The order matters: the totals row is ruled out
// first, open editors then give up their values, and only then is the page asked, so its handler
// sees the cell as edited. leaveCell follows once the move is certain, and not when there was no
// cell to leave.
bool Grid::allowMove(const QModelIndex &from, const QModelIndex &to)
{
    if (to == from)
        return true;
    if (to.isValid() && isTotalsRow(to.row()))
        return false;
    // An open editor gives its value to its cell before the cursor leaves it
    // (unless the move comes from the validation of that value).
    if (m_editor && !m_validating && !commitEditor())
        return false;
    for (const QPointer<FloatingEditor> &floating : std::as_const(m_floating))
        if (floating && !floating->cursorLeaving(to.row(), to.column()))
            return false;
    bool cancel = false;
    try {
        emit beforeRowColChange(from.row(), from.column(), to.row(), to.column(), cancel);
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e);
        // A handler that fails counts as a refusal, so the cursor stays where the trouble arose.
        cancel = true;
    }
    if (cancel)
        return false;
    if (from.isValid())
        emit leaveCell(from.row(), from.column());
    return true;
}

void Grid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_frozen)
        m_frozen->viewport()->update();
    emit afterRowColChange(previous.row(), previous.column(), current.row(), current.column());
    // Positions are -1 on either side when there was or is no current cell.
    emit currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
}

void Grid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // The view redraws only the rows whose selection changed, but a merged
    // block is drawn (and highlighted) across all of its rows.
    if (m_mergeMode == MergeMode::Never)
        return;
    viewport()->update();
    if (m_frozen)
        m_frozen->viewport()->update();
}

void Grid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    // A refused move keeps the selection where the cursor stayed.
    if (m_moveRefused) {
        m_moveRefused = false;
        return;
    }
    QTableView::setSelection(rect, command);
}

void Grid::setMultiRowSelection(bool multi)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // The frozen view has a selection mode of its own, which must match for clicks there to select
    // in the same way.
    if (m_frozen)
        m_frozen->setSelectionMode(selectionMode());
}

QList<int> Grid::selectedRowList() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    // The selection lists rows in the order they were selected, so they are sorted for callers
    // that work from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int Grid::topRow() const
{
    return rowAt(0);
}

void Grid::setTopRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The scroll bar counts rows in one mode and pixels in the other, so the row is translated
    // into the unit in use.
    verticalScrollBar()->setValue(verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                      ? verticalHeader()->visualIndex(row)
                                      : verticalHeader()->sectionPosition(row));
}

void Grid::setRedraw(bool redraw)
{
    m_redraw = redraw;
    m_model->setQuiet(!redraw);
    setUpdatesEnabled(redraw);
    if (redraw)
        viewport()->update();
}

// Each field gets its turn even after one has refused, so none is left open over a cell that is
// about to move.
bool Grid::settleFloating()
{
    bool settled = true;
    for (const QPointer<FloatingEditor> &floating : std::as_const(m_floating))
        if (floating && !floating->gridChanging())
            settled = false;
    return settled;
}

// Open edits are settled while the old rows are still there. An editor whose value is refused is
// closed without writing, since its cell will not outlast the refill. Each call needs its
// endRefresh, or the grid stays frozen on screen.
void Grid::beginRefresh()
{
    settleFloating();
    if (m_editor && !commitEditor())
        dropEditor();
    setRedraw(false);
}

void Grid::endRefresh()
{
    setRedraw(true);
    // Columns of values a drag made too narrow fit their values again.
    for (int col = 0; col < columnCount(); ++col)
        fitValueColumn(col);
    emit afterRefresh();
}

// ------------------------------------------------------------------- editing

void Grid::setEditable(bool editable)
{
    // The model and the view each keep part of this: the view's triggers start an edit, and
    // canEdit checks m_editable for edits started in other ways.
    m_editable = editable;
    m_model->setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void Grid::startEdit(int row, int col)
{
    const QModelIndex index = m_model->index(row, col);
    setCurrentIndex(index);
    // The move may have been refused by an editor or the page; then no edit begins in a cell that
    // is not the current one.
    if (currentIndex() == index)
        edit(index);
}

QString Grid::editText() const
{
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        return combo->currentText();
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        return line->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(m_editor.data()))
        return box->toPlainText();
    return {};
}

// Asks the page through beforeEdit, whose cancel flag is passed by reference. A FloatingEditor
// uses the same signal to take over the edit, so false does not always mean that the cell cannot
// be changed.
bool Grid::canEdit(int row, int col)
{
    if (!m_editable || row < 0 || col < 0 || row >= rowCount() || col >= columnCount() || isCellReadOnly(row, col))
        return false;
    bool cancel = false;
    try {
        emit beforeEdit(row, col, cancel);
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e);
        cancel = true;
    }
    return !cancel;
}

// Offers the new text to the page and writes it if accepted. True lets the editor close, also when
// cancelEdit was called during the validation; false keeps it open. The text is turned into a
// value only after the page has agreed, so validateEdit sees it as typed.
bool Grid::commitEdit(int row, int col, const QString &text, const QVariant &value)
{
    m_refusedEditor = nullptr;
    m_editCancelled = false;
    bool cancel = false;
    // While this is set, allowMove does not commit the editor again and cancelEdit only leaves a
    // mark, so a handler may move the cursor or cancel without closing the editor under its own
    // feet.
    m_validating = true;
    try {
        emit validateEdit(row, col, text, cancel);
    } catch (const ado::Error &e) {
        // Edits arrive through Qt's event delivery, which must not see an exception.
        cancel = true;
        msgbox::ShowUnexpectedError(e);
    }
    m_validating = false;
    if (m_editCancelled) {
        // The editor closes as after an accepted value, writing nothing.
        m_editCancelled = false;
        return true;
    }
    if (cancel) {
        m_refusedEditor = m_editor;
        // Until the event loop turns again, commitEditor answers false without asking, so one
        // refused value does not bring the page's message twice. The focus goes back at that later
        // moment, once whatever took it has finished.
        m_refusalPending = true;
        QPointer<QWidget> keep = m_editor;
        QTimer::singleShot(0, this, [this, keep] {
            m_refusalPending = false;
            if (keep)
                keep->setFocus(Qt::OtherFocusReason);
        });
        return false;
    }
    // The page's handler may have removed rows, and then there is no cell left to write to.
    if (row >= rowCount())
        return true;
    if (ComboList::parse(m_openComboList).mapped) {
        m_model->setValue(row, col, value);
        m_model->setCellData(row, col, value);
        // The value may have no name in the list; the typed text is then shown, so the cell does
        // not look empty.
        if (m_model->text(row, col).isEmpty() && !text.isEmpty())
            m_model->setText(row, col, text);
    } else if (columnSpec(col).type != DataType::Text) {
        // A text that reads as the column's value shows in its format; one
        // that does not (the page has accepted it) stays as typed.
        try {
            const QVariant typed = valueFromText(col, text);
            if (typed.isNull())
                m_model->setText(row, col, QString());
            else
                m_model->setValue(row, col, typed);
        } catch (const ado::Error &) {
            m_model->setText(row, col, text);
        }
    } else {
        m_model->setText(row, col, text);
    }
    fitTypedText(row, col);
    // closeEditor reads this mark and emits afterEdit once the editor is gone. An edit that wrote
    // nothing leaves no mark and brings no signal.
    m_pendingRow = row;
    m_pendingCol = col;
    return true;
}

// Only a shared or filling column is touched. Its recorded need is raised when the new text is
// wider, but not lowered when it is shorter, since another row may still need the room.
void Grid::fitTypedText(int row, int col)
{
    if (!m_sharing)
        return;
    int *need = nullptr;
    if (col == m_fillColumn)
        need = &m_fillNeed;
    else if (const qsizetype shared = m_sharedColumns.indexOf(col); shared >= 0 && std::size_t(shared) < m_sharedNeeds.size())
        need = &m_sharedNeeds[std::size_t(shared)];
    if (!need)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = m_model->index(row, col);
    // As contentWidth measures it, with the grid line.
    const int width = itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0);
    if (width > *need) {
        *need = width;
        fillTheWidth();
    }
}

// True means that no editor stands in the way any more. commitEdit leaves a refused editor in
// m_refusedEditor, so comparing the two right after commitData tells how the validation went.
bool Grid::commitEditor()
{
    QWidget *editor = m_editor;
    if (!editor)
        return true;
    if (m_refusalPending)
        return false;
    commitData(editor);
    if (m_refusedEditor == editor)
        return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// During a validation the editor is still in use further up the call chain, so only a mark is
// left, which commitEdit or toggleCheck picks up.
void Grid::cancelEdit()
{
    if (m_validating)
        m_editCancelled = true;
    else
        dropEditor();
}

void Grid::dropEditor()
{
    if (!m_editor)
        return;
    QWidget *editor = m_editor;
    m_refusedEditor = nullptr;
    m_refusalPending = false;
    m_pendingRow = m_pendingCol = -1;
    // The base class is called directly, so neither afterEdit nor the handling of a refused value
    // in this class's closeEditor comes into play.
    QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    m_editor = nullptr;
    m_editComboList.clear();
}

void Grid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Escape ends the edit even on a value refused before: the cell keeps
    // what it held.
    if (hint == QAbstractItemDelegate::RevertModelCache && editor == m_refusedEditor) {
        m_refusedEditor = nullptr;
        m_refusalPending = false;
    }
    if (editor && editor == m_refusedEditor) {
        // A refused value keeps its editor open on its own cell.
        m_refusedEditor = nullptr;
        // The index is persistent, so it still points to the same cell if rows are added or
        // removed before the timer runs, and turns invalid if the cell is gone.
        const QPersistentModelIndex index = m_editIndex;
        QPointer<QWidget> keep = editor;
        QTimer::singleShot(0, this, [this, keep, index] {
            if (!keep)
                return;
            if (index.isValid() && currentIndex() != index)
                setCurrentIndex(index);
            keep->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    // The step to the next cell is held back, so afterEdit comes before the cursor moves and the
    // page can still change what follows.
    QTableView::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (m_editor == editor)
        m_editor = nullptr;
    m_editComboList.clear();
    if (m_pendingRow >= 0) {
        // The mark is cleared before the signal, so a handler that starts or ends another edit
        // does not set off a second afterEdit for this cell.
        const int row = m_pendingRow, col = m_pendingCol;
        m_pendingRow = m_pendingCol = -1;
        try {
            emit afterEdit(row, col);
        } catch (const ado::Error &e) {
            msgbox::ShowUnexpectedError(e);
        }
    }
    if (moveOn) {
        const QModelIndex next =
            moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (next.isValid()) {
            setCurrentIndex(next);
            // The next cell opens for editing only if the move was allowed.
            if (currentIndex() == next)
                edit(next);
        }
    }
}

// A check box has no editor, so the whole sequence of canEdit, validateEdit and afterEdit runs
// here in one go. The page sees the state to come as "True" or "False", and nothing is written
// until it has agreed.
void Grid::toggleCheck(int row, int col)
{
    if (!canEdit(row, col))
        return;
    const bool checked = !isChecked(row, col);
    bool cancel = false;
    m_editCancelled = false;
    m_validating = true;
    try {
        emit validateEdit(row, col, checked ? QStringLiteral("True") : QStringLiteral("False"), cancel);
    } catch (const ado::Error &e) {
        cancel = true;
        msgbox::ShowUnexpectedError(e);
    }
    m_validating = false;
    const bool cancelled = std::exchange(m_editCancelled, false);
    if (cancel || cancelled || row >= rowCount())
        return;
    setChecked(row, col, checked);
    try {
        emit afterEdit(row, col);
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e);
    }
}

QVariant Grid::valueFromText(int col, const QString &text) const
{
    const ColumnSpec &spec = columnSpec(col);
    return CellText::read(text, spec.type, spec.format);
}

// ------------------------------------------------------------------- sorting

void Grid::setUserSort(bool enabled)
{
    m_userSort = enabled;
    horizontalHeader()->setSectionsClickable(enabled);
    horizontalHeader()->setSortIndicatorShown(enabled);
}

void Grid::captionClicked(int col)
{
    if (!m_userSort || col < 0)
        return;
    bool cancel = false;
    try {
        emit beforeSort(col, cancel);
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e);
        cancel = true;
    }
    if (cancel || !commitEditor()) {
        // The header has already moved its sort arrow on the click, so the arrow is put back to
        // the sort still in force.
        horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
        return;
    }
    // The fields give their values to their cells while their row numbers are still right.
    settleFloating();
    // A second click on the ascending column turns it to descending; a click on any other column
    // starts with ascending.
    const Qt::SortOrder order =
        col == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    applySort({{col, order}});
    try {
        emit afterSort(col, order);
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e);
    }
}

void Grid::sortByColumns(const QList<QPair<int, Qt::SortOrder>> &keys)
{
    applySort(keys);
}

void Grid::sortItems(int col, Qt::SortOrder order)
{
    applySort({{col, order}});
}

// Sorts the data rows by the keys in turn, a later key counting only where the earlier ones are
// equal. The rows end up reordered in the model itself, so row numbers kept from before no longer
// fit.
void Grid::applySort(const QList<QPair<int, Qt::SortOrder>> &keys)
{
    if (keys.isEmpty())
        return;
    const int rows = dataRowCount();
    // Each row's keys are worked out once, not at every comparison.
    std::vector<std::vector<SortKey>> rowKeys(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        rowKeys[std::size_t(r)].reserve(std::size_t(keys.size()));
        for (const auto &[col, order] : keys) {
            // A sort value set for the cell goes first, then the check mark, then the stored
            // value. In a mapped column the shown text is used, so rows follow the names the user
            // sees and not the values behind them.
            QVariant v = m_model->sortValue(r, col);
            if (!v.isValid())
                v = isCheckBoxColumn(col) ? QVariant(isChecked(r, col) ? 1 : 0)
                    : m_model->hasValue(r, col) && !comboFor(col).mapped ? m_model->value(r, col)
                                                                         : QVariant(m_model->text(r, col));
            rowKeys[std::size_t(r)].push_back(keyOf(v));
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // order holds old row numbers: rows with 30, nothing and 10 become 1, 2, 0 when ascending.
    // Being stable, the sort keeps rows with equal keys in their former order, so sorting by one
    // column and then another groups them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keys.size(); ++k) {
            int c = compareKeys(rowKeys[std::size_t(a)][std::size_t(k)], rowKeys[std::size_t(b)][std::size_t(k)], collator);
            // Turning the result round applies to empty cells too, which come last in a descending
            // sort.
            if (keys.at(k).second == Qt::DescendingOrder)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    // The totals row took no part in the sort and keeps its place at the bottom.
    if (totalsRow() >= 0)
        order.push_back(totalsRow());
    m_model->reorder(order);
    m_sortColumn = keys.first().first;
    m_sortOrder = keys.first().second;
    if (m_userSort)
        horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
}

// ------------------------------------------------------------------- the mouse

GridHit Grid::hitIn(const QAbstractItemView *view, const QPoint &viewportPos) const
{
    GridHit hit;
    const QModelIndex index = view->indexAt(viewportPos);
    if (!index.isValid())
        return hit;
    hit.row = index.row();
    hit.col = index.column();
    const QRect cell = view->visualRect(index);
    hit.fromRight = cell.right() - viewportPos.x();
    hit.onButton = m_model->button(hit.row, hit.col) > 0 && hit.fromRight < GridDelegate::ButtonWidth;
    if (m_model->isLink(hit.row, hit.col)) {
        const QString shown = m_model->text(hit.row, hit.col);
        // The text is measured in the font it is drawn in, as bold letters are wider and the
        // clickable part would otherwise end too early.
        QFont f = m_model->isBold(hit.row, hit.col) ? m_model->data(index, Qt::FontRole).value<QFont>() : view->font();
        f.setUnderline(true);
        const int width = QFontMetrics(f).horizontalAdvance(shown);
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const auto align = Qt::Alignment(m_model->data(index, Qt::TextAlignmentRole).toInt());
        const QRect textRect = QStyle::alignedRect(layoutDirection(), align, QSize(width, cell.height()),
                                                   cell.adjusted(margin, 0, -margin, 0));
        // Only the horizontal position counts inside the cell.
        hit.onLinkText = !shown.isEmpty() && viewportPos.x() >= textRect.left() && viewportPos.x() <= textRect.right();
    }
    return hit;
}

GridHit Grid::headerHit(const QPoint &headerPos) const
{
    GridHit hit;
    hit.header = true;
    const QHeaderView *h = horizontalHeader();
    hit.col = h->logicalIndexAt(headerPos.x());
    if (hit.col < 0)
        return hit;
    // A caption that starts at 100 and is 80 wide ends at pixel 179, so a pointer at 175 gives 4.
    hit.fromRight = h->sectionViewportPosition(hit.col) + h->sectionSize(hit.col) - 1 - headerPos.x();
    hit.onButton = m_model->column(hit.col).headerButton && hit.fromRight < GridDelegate::ButtonWidth;
    return hit;
}

// The captions are tried first and the frozen view before the grid's cells, because it lies over
// them and the cell beneath is not the one the user sees. The point is in the grid's coordinates.
GridHit Grid::hitTest(const QPoint &pos) const
{
    const QHeaderView *h = horizontalHeader();
    if (h->isVisible() && h->geometry().contains(pos))
        return headerHit(h->viewport()->mapFrom(this, pos));
    if (m_frozen && m_frozen->isVisible() && m_frozen->geometry().contains(pos)) {
        const QPoint inFrozen = m_frozen->mapFrom(this, pos);
        if (m_frozen->horizontalHeader()->geometry().contains(inFrozen))
            return headerHit(m_frozen->horizontalHeader()->viewport()->mapFrom(m_frozen, inFrozen));
        return hitIn(m_frozen, m_frozen->viewport()->mapFrom(this, pos));
    }
    return hitIn(this, viewport()->mapFrom(this, pos));
}

GridMouse Grid::mouseOf(const QMouseEvent *event, const GridHit &hit) const
{
    GridMouse mouse;
    mouse.button = event->button();
    mouse.buttons = event->buttons();
    mouse.modifiers = event->modifiers();
    // Events come from several viewports, each with its own origin. Going through the screen
    // position gives pages one coordinate system, the grid's.
    mouse.pos = mapFromGlobal(event->globalPosition().toPoint());
    mouse.hit = hit;
    return mouse;
}

// Both viewports get the same cursor shape, and only when the pointer enters or leaves a link's
// text, so moving within a cell costs nothing.
void Grid::pointerMoved(const GridHit &hit)
{
    if (hit.onLinkText == m_overLink)
        return;
    m_overLink = hit.onLinkText;
    for (QWidget *surface : {viewport(), m_frozen ? m_frozen->viewport() : nullptr}) {
        if (!surface)
            continue;
        if (m_overLink)
            surface->setCursor(Qt::PointingHandCursor);
        else
            surface->unsetCursor();
    }
}

// True means the press is used up and must not reach the view. That also holds when the cursor
// could not move to the button's row: the button is then not pressed, but the click does nothing
// else either.
bool Grid::pressButton(const GridHit &hit)
{
    if (!hit.onButton || hit.col < 0)
        return false;
    if (!hit.header) {
        setCurrentCell(hit.row, hit.col);
        if (currentRow() != hit.row)
            return true;
        setCellButtonDown(hit.row, hit.col, true);
    } else {
        setHeaderButtonDown(hit.col, true);
    }
    // Painted at once instead of later, so the button shows as pressed while the handler runs,
    // however long it takes.
    viewport()->repaint();
    try {
        emit cellButtonClicked(hit.header ? -1 : hit.row, hit.col);
    } catch (const ado::Error &e) {
        msgbox::ShowUnexpectedError(e);
    }
    // The handler may have refilled the grid.
    if (hit.header)
        setHeaderButtonDown(hit.col, false);
    else if (hit.row < rowCount() && m_model->button(hit.row, hit.col) == 2)
        setCellButtonDown(hit.row, hit.col, false);
    return true;
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    // A refusal left over from an earlier move would swallow this press's selection, so the flag
    // is cleared before and after.
    m_moveRefused = false;
    const GridHit hit = hitIn(this, event->position().toPoint());
    emit mouseDown(mouseOf(event, hit));
    if (event->button() == Qt::LeftButton && pressButton(hit))
        return;
    QTableView::mousePressEvent(event);
    m_moveRefused = false;
}

void Grid::mouseMoveEvent(QMouseEvent *event)
{
    const GridHit hit = hitIn(this, event->position().toPoint());
    emit mouseMove(mouseOf(event, hit));
    pointerMoved(hit);
    QTableView::mouseMoveEvent(event);
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const GridHit hit = hitIn(this, event->position().toPoint());
    pointerMoved(hit);
    if (hit.onLinkText) {
        emit linkActivated(hit.row, hit.col);
        // The view's own handling is skipped, so a double-click on a link opens no editor.
        return;
    }
    if (hit.row >= 0)
        emit cellDoubleClicked(hit.row, hit.col);
    QTableView::mouseDoubleClickEvent(event);
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    // Enter or Space on a link cell follows the link, as a double-click on
    // its text does.
    const int key = event->key();
    const QModelIndex current = currentIndex();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && state() != EditingState && current.isValid() &&
        m_model->isLink(current.row(), current.column()) && !m_model->text(current.row(), current.column()).isEmpty()) {
        emit linkActivated(current.row(), current.column());
        return;
    }
    m_moveRefused = false;
    QTableView::keyPressEvent(event);
    m_moveRefused = false;
    // Enter in an editable grid is the grid's: it never presses the default
    // button of the dialog the grid is in.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_editable)
        event->accept();
}

// Watches both headers' mouse events. True keeps an event from the header, false lets it do its
// own work, such as dragging an edge. The same code serves columns and rows, with the position
// taken along the header's direction.
bool Grid::headerMouse(QObject *watched, QEvent *event)
{
    auto *header = qobject_cast<QHeaderView *>(watched->parent());
    if (!header)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->position().toPoint();
    const bool columns = header->orientation() == Qt::Horizontal;
    switch (event->type()) {
    case QEvent::MouseMove: {
        if (columns && !m_resizing) {
            const GridHit hit = headerHit(pos);
            emit mouseMove(mouseOf(mouse, hit));
            pointerMoved(hit);
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        // A caption's button takes the press, but for its outermost pixels,
        // which stay the handle of the column's edge.
        if (columns) {
            const GridHit hit = headerHit(pos);
            if (hit.onButton && hit.fromRight >= 2) {
                emit mouseDown(mouseOf(mouse, hit));
                return mouse->button() == Qt::LeftButton && pressButton(hit);
            }
        }
        // A press on a section's edge starts a resize of that section.
        const int along = columns ? pos.x() : pos.y();
        const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
        const int section = header->logicalIndexAt(along);
        int edgeOf = -1;
        if (section >= 0) {
            // With a grip of 4 and a section from 100 to 180, a press at 178 takes this section's
            // edge and one at 102 that of the section shown before it. Before the first section
            // there is none, the index is -1 and no resize starts.
            const int start = header->sectionViewportPosition(section);
            const int end = start + header->sectionSize(section);
            if (end - along <= grip)
                edgeOf = section;
            else if (along - start <= grip)
                edgeOf = header->logicalIndex(header->visualIndex(section) - 1);
        }
        if (edgeOf >= 0 && mouse->button() == Qt::LeftButton &&
            header->sectionResizeMode(edgeOf) == QHeaderView::Interactive) {
            // The fields are dropped before the page is asked, since a resized cell would no
            // longer lie exactly under its field.
            for (const QPointer<FloatingEditor> &floating : std::as_const(m_floating))
                if (floating)
                    floating->resizeStarting();
            bool cancel = false;
            // Exactly one of the two is set, so the page can tell a row from a column by which one
            // is -1.
            const int row = columns ? -1 : edgeOf, col = columns ? edgeOf : -1;
            emit beforeUserResize(row, col, cancel);
            if (cancel)
                return true;
            // Stays set until the button is released; meanwhile columnResized leaves the dragged
            // width alone and moves over the captions are not reported.
            m_resizing = true;
            m_resizeRow = row;
            m_resizeCol = col;
            return false;
        }
        if (!columns)
            return false;
        const GridHit hit = headerHit(pos);
        emit mouseDown(mouseOf(mouse, hit));
        return mouse->button() == Qt::LeftButton && pressButton(hit);
    }
    case QEvent::MouseButtonRelease:
        if (m_resizing) {
            m_resizing = false;
            emit afterUserResize(m_resizeRow, m_resizeCol);
        }
        return false;
    default: return false;
    }
}

// Passes on mouse events of the headers and the frozen view, so pages get the same signals
// wherever the pointer is. Returning false lets the frozen view still select rows itself; other
// events go to the base class.
bool Grid::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool mouseEvent = type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
                            type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    if (!mouseEvent)
        return QTableView::eventFilter(watched, event);
    if (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport() ||
        (m_frozen && watched == m_frozen->horizontalHeader()->viewport()))
        return headerMouse(watched, event);
    if (m_frozen && watched == m_frozen->viewport()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const GridHit hit = hitIn(m_frozen, mouse->position().toPoint());
        switch (type) {
        case QEvent::MouseMove:
            emit mouseMove(mouseOf(mouse, hit));
            pointerMoved(hit);
            return false;
        case QEvent::MouseButtonPress:
            m_moveRefused = false;
            emit mouseDown(mouseOf(mouse, hit));
            return mouse->button() == Qt::LeftButton && pressButton(hit);
        case QEvent::MouseButtonDblClick:
            if (hit.onLinkText) {
                emit linkActivated(hit.row, hit.col);
                return true;
            }
            if (hit.row >= 0)
                emit cellDoubleClicked(hit.row, hit.col);
            return false;
        default: return false;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// ------------------------------------------------------- painting, scrolling

void Grid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    if (m_mergeMode != MergeMode::Never)
        paintMerged(this, painter, event->rect());
    // Without a current cell (an empty grid) the focus rings the cells' area.
    if (hasFocus() && !currentIndex().isValid()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // With no current cell there is no item to carry a focus mark, so the frame runs just
        // inside the viewport's edges.
        focus.rect = viewport()->rect().adjusted(1, 1, -2, -2);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void Grid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fillTheWidth();
    if (m_frozen)
        m_frozen->follow();
}

// Runs often, also as a result of setColumnWidth; the flag in fillTheWidth keeps that from going
// round in circles.
void Grid::updateGeometries()
{
    QTableView::updateGeometries();
    // The viewport narrows as the vertical scroll bar comes.
    fillTheWidth();
    if (m_frozen)
        m_frozen->follow();
}

// Called when the scroll bars have moved but the contents have not, so a scroll can still be
// refused. Fields and the page are asked only if another row or column would come first; a shift
// within the same cell goes through unasked.
void Grid::scrollContentsBy(int dx, int dy)
{
    const auto firstShown = [](const QHeaderView *header, const QScrollBar *bar, QAbstractItemView::ScrollMode mode) {
        if (mode == QAbstractItemView::ScrollPerItem)
            return header->logicalIndex(bar->value());
        // The header's offset is still the old one, so the difference between the bar's new value
        // and it is where the coming first section lies in the present view.
        return header->logicalIndexAt(bar->value() - header->offset());
    };
    const int newTop = firstShown(verticalHeader(), verticalScrollBar(), verticalScrollMode());
    const int newLeft = firstShown(horizontalHeader(), horizontalScrollBar(), horizontalScrollMode());
    const int oldTop = rowAt(0), oldLeft = columnAt(0);
    if (newTop != oldTop || newLeft != oldLeft) {
        // A field that refused its text keeps the view where it is.
        bool cancel = !settleFloating();
        try {
            if (!cancel)
                emit beforeScroll(oldTop, oldLeft, newTop, newLeft, cancel);
        } catch (const ado::Error &e) {
            msgbox::ShowUnexpectedError(e);
        }
        if (cancel) {
            // The bars are silenced while they go back, or their change would set off another
            // scroll and ask the page again.
            const QSignalBlocker v(verticalScrollBar()), h(horizontalScrollBar());
            verticalScrollBar()->setValue(m_shownTop);
            horizontalScrollBar()->setValue(m_shownLeft);
            return;
        }
    }
    QTableView::scrollContentsBy(dx, dy);
    // A merged block's text follows the part of it in view, so the view is
    // drawn anew rather than moved.
    if (dy != 0 && m_mergeMode != MergeMode::Never) {
        viewport()->update();
        if (m_frozen)
            m_frozen->viewport()->update();
    }
    // Remembered as the last position really shown, to which a refused scroll returns.
    m_shownTop = verticalScrollBar()->value();
    m_shownLeft = horizontalScrollBar()->value();
}

bool Grid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // A cell narrower than its text shows the text whole in its tip.
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && m_model->toolTip(index.row(), index.column()).isEmpty()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            // The cell's own tip, where one is set, goes first. The whole text is offered only
            // when the size hint is wider than the cell; otherwise the grid's tip may follow
            // below.
            if (!text.isEmpty() && visualRect(index).width() < itemDelegateForIndex(index)->sizeHint(option, index).width()) {
                QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
                return true;
            }
        }
    }
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        // The grid's own tip where a cell has none.
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (!index.isValid() || m_model->toolTip(index.row(), index.column()).isEmpty()) {
            QToolTip::showText(help->globalPos(), toolTip(), viewport());
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

// Children count too, so an editor, a floating field or the frozen view having the focus means the
// focus is in the grid.
bool Grid::containsWidget(const QWidget *w) const
{
    return w && (w == this || isAncestorOf(w));
}

void Grid::focusMoved(QWidget *, QWidget *now)
{
    const bool inside = containsWidget(now);
    // Moves between the grid and its own editors change nothing here, so gotFocus and lostFocus
    // come once each as the focus enters and leaves the whole grid.
    if (inside == m_focusInside)
        return;
    m_focusInside = inside;
    // The focus ring of a grid without a current cell comes and goes.
    if (!currentIndex().isValid())
        viewport()->update();
    if (inside)
        emit gotFocus();
    else
        emit lostFocus();
}

// ---------------------------------------------------------- text and print

QString Grid::toHtml(const QString &title) const
{
    QString html = QStringLiteral("<html><body>");
    if (!title.isEmpty())
        html += QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    // The shown columns are gathered while the captions are written, so the rows below have the
    // same cells in the same order.
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        columns << c;
        // The caption is escaped before its line ends are replaced, or the tags put in for them
        // would be escaped as well and show as text.
        html += QStringLiteral("<th>%1</th>").arg(columnCaption(c).toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
    }
    html += QStringLiteral("</tr>");
    for (int r = 0; r < rowCount(); ++r) {
        if (isRowHidden(r))
            continue;
        html += QStringLiteral("<tr>");
        for (int c : std::as_const(columns)) {
            // A check box has no text to print, so a checked one is written as X and an unchecked
            // one stays empty.
            const QString value = isCheckBoxColumn(c) ? (isChecked(r, c) ? QStringLiteral("X") : QString()) : text(r, c);
            html += QStringLiteral("<td>%1</td>").arg(value.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

// Prints the page that toHtml builds, so hidden rows and columns are left out and the screen's
// widths, colours and scroll position have no effect.
void Grid::print(QPrinter *printer, const QString &title) const
{
    QTextDocument document;
    document.setHtml(toHtml(title));
    document.print(printer);
}

} // namespace controls
