/*
 * Groups a reply report by party and fills the block that opens each party with its four counts.
 * The constructor builds the block and hooks fillCounts to its Format event; a design may then
 * change it with formatTimeOnly or addSeatTotals. openCounts has to run before the first block
 * with a row is formatted, because fillCounts uses the counts without testing for them, and
 * ReportEnd gives them up again.
 */
#include "ReplyReport.h"

#include "reportengine/ValueFormat.h"

#include <algorithm>

using namespace reportengine;

ReplyReport::ReplyReport(int notesTop, int blockHeight, const char *inviteesField, const char *attendeesField)
    : m_inviteesField(QLatin1String(inviteesField)), m_attendeesField(QLatin1String(attendeesField))
{
    auto [party, partyFooter] = AddGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"), blockHeight, 0);
    m_ghPartyName = party;
    m_dateAndTime = PartyBlock::AddDetails(*party, notesTop, QStringLiteral("Notes"));
    int top = 60;
    for (auto [label, caption, field] : {std::tuple{"lblNumInvitations", "# Invitations:", "txtNumInvitations"},
                                         std::tuple{"lblNumRSVPs", "# RSVPs:", "txtRSVPs"}, std::tuple{"lblChildren", "# Invitees:", inviteesField},
                                         std::tuple{"lblAttendees", "# Attendees:", attendeesField}}) {
        // No data column is bound, as fillCounts sets these fields. The two field names from the
        // caller are kept in members so that it can find them again.
        PartyBlock::Labelled(*party, QLatin1String(label), QLatin1String(caption), QLatin1String(field), {}, PartyBlock::CountsLeft, top,
                             FrameWidth - PartyBlock::CountsLeft, 1800);
        top += 300;
    }
    // The rows start at 60, 360, 660 and 960, which leaves top at 1260; 30 less is 1230, the lower
    // edge of the last field, 270 high.
    m_countsBottom = top - 30;
    party->Format = [this] { fillCounts(); };
}

void ReplyReport::formatTimeOnly()
{
    m_dateAndTime.date->OutputFormat = QStringLiteral("Short Date");
    // The time is shown again in BeforePrint with the format that TimeFormat() gives at that
    // moment, not one fixed while the design is built.
    m_ghPartyName->BeforePrint = [this] { m_dateAndTime.time->ShowValue(m_dateAndTime.time->Value, TimeFormat()); };
}

void ReplyReport::addSeatTotals(std::function<void()> fillTotals)
{
    Section &party = *m_ghPartyName;
    // Hidden, not removed, so the controls can still be looked up by name.
    party[QStringLiteral("lblParties_Notes")].Visible = false;
    party[QStringLiteral("txtPNotes")].Visible = false;
    formatTimeOnly();
    // Under the counts, which run down the right column as far as the
    // totals' fourth heading.
    const int headingTop = m_countsBottom + 30;
    // With the counts ending at 1230 the headings stand at 1260 and the values at 1530, so the
    // block must be at least 1860 high; a taller block keeps its height.
    const int valueTop = headingTop + 270;
    party.Height = std::max(party.Height, valueTop + 330);
    // Four equal columns from 180 to the right edge of the frame; each control is 120 narrower
    // than its column.
    const int quarter = (FrameWidth - 180) / 4;
    int left = 180;
    for (auto [label, caption, field] : {std::tuple{"lblTablesTotal", "Total # Tables", "txtTablesTotal"},
                                         std::tuple{"lblSeatsTotal", "Total # Seats", "txtSeatsTotal"},
                                         std::tuple{"lblSeatsUsedTotal", "Total # Used", "txtSeatsUsedTotal"},
                                         std::tuple{"lblSeatsAvailTotal", "Total # Avail.", "txtSeatsAvailTotal"}}) {
        Control &heading = party.AddLabel(QLatin1String(label), QLatin1String(caption), left, headingTop, quarter - 120, 270);
        heading.Font.bold = true;
        heading.Font.size = 9;
        heading.Alignment = Qt::AlignHCenter;
        Control &value = party.AddField(QLatin1String(field), {}, left, valueTop, quarter - 120, 270);
        value.Font.size = 9;
        value.Alignment = Qt::AlignHCenter;
        left += quarter;
    }
    // This replaces the handler set in the constructor, so it has to call fillCounts itself. The
    // counts come first because they also set m_partyID, which is then current when fillTotals
    // runs.
    party.Format = [this, fillTotals = std::move(fillTotals)] {
        fillCounts();
        if (DataControl().HasRow())
            fillTotals();
    };
}

void ReplyReport::openCounts()
{
    // Calling it again replaces the earlier counts and their connection.
    m_counts.emplace(OpenReadOnly(DataControl().ConnectionString));
}

void ReplyReport::ReportEnd()
{
    // Drops the counts and with them their hold on the connection; openCounts must run again
    // before another pass.
    m_counts.reset();
}

void ReplyReport::fillCounts()
{
    // Without a row there is no party to count, so the fields and m_partyID stay as they were.
    if (!DataControl().HasRow())
        return;
    m_partyID = qint32(DataControl().Value(QStringLiteral("PartyID")).toLongLong());
    Section &party = *m_ghPartyName;
    PartyBlock::ShowCount(party[QStringLiteral("txtNumInvitations")], m_counts->Invitations(m_partyID));
    PartyBlock::ShowCount(party[m_inviteesField], m_counts->Invitees(m_partyID));
    PartyBlock::ShowCount(party[m_attendeesField], m_counts->Attendees(m_partyID));
    PartyBlock::ShowCount(party[QStringLiteral("txtRSVPs")], m_counts->Replies(m_partyID));
}
