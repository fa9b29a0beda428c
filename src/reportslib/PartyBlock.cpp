/*
 * Lays out and fills the parts that guest reports have in common. The layout functions add
 * controls to a section under fixed or given names, and later steps find them again by those
 * names, so a renamed control must be changed in both places. Counts runs the statements for a
 * party and returns text, which ShowCount and ShowSeatTotals put into the fields.
 */
#include "PartyBlock.h"

using namespace reportengine;

namespace PartyBlock {

// The given width covers caption and field together: the field starts where the label ends and
// takes what is left of the width.
Control &Labelled(Section &section, const QString &labelName, const QString &caption, const QString &fieldName, const QString &dataField, int left,
                  int top, int width, int labelWidth)
{
    Control &label = section.AddLabel(labelName, caption, left, top, labelWidth, 270);
    label.Font.bold = true;
    label.Font.size = 9;
    Control &field = section.AddField(fieldName, dataField, left + labelWidth, top, width - labelWidth, 270);
    field.Font.size = 9;
    return field;
}

// The left column runs from 180 to 4500, 60 short of the middle one at 4560, and the middle column
// ends at 7380, 60 short of the counts. The returned pointers refer to controls owned by the
// block.
DateAndTime AddDetails(Section &block, int notesTop, const QString &notesColumn)
{
    constexpr int Middle = MiddleLeft;
    Labelled(block, QStringLiteral("lblParties_GivenBy"), QStringLiteral("Given By:"), QStringLiteral("txtGivenBy"), QStringLiteral("GivenBy"), 180, 60,
             Middle - 240, 1100);
    Labelled(block, QStringLiteral("lblParties_Address"), QStringLiteral("Location:"), QStringLiteral("txtAddress"), QStringLiteral("Address"), 180,
             360, Middle - 240, 1100)
        .CanGrow = true;
    Control &date = Labelled(block, QStringLiteral("lblParties_Date"), QStringLiteral("Date:"), QStringLiteral("txtDate"), QStringLiteral("Date"),
                             Middle, 60, CountsLeft - Middle - 60, 700);
    Control &time = Labelled(block, QStringLiteral("lblParties_Time"), QStringLiteral("Time:"), QStringLiteral("txtTime"), QStringLiteral("Time"),
                             Middle, 360, CountsLeft - Middle - 60, 700);
    // From 180 to 7380, so the notes pass under both columns without reaching the counts.
    Labelled(block, QStringLiteral("lblParties_Notes"), QStringLiteral("Notes:"), QStringLiteral("txtPNotes"), notesColumn, 180, notesTop,
             CountsLeft - 240, 1100)
        .CanGrow = true;
    return {&date, &time};
}

void AddColumns(Section &headings, Section &line, std::initializer_list<Column> columns, int fieldTop)
{
    // Lines that run on to another page stay under their headings there.
    headings.RepeatOnEveryPage = true;
    for (const Column &column : columns) {
        // Heading and field are both 60 narrower than the column, which keeps a gap between
        // neighbours.
        Control &heading = headings.AddLabel(QLatin1String(column.heading), QLatin1String(column.caption), column.left, 60, column.width - 60, 270);
        heading.Font.bold = true;
        heading.Font.underline = true;
        heading.Font.size = 9;
        // A column without a data column gets an empty name, since a null pointer stands for a
        // field the design fills itself.
        Control &field = line.AddField(QLatin1String(column.field), column.dataField ? QLatin1String(column.dataField) : QLatin1String(),
                                       column.left, fieldTop, column.width - 60, 270);
        field.Font.size = 9;
        field.CanGrow = true;
    }
}

// The name ends at width - 720 and the count starts at width - 660, leaving 60 between them and 60
// at the right edge.
void AddNameAndCount(Section &detail, int width, const QString &nameField, const QString &nameColumn, const QString &countField,
                     const QString &countColumn)
{
    detail.Height = 270;
    detail.AddField(nameField, nameColumn, 0, 0, width - 720, 270).Font.size = 9;
    Control &count = detail.AddField(countField, countColumn, width - 660, 0, 600, 270);
    count.Alignment = Qt::AlignRight;
    count.Font.size = 9;
}

// Needs a block that AddDetails has already filled, as it looks up the notes controls by name. The
// label shrinks from 1100 to 700 to suit the narrower right column.
void NotesAtRight(Section &block, int width, int height)
{
    Control &label = block[QStringLiteral("lblParties_Notes")];
    label.Left = CountsLeft;
    label.Width = 700;
    Control &notes = block[QStringLiteral("txtPNotes")];
    notes.Left = CountsLeft + 700;
    notes.Width = width - CountsLeft - 700;
    notes.Height = height;
}

// The values in params fill the question marks of the statement in order. The result stays text so
// that callers can pass it straight to ShowCount.
QString Counts::Count(const QString &sql, const QVariantList &params) const
{
    ado::Recordset rs = m_connection->Open(sql, params);
    if (rs.isEmpty())
        return QStringLiteral("0");
    rs.MoveFirst();
    return rs.field(0).toString();
}

// Count over a column skips Nulls, so a row without a GroupID is not counted.
QString Counts::Invitations(qint32 partyID) const
{
    return Count(QStringLiteral("SELECT Count(PartyDetails.GroupID) AS CountOfGroupID FROM PartyDetails WHERE PartyDetails.PartyID = ?"), {partyID});
}

QString Counts::Replies(qint32 partyID) const
{
    // Compared with <> 0 so that a yes stored as -1 or as 1 counts alike.
    return Count(QStringLiteral("SELECT Count(PartyDetails.GroupID) AS CountOfRSVPs FROM PartyDetails "
                                "WHERE PartyDetails.PartyID = ? AND PartyDetails.RSVPd <> 0"),
                 {partyID});
}

QString Counts::Invitees(qint32 partyID) const
{
    return Count(QStringLiteral("SELECT Count(*) AS NumInvitees FROM Invitees WHERE PartyID = ?"), {partyID});
}

QString Counts::Attendees(qint32 partyID) const
{
    return Count(QStringLiteral("SELECT Count(*) AS NumInvitees FROM Invitees WHERE PartyID = ? AND Attending <> 0"), {partyID});
}

} // namespace PartyBlock

