#pragma once

#include "ReplyReport.h"

// The one-line reply report: per party its block, then one line per invited
// group with its formal name, whether it replied, how many of it attend,
// its reply note and category, in order of the guests' names.
class CELEBRIXREPORTS_EXPORT rptRSVP : public ReplyReport
{
public:
    rptRSVP();
    QString Name() const override { return QStringLiteral("rptRSVP"); }

protected:
    void PrepareRun() override;
};
