#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace testsupport {

// A cell of a written workbook as a spreadsheet program reads it.
struct SheetCell
{
    enum class Kind { Text, Number, Boolean } kind = Kind::Text;
    QString text;         // Text
    double number = 0;    // Number, and Boolean as 1 or 0
    QString numberFormat; // the format code of a Number, empty for General
};

// Whether unzip is there to read workbooks with; tests that read them skip
// without it (SKIP_WITHOUT_UNZIP).
bool canReadWorkbooks();
#define SKIP_WITHOUT_UNZIP()                                                                                                     \
    do {                                                                                                                         \
        if (!::testsupport::canReadWorkbooks())                                                                                  \
            QSKIP("unzip is not installed");                                                                                     \
    } while (false)

// The column letters and the row number of a reference ("B7"), and the
// column's place (A 1, Z 26, AA 27).
QString columnOf(const QString &reference);
int rowOf(const QString &reference);
int columnNumber(const QString &column);

// The names of a workbook's sheets in their order.
QStringList sheetNames(const QString &xlsxPath);

// The cells of a sheet of a workbook (the first unless told), read with
// unzip (none when the file cannot be read), and the lookups tests make in
// them.
class SheetCells
{
public:
    explicit SheetCells(const QString &xlsxPath, int sheet = 1);

    const std::map<QString, SheetCell> &all() const { return m_cells; }
    // The references of the text cells that hold exactly the text, by row.
    QStringList find(const QString &text) const;
    QString columnOfText(const QString &text) const { return columnOf(find(text).value(0)); }
    int rowOfText(const QString &text) const { return rowOf(find(text).value(0)); }
    bool has(const QString &column, int row) const { return m_cells.count(column + QString::number(row)) > 0; }
    // The cell there; a text "(no cell at B7)" when there is none.
    SheetCell at(const QString &column, int row) const;
    // The number cells of a row, by column, with their columns.
    std::vector<std::pair<QString, SheetCell>> numbers(int row) const;
    // Every cell of a row, by column, with its column.
    std::vector<std::pair<QString, SheetCell>> row(int row) const;
    // The rows that hold a cell, top to bottom.
    QList<int> rows() const;

private:
    std::map<QString, SheetCell> m_cells;
};

} // namespace testsupport
