#pragma once

#include "PartyBlock.h"
#include "ReportFrame.h"

#include <optional>

// Per party and hotel, the invited groups that gave a hotel: formal name,
// attending count, check-in and check-out dates, the rooms booked and the
// reply note.
class CELEBRIXREPORTS_EXPORT rptGuestHotel : public ReportFrame
{
public:
    rptGuestHotel();
    QString Name() const override { return QStringLiteral("rptGuestHotel"); }

protected:
    void PrepareRun() override;
    void ReportEnd() override;

private:
    void fillLine();

    qint32 m_partyID = 0;
    std::optional<PartyBlock::Counts> m_counts;
    reportengine::Control *m_srptRooms;
};
