#pragma once

#include "guests/ImportGrid.h"

#include <QStringList>

namespace importfixture {

// A loaded grid: the file's lines from row 2, and the mapping of columns 1,
// 2, ... as given (an empty text maps nothing).
inline ImportGrid grid(const QStringList &mapping, std::initializer_list<QStringList> lines)
{
    ImportGrid g;
    g.load(std::vector<DelimitedText::Record>(lines.begin(), lines.end()));
    for (int c = 0; c < mapping.size(); ++c)
        g.setCell(ImportGrid::MappingRow, c + 1, mapping[c]);
    g.numberRows(ImportGrid::FirstFileRow);
    return g;
}

// The texts of one grid column over the file rows.
inline QStringList column(const ImportGrid &g, int c)
{
    QStringList texts;
    for (int r = ImportGrid::FirstFileRow; r < g.rows(); ++r)
        texts << g.cell(r, c);
    return texts;
}

} // namespace importfixture
