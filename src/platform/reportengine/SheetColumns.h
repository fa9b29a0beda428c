#pragma once

#include "ReportPage.h"

#include <vector>

namespace reportengine {

// The columns of a report's lines as the spreadsheet and HTML exports lay
// them out, so that one field keeps one column through the report. The
// texts of one control at one place across are one field; fields that never
// share a line share a column when they line up as the page shows them: the
// same alignment at the same edge (right-aligned amounts under their totals,
// labels that end where their neighbours end), or boxes that cover much the
// same stretch across (a heading over its column). Columns run left to
// right as the texts of each line do.
class SheetColumns
{
public:
    using Line = std::vector<TextRun>;
    // A text this wide or wider (a title, a note across the page) is placed
    // in a column by where it begins, not by its alignment.
    static constexpr int WideText = 5760;
    explicit SheetColumns(const std::vector<Line> &lines);

    int count() const { return int(m_left.size()); }
    // The column of a line's text, by the line's and the text's places in
    // the lines given.
    int column(size_t line, size_t text) const { return m_columns[line][text]; }
    // Where the column's texts begin across, in twips: the leftmost of them.
    int left(int column) const { return m_left[size_t(column)]; }

private:
    std::vector<std::vector<int>> m_columns;
    std::vector<int> m_left;
};

} // namespace reportengine
