#pragma once

#include "ReplyReport.h"

// Who sits where at one party seated at its built-in tables, by table: the
// party's totals of tables and seats, then per table its seats, seats used
// and available and the guests at it; the guests at no table first, as
// " Not Seated", and the tables no one is assigned to as empty blocks.
class CELEBRIXREPORTS_EXPORT rptTableAssign : public ReplyReport
{
public:
    rptTableAssign();
    QString Name() const override { return QStringLiteral("rptTableAssign"); }

protected:
    void PrepareRun() override;

private:
    void fillTotals();

    int m_seated = 0;
    reportengine::Section *m_ghTable;
};
