#pragma once

#include <QColor>
#include <QPointer>
#include <QTableWidget>
#include <QVariant>

class QPrinter;

namespace controls {

// A cell's list of choices, written as the screens write them: "a|b|c" offers
// a fixed list, a leading "|" ("|a|b") lets the user type other text too, and
// "#3;Bride|#4;Groom" maps each shown text to the value kept in the cell.
struct ComboList
{
    bool editable = false;
    bool mapped = false;
    QList<QPair<QVariant, QString>> items; // value, shown text (value = text unless mapped)

    static ComboList parse(const QString &list);
    bool isEmpty() const { return items.isEmpty(); }
    QString textOf(const QVariant &value) const; // empty when absent
    QVariant valueOf(const QString &text) const; // invalid when absent
};

// The grid of the screens, over QTableWidget. Rows and columns count from 0;
// the column captions are the horizontal header, so the data rows are all the
// rows. Columns are found by key. The user's edits run through three signals
// that can refuse: beforeEdit (before an editor opens or a box is ticked),
// validateEdit (with the new text, before it is written; a refusal keeps the
// editor open) and afterEdit (once the value is in the cell). Values set from
// code emit none of them.
class Grid : public QTableWidget
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    // Columns: keys and captions at once, or one by one.
    void setColumns(const QStringList &keys, const QStringList &captions);
    void setColumnKey(int col, const QString &key);
    QString columnKey(int col) const;
    int colIndex(const QString &key) const; // -1 when no column has the key
    void setColumnCaption(int col, const QString &caption);
    void setColumnCheckBox(int col, bool checkBox);
    bool isCheckBoxColumn(int col) const;
    void setColumnComboList(int col, const QString &list);
    QString columnComboList(int col) const;
    void setColumnReadOnly(int col, bool readOnly);
    bool isColumnReadOnly(int col) const;
    void setColumnAlignment(int col, Qt::Alignment alignment);

    // Rows and cells.
    int addRow(const QStringList &texts = {});
    void clearRows();
    QString text(int row, int col) const;
    QString text(int row, const QString &key) const { return text(row, checkedColumn(key)); }
    void setText(int row, int col, const QString &text);
    void setText(int row, const QString &key, const QString &text) { setText(row, checkedColumn(key), text); }
    // The hidden value of a cell (the value behind a mapped choice, an id).
    QVariant cellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant &data);
    // A cell by value: the mapped value for a mapped choice column (its text
    // shown), the tick for a check-box column, else the text.
    QVariant cellValue(int row, int col) const;
    void setCellValue(int row, int col, const QVariant &value);
    // A value kept per row, which follows its row when the grid is sorted.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant &data);
    int findRowByData(const QVariant &data) const; // -1 when none
    bool isChecked(int row, int col) const;
    void setChecked(int row, int col, bool checked);
    void setCellBackColor(int row, int col, const QColor &color);
    void setCellForeColor(int row, int col, const QColor &color);
    QColor cellBackColor(int row, int col) const;
    QColor cellForeColor(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    // The cell's rectangle in the grid's own coordinates, to lay a control over it.
    QRect cellRect(int row, int col) const;
    // The value a cell sorts by, when it is not its text (a date, an amount).
    void setSortValue(int row, int col, const QVariant &value);

    // Editing.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // Choices for the cell about to be edited only; set from beforeEdit.
    void setEditComboList(const QString &list) { m_editComboList = list; }
    void startEdit(int row, int col);
    bool isEditing() const { return !m_editor.isNull(); }
    QWidget *activeEditor() const { return m_editor; }
    QString editText() const; // the text in the open editor

    // Sorting by a click on a column caption, in turn ascending and descending.
    void setUserSort(bool enabled);

    // The visible columns and rows as an HTML table, and printed.
    QString toHtml(const QString &title = {}) const;
    void print(QPrinter *printer, const QString &title = {}) const;

signals:
    void beforeEdit(int row, int col, bool &cancel);
    void validateEdit(int row, int col, const QString &newText, bool &cancel);
    void afterEdit(int row, int col);
    void afterSort(int col, Qt::SortOrder order);

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridDelegate;
    int checkedColumn(const QString &key) const;
    QTableWidgetItem *cell(int row, int col);
    QTableWidgetItem *header(int col);
    bool canEdit(int row, int col);
    ComboList comboFor(int col) const;
    // Runs validateEdit; writes the value when accepted.
    bool commitEdit(int row, int col, const QString &text, const QVariant &value);
    void toggleCheck(int row, int col);

    bool m_editable = false;
    bool m_validating = false;
    QString m_editComboList;
    QString m_openComboList;
    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_refusedEditor;
    QPersistentModelIndex m_editIndex;
    int m_pendingRow = -1;
    int m_pendingCol = -1;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace controls
