#pragma once

#include "ColumnSpec.h"
#include "ComboList.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPixmap>
#include <QRgb>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace controls {

// The cell store behind controls::Grid: rows of cells with their values and
// looks, and the columns' descriptions. A cell holds either a text set as it
// stands or a value that shows through its column's format; the shown text
// of a value is made when it is asked for, so that filling thousands of rows
// costs no formatting of rows nobody looks at, and a cell stays small.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Roles beyond Qt's own, read by the grid's delegate and header.
    enum Role {
        ValueRole = Qt::UserRole + 100, // the cell's value (its text when it has none)
        LinkRole,                       // bool: drawn underlined, acts under the hand
        ButtonRole,                     // 0 none, 1 a button at the right edge, 2 the button pressed
        PictureRightRole,               // bool: the picture stands right of the text
        TotalsRole,                     // bool: the row is the totals row
    };

    struct Column
    {
        ColumnSpec spec;
        ComboList combo;
        bool merge = false;
        bool headerButton = false;
        bool headerButtonDown = false;
        QString headerToolTip;
    };

    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Columns.
    void setColumnCount(int count);
    const Column &column(int col) const { return m_columns.at(std::size_t(col)); }
    void setSpec(int col, const ColumnSpec &spec);
    void setMerge(int col, bool merge);
    void setHeaderButton(int col, bool shown, bool down);
    void setHeaderToolTip(int col, const QString &toolTip);
    bool isCheckBoxColumn(int col) const { return column(col).spec.type == DataType::Boolean; }

    // Rows.
    void insertRowsAt(int row, int count);
    void removeRowAt(int row);
    void clearRows();
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant &data);
    bool isTotals(int row) const;
    void setTotals(int row, bool totals);

    // Cells.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // The cell's value; its text when it was set by text.
    QVariant value(int row, int col) const;
    bool hasValue(int row, int col) const;
    void setValue(int row, int col, const QVariant &value);
    bool isChecked(int row, int col) const;
    void setChecked(int row, int col, bool checked);
    QVariant cellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant &data);
    QVariant sortValue(int row, int col) const;
    void setSortValue(int row, int col, const QVariant &value);
    QColor backColor(int row, int col) const;
    void setBackColor(int row, int col, const QColor &color);
    QColor foreColor(int row, int col) const;
    void setForeColor(int row, int col, const QColor &color);
    bool isBold(int row, int col) const;
    void setBold(int row, int col, bool bold);
    // A cell's own font and alignment; none: the grid's font (bold as
    // marked) and the column's alignment.
    std::optional<QFont> font(int row, int col) const;
    void setFont(int row, int col, const std::optional<QFont> &font);
    Qt::Alignment cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    bool isLink(int row, int col) const;
    void setLink(int row, int col, bool link);
    int button(int row, int col) const;
    void setButton(int row, int col, int state);
    bool isReadOnly(int row, int col) const; // the cell's own mark, not its column's
    void setReadOnly(int row, int col, bool readOnly);
    QString toolTip(int row, int col) const;
    void setToolTip(int row, int col, const QString &toolTip);
    QPixmap picture(int row, int col) const;
    void setPicture(int row, int col, const QPixmap &picture, bool right);

    // Whether editing is allowed at all: read-only cells of an editable grid
    // show in the button-face colour.
    void setEditable(bool editable);
    void setBoldFont(const QFont &font) { m_boldFont = font; }

    // Whether the cell changed (its text, value, font or picture, its
    // column's format) since this was last asked of it; the asking clears
    // the mark. The grid measures only the cells that changed.
    bool takeUnmeasured(int row, int col);
    // How wide a cell is follows from its text alone, in the grid's font (0)
    // or in bold (1); -1 where a picture, a button or a font of its own
    // count as well.
    int textLook(int row, int col) const;

    // While quiet, changes to cells tell no view; the grid repaints once when
    // it ends the quiet spell.
    void setQuiet(bool quiet);

    // Puts the rows in the given order (new position -> old row), keeping
    // the views' current cell and selection with their rows.
    void reorder(const std::vector<int> &order);

private:
    struct Extra;
    struct Cell
    {
        QVariant content; // the value, or the text when the cell has no value
        QRgb back = 0;
        QRgb fore = 0;
        quint16 flags = 0;
        std::unique_ptr<Extra> extra;
    };
    struct Row
    {
        std::vector<Cell> cells;
        QVariant data;
        bool totals = false;
    };

    const Cell &cellAt(int row, int col) const { return m_rows[std::size_t(row)].cells[std::size_t(col)]; }
    Cell &cellAt(int row, int col) { return m_rows[std::size_t(row)].cells[std::size_t(col)]; }
    Extra &extraOf(int row, int col);
    const Extra *extraOf(int row, int col) const;
    void changed(int row, int col);
    void setFlag(int row, int col, quint16 flag, bool on);
    QVariant background(const Row &row, const Cell &cell, int col) const;
    QVariant alignment(int col) const;

    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    QFont m_boldFont;
    bool m_editable = false;
    bool m_quiet = false;
};

} // namespace controls
