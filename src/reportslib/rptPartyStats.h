#pragma once

#include "PartyBlock.h"
#include "ReportFrame.h"

#include <optional>

// Per party: its details, invitations and replies, the invited and the
// attending guests by category, the meals chosen, and the adults, children
// and totals invited and attending.
class CELEBRIXREPORTS_EXPORT rptPartyStats : public ReportFrame
{
public:
    rptPartyStats();
    QString Name() const override { return QStringLiteral("rptPartyStats"); }

protected:
    void PrepareRun() override;
    void ReportEnd() override;

private:
    void fillCounts();
    void fillNestedLists();
    void fillTotals();

    qint32 m_partyID = 0;
    std::optional<PartyBlock::Counts> m_counts;
    reportengine::Section *m_ghDetail;
    reportengine::Section *m_gfDetail;
    reportengine::Control *m_srptInvitedSummary;
    reportengine::Control *m_srptAttendingSummary;
    reportengine::Control *m_srptMealSummary;
};
