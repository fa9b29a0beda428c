/*
 * Writes the mapped grid into the guest list as one database transaction. Run turns the mapping
 * row into three lists of table columns, builds an INSERT statement from each, then stores for
 * each row a group, its primary guest and, where the cells hold one, the partner. After the rows
 * it has the name texts of the event's groups written and checks that they are there before it
 * commits. The order of values bound to a statement must follow the order in which insertInto
 * named the columns. Database errors and over-long texts arrive as ado::Error and end the whole
 * import, not just the row.
 */
#include "ImportRun.h"

#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "ImportGrid.h"
#include "ImportMapping.h"
#include "domain/NameText.h"
#include "ado/Catalog.h"
#include "ado/Transaction.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QHash>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using NameText::TrimBlanks;
namespace Target = ImportMapping::Target;

// Group goes to GroupIDs. Primary and Other both go to GuestNames, as separate rows told apart by
// Type 0 and 1, which is why the same column names occur under both.
enum class Table { Group, Primary, Other };

struct TargetColumn
{
    // A reference, not a copy: it points to the Target constants, which live as long as the
    // program.
    const QString &target;
    Table table;
    QString column;
};

// What each mapping target fills. "Address line 2" fills nothing by itself.
const std::vector<TargetColumn> &targetColumns()
{
    static const std::vector<TargetColumn> columns{
        {Target::PrimaryTitle, Table::Primary, QStringLiteral("GTitle")},
        {Target::FirstName, Table::Primary, QStringLiteral("GFName")},
        {Target::LastName, Table::Primary, QStringLiteral("GLName")},
        {Target::Suffix, Table::Primary, QStringLiteral("GSuffix")},
        {Target::AddressLine1, Table::Group, QStringLiteral("Address")},
        {Target::City, Table::Group, QStringLiteral("City")},
        {Target::State, Table::Group, QStringLiteral("State")},
        {Target::PostalCode, Table::Group, QStringLiteral("PostalCode")},
        {Target::Country, Table::Group, QStringLiteral("Country")},
        {Target::CasualName, Table::Primary, QStringLiteral("GCName")},
        {Target::HomePhone, Table::Group, QStringLiteral("HPhone")},
        {Target::WorkPhone, Table::Group, QStringLiteral("WPhone")},
        {Target::FaxNumber, Table::Group, QStringLiteral("FPhone")},
        {Target::MobilePhone, Table::Group, QStringLiteral("MPhone")},
        {Target::EMail, Table::Group, QStringLiteral("E-Mail")},
        {Target::OtherTitle, Table::Other, QStringLiteral("GTitle")},
        {Target::OtherFirstName, Table::Other, QStringLiteral("GFName")},
        {Target::OtherLastName, Table::Other, QStringLiteral("GLName")},
        {Target::OtherCasualName, Table::Other, QStringLiteral("GCName")},
    };
    return columns;
}

// One table column filled from the grid: by the rightmost grid column mapped
// to it, which is the value a repeated column leaves stored.
struct Filled
{
    QString column;
    // The mapping's wording, kept so that an error can name the field as the planner sees it.
    QString target;
    int gridColumn = 0;
    int maximum = 0; // characters; 0 unlimited
};

// The SQL with the grid columns that feed it. The fixed columns are part of sql but not of filled,
// so Run binds their values itself, ahead of the filled ones.
struct Statement
{
    QString sql;
    std::vector<Filled> filled;
};

void fill(std::vector<Filled> &list, const TargetColumn &target, int gridColumn)
{
    // A table column may be named only once in an INSERT. With "City" mapped in grid columns 3 and
    // 7 the list keeps one entry, in its old place, and its gridColumn moves from 3 to 7.
    for (Filled &f : list) {
        if (f.column == target.column) {
            f.gridColumn = gridColumn;
            return;
        }
    }
    list.push_back({target.column, target.target, gridColumn});
}

