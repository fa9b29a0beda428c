/*
 * Offers guest fields for the columns of the import grid, maps columns by name, and takes apart
 * cells that hold two people or a full name. The mapping itself lives in the grid's mapping row
 * and is searched afresh on each call. Checks::afterEdit ties the steps together: a title or
 * first-name mapping can split couples into an appended column and tag their rows, a later
 * last-name mapping goes by those tags to fill the partner's last name, and a final pass parts
 * first from last names. Its two flags outlive a single edit, so reset must run for each loaded
 * file.
 */
#include "ImportMapping.h"

#include "ImportGrid.h"
#include "domain/NameText.h"
#include "appinfo.h"
#include "msgbox.h"

namespace ImportMapping {

namespace {

using NameText::TrimBlanks;

// The blanks belong to the separators, so "Sandy" and "A&B" are no couples. The search minds case:
// "John AND Mary" stays whole.
const QString And = QStringLiteral(" and ");
const QString Ampersand = QStringLiteral(" & ");

bool ask(const QString &question)
{
    return MsgBox(question, vbYesNo | vbQuestion, appinfo::ProductName()) == vbYes;
}

// The significant other's last-name column, added when there is none yet.
int otherLastNameColumn(ImportGrid &grid, int &known)
{
    // known is the caller's variable, so the first row in need appends the column and later rows
    // reuse its number. 0 can mean "none" because grid columns are searched from 1.
    if (known == 0)
        known = grid.appendColumn(Target::OtherLastName);
    return known;
}

// Checks 1 and 2: split every couple of the column into the column itself
// and a new column of the significant other's field.
bool splitCouples(ImportGrid &grid, int column, int firstDataRow, const QString &otherTarget, bool moveLastName,
                  int lastNameColumn, int &otherLastColumn)
{
    // Appended before a single row is looked at, so the callers ask anyCouple first; without that,
    // a column with no couples would still gain an empty neighbour.
    const int newColumn = grid.appendColumn(otherTarget);
    for (int r = firstDataRow; r < grid.rows(); ++r) {
        const auto couple = SplitCouple(grid.cell(r, column));
        if (!couple)
            continue;
        QString first = couple->first;
        QString second = couple->second;
        // "John and Mary Smith": the last name belongs to both.
        const qsizetype blank = moveLastName ? second.indexOf(QLatin1Char(' ')) : -1;
        // In "Mary Smith" the blank is at 4, so first becomes "John Smith" and second "Mary". The
        // last name then sits in the first-name cell, where the full-name pass of afterEdit finds
        // it. "John and Mary" has no blank here and needs no move.
        if (blank >= 0) {
            first = first + QLatin1Char(' ') + second.mid(blank + 1);
            second = TrimBlanks(second.left(blank));
        }
        grid.setCell(r, column, TrimBlanks(first));
        grid.setCell(r, newColumn, TrimBlanks(second));
        // The separator is gone from the cell now, so afterEdit goes by this tag to know which
        // rows need a last name for the partner.
        grid.setTag(r, 1);
        // With no last name mapped yet nothing is copied; the last-name branch of afterEdit makes
        // up for it.
        if (lastNameColumn != 0)
            grid.setCell(r, otherLastNameColumn(grid, otherLastColumn), grid.cell(r, lastNameColumn));
    }
    return true;
}

bool anyCouple(const ImportGrid &grid, int column, int firstDataRow)
{
    for (int r = firstDataRow; r < grid.rows(); ++r) {
        if (SplitCouple(grid.cell(r, column)))
            return true;
    }
    return false;
}

} // namespace

const QStringList &Targets()
{
    static const QStringList targets{
        Target::PrimaryTitle, Target::FirstName,   Target::LastName,   Target::Suffix,         Target::AddressLine1,
        Target::AddressLine2, Target::City,        Target::State,      Target::PostalCode,     Target::Country,
        Target::CasualName,   Target::HomePhone,   Target::WorkPhone,  Target::FaxNumber,      Target::MobilePhone,
        Target::EMail,        Target::OtherTitle,  Target::OtherFirstName, Target::OtherLastName, Target::OtherCasualName,
    };
    return targets;
}

QStringList EditorEntries(const ImportGrid &grid, int column)
{
    QStringList entries{QStringLiteral(" ")};
    for (const QString &target : Targets()) {
        bool taken = false;
        // The column being edited is left out of the test, so its own target stays in its list.
        for (int c = 1; c < grid.columns() && !taken; ++c)
            taken = c != column && grid.mapping(c) == target;
        if (!taken)
            entries << target;
    }
    return entries;
}

void AutoMap(ImportGrid &grid)
{
    const QStringList &targets = Targets();
    for (int c = 1; c < grid.columns(); ++c) {
        const QString &name = grid.cell(ImportGrid::FirstFileRow, c);
        // The list's two empty entries match an empty name.
        if (name.isEmpty())
            grid.setCell(ImportGrid::MappingRow, c, QString());
        else if (targets.contains(name))
            grid.setCell(ImportGrid::MappingRow, c, name);
    }
}

int MappedColumn(const ImportGrid &grid, const QString &target)
{
    int found = 0;
    // No early exit: a later match replaces an earlier one, the same choice ImportRun makes for a
    // repeated target.
    for (int c = 1; c < grid.columns(); ++c) {
        if (grid.mapping(c) == target)
            found = c;
    }
    return found;
}

std::optional<Couple> SplitCouple(const QString &text)
{
    // " and " wins wherever it stands: "A & B and C" gives "A & B" and "C". The cut is at the
    // first occurrence, so "A and B and C" gives "A" and "B and C".
    const QString &separator = text.contains(And) ? And : Ampersand;
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return std::nullopt;
    return Couple{TrimBlanks(text.left(at)), TrimBlanks(text.mid(at + separator.size()))};
}

void Checks::reset()
{
    m_split = false;
    m_firstAndLastAsked = false;
}

bool Checks::afterEdit(ImportGrid &grid, int row, int column, int firstDataRow)
{
    const QString text = grid.cell(row, column);
    const int firstColumn = MappedColumn(grid, Target::FirstName);
    int lastColumn = MappedColumn(grid, Target::LastName);
    // Handed to the splits by reference, so a column they append is known to the later steps of
    // this same call.
    int otherLastColumn = MappedColumn(grid, Target::OtherLastName);
    bool changed = false;

    if (text == Target::PrimaryTitle) {
        // The cells are tested before the question, so the planner is asked only when there is
        // something to split. A "No" leaves both the grid and m_split as they were.
        if (anyCouple(grid, column, firstDataRow)
            && ask(QStringLiteral("Celebrix has determined that you have two titles in the title column.  Celebrix tracks family and "
                                  "friends as individuals (a primary family member and a significant other). ")
                   + QStringLiteral("Would you like Celebrix to map the second name to the \"Significant Other Title\" column?"))) {
            m_split = true;
            changed = splitCouples(grid, column, firstDataRow, Target::OtherTitle, false, lastColumn, otherLastColumn);
        }
    } else if (text == Target::FirstName) {
        if (anyCouple(grid, column, firstDataRow)
            && ask(QStringLiteral("Celebrix has determined that you have two names in the first name column.  Celebrix tracks family "
                                  "and friends as individuals (a primary family member and a significant other). ")
                   + QStringLiteral("Would you like Celebrix to map the second name to the \"Significant Other First Name\" column?"))) {
            m_split = true;
            changed = splitCouples(grid, column, firstDataRow, Target::OtherFirstName, true, lastColumn, otherLastColumn);
        }
    } else if (text == Target::LastName) {
        // The column just edited counts here, even when one further right holds the same target.
        lastColumn = column;
        // A split made before the last name was mapped had no last name to copy. The tagged rows
        // get it now; single guests keep an empty partner field.
        if (m_split) {
            otherLastNameColumn(grid, otherLastColumn);
            for (int r = firstDataRow; r < grid.rows(); ++r) {
                if (grid.tag(r) == 1)
                    grid.setCell(r, otherLastColumn, grid.cell(r, lastColumn));
            }
            changed = true;
        }
    }

    // Needs both columns, whichever was mapped first. The flag is set on either answer, so the
    // question comes once per loaded file; while no row qualifies it stays open for later edits.
    if (firstColumn != 0 && lastColumn != 0 && !m_firstAndLastAsked) {
        // A couple left in the column ("John and Mary") is no first and last
        // name: the couple rule keeps it whole.
        auto hasBlank = [&](int r) {
            const QString &cell = grid.cell(r, firstColumn);
            return TrimBlanks(cell).contains(QLatin1Char(' ')) && !SplitCouple(cell);
        };
        bool any = false;
        for (int r = firstDataRow; r < grid.rows() && !any; ++r)
            any = hasBlank(r);
        if (any) {
            const bool yes = ask(
                QStringLiteral("Celebrix has suspects that you have the first name and last name in the same column in some of the rows.  "
                               "Celebrix tracks family and friends by first name and last name in two seperate fields. ")
                + QStringLiteral("Would you like Celebrix to remove the last name from the first name field and copy it to the \"Last "
                                 "Name\" column?"));
            m_firstAndLastAsked = true;
            if (yes) {
                for (int r = firstDataRow; r < grid.rows(); ++r) {
                    if (!hasBlank(r))
                        continue;
                    const QString whole = TrimBlanks(grid.cell(r, firstColumn));
                    // The first blank parts the names: "Mary Ann Smith" gives "Mary" and "Ann
                    // Smith", and the row's earlier last name is overwritten.
                    const qsizetype blank = whole.indexOf(QLatin1Char(' '));
                    const QString last = TrimBlanks(whole.mid(blank + 1));
                    grid.setCell(r, firstColumn, whole.left(blank));
                    grid.setCell(r, lastColumn, last);
                    // A split couple shares the last name found here.
                    if (otherLastColumn != 0 && grid.tag(r) == 1)
                        grid.setCell(r, otherLastColumn, last);
                }
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace ImportMapping
