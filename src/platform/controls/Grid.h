#pragma once

#include "ColumnSpec.h"
#include "ComboList.h"

#include <QAbstractItemDelegate>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QPrinter;

namespace controls {

class FloatingEditor;
class FrozenColumns;
class GridModel;

// How equal neighbouring cells of the merging columns are drawn as one: not
// at all, freely down each merging column, or only where the cells of every
// merging column to their left merge too.
enum class MergeMode { Never, Free, RestrictColumns };

enum class PicturePosition { Left, Right };

// What lies under a point of the grid.
struct GridHit
{
    int row = -1;           // -1 over the caption row or outside the rows
    int col = -1;           // -1 outside the columns
    bool header = false;    // over the caption row
    bool onButton = false;  // over the button drawn at the cell's right edge
    int fromRight = -1;     // pixels from the cell's right edge
    bool onLinkText = false; // over the centred text of a link cell
};

// A mouse event of the grid, with what lies under the pointer.
struct GridMouse
{
    Qt::MouseButton button = Qt::NoButton; // the button pressed (none for a move)
    Qt::MouseButtons buttons;              // the buttons held down
    Qt::KeyboardModifiers modifiers;
    QPoint pos; // in the grid's own coordinates
    GridHit hit;
};

// The grid of the screens. Rows and columns count from 0; the column
// captions are the caption row above them, so the data rows are all the rows.
// Columns are found by key.
//
// The user's actions come out as events in the order the screens rely on,
// each able to refuse where it carries a cancel flag:
//  - editing: beforeEdit (before an editor opens or a box is ticked),
//    validateEdit (with the new text before it is written; a refusal keeps
//    the editor open, until Escape or cancelEdit ends the edit), afterEdit
//    (the value is in the cell), and
//    editorTextChanged while the user types;
//  - moving the current cell: an open editor is validated first, then
//    beforeRowColChange (which can keep the cursor where it is), leaveCell,
//    the move, afterRowColChange and currentCellChanged. Moves made from code
//    (setCurrentCell) raise the same events; the totals row never becomes
//    current;
//  - sorting by a click on a caption: beforeSort (per column) and afterSort;
//  - beforeUserResize and afterUserResize around a drag of a column or row
//    edge; beforeScroll before the rows or columns move under the view;
//  - mouseDown and mouseMove with the row, column and button under the
//    pointer, cellDoubleClicked, linkActivated, cellButtonClicked;
//  - gotFocus and lostFocus as the focus enters and leaves the grid and its
//    editors, afterRefresh when a page has refilled it (endRefresh).
// Values set from code emit none of the editing events.
class Grid : public QTableView
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    GridModel *gridModel() const { return m_model; }

