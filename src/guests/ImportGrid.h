#pragma once

#include "DelimitedText.h"

#include <QString>

#include <vector>

// The cells of the import page's grid. Row 0 holds the headings ("Column 1",
// ...), row 1 the mapping of each column to a guest field, and the lines of
// the file follow from row 2; column 0 holds labels and row numbers, never
// file data. Every cell is text; a row may hold fewer cells than the grid has
// columns, the missing ones reading as empty.
class ImportGrid
{
public:
    static constexpr int HeadingRow = 0;
    static constexpr int MappingRow = 1;
    static constexpr int FirstFileRow = 2;
    static constexpr int LabelColumn = 0;

    ImportGrid() { clear(); }

    // One row and one column, as before a load.
    void clear();
    // The records of a file below the heading and mapping rows, as wide as
    // the longest record; the mapping row is empty and so are the tags.
    void load(std::vector<DelimitedText::Record> records);

    int rows() const { return int(m_rows.size()); }
    int columns() const { return m_columns; }
    // Rows below the mapping row: the file's lines, a names row included.
    int fileRows() const { return std::max(0, rows() - FirstFileRow); }

    const QString &cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QString mapping(int column) const { return cell(MappingRow, column); }

    // The mark set on rows whose names were split into two people.
    int tag(int row) const { return m_rows.at(size_t(row)).tag; }
    void setTag(int row, int tag) { m_rows.at(size_t(row)).tag = tag; }

    void removeRow(int row);
    void removeColumn(int column);
    // Appends an empty column mapped to target; gives its index.
    int appendColumn(const QString &target);

    // "Column 1", "Column 2", ... over row 0.
    void writeHeadings();
    // Row numbers 1, 2, ... into column 0 from the first data row on; the
    // label "Column Name:" stays on the mapping row.
    void numberRows(int firstDataRow);

    // The file's part of the grid (rows from 2, columns from 1), as records
    // for writing back to a file; trailing empty cells are left out.
    std::vector<DelimitedText::Record> fileRecords() const;

    // The longest text of each column, for fitting widths.
    QString longestText(int column) const;

private:
    struct Row
    {
        QStringList cells;
        int tag = 0;
    };
    std::vector<Row> m_rows;
    int m_columns = 1;
};
