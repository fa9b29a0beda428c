#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class ImportGrid;

// The mapping row of the import grid: which guest field each column of the
// file fills, chosen from a list, or at once from the file's column names,
// and the checks that offer to split couples and full names held in one cell.
namespace ImportMapping {

namespace Target {
inline const QString PrimaryTitle = QStringLiteral("Primary Guest Title");
inline const QString FirstName = QStringLiteral("First Name");
inline const QString LastName = QStringLiteral("Last Name");
inline const QString Suffix = QStringLiteral("Suffix");
inline const QString AddressLine1 = QStringLiteral("Address line 1");
inline const QString AddressLine2 = QStringLiteral("Address line 2");
inline const QString City = QStringLiteral("City");
inline const QString State = QStringLiteral("State");
inline const QString PostalCode = QStringLiteral("Postal Code");
inline const QString Country = QStringLiteral("Country");
inline const QString CasualName = QStringLiteral("Casual Name");
inline const QString HomePhone = QStringLiteral("Home Phone");
inline const QString WorkPhone = QStringLiteral("Work Phone");
inline const QString FaxNumber = QStringLiteral("Fax Number");
inline const QString MobilePhone = QStringLiteral("Mobile Phone");
inline const QString EMail = QStringLiteral("E-Mail");
inline const QString OtherTitle = QStringLiteral("Significant Other Title");
inline const QString OtherFirstName = QStringLiteral("Significant Other First Name");
inline const QString OtherLastName = QStringLiteral("Significant Other Last Name");
inline const QString OtherCasualName = QStringLiteral("Significant Other Casual Name");
} // namespace Target

// The twenty targets in the order of the list.
const QStringList &Targets();

// The entries of a mapping cell's drop-down list: a single blank (maps
// nothing), then every target that no other column holds, in list order.
QStringList EditorEntries(const ImportGrid &grid, int column);

// Maps each column whose row 2 text equals a target exactly (case counts);
// an empty row 2 cell empties the mapping, any other text leaves it alone.
void AutoMap(ImportGrid &grid);

// The rightmost column mapped to target, 0 when none is.
int MappedColumn(const ImportGrid &grid, const QString &target);

// A cell holding two people (" and " or " & "), split into its two parts.
struct Couple
{
    QString first;
    QString second;
};
std::optional<Couple> SplitCouple(const QString &text);

// The checks that run after each edit of a cell, with what they remember
// between edits of one loaded file.
class Checks
{
public:
    // A file was loaded: forget earlier splits and answers.
    void reset();

    // Runs the four checks for the cell (row, column) whose text is now
    // text; asks the questions. True when it changed the grid, so the page
    // fits its column widths again.
    bool afterEdit(ImportGrid &grid, int row, int column, int firstDataRow);

    bool splitFlag() const { return m_split; }
    bool firstAndLastFlag() const { return m_firstAndLastAsked; }

private:
    bool m_split = false;
    bool m_firstAndLastAsked = false;
};

} // namespace ImportMapping