namespace PartyBlock {

QString Counts::AttendingOfGroup(qint32 partyID, qint64 groupID) const
{
    // The group stands first in the statement, so the parameters go in the reverse of the method's
    // own order. The join is needed because the group is taken from GuestNames and the attendance
    // from Invitees.
    return Count(QStringLiteral("SELECT Count(1) AS NumRSVPd FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                "WHERE GuestNames.GroupID = ? AND Invitees.PartyID = ? AND Invitees.Attending <> 0"),
                 {groupID, partyID});
}

} // namespace PartyBlock

namespace PartyBlock {

// Text that does not convert to a whole number, such as an empty one, is shown as it is and not as
// 0.
void ShowCount(reportengine::Control &field, const QString &count)
{
    bool whole = false;
    const qint64 number = count.toLongLong(&whole);
    if (whole)
        field.ShowValue(number);
    else
        field.Text = count;
}

} // namespace PartyBlock

namespace PartyBlock {

void ShowSeatTotals(reportengine::Section &party, const QString &seats, const QString &used)
{
    ShowCount(party[QStringLiteral("txtSeatsTotal")], seats);
    ShowCount(party[QStringLiteral("txtSeatsUsedTotal")], used);
    // For example 80 seats with 65 used leave 15. Text that is no whole number enters the
    // subtraction as 0, though its own field still shows the text.
    ShowCount(party[QStringLiteral("txtSeatsAvailTotal")], QString::number(seats.toLongLong() - used.toLongLong()));
}

} // namespace PartyBlock
