#pragma once

#include "BudgetChartReport.h"

// The bar graph of the master budget: per expense category a bar of each of
// its suggested budget, actual budget and actual expenses (an empty amount
// is 0), in three coloured series. No report name gives it: a host report
// embeds it in a sub-report control.
class CELEBRIXREPORTS_EXPORT srptBarGraphs : public BudgetChartReport
{
public:
    srptBarGraphs();

protected:
    void ReportStart() override;

private:
    reportengine::Control *m_barChart;
};
