#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include <functional>

class ImportGrid;
class QSortFilterProxyModel;
class QTableView;

// The import grid on screen: the file's lines under the mapping row, which
// stays in view when the lines scroll (and the names row with it, while the
// file's first line holds the column names). The headings are the column
// header, the row labels and numbers the row header. A view over the page's
// ImportGrid, made for files of tens of thousands of lines.
class ImportGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ImportGridModel(ImportGrid &grid, QObject *parent = nullptr) : QAbstractTableModel(parent), m_grid(grid) {}

    // Model rows and columns count from grid row 1 and grid column 1.
    static int gridRow(int modelRow) { return modelRow + 1; }
    static int gridColumn(int modelColumn) { return modelColumn + 1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The grid changed under the model.
    void refresh();

    // Runs after the planner's edit of a cell (grid row and column).
    std::function<void(int row, int column)> edited;

private:
    ImportGrid &m_grid;
};

class ImportGridView : public QWidget
{
    Q_OBJECT
public:
    explicit ImportGridView(ImportGrid &grid, QWidget *parent = nullptr);

    ImportGridModel *model() const { return m_model; }
    // The grid rows kept in view above the others: 1 (the mapping row) or 2.
    void setKeptRows(int rows);
    int keptRows() const { return m_kept; }

    // The grid changed: show it afresh, with widths fitted to the texts.
    void refresh(int spareWidth);

    // The current cell, in grid rows and columns (0 when none), and the grid
    // rows and columns of the selection around it.
    int currentRow() const;
    int currentColumn() const;
    QList<int> selectedRows() const;
    QList<int> selectedColumns() const;
    void setCurrentCell(int row, int column);

    QTableView *keptView() const { return m_keptView; }
    QTableView *linesView() const { return m_linesView; }

private:
    QTableView *activeView() const;
    void syncHeaders();

    ImportGrid &m_grid;
    ImportGridModel *m_model;
    QSortFilterProxyModel *m_keptRows;
    QTableView *m_keptView;
    QTableView *m_linesView;
    QTableView *m_lastFocused = nullptr;
    int m_kept = 1;
};
