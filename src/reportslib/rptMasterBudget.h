#pragma once

#include "ReportFrame.h"

#include "Currency.h"

// The master budget of one event as one table: a line per expense category
// with its suggested budget, budget, actual amount and payments as the budget
// roll-up keeps them, the balance and over/under worked out from the printed
// amounts, and a totals line. Filters and sort orders handed in are accepted
// and do not change it.
class CELEBRIXREPORTS_EXPORT rptMasterBudget : public ReportFrame
{
public:
    rptMasterBudget();
    QString Name() const override { return QStringLiteral("rptMasterBudget"); }

protected:
    void PrepareRun() override;

private:
    void formatLine();
    void formatTotals();

    // The sums of the four stored amounts over the lines, exact.
    Currency m_sums[4];
    reportengine::Section *m_ghSummary;
    reportengine::Section *m_gfSummary;
};
