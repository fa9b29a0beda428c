#pragma once

#include "Report.h"

#include "ado/Connection.h"
#include "reportengine/Section.h"

#include <QString>

#include <initializer_list>

// What the guest reports share in the block that opens each party: labelled
// fields and the party's counts.
namespace PartyBlock {

// A bold caption with its field to the right; the field is returned.
CELEBRIXREPORTS_EXPORT reportengine::Control &Labelled(reportengine::Section &section, const QString &labelName, const QString &caption,
                                                       const QString &fieldName, const QString &dataField, int left, int top, int width,
                                                       int labelWidth);

// The party's details in the block's left and middle columns: "Given By:"
// and "Date:" on the first row, "Location:" and "Time:" on the second, and
// "Notes:" across both columns at notesTop. The date and time fields are
// returned for their formatting.
struct DateAndTime
{
    reportengine::Control *date;
    reportengine::Control *time;
};
CELEBRIXREPORTS_EXPORT DateAndTime AddDetails(reportengine::Section &block, int notesTop, const QString &notesColumn);
// The middle column of the block, and the column where its counts stand.
constexpr int MiddleLeft = 4560;
constexpr int CountsLeft = 7440;
// Moves the block's notes to the right column, a box of the given height.
CELEBRIXREPORTS_EXPORT void NotesAtRight(reportengine::Section &block, int width, int height);

// A column of a guest report's lines: its heading label and caption, and
// its field with the data column it shows (none: filled by the design).
struct Column
{
    const char *heading, *caption, *field, *dataField;
    int left, width;
};
// The headings in their section and the fields in the line's section, the
// fields growing to show every line of their texts; the headings' section
// prints again on every page that its lines run on to.
CELEBRIXREPORTS_EXPORT void AddColumns(reportengine::Section &headings, reportengine::Section &line, std::initializer_list<Column> columns,
                                       int fieldTop = 30);

// A nested list's row: a name and, at the right, its count.
CELEBRIXREPORTS_EXPORT void AddNameAndCount(reportengine::Section &detail, int width, const QString &nameField, const QString &nameColumn,
                                            const QString &countField, const QString &countColumn);

// The four counts of a party, each one statement on the design's own
// connection: invited groups, groups that replied, invited persons and
// persons attending. A count that finds nothing is "0".
class CELEBRIXREPORTS_EXPORT Counts
{
public:
    explicit Counts(ado::ConnectionPtr connection) : m_connection(std::move(connection)) {}

    QString Invitations(qint32 partyID) const;
    QString Replies(qint32 partyID) const;
    QString Invitees(qint32 partyID) const;
    QString Attendees(qint32 partyID) const;
    // The persons of one group attending the party.
    QString AttendingOfGroup(qint32 partyID, qint64 groupID) const;
    // The first column of the statement's first row as text, "0" without a row.
    QString Count(const QString &sql, const QVariantList &params = {}) const;

private:
    ado::ConnectionPtr m_connection;
};

// A field shows a count: its text, and the whole number for the exports that
// keep types.
CELEBRIXREPORTS_EXPORT void ShowCount(reportengine::Control &field, const QString &count);
// The seating reports' totals of a party: its seats, those used and those
// still free.
CELEBRIXREPORTS_EXPORT void ShowSeatTotals(reportengine::Section &party, const QString &seats, const QString &used);

} // namespace PartyBlock
