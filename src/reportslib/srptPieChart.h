#pragma once

#include "BudgetChartReport.h"

// The pie of the master budget: a slice per expense category, sized by the
// amount chosen (1 suggested budget, 2 actual budget, 3 actual expenses;
// an empty amount is 0), each slice named, without legend or title.
class CELEBRIXREPORTS_EXPORT srptPieChart : public BudgetChartReport
{
public:
    srptPieChart();

protected:
    void ReportStart() override;

private:
    reportengine::Control *m_pieBudget;
};