    // ---- Columns
    void setColumns(const QList<ColumnSpec> &columns);
    void setColumns(const QStringList &keys, const QStringList &captions);
    int columnCount() const;
    void setColumnCount(int count);
    const ColumnSpec &columnSpec(int col) const;
    void setColumnSpec(int col, const ColumnSpec &spec);
    void setColumnKey(int col, const QString &key);
    QString columnKey(int col) const;
    int colIndex(const QString &key) const; // -1 when no column has the key
    void setColumnCaption(int col, const QString &caption);
    QString columnCaption(int col) const;
    void setColumnCheckBox(int col, bool checkBox);
    bool isCheckBoxColumn(int col) const;
    void setColumnComboList(int col, const QString &list);
    QString columnComboList(int col) const;
    void setColumnReadOnly(int col, bool readOnly);
    bool isColumnReadOnly(int col) const;
    void setColumnAlignment(int col, Qt::Alignment alignment);
    void setColumnFormat(int col, const QString &format);
    void setColumnDataType(int col, DataType type);
    void setColumnMaxLength(int col, int characters);
    void setColumnKeyFilter(int col, const QString &characters);
    void setColumnWidthTwips(int col, int twips);
    // Widths fitted to the contents of columns first to last (captions
    // included) plus the extra space; all of them the widest one's width
    // when sameWidth. With sampleRows above 0 only about that many rows are
    // measured beside the captions, half of them the first rows and half
    // spread evenly over the rest: a list of thousands of rows is sized in
    // a fraction of the time.
    void autoSizeColumns(int first, int last, int extraTwips = 0, bool sameWidth = false, int sampleRows = 0);
    // The width the grid needs to show its shown columns without scrolling
    // sideways: the columns, the row header, the frame and a vertical
    // scroll bar.
    int widthForColumns() const;
    // The width the column's cells need to show their texts whole.
    int contentWidth(int col) const;
    // The width the column's caption needs in the caption row (its longest
    // line, the header's margins and a caption button); 0 without captions.
    int captionWidth(int col) const;
    // As autoSizeColumns, but a column already wider keeps its width.
    void widenColumns(int first, int last, int extraTwips = 0);
    // Every row as high as its text in the column (all its lines, or its first
    // line only with oneLine) in the cell's font, plus the extra space.
    void fitRowHeights(int col, int extraTwips = 0, bool oneLine = false);
    // The first count columns stay in view when the grid scrolls sideways.
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozenCount; }
    void setStretchLastColumn(bool stretch);
    // The column takes the width the other columns leave, but never less
    // than minimumWidth, nor, with fitContents, than its cells' texts as
    // they stand: on a narrow grid it keeps that and the grid scrolls
    // sideways. A column below 0 takes nothing.
    void setFillColumn(int col, int minimumWidth, bool fitContents);
    // Text columns that share the room with the filling column: while the
    // columns fit, each keeps the width its page gave it and the filling
    // column takes the rest; on a grid too narrow for that, they share the
    // room as shareWidths does, the filling column counting twice, none
    // below its least (its caption and ten characters, or its texts' width
    // where that is less); where even the least widths do not fit, the
    // texts are whole and the grid scrolls sideways. A cut text shows whole
    // in its tip. The texts are measured here: a page calls this again
    // after it refills the grid (a text typed in counts at once). The main column, which counts twice, is
    // the filling column unless given; with no columns the filling column
    // alone keeps to that rule.
    void setSharedColumns(const QList<int> &columns, int mainColumn = -1);
    // The columns of values and check boxes from first to last exactly as
    // wide as their captions and widest values, without a width of the
    // page's own: on a page whose texts share the room, none keeps room
    // that a cut text could use.
    void tightenColumns(int first, int last);
    // Whether the column holds amounts, counts, dates or times (by its type,
    // or by a numeric, date or time format). Such a column is kept as wide as
    // its caption and its widest cell: it widens whenever a cell's text
    // changes, from a page or an edit (only the changed cells are measured),
    // and never becomes narrower than the width a page gave it; emptied by
    // clearRows, it goes back to that width. A column of width 0 stays
    // hidden. The filling column takes what is left.
    bool holdsValues(int col) const;
    // The caption row as high as that many lines of text (two-line captions).
    void setHeaderLines(int lines);
    void setHeaderToolTip(int col, const QString &toolTip);
    // A button at the right edge of the column's caption.
    void setHeaderButton(int col, bool shown);
    void setHeaderButtonDown(int col, bool down);

    // ---- Merging of equal neighbouring cells
    void setMergeMode(MergeMode mode);
    MergeMode mergeMode() const { return m_mergeMode; }
    void setColumnMerge(int col, bool merge);
    bool isColumnMerged(int col) const;
    // Whether the cell and the one below it are drawn as one.
    bool mergesWithNext(int row, int col) const;
    // The first and last row of the merged cell the cell belongs to.
    QPair<int, int> mergedRows(int row, int col) const;
    // A merged block's text wraps inside it: the column widened, where it
    // is narrower, to its caption, to the longest word of each block (or
    // more, where the wrapped lines would not fit the block's rows) and to
    // the whole text of a block of one row.
    void fitMergedColumn(int col);

    // ---- Rows and cells
    int rowCount() const;
    void setRowCount(int rows);
    // The rows without the totals row.
    int dataRowCount() const;
    int addRow(const QStringList &texts = {});
    void insertRow(int row);
    void removeRow(int row);
    void clearRows();
    QString text(int row, int col) const;
    QString text(int row, const QString &key) const { return text(row, checkedColumn(key)); }
    void setText(int row, int col, const QString &text);
    void setText(int row, const QString &key, const QString &text) { setText(row, checkedColumn(key), text); }
    // The hidden value of a cell (the value behind a mapped choice, an id).
    QVariant cellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant &data);
    // A cell by value: the tick of a check-box column, the value behind a
    // mapped choice (its text shown), or a value shown in the column's
    // format; a cell set by text gives its text.
    QVariant cellValue(int row, int col) const;
    void setCellValue(int row, int col, const QVariant &value);
    // A value kept per row (a 64-bit key), which follows its row when sorted.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant &data);
    qint64 rowId(int row) const { return rowData(row).toLongLong(); }
    int findRowByData(const QVariant &data) const; // -1 when none
    // The first row from `from` on whose cell in the column holds the value
    // (compared as text); -1 when none.
    int findRow(int col, const QVariant &value, int from = 0) const;
    bool isChecked(int row, int col) const;
    void setChecked(int row, int col, bool checked);
    void setCellBackColor(int row, int col, const QColor &color);
    void setCellForeColor(int row, int col, const QColor &color);
    QColor cellBackColor(int row, int col) const;
    QColor cellForeColor(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    bool isCellBold(int row, int col) const;
    // A cell's own font and alignment over the grid's font and the column's
    // alignment; clearCellLook takes a cell's font, text colour and alignment
    // away again, keeping its text.
    void setCellFont(int row, int col, const QFont &font);
    std::optional<QFont> cellFont(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    Qt::Alignment cellAlignment(int row, int col) const;
    void clearCellLook(int row, int col);
    void setCellPicture(int row, int col, const QPixmap &picture, PicturePosition position = PicturePosition::Left);
    void setCellToolTip(int row, int col, const QString &toolTip);
    // A cell drawn underlined whose text acts as a link: the pointer is a hand
    // while it is over the text, and a double-click there raises linkActivated,
    // as Enter or Space does while the cell is the current one.
    void setCellLink(int row, int col, bool link);
    bool isCellLink(int row, int col) const;
    // A button drawn at the cell's right edge; a left press on it raises
    // cellButtonClicked.
    void setCellButton(int row, int col, bool shown);
    void setCellButtonDown(int row, int col, bool down);
    bool hasCellButton(int row, int col) const;
    // The face of the cell and caption buttons; an invalid colour (the
    // default) gives the style's button face.
    void setButtonColor(const QColor &face);
    QColor buttonColor() const { return m_buttonColor; }
    // A cell that refuses editing (as cells of a read-only column do); in an
    // editable grid it shows in the button-face colour.
    void setCellReadOnly(int row, int col, bool readOnly);
    bool isCellReadOnly(int row, int col) const;
    // The value a cell sorts by, when it is not its text or value.
    void setSortValue(int row, int col, const QVariant &value);
    // The cell's rectangle in the grid's own coordinates, to lay a control over it.
    QRect cellRect(int row, int col) const;

    // ---- Totals row: the last row, in bold on the button-face colour, with
    // the caption and the sums of the columns over the other rows (empty
    // cells add nothing). It never becomes current and is never edited.
    int addTotalsRow(int captionCol, const QString &caption, const QList<int> &sumColumns);
    void removeTotalsRow();
    int totalsRow() const; // -1 when there is none
    bool isTotalsRow(int row) const;

    // ---- Current cell, selection, scrolling, painting
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int col);
    // Several whole rows may be selected (Shift and Ctrl clicks).
    void setMultiRowSelection(bool multi);
    QList<int> selectedRowList() const;
    int topRow() const;
    void setTopRow(int row);
    // Painting stops while false; filling many rows goes faster then.
    void setRedraw(bool redraw);
    bool redraw() const { return m_redraw; }
    // A page refills the grid between these: begin commits and closes any
    // editor and stops painting, end paints again and raises afterRefresh.
    void beginRefresh();
    void endRefresh();

    // ---- Editing
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Choices for the cell about to be edited only; set from beforeEdit.
    void setEditComboList(const QString &list) { m_editComboList = list; }
    void startEdit(int row, int col);
    bool isEditing() const { return !m_editor.isNull(); }
    QWidget *activeEditor() const { return m_editor; }
    QString editText() const; // the text in the open editor
    // Validates and writes the open editor's text and closes it; false when
    // the value was refused and the editor stays open. True without an editor.
    bool commitEditor();
    // Ends the open edit without writing: the editor closes and its cell
    // keeps its value, as Escape does. Called from validateEdit, it makes
    // that refusal end the edit rather than keep the editor open.
    void cancelEdit();

    // The text as a value of the column's type, Null for blank text; a text
    // that is no such value throws ado::Error 0x80020005.
    QVariant valueFromText(int col, const QString &text) const;

    // ---- Sorting
    // Sorting by a click on a column caption, in turn ascending and descending.
    void setUserSort(bool enabled);
    // Sorts by the first column, rows equal in it by the second, and so on;
    // the totals row stays last.
    void sortByColumns(const QList<QPair<int, Qt::SortOrder>> &keys);
    void sortItems(int col, Qt::SortOrder order = Qt::AscendingOrder);

    // What lies under a point given in the grid's own coordinates.
    GridHit hitTest(const QPoint &pos) const;
    // Whether the pointer shows the hand of a link at this moment.
    bool isOverLink() const { return m_overLink; }

    // The visible columns and rows as an HTML table, and printed.
    QString toHtml(const QString &title = {}) const;
    void print(QPrinter *printer, const QString &title = {}) const;

    // Paints the merged cells of a view onto the grid's model (the grid's
    // own, or the view of its frozen columns).
    void paintMerged(QAbstractItemView *view, QPainter &painter, const QRect &area) const;
    void fillTheWidth();

signals:
    void beforeEdit(int row, int col, bool &cancel);
    void validateEdit(int row, int col, const QString &newText, bool &cancel);
    void afterEdit(int row, int col);
    void editorTextChanged(int row, int col, const QString &text);
    void beforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool &cancel);
    void leaveCell(int row, int col);
    void afterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void beforeSort(int col, bool &cancel);
    void afterSort(int col, Qt::SortOrder order);
    // row -1 for a column resize, col -1 for a row resize.
    void beforeUserResize(int row, int col, bool &cancel);
    void afterUserResize(int row, int col);
    void beforeScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol, bool &cancel);
    void mouseDown(const controls::GridMouse &mouse);
    void mouseMove(const controls::GridMouse &mouse);
    void cellDoubleClicked(int row, int col);
    void linkActivated(int row, int col);
    // row -1 for the button of a caption.
    void cellButtonClicked(int row, int col);
    void gotFocus();
    void lostFocus();
    void afterRefresh();

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    friend class GridDelegate;
    friend class GridSelectionModel;
    friend class FrozenColumns;
    friend class FloatingEditor;

    int checkedColumn(const QString &key) const;
    // What a column of values keeps: the width a page (or the user's drag)
    // last gave it, -1 while it has none of its own, and the widest of its
    // cells measured since the rows were last cleared.
    struct ValueFit
    {
        int pageWidth = -1;
        int widest = 0;
    };
    ValueFit &valueFit(int col);
    // Measures the changed cells of the value columns in the block and
    // widens the columns that they no longer fit.
    void measureValues(int firstRow, int lastRow, int firstCol, int lastCol);
    // The value column as wide as its page's width, its caption and its widest cell.
    void fitValueColumn(int col);
    void columnResized(int col, int newWidth);
    // The least width of a column that shares the room.
    int leastSharedWidth(int col, int need) const;
    void shareTheWidth(int room);
    // A text typed into a shared or the filling column counts in its need.
    void fitTypedText(int row, int col);
    void valuesCleared();
    // The width a cell of a value column needs. Cells that differ only in
    // their digits need the same (each digit counted as the font's widest),
    // so each shape of text is measured once per font.
    int valueCellWidth(const QStyleOptionViewItem &option, int row, int col);
    // The widest of the sampled rows' cells of the column.
    int sampledWidth(int col, int sampleRows) const;
    void changeSpec(int col, const std::function<void(ColumnSpec &)> &change);
    bool canEdit(int row, int col);
    // Closes the open editor, writing nothing and raising no edit event.
    void dropEditor();
    ComboList comboFor(int col) const;
    // Runs validateEdit; writes the value when accepted.
    bool commitEdit(int row, int col, const QString &text, const QVariant &value);
    void toggleCheck(int row, int col);
    // Asked before the current cell moves; false keeps it where it is.
    bool allowMove(const QModelIndex &from, const QModelIndex &to);
    void captionClicked(int col);
    void applySort(const QList<QPair<int, Qt::SortOrder>> &keys);
    GridHit hitIn(const QAbstractItemView *view, const QPoint &viewportPos) const;
    GridHit headerHit(const QPoint &headerPos) const;
    GridMouse mouseOf(const QMouseEvent *event, const GridHit &hit) const;
    void pointerMoved(const GridHit &hit);
    bool pressButton(const GridHit &hit);
    bool headerMouse(QObject *watched, QEvent *event);
    void focusMoved(QWidget *old, QWidget *now);
    bool containsWidget(const QWidget *w) const;
    // The open date and time fields give their values to their cells; false
    // when one refused its text.
    bool settleFloating();

    GridModel *m_model;
    FrozenColumns *m_frozen = nullptr;
    QList<QPointer<FloatingEditor>> m_floating;
    int m_frozenCount = 0;
    int m_fillColumn = -1;
    int m_fillMinimum = 0;
    bool m_filling = false;
    std::vector<ValueFit> m_valueFits;
    // Whether the filling column shares the room by setSharedColumns's rule.
    bool m_sharing = false;
    QList<int> m_sharedColumns;
    int m_sharedMain = -1;
    // The widths pages gave the shared columns.
    std::vector<int> m_sharedWidths;
    // What the shared columns and the filling column need for their texts.
    std::vector<int> m_sharedNeeds;
    int m_fillNeed = 0;
    bool m_fittingValues = false;
    struct ShapeWidths
    {
        QChar widestDigit;
        QHash<QString, int> widths;
    };
    ShapeWidths m_shapeWidths[2]; // in the grid's font, in bold
    MergeMode m_mergeMode = MergeMode::Never;
    QColor m_buttonColor;
    bool m_editable = false;
    bool m_validating = false;
    bool m_editCancelled = false;
    bool m_redraw = true;
    bool m_userSort = false;
    bool m_moveRefused = false;
    bool m_refusalPending = false;
    bool m_focusInside = false;
    bool m_overLink = false;
    bool m_resizing = false;
    int m_resizeRow = -1;
    int m_resizeCol = -1;
    QString m_editComboList;
    QString m_openComboList;
    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_refusedEditor;
    QPersistentModelIndex m_editIndex;
    int m_pendingRow = -1;
    int m_pendingCol = -1;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The scroll bars' values the view last scrolled to.
    int m_shownTop = 0;
    int m_shownLeft = 0;
};

} // namespace controls
