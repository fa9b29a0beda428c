#pragma once

#include "reportengine/ReportDesign.h"

// The invited persons of one party counted by their group's guest
// category: all of them, or only those attending.
class srptGuestCtgrySummary : public reportengine::ReportDesign
{
public:
    srptGuestCtgrySummary(int width, qint32 partyID, bool attending, const QString &connectionString);

protected:
    void ReportStart() override;

private:
    qint32 m_partyID;
    bool m_attending;
};
