/*
 * Keeps the import page's cells in rows of uneven length, with m_columns recording the grid's
 * width separately. load() builds the grid from the file, edits then change it in place, and
 * fileRecords() turns it back into records. Reading outside the grid yields an empty text, whereas
 * writing needs an existing row.
 */
#include "ImportGrid.h"

namespace {
const QString Empty;
}

void ImportGrid::clear()
{
    m_rows.assign(1, Row());
    m_columns = 1;
}

void ImportGrid::load(std::vector<DelimitedText::Record> records)
{
    m_rows.clear();
    m_rows.reserve(records.size() + FirstFileRow);
    m_rows.push_back(Row());
    m_rows.push_back(Row());
    m_columns = 1;
    for (DelimitedText::Record &record : records) {
        Row row;
        row.cells.reserve(record.size() + 1);
        // The empty label cell shifts the fields by one: a record of three fields fills columns 1
        // to 3 and makes the grid four wide.
        row.cells.append(QString());
        row.cells.append(std::move(record));
        m_columns = std::max(m_columns, int(row.cells.size()));
        m_rows.push_back(std::move(row));
    }
    setCell(MappingRow, LabelColumn, QStringLiteral("Column Name:"));
    writeHeadings();
}

const QString &ImportGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rows())
        return Empty;
    const QStringList &cells = m_rows[size_t(row)].cells;
    return column >= 0 && column < cells.size() ? cells[column] : Empty;
}

// An empty text beyond the row's end is not stored, so clearing a missing cell does not lengthen
// the row.
void ImportGrid::setCell(int row, int column, const QString &text)
{
    QStringList &cells = m_rows.at(size_t(row)).cells;
    if (column >= cells.size()) {
        if (text.isEmpty())
            return;
        cells.resize(column + 1);
    }
    cells[column] = text;
    m_columns = std::max(m_columns, column + 1);
}

void ImportGrid::removeRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
}

// The remaining headings keep their old numbers until writeHeadings() is called.
void ImportGrid::removeColumn(int column)
{
    for (Row &row : m_rows) {
        if (column < row.cells.size())
            row.cells.removeAt(column);
    }
    m_columns = std::max(1, m_columns - 1);
}

int ImportGrid::appendColumn(const QString &target)
{
    const int column = m_columns++;
    setCell(MappingRow, column, target);
    setCell(HeadingRow, column, QStringLiteral("Column %1").arg(column));
    return column;
}

void ImportGrid::writeHeadings()
{
    QStringList &cells = m_rows.at(HeadingRow).cells;
    cells.resize(m_columns);
    for (int c = 1; c < m_columns; ++c)
        cells[c] = QStringLiteral("Column %1").arg(c);
}

// With firstDataRow 3, row 2 gets a blank label and row 3 becomes number 1.
void ImportGrid::numberRows(int firstDataRow)
{
    for (int r = FirstFileRow; r < rows(); ++r)
        setCell(r, LabelColumn, r < firstDataRow ? QString() : QString::number(r - firstDataRow + 1));
}

std::vector<DelimitedText::Record> ImportGrid::fileRecords() const
{
    std::vector<DelimitedText::Record> records;
    records.reserve(size_t(fileRows()));
    for (int r = FirstFileRow; r < rows(); ++r) {
        const QStringList &cells = m_rows[size_t(r)].cells;
        qsizetype last = cells.size();
        while (last > 1 && cells[last - 1].isEmpty())
            --last;
        // A row without content becomes a record with one empty field, so the number of lines is
        // preserved.
        records.push_back(last > 1 ? cells.mid(1, last - 1) : DelimitedText::Record{QString()});
    }
    return records;
}

// Compares character counts, not drawn widths, and includes the heading and mapping rows.
QString ImportGrid::longestText(int column) const
{
    const QString *longest = &Empty;
    for (const Row &row : m_rows) {
        const QString &text = column < row.cells.size() ? row.cells[column] : Empty;
        if (text.size() > longest->size())
            longest = &text;
    }
    return *longest;
}
