/*
 * Reads a written workbook back for tests, taking one XML part at a time out of the file with
 * unzip. The SheetCells constructor loads the shared texts and the style formats before the sheet,
 * since cells refer to both by index, and stores the cells in a map by reference. The lookups work
 * on that map and don't open the file again. They sort by row or column number because the map
 * orders references as text, with B10 before B2. A part that can't be read counts as empty, so it
 * leads to missing cells, texts or names instead of an error.
 */
#include "SheetCells.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace testsupport {

namespace {

// The -p option makes unzip write the part to its standard output, so nothing is unpacked to disk.
QByteArray entry(const QString &xlsxPath, const QString &name)
{
    QProcess unzip;
    unzip.start(QStandardPaths::findExecutable(QStringLiteral("unzip")), {QStringLiteral("-p"), xlsxPath, name});
    // A missing unzip, a run of over 20 seconds and a part that isn't in the file all end here
    // with an empty result.
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// Each si element adds one entry, even when it has no text, so that positions in the list match
// the indexes cells use. Text with mixed formatting is split over several t elements, which are
// joined: "Table " and "1" become "Table 1".
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            strings << QString();
        else if (reader.isStartElement() && reader.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += reader.readElementText();
    }
    return strings;
}

// The format code of each cell style, by the style's index.
QStringList styleFormats(const QByteArray &xml)
{
    // Format 0 is General and maps to an empty code. The file defines its own formats ahead of the
    // cell styles, so codes is complete by the time the styles look them up.
    std::map<QString, QString> codes{{QStringLiteral("0"), QString()}};
    QStringList formats;
    // Other parts of the file hold xf elements too, such as cellStyleXfs. Counting those would
    // shift the indexes, so xf is taken between the start and end of cellXfs alone.
    bool inCellStyles = false;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("numFmt"))
            codes[reader.attributes().value(QLatin1String("numFmtId")).toString()] = reader.attributes().value(QLatin1String("formatCode")).toString();
        else if (reader.name() == QLatin1String("cellXfs"))
            inCellStyles = reader.isStartElement();
        else if (inCellStyles && reader.isStartElement() && reader.name() == QLatin1String("xf")) {
            const QString id = reader.attributes().value(QLatin1String("numFmtId")).toString();
            // An id the file doesn't define is kept visible by its number: 14 gives "builtin 14".
            formats << (codes.count(id) ? codes[id] : QStringLiteral("builtin ") + id);
        }
    }
    return formats;
}

} // namespace

bool canReadWorkbooks()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

QStringList sheetNames(const QString &xlsxPath)
{
    QStringList names;
    QXmlStreamReader reader(entry(xlsxPath, QStringLiteral("xl/workbook.xml")));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("sheet"))
            names << reader.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

// The sheet number counts from 1 and goes straight into the part's name, so 2 reads sheet2.xml.
SheetCells::SheetCells(const QString &xlsxPath, int sheet)
{
    const QStringList strings = sharedStrings(entry(xlsxPath, QStringLiteral("xl/sharedStrings.xml")));
    const QStringList formats = styleFormats(entry(xlsxPath, QStringLiteral("xl/styles.xml")));
    std::map<QString, SheetCell> &cells = m_cells;
    QXmlStreamReader reader(entry(xlsxPath, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("c"))
            continue;
        const QString reference = reader.attributes().value(QLatin1String("r")).toString();
        const QString type = reader.attributes().value(QLatin1String("t")).toString();
        // A cell without a style attribute gives 0, the first style.
        const int style = reader.attributes().value(QLatin1String("s")).toInt();
        QString value;
        // Runs to the end of the cell element. Children other than v, such as a formula, are
        // skipped whole, so a formula cell yields its stored result.
        while (reader.readNextStartElement())
            if (reader.name() == QLatin1String("v"))
                value = reader.readElementText();
            else
                reader.skipCurrentElement();
        SheetCell cell;
        // Here the value is an index into the shared texts: "3" means the fourth one. An index
        // past the end gives an empty text.
        if (type == QLatin1String("s")) {
            cell.text = strings.value(value.toInt());
        } else if (type == QLatin1String("b")) {
            cell.kind = SheetCell::Kind::Boolean;
            cell.number = value.toDouble();
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            // A cell without a type is a number by the file format. One that has a style but no
            // value also comes here and counts as 0.
            cell.kind = SheetCell::Kind::Number;
            cell.number = value.toDouble();
            cell.numberFormat = formats.value(style);
        } else {
            cell.text = value;
        }
        cells[reference] = cell;
    }
}

QStringList SheetCells::find(const QString &text) const
{
    QStringList found;
    for (const auto &[reference, cell] : m_cells)
        if (cell.kind == SheetCell::Kind::Text && cell.text == text)
            found << reference;
    // Compares rows alone, so matches within one row come in no promised order.
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return rowOf(a) < rowOf(b); });
    return found;
}

SheetCell SheetCells::at(const QString &column, int row) const
{
    const QString reference = column + QString::number(row);
    const auto it = m_cells.find(reference);
    return it != m_cells.end() ? it->second : SheetCell{SheetCell::Kind::Text, QStringLiteral("(no cell at %1)").arg(reference)};
}

std::vector<std::pair<QString, SheetCell>> SheetCells::numbers(int row) const
{
    std::vector<std::pair<QString, SheetCell>> found = this->row(row);
    // Erasing keeps the order row() made, so the numbers stay sorted by column.
    std::erase_if(found, [](const auto &cell) { return cell.second.kind != SheetCell::Kind::Number; });
    return found;
}

std::vector<std::pair<QString, SheetCell>> SheetCells::row(int row) const
{
    std::vector<std::pair<QString, SheetCell>> found;
    for (const auto &[reference, cell] : m_cells)
        if (rowOf(reference) == row)
            found.emplace_back(columnOf(reference), cell);
    // Sorting by number puts AA (27) after Z (26); as text it would come before B.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return columnNumber(a.first) < columnNumber(b.first); });
    return found;
}

QList<int> SheetCells::rows() const
{
    QList<int> found;
    for (const auto &[reference, cell] : m_cells)
        found << rowOf(reference);
    // unique drops equal neighbours only, so the rows have to be sorted first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Reads the letters as digits from 1 to 26: for "BC", B gives 2 and C makes it 2 * 26 + 3 = 55.
// Letters must be upper case; an empty text gives 0.
int columnNumber(const QString &column)
{
    int number = 0;
    for (const QChar c : column)
        number = number * 26 + (c.unicode() - u'A' + 1);
    return number;
}

QString columnOf(const QString &reference)
{
    qsizetype letters = 0;
    while (letters < reference.size() && reference[letters].isLetter())
        ++letters;
    return reference.left(letters);
}

// Takes what follows the letters: "AB12" leaves "12". An empty reference gives 0, which is what
// rowOfText returns for a text not found.
int rowOf(const QString &reference)
{
    return reference.mid(columnOf(reference).size()).toInt();
}

} // namespace testsupport
