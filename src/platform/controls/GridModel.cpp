/*
 * Keeps the cells in rows that hold one Cell per column, and answers the views' role queries from
 * them. Setters write a cell's content or flags and, where its look may change, go through
 * changed(), which marks the cell Unmeasured and sends dataChanged unless the model is quiet. Less
 * common attributes live in an Extra block, made on the first write that needs it. On reading,
 * data() puts a cell's own setting before that of its totals row or column, and text() formats the
 * value at that moment. Cell methods need a row and column in range, as cellAt() does not check
 * them.
 */
#include "GridModel.h"

#include "CellText.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include <optional>

namespace controls {

namespace {
// Bits of Cell::flags. HasBack and HasFore are marks of their own because 0 is itself a valid QRgb
// (transparent black), so the stored number cannot tell whether a colour was set.
enum : quint16 {
    HasValue = 1,
    HasBack = 4,
    HasFore = 8,
    Bold = 16,
    Checked = 32,
    Link = 64,
    Button = 128,
    ButtonDown = 256,
    ReadOnly = 512,
    // Changed since the grid last measured the cell's width.
    Unmeasured = 1024,
};

bool isNumberType(DataType type)
{
    switch (type) {
    case DataType::Integer:
    case DataType::Long:
    case DataType::Single:
    case DataType::Double:
    case DataType::Currency: return true;
    default: return false;
    }
}
} // namespace

// Reached through a pointer that stays null until extraOf() creates the block, so a plain cell
// pays for one pointer and not for these members. Readers must take a null pointer as "all
// defaults".
struct GridModel::Extra
{
    QVariant data;
    QVariant sortValue;
    QString toolTip;
    QPixmap picture;
    bool pictureRight = false;
    std::optional<QFont> font;
    Qt::Alignment alignment = {}; // none: the column's
};

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

// Defaulted here and not in the header, because destroying a Cell deletes its Extra through
// unique_ptr, which needs the complete type defined above.
GridModel::~GridModel() = default;

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The column's own alignment wins; without one, Boolean columns are centred, numbers go right and
// the rest left. A Currency column with no alignment set gives AlignRight with AlignVCenter.
QVariant GridModel::alignment(int col) const
{
    const ColumnSpec &spec = column(col).spec;
    if (spec.alignment != Qt::Alignment())
        return int(spec.alignment);
    if (spec.type == DataType::Boolean)
        return int(Qt::AlignCenter);
    return int((isNumberType(spec.type) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// The first match wins: the cell's own colour, then the totals row, then read-only by cell or
// column, which counts only while the grid is editable. An invalid QVariant leaves the colour to
// the view.
QVariant GridModel::background(const Row &row, const Cell &cell, int col) const
{
    if (cell.flags & HasBack)
        return QBrush(QColor::fromRgba(cell.back));
    if (row.totals)
        return QApplication::palette().brush(QPalette::Button);
    if (m_editable && ((cell.flags & ReadOnly) || column(col).spec.readOnly))
        return QApplication::palette().brush(QPalette::Button);
    return {};
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    const Row &row = m_rows[std::size_t(r)];
    const Cell &cell = row.cells[std::size_t(c)];
    switch (role) {
    // A check box column gives no display text, so nothing is written beside the box.
    case Qt::DisplayRole: return isCheckBoxColumn(c) ? QVariant() : QVariant(text(r, c));
    case Qt::EditRole: return text(r, c);
    case Qt::CheckStateRole:
        if (!isCheckBoxColumn(c) || row.totals)
            return {};
        return (cell.flags & Checked) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole: return background(row, cell, c);
    case Qt::ForegroundRole:
        if (cell.flags & HasFore)
            return QBrush(QColor::fromRgba(cell.fore));
        if (row.totals)
            return QApplication::palette().brush(QPalette::ButtonText);
        return {};
    case Qt::FontRole:
        // A font of the cell's own is returned as it is, so neither the Bold flag nor a totals row
        // alters it.
        if (const Extra *e = cell.extra.get(); e && e->font)
            return *e->font;
        if ((cell.flags & Bold) || row.totals)
            return m_boldFont;
        return {};
    case Qt::TextAlignmentRole:
        if (const Extra *e = cell.extra.get(); e && e->alignment != Qt::Alignment())
            return int(e->alignment);
        return alignment(c);
    case Qt::DecorationRole:
        if (const Extra *e = cell.extra.get(); e && !e->picture.isNull())
            return e->picture;
        return {};
    case Qt::ToolTipRole:
        if (const Extra *e = cell.extra.get(); e && !e->toolTip.isEmpty())
            return e->toolTip;
        return {};
    case ValueRole: return value(r, c);
    case LinkRole: return bool(cell.flags & Link);
    // The pressed bit is tested first, because setButton() sets both bits for a pressed button.
    case ButtonRole: return (cell.flags & ButtonDown) ? 2 : (cell.flags & Button) ? 1 : 0;
    case PictureRightRole: return cell.extra && cell.extra->pictureRight;
    case TotalsRole: return row.totals;
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class would number the rows here; the empty string keeps the vertical header blank.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    if (section < 0 || section >= int(m_columns.size()))
        return {};
    const Column &col = column(section);
    switch (role) {
    case Qt::DisplayRole: {
        QString caption = col.spec.caption;
        return caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    case Qt::ToolTipRole: return col.headerToolTip.isEmpty() ? QVariant() : QVariant(col.headerToolTip);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case ButtonRole: return col.headerButtonDown ? 2 : col.headerButton ? 1 : 0;
    default: return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Row &row = m_rows[std::size_t(index.row())];
    // A totals row is enabled but cannot be selected, edited or checked, whatever its column's
    // type.
    if (row.totals)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isCheckBoxColumn(index.column()))
        f |= Qt::ItemIsUserCheckable;
    else if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

// Keeps every row's cell count equal to the number of columns, which cellAt() relies on. Going
// from 3 to 5 announces columns 3 to 4 as inserted, and going back announces 3 to 4 as removed;
// cells cut off lose their content.
void GridModel::setColumnCount(int count)
{
    const int now = int(m_columns.size());
    if (count == now)
        return;
    if (count > now) {
        beginInsertColumns({}, now, count - 1);
        m_columns.resize(std::size_t(count));
        for (Row &row : m_rows)
            row.cells.resize(std::size_t(count));
        endInsertColumns();
    } else {
        beginRemoveColumns({}, count, now - 1);
        m_columns.resize(std::size_t(count));
        for (Row &row : m_rows)
            row.cells.resize(std::size_t(count));
        endRemoveColumns();
    }
}

void GridModel::setSpec(int col, const ColumnSpec &spec)
{
    Column &c = m_columns[std::size_t(col)];
    const bool listChanged = c.spec.list != spec.list;
    // Only these three can change the text a value shows as, so a new caption or alignment alone
    // does not cause the column's cells to be measured again.
    const bool shownChanged = listChanged || c.spec.type != spec.type || c.spec.format != spec.format;
    c.spec = spec;
    if (listChanged)
        c.combo = ComboList::parse(spec.list);
    if (shownChanged)
        for (Row &row : m_rows)
            row.cells[std::size_t(col)].flags |= Unmeasured;
    // The header is told even while quiet. The cells are reported only if there is a row, since a
    // last row of -1 would give an invalid index.
    emit headerDataChanged(Qt::Horizontal, col, col);
    if (!m_rows.empty() && !m_quiet)
        emit dataChanged(index(0, col), index(int(m_rows.size()) - 1, col));
}

void GridModel::setMerge(int col, bool merge)
{
    m_columns[std::size_t(col)].merge = merge;
}

void GridModel::setHeaderButton(int col, bool shown, bool down)
{
    Column &c = m_columns[std::size_t(col)];
    c.headerButton = shown;
    // A hidden button is never stored as pressed: shown false with down true leaves both false,
    // and headerData() answers 0.
    c.headerButtonDown = shown && down;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void GridModel::setHeaderToolTip(int col, const QString &toolTip)
{
    m_columns[std::size_t(col)].headerToolTip = toolTip;
}

void GridModel::insertRowsAt(int row, int count)
{
    if (count <= 0)
        return;
    beginInsertRows({}, row, row + count - 1);
    // Rows are built in place one at a time because a Cell owns its Extra through unique_ptr and
    // cannot be copied, which rules out inserting count copies of one row. Each gets its cells at
    // once, so it already matches the columns when the views are told.
    for (int i = 0; i < count; ++i)
        m_rows.emplace(m_rows.begin() + row + i)->cells.resize(m_columns.size());
    endInsertRows();
}

void GridModel::removeRowAt(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void GridModel::clearRows()
{
    if (m_rows.empty())
        return;
    // A reset makes the views drop their current cell and selection, which pointed into the rows.
    // The columns and their specs stay.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QVariant GridModel::rowData(int row) const
{
    return m_rows[std::size_t(row)].data;
}

void GridModel::setRowData(int row, const QVariant &data)
{
    m_rows[std::size_t(row)].data = data;
}

// Takes any row number, answering false for -1 or a row past the end.
bool GridModel::isTotals(int row) const
{
    return row >= 0 && row < int(m_rows.size()) && m_rows[std::size_t(row)].totals;
}

void GridModel::setTotals(int row, bool totals)
{
    m_rows[std::size_t(row)].totals = totals;
    // The totals row shows in bold.
    for (Cell &cell : m_rows[std::size_t(row)].cells)
        cell.flags |= Unmeasured;
    if (!m_quiet && !m_columns.empty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void GridModel::changed(int row, int col)
{
    // Marked even while quiet, so that cells altered in a quiet spell are still found by
    // takeUnmeasured() afterwards.
    cellAt(row, col).flags |= Unmeasured;
    if (!m_quiet) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i);
    }
}

// The pressed and the plain button both give -1, as does an Extra with a font or picture; an Extra
// holding only, say, a tool tip does not. A totals row counts as bold even where the cell's own
// flag is off.
int GridModel::textLook(int row, int col) const
{
    const Cell &cell = cellAt(row, col);
    if ((cell.extra && (cell.extra->font || !cell.extra->picture.isNull())) || (cell.flags & (Button | ButtonDown)))
        return -1;
    return (cell.flags & Bold) || m_rows[std::size_t(row)].totals ? 1 : 0;
}

bool GridModel::takeUnmeasured(int row, int col)
{
    Cell &cell = cellAt(row, col);
    const bool unmeasured = cell.flags & Unmeasured;
    cell.flags &= ~Unmeasured;
    return unmeasured;
}

// Compares the flags before and after, so setting a flag to the state it already has sends no
// signal and asks for no new measuring.
void GridModel::setFlag(int row, int col, quint16 flag, bool on)
{
    Cell &cell = cellAt(row, col);
    const quint16 before = cell.flags;
    cell.flags = on ? (cell.flags | flag) : (cell.flags & ~flag);
    if (cell.flags != before)
        changed(row, col);
}

// Creates the block if there is none. Overloading goes by constness, so a call from a non-const
// method lands here even if it only wants to look; such methods test cell.extra directly instead.
GridModel::Extra &GridModel::extraOf(int row, int col)
{
    Cell &cell = cellAt(row, col);
    if (!cell.extra)
        cell.extra = std::make_unique<Extra>();
    return *cell.extra;
}

const GridModel::Extra *GridModel::extraOf(int row, int col) const
{
    return cellAt(row, col).extra.get();
}

// Text set as it stands comes back unformatted. For a value, a mapped choice list goes before the
// format, and a string in a column without a format skips CellText.
QString GridModel::text(int row, int col) const
{
    const Cell &cell = cellAt(row, col);
    if (!(cell.flags & HasValue))
        return cell.content.toString();
    const Column &c = column(col);
    if (c.combo.mapped)
        return c.combo.textOf(cell.content);
    if (cell.content.typeId() == QMetaType::QString && c.spec.format.isEmpty())
        return cell.content.toString();
    return CellText::show(cell.content, c.spec.type, c.spec.format);
}

void GridModel::setText(int row, int col, const QString &text)
{
    Cell &cell = cellAt(row, col);
    // Empty text is kept as a null QVariant, which toString() turns back into an empty string.
    cell.content = text.isEmpty() ? QVariant() : QVariant(text);
    cell.flags &= ~HasValue;
    changed(row, col);
}

// In a check box column the answer is the Checked flag and the content is not read. A cell without
// a value always gives a string, so an empty cell yields an empty string and not an invalid
// QVariant.
QVariant GridModel::value(int row, int col) const
{
    const Cell &cell = cellAt(row, col);
    if (isCheckBoxColumn(col))
        return bool(cell.flags & Checked);
    return (cell.flags & HasValue) ? cell.content : QVariant(cell.content.toString());
}

bool GridModel::hasValue(int row, int col) const
{
    return cellAt(row, col).flags & HasValue;
}

void GridModel::setValue(int row, int col, const QVariant &value)
{
    // A check box column keeps its state in the flag alone: content and HasValue stay untouched,
    // so hasValue() does not report a value set this way.
    if (isCheckBoxColumn(col)) {
        setChecked(row, col, value.toBool());
        return;
    }
    Cell &cell = cellAt(row, col);
    cell.content = value;
    cell.flags |= HasValue;
    changed(row, col);
}

bool GridModel::isChecked(int row, int col) const
{
    return cellAt(row, col).flags & Checked;
}

void GridModel::setChecked(int row, int col, bool checked)
{
    setFlag(row, col, Checked, checked);
}

QVariant GridModel::cellData(int row, int col) const
{
    const Extra *e = extraOf(row, col);
    return e ? e->data : QVariant();
}

// Sends no signal, because data() serves this value under no role; the same holds for
// setSortValue().
void GridModel::setCellData(int row, int col, const QVariant &data)
{
    extraOf(row, col).data = data;
}

QVariant GridModel::sortValue(int row, int col) const
{
    const Extra *e = extraOf(row, col);
    return e ? e->sortValue : QVariant();
}

void GridModel::setSortValue(int row, int col, const QVariant &value)
{
    extraOf(row, col).sortValue = value;
}

QColor GridModel::backColor(int row, int col) const
{
    const Cell &cell = cellAt(row, col);
    return (cell.flags & HasBack) ? QColor::fromRgba(cell.back) : QColor();
}

// An invalid colour takes the cell's own colour away by clearing HasBack; the number left in back
// is then ignored. setForeColor() works the same way.
void GridModel::setBackColor(int row, int col, const QColor &color)
{
    Cell &cell = cellAt(row, col);
    cell.back = color.rgba();
    cell.flags = color.isValid() ? (cell.flags | HasBack) : (cell.flags & ~HasBack);
    changed(row, col);
}

QColor GridModel::foreColor(int row, int col) const
{
    const Cell &cell = cellAt(row, col);
    return (cell.flags & HasFore) ? QColor::fromRgba(cell.fore) : QColor();
}

void GridModel::setForeColor(int row, int col, const QColor &color)
{
    Cell &cell = cellAt(row, col);
    cell.fore = color.rgba();
    cell.flags = color.isValid() ? (cell.flags | HasFore) : (cell.flags & ~HasFore);
    changed(row, col);
}

bool GridModel::isBold(int row, int col) const
{
    return cellAt(row, col).flags & Bold;
}

void GridModel::setBold(int row, int col, bool bold)
{
    setFlag(row, col, Bold, bold);
}

std::optional<QFont> GridModel::font(int row, int col) const
{
    const Extra *e = extraOf(row, col);
    return e ? e->font : std::nullopt;
}

void GridModel::setFont(int row, int col, const std::optional<QFont> &font)
{
    // Taking away a font that was never set must not create an Extra block just to hold nothing.
    // setCellAlignment() has the same guard.
    if (!font && !cellAt(row, col).extra)
        return;
    extraOf(row, col).font = font;
    changed(row, col);
}

Qt::Alignment GridModel::cellAlignment(int row, int col) const
{
    const Extra *e = extraOf(row, col);
    return e ? e->alignment : Qt::Alignment();
}

void GridModel::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    if (alignment == Qt::Alignment() && !cellAt(row, col).extra)
        return;
    extraOf(row, col).alignment = alignment;
    changed(row, col);
}

bool GridModel::isLink(int row, int col) const
{
    return cellAt(row, col).flags & Link;
}

void GridModel::setLink(int row, int col, bool link)
{
    setFlag(row, col, Link, link);
}

int GridModel::button(int row, int col) const
{
    const quint16 f = cellAt(row, col).flags;
    return (f & ButtonDown) ? 2 : (f & Button) ? 1 : 0;
}

// Clears both bits, then builds the state up: 1 sets Button (128), 2 sets Button and ButtonDown
// (128 + 256 = 384), 0 or less leaves neither. Only a real change is reported.
void GridModel::setButton(int row, int col, int state)
{
    Cell &cell = cellAt(row, col);
    const quint16 before = cell.flags;
    cell.flags &= ~(Button | ButtonDown);
    if (state >= 1)
        cell.flags |= Button;
    if (state >= 2)
        cell.flags |= ButtonDown;
    if (cell.flags != before)
        changed(row, col);
}

bool GridModel::isReadOnly(int row, int col) const
{
    return cellAt(row, col).flags & ReadOnly;
}

void GridModel::setReadOnly(int row, int col, bool readOnly)
{
    setFlag(row, col, ReadOnly, readOnly);
}

QString GridModel::toolTip(int row, int col) const
{
    const Extra *e = extraOf(row, col);
    return e ? e->toolTip : QString();
}

void GridModel::setToolTip(int row, int col, const QString &toolTip)
{
    extraOf(row, col).toolTip = toolTip;
}

QPixmap GridModel::picture(int row, int col) const
{
    const Extra *e = extraOf(row, col);
    return e ? e->picture : QPixmap();
}

void GridModel::setPicture(int row, int col, const QPixmap &picture, bool right)
{
    Extra &e = extraOf(row, col);
    e.picture = picture;
    e.pictureRight = right;
    changed(row, col);
}

void GridModel::setEditable(bool editable)
{
    if (m_editable == editable)
        return;
    m_editable = editable;
    // Every cell is reported because background() and flags() both depend on m_editable.
    if (!m_rows.empty() && !m_columns.empty() && !m_quiet)
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
}

// A single switch, not a counter: the first call with false ends the quiet, however many calls
// with true came before. Inserting, removing and resetting rows is still announced meanwhile,
// since the views must follow the model's shape.
void GridModel::setQuiet(bool quiet)
{
    if (m_quiet == quiet)
        return;
    m_quiet = quiet;
    if (!quiet && !m_rows.empty() && !m_columns.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1));
}

// The order must name each row exactly once: a row left out would be lost, and one named twice
// would be moved from twice. With order {2, 0, 1}, old row 2 comes first, and newRowOf, the
// inverse, becomes {1, 2, 0}: old row 0 is now at 1, old row 1 at 2 and old row 2 at 0.
void GridModel::reorder(const std::vector<int> &order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(m_rows.size(), 0);
    for (std::size_t i = 0; i < order.size(); ++i)
        newRowOf[std::size_t(order[i])] = int(i);
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int old : order)
        sorted.push_back(std::move(m_rows[std::size_t(old)]));
    m_rows = std::move(sorted);
    // The persistent indexes still carry the old row numbers here, though the rows have moved.
    // They must be translated before layoutChanged, or the views' selection would stay at its old
    // positions and so on other rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after << index(newRowOf[std::size_t(i.row())], i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace controls
