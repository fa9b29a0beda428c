#pragma once

#include "ReportFrame.h"

// The event-day timeline of each selected party: its details, then one row
// per stage with its order, time, name, song, performer and notes.
class CELEBRIXREPORTS_EXPORT rptMusic : public ReportFrame
{
public:
    rptMusic();
    QString Name() const override { return QStringLiteral("rptMusic"); }

protected:
    void PrepareRun() override;
};
