#include "ReplyReport.h"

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
        PartyBlock::Labelled(*party, QLatin1String(label), QLatin1String(caption), QLatin1String(field), {}, PartyBlock::CountsLeft, top,
                             FrameWidth - PartyBlock::CountsLeft, 1800);
        top += 300;
    }
    party->Format = [this] { fillCounts(); };
}

void ReplyReport::openCounts()
{
    m_counts.emplace(OpenReadOnly(DataControl().ConnectionString));
}

void ReplyReport::ReportEnd()
{
    m_counts.reset();
}

void ReplyReport::fillCounts()
{
    if (!DataControl().HasRow())
        return;
    m_partyID = qint32(DataControl().Value(QStringLiteral("PartyID")).toLongLong());
    Section &party = *m_ghPartyName;
    party[QStringLiteral("txtNumInvitations")].Text = m_counts->Invitations(m_partyID);
    party[m_inviteesField].Text = m_counts->Invitees(m_partyID);
    party[m_attendeesField].Text = m_counts->Attendees(m_partyID);
    party[QStringLiteral("txtRSVPs")].Text = m_counts->Replies(m_partyID);
}
