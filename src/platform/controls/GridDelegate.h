#pragma once

#include <QStyledItemDelegate>

namespace controls {

class Grid;

// Draws the grid's cells (check boxes in the middle, links underlined,
// pictures left or right of the text, the cell button) and makes its editors:
// a line for text, a box of several lines for a multi-line column, a
// drop-down for a choice list, each with the column's key filter and length
// limit. Enter in an editor writes the cell and is not passed on, so it never
// presses a dialog's default button.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(Grid *grid);
    // Called as the grid goes: from then on an open editor's events (the
    // focus leaving it as the window closes) pass without reaching the grid.
    void gridGoing() { m_grid = nullptr; }

    static constexpr int ButtonWidth = 16;
    // The button of a cell or caption: a small raised (or pressed) button
    // with three dots, at the right edge of the rectangle; face is its colour
    // (invalid: the style's button face).
    static void drawButton(QPainter *painter, const QRect &cell, bool down, const QWidget *widget, const QColor &face = {});
    static QRect buttonRect(const QRect &cell);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The size the cell would need with this text in place of its own.
    QSize sizeForText(const QStyleOptionViewItem &option, const QModelIndex &index, const QString &text) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void paintCheckBox(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    bool filtersKey(QObject *editor, QKeyEvent *event) const;

    Grid *m_grid;
};

} // namespace controls
