#pragma once

#include "reportengine/ReportDesign.h"

// The hotel rooms one group booked for one party: room type, nights and
// whether non-smoking, one line each.
class srptRooms : public reportengine::ReportDesign
{
public:
    srptRooms(int width, qint32 partyID, qint32 groupID, const QString &connectionString);
};
