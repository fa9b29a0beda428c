#pragma once

#include "PartyBlock.h"
#include "ReportFrame.h"

#include <functional>
#include <optional>

// What the reply reports and the travel summary share: the party block with the party's
// details and its four counts, read on the design's own connection.
class CELEBRIXREPORTS_EXPORT ReplyReport : public ReportFrame
{
protected:
    // The notes field of the block stands at notesTop; the count captions
    // "# Invitations:", "# RSVPs:", "# Invitees:", "# Attendees:" down the
    // right.
    // The invitee and attendee counts show in the fields named.
    ReplyReport(int notesTop, int blockHeight, const char *inviteesField = "txtNumInvitees", const char *attendeesField = "txtNumAttendees");
    void openCounts();
    // The seating reports' party header: the date in its default text, the
    // time in the report's time format.
    void formatTimeOnly();
    // The by-table seating reports' party header: no notes, the time only
    // formatted, and under the counts a row of the party's totals of
    // tables, seats, seats used and available, which fillTotals writes
    // after the counts.
    void addSeatTotals(std::function<void()> fillTotals);
    void ReportEnd() override;

    reportengine::Section *m_ghPartyName;
    PartyBlock::DateAndTime m_dateAndTime;
    qint32 m_partyID = 0;
    std::optional<PartyBlock::Counts> m_counts;

private:
    void fillCounts();

    // Where the column of the four counts ends.
    int m_countsBottom = 0;
    QString m_inviteesField;
    QString m_attendeesField;
};
