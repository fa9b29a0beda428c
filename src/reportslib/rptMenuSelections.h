#pragma once

#include "PartyBlock.h"
#include "ReportFrame.h"

#include <optional>

class srptMenuSelectionsSummary;

// Every attending guest of the selected parties with the meal chosen, under
// a block with the party's details, its attending adults, children and
// total, and its meal counts.
class CELEBRIXREPORTS_EXPORT rptMenuSelections : public ReportFrame
{
public:
    rptMenuSelections();
    QString Name() const override { return QStringLiteral("rptMenuSelections"); }

protected:
    void PrepareRun() override;
    void ReportEnd() override;

private:
    void fillPartyBlock();

    qint32 m_partyID = 0;
    std::optional<PartyBlock::Counts> m_counts;
    reportengine::Section *m_ghPartyName;
    reportengine::Control *m_srptSummary;
    srptMenuSelectionsSummary *m_summary = nullptr;
};