Statement insertInto(const QString &table, const QStringList &fixed, std::vector<Filled> filled)
{
    // Fixed columns first, then the filled ones; the value lists in Run are built in this same
    // order.
    QStringList names = fixed;
    for (const Filled &f : filled)
        names << f.column;
    QStringList quoted;
    // Quoting is needed for names such as E-Mail, whose hyphen SQL would read as a minus.
    for (const QString &n : names)
        quoted << ado::quoteName(n);
    // One mark per column, fixed ones included: GroupID, Type, GCName, GFName and GLName give
    // five.
    const QString marks = QStringList(QList<QString>(names.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, quoted.join(QStringLiteral(", ")), marks), std::move(filled)};
}

const Filled *findFilled(const std::vector<Filled> &list, const QString &column)
{
    for (const Filled &f : list)
        if (f.column == column)
            return &f;
    return nullptr;
}

// The casual name filled from a first-name column, within that column's limit.
Filled casualOf(const Filled &firstName)
{
    // Copies the maximum as it is at this moment, so setMaximums has to run on the statement
    // first.
    return {QStringLiteral("GCName"), firstName.target, firstName.gridColumn, firstName.maximum};
}

void setMaximums(Statement &statement, const QList<ado::ColumnInfo> &columns)
{
    // A column the catalog does not list keeps its 0 and is not checked for length.
    for (Filled &f : statement.filled) {
        for (const ado::ColumnInfo &info : columns) {
            if (info.name.compare(f.column, Qt::CaseInsensitive) == 0)
                f.maximum = info.definedSize;
        }
    }
}

// Characters as the database counts them (a pair of surrogates is one).
qsizetype characterCount(const QString &text)
{
    // size() counts UTF-16 units. A letter followed by one emoji has three units, the last a low
    // surrogate, so the result is 2.
    qsizetype count = text.size();
    for (const QChar c : text)
        count -= c.isLowSurrogate();
    return count;
}

// A value longer than its column fails the row with a description that says
// where, instead of the database's general refusal.
void requireFits(const Filled &f, const QString &value, const QString &alsoFrom = {})
{
    // A text exactly as long as the maximum still fits.
    if (f.maximum <= 0 || characterCount(value) <= f.maximum)
        return;
    const QString where = alsoFrom.isEmpty()
                              ? QStringLiteral("Column %1 (\"%2\")").arg(f.gridColumn).arg(f.target)
                              : QStringLiteral("Column %1 (\"%2\") with %3").arg(f.gridColumn).arg(f.target, alsoFrom);
    throw ado::Error(ado::ErrorNumber::CannotStoreValue,
                     QStringLiteral("The text of %1 is %2 characters long, but the guest list holds at most %3 there. ")
                         .arg(where)
                         .arg(characterCount(value))
                         .arg(f.maximum));
}

// Reading the rows fills the first half of the scale, since row is set against twice the last row;
// the name texts carry on from there. With lastRow 200, row 100 gives 25 and row 200 gives 50.
int percentOf(int row, int lastRow)
{
    if (lastRow <= 0)
        return 0;
    // With lastRow 4, row 1 gives 12.5 and becomes 12, row 3 gives 37.5 and becomes 38.
    return int(std::nearbyint(double(row) / (2.0 * lastRow) * 100.0)); // halves to even
}

} // namespace

ImportRun::ImportRun(const ImportGrid &grid, int firstDataRow, bool deleteExisting, qint32 EventID)
    : m_grid(grid), m_firstDataRow(firstDataRow), m_deleteExisting(deleteExisting), m_eventID(EventID)
{
}

// Counts rows, not people: a couple adds one to the total. Ten rows with 2 skipped, 5 singles and
// 3 couples give 8 added.
QString ImportRun::SummaryText(const Summary &s)
{
    const QString line = QStringLiteral("\r\n\t");
    return QStringLiteral("Import was succesful!") + line + QStringLiteral("# Skipped Rows (names were missing) : ") + QString::number(s.skipped)
           + line + QStringLiteral("# Singles:") + QString::number(s.singles) + line + QStringLiteral("# Couples:")
           + QString::number(s.couples) + line + QStringLiteral("Total added to Master Guest List: ") + QString::number(s.added);
}

