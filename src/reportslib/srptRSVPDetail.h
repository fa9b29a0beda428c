#pragma once

#include "reportengine/ReportDesign.h"

// The other invitees of one group to one party, under the group's line of
// the detailed reply report: a check box per person, ticked when attending,
// the companion first and the children by age.
class srptRSVPDetail : public reportengine::ReportDesign
{
public:
    explicit srptRSVPDetail(int width = 5000);

    void SetConnectionString(const QString &connectionString) { DataControl().ConnectionString = connectionString; }
    // The parent's filter, its conditions on the party applied to the
    // group's invitation row.
    void SetSQLWhere(const QString &sqlWhere);
    void SetGroupID(qint32 groupID) { m_groupID = groupID; }
    void SetPartyID(qint32 partyID) { m_partyID = partyID; }

protected:
    void ReportStart() override;

private:
    QString m_sqlWhere;
    qint32 m_groupID = 0;
    qint32 m_partyID = 0;
};
