#pragma once

#include "ReplyReport.h"

// Per party its block with the four counts, then for each group arriving or
// staying a block with its arrival, accommodation and departure side by side.
class CELEBRIXREPORTS_EXPORT rptTravelSummary : public ReplyReport
{
public:
    rptTravelSummary();
    QString Name() const override { return QStringLiteral("rptTravelSummary"); }

protected:
    void PrepareRun() override;

private:
    qint32 m_groupID = 0;
    reportengine::Control *m_srptRooms;
};
