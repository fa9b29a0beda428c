#pragma once

#include "reportengine/ReportDesign.h"

// The meals chosen by one party's attending invitees, counted by menu item.
class srptMenuSelectionsSummary : public reportengine::ReportDesign
{
public:
    srptMenuSelectionsSummary(int width, qint32 partyID, const QString &connectionString);

    void SetPartyID(qint32 partyID) { m_partyID = partyID; }

protected:
    void ReportStart() override;

private:
    qint32 m_partyID;
};