void ImportRun::report(int percent)
{
    if (progress)
        progress(percent);
}

// Returns true only after the commit. A missing name mapping, an ado::Error or a missing name text
// gives a message and false.
bool ImportRun::Run()
{
    m_summary = {};
    std::vector<Filled> group, primary, other;
    int line2Column = 0;
    bool firstMapped = false, lastMapped = false, casualMapped = false, otherCasualMapped = false;
    // Grid columns are visited from left to right, which is what lets fill keep the rightmost one.
    for (int c = 1; c < m_grid.columns(); ++c) {
        const QString &mapping = m_grid.mapping(c);
        // The second address line has no column of its own; its grid column is remembered and
        // joined to Address row by row.
        if (mapping == Target::AddressLine2) {
            line2Column = c;
            continue;
        }
        for (const TargetColumn &t : targetColumns()) {
            if (t.target != mapping)
                continue;
            fill(t.table == Table::Group ? group : t.table == Table::Primary ? primary : other, t, c);
            firstMapped = firstMapped || mapping == Target::FirstName;
            lastMapped = lastMapped || mapping == Target::LastName;
            casualMapped = casualMapped || mapping == Target::CasualName;
            otherCasualMapped = otherCasualMapped || mapping == Target::OtherCasualName;
        }
    }
    // Checked before the database is opened. The code below also relies on it: firstName and
    // lastName are used without a null test.
    if (!firstMapped || !lastMapped) {
        MsgBox(QStringLiteral("At a minimum, you must map the first name and the last name to your import file."), vbExclamation,
               appinfo::ProductName());
        return false;
    }

    const int lastRow = m_grid.rows() - 1;
    // Declared outside the try block so that the handler can name the row reached. It is still 0
    // when the failure comes before the first row.
    int row = 0;
    // Also outside, so the connection outlives the transaction, which is destroyed on the way out
    // of the try block.
    std::unique_ptr<CDBConnection> cnn;
    try {
        cnn = std::make_unique<CDBConnection>();
        ado::Connection &db = *cnn->DBConnection();
        ado::Transaction transaction(db);
        const CNvFunctions names;

        const ado::Recordset format = db.Open(
            QStringLiteral("SELECT DefaultLabelConfiguration, Separator, ShowChildNamesAs FROM Events WHERE EventID = ?"), {m_eventID});
        // The event's label settings are read ahead of the first change, so an unknown event or an
        // unset value ends the run before a group is deleted.
        if (format.EOF_() || format["DefaultLabelConfiguration"].isNull() || format["Separator"].isNull()
            || format["ShowChildNamesAs"].isNull())
            throw ado::Error(94, QStringLiteral("Invalid use of Null"));
        const qint32 configuration = format["DefaultLabelConfiguration"].toInt();
        const QString separator = format["Separator"].toString();
        const QString showChildNamesAs = format["ShowChildNamesAs"].toString();

        // Part of the transaction, so a rollback brings the deleted groups back too.
        if (m_deleteExisting)
            db.Execute(QStringLiteral("DELETE FROM GroupIDs WHERE ContactNumber = 0 AND EventID = ?"), {m_eventID});

        // Asked before the list is moved into the statement, after which group no longer tells.
        // With no group column mapped, the replacement statement writes an empty address and binds
        // the event number alone.
        const bool noGroupTarget = group.empty();
        Statement groupInsert = insertInto(QStringLiteral("GroupIDs"), {QStringLiteral("EventID")}, std::move(group));
        if (noGroupTarget)
            groupInsert = {QStringLiteral("INSERT INTO GroupIDs (EventID, Address) VALUES (?, '')"), {}};
        // Without a casual-name column a person's casual name is the first
        // name, as the add dialog gives it: the name texts of a couple would
        // otherwise call the partner by the last name alone.
        const bool otherFirstMapped = findFilled(other, QStringLiteral("GFName")) != nullptr;
        QStringList primaryFixed{QStringLiteral("GroupID"), QStringLiteral("Type")};
        QStringList otherFixed = primaryFixed;
        if (!casualMapped)
            primaryFixed << QStringLiteral("GCName");
        // The partner's casual name comes from the partner's first name, so without that column
        // there is nothing to take it from.
        if (!otherCasualMapped && otherFirstMapped)
            otherFixed << QStringLiteral("GCName");
        Statement primaryInsert = insertInto(QStringLiteral("GuestNames"), primaryFixed, std::move(primary));
        Statement otherInsert = insertInto(QStringLiteral("GuestNames"), otherFixed, std::move(other));
        const ado::Catalog catalog(cnn->DBConnection());
        setMaximums(groupInsert, catalog.Columns(QStringLiteral("GroupIDs")));
        const QList<ado::ColumnInfo> guestColumns = catalog.Columns(QStringLiteral("GuestNames"));
        setMaximums(primaryInsert, guestColumns);
        setMaximums(otherInsert, guestColumns);
        // These pointers lead into the statements' filled lists, which must not grow or be moved
        // from here on.
        const Filled *firstName = findFilled(primaryInsert.filled, QStringLiteral("GFName"));
        const Filled *lastName = findFilled(primaryInsert.filled, QStringLiteral("GLName"));
        const Filled gcNameOfFirst = casualOf(*firstName);
        const Filled *otherFirstName = findFilled(otherInsert.filled, QStringLiteral("GFName"));
        // otherFixed holds GCName only if the partner's first name is mapped, so otherFirstName is
        // not null where it is dereferenced.
        const std::optional<Filled> otherCasualOfFirst =
            otherFixed.contains(QStringLiteral("GCName")) ? std::optional<Filled>(casualOf(*otherFirstName)) : std::nullopt;

        QVariantList groupValues, primaryValues, otherValues;
        // No percentage equals -1, so the first row is reported even at 0. After that only a
        // change is, which spares a large file a call per row.
        int lastPercent = -1;
        for (row = m_firstDataRow; row <= lastRow; ++row) {
            const QString first = TrimBlanks(m_grid.cell(row, firstName->gridColumn));
            const QString last = TrimBlanks(m_grid.cell(row, lastName->gridColumn));
            // A row without both names is skipped only when no casual name is mapped; with one
            // mapped it is stored even if all its names are blank.
            if (!casualMapped && first.isEmpty() && last.isEmpty()) {
                ++m_summary.skipped;
            } else {
                groupValues.clear();
                groupValues << m_eventID;
                for (const Filled &f : groupInsert.filled) {
                    QString value = TrimBlanks(m_grid.cell(row, f.gridColumn));
                    if (f.column == QLatin1String("Address") && line2Column != 0) {
                        // The limit applies to the joined text, line break included: lines of 30
                        // and 10 characters count as 42.
                        value += QStringLiteral("\r\n") + TrimBlanks(m_grid.cell(row, line2Column));
                        requireFits(f, value, QStringLiteral("Column %1 (\"%2\")").arg(line2Column).arg(Target::AddressLine2));
                    } else {
                        requireFits(f, value);
                    }
                    groupValues << value;
                }

                primaryValues.clear();
                // The empty first value holds the place of GroupID, which is not known until the
                // group is stored. 0 is the Type of the primary guest.
                primaryValues << QVariant() << 0;
                // The same condition that put GCName among the fixed columns; if the two differed,
                // values and marks would no longer pair up.
                if (!casualMapped) {
                    requireFits(gcNameOfFirst, first);
                    primaryValues << first;
                }
                for (const Filled &f : primaryInsert.filled) {
                    const QString value = TrimBlanks(m_grid.cell(row, f.gridColumn));
                    requireFits(f, value);
                    primaryValues << value;
                }

                bool hasOther = false;
                otherValues.clear();
                otherValues << QVariant() << 1;
                if (otherCasualOfFirst)
                    otherValues << TrimBlanks(m_grid.cell(row, otherCasualOfFirst->gridColumn));
                for (const Filled &f : otherInsert.filled) {
                    // Trimming serves only to find out whether there is a partner: one non-blank
                    // cell is enough. The value bound is the cell's own text, blanks included.
                    const QString &value = m_grid.cell(row, f.gridColumn);
                    hasOther = hasOther || !TrimBlanks(value).isEmpty();
                    otherValues << value;
                }

                // The group goes first because both guests carry its number, and that number must
                // be read before another INSERT replaces it.
                db.Execute(groupInsert.sql, groupValues);
                const qint64 groupID = db.LastInsertID();
                primaryValues[0] = groupID;
                db.Execute(primaryInsert.sql, primaryValues);
                if (hasOther) {
                    // The partner's lengths are checked only once there is a partner to store, so
                    // over-long cells of nothing but blanks do not fail a single guest. Index 2 is
                    // the casual name, after GroupID and Type.
                    if (otherCasualOfFirst)
                        requireFits(*otherCasualOfFirst, otherValues[2].toString());
                    for (const Filled &f : otherInsert.filled)
                        requireFits(f, m_grid.cell(row, f.gridColumn));
                    otherValues[0] = groupID;
                    db.Execute(otherInsert.sql, otherValues);
                    ++m_summary.couples;
                } else {
                    ++m_summary.singles;
                }
                ++m_summary.added;
            }
            const int percent = percentOf(row, lastRow);
            if (percent != lastPercent)
                report(lastPercent = percent);
        }

        // The name texts, of the groups the event had as well as the new ones,
        // belong to the same unit as the rows: a kill leaves both or neither.
        const ado::Recordset groups = db.Open(QStringLiteral("SELECT GroupID FROM GroupIDs WHERE ContactNumber = 0 AND EventID = ?"), {m_eventID});
        // row runs on past the last grid row, so the progress continues from the first half
        // instead of starting over. An error here therefore reports a number beyond the file's
        // rows.
        for (int g = 0; g < groups.RecordCount(); ++g, ++row) {
            names.CreateLabelForGroup(groups.row(g).at(0).toInt(), configuration, separator, showChildNamesAs, *cnn);
            const int percent = percentOf(row, lastRow);
            if (percent != lastPercent)
                report(lastPercent = percent);
        }

        // The name generator reports its own failures and goes on: a family
        // left without a name text is how the run learns of one, and then
        // nothing of the import stays.
        const int unnamed = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs g WHERE g.ContactNumber = 0 AND g.EventID = ? AND "
                                                     "g.Label IS NULL AND EXISTS (SELECT 1 FROM GuestNames n WHERE n.GroupID = "
                                                     "g.GroupID AND n.Type = 0)"),
                                      {m_eventID})
                                .toInt();
        // The count covers the event's earlier groups as well, but leaves out groups without a
        // primary guest. The rollback comes before the message, so the transaction is not held
        // open while the planner reads it.
        if (unnamed > 0) {
            transaction.rollback();
            MsgBox(QStringLiteral("The name texts of %1 families could not be written, so no guests were imported.").arg(unnamed),
                   vbExclamation, appinfo::ProductName());
            report(0);
            return false;
        }
        transaction.commit();
    } catch (const ado::Error &e) {
        // A fault of the disk or of another writer is told in sentences; the
        // row stands apart from them.
        const QString separator = e.fault() == ado::Fault::None ? QString() : QStringLiteral("\r\n\r\n");
        // Without a disk or writer fault the row number follows directly on the description, which
        // is why the texts of requireFits end in a blank.
        MsgBox(e.description() + separator + QStringLiteral("Row: ") + QString::number(row), vbExclamation, appinfo::ProductName());
        report(0);
        return false;
    }
    MsgBox(SummaryText(m_summary), vbInformation, appinfo::ProductName());
    // Sets the progress back to 0 once the message is closed, as the failures above do.
    report(0);
    return true;
}
