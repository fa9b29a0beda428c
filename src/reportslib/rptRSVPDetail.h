#pragma once

#include "ReplyReport.h"

class srptRSVPDetail;

// The detailed reply report: per party its block, then per invited group a
// line with its last name, reply, note and category, and under it each of
// its invitees to the party, ticked when attending.
class CELEBRIXREPORTS_EXPORT rptRSVPDetail : public ReplyReport
{
public:
    rptRSVPDetail();
    QString Name() const override { return QStringLiteral("rptRSVPDetail"); }

protected:
    void PrepareRun() override;

private:
    reportengine::Control *m_srptMembers;
    srptRSVPDetail *m_members = nullptr;
};
