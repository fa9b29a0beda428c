#pragma once

#include "ReportFrame.h"

#include "Currency.h"

// One event's budget against its actual costs, per expense category, worked
// out from the worksheet items with their tax and tip: the budget worksheet
// gives the budget, the chosen quote gives the actual cost of a category
// that needs an event professional, the actual worksheet that of any other.
// The items are pivoted by worksheet type in one grouped query, so nothing
// is written to the database. Filters name the item rows as BUDGET_REPORT.
class CELEBRIXREPORTS_EXPORT rptBudgetSummary : public ReportFrame
{
public:
    rptBudgetSummary();
    QString Name() const override { return QStringLiteral("rptBudgetSummary"); }

protected:
    void PrepareRun() override;

private:
    // The event's item rows with their amounts in ten-thousandths, as the
    // table the filters name.
    static QString ItemRows(qint32 eventID);
    void formatLine();
    void formatTotals();

    reportengine::Section *m_gfSummary;
    Currency m_budgetTotal;
    Currency m_actualTotal;
};
