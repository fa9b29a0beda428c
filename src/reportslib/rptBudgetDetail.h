#pragma once

#include "ReportFrame.h"
#include "WorksheetTotals.h"

// The worksheets of one event, a block per expense category: its items with
// their tax and tip marks, price, quantity, amount and payer, then the sub
// total, the tax and tip at the worksheet's rates and the grand total. The
// caller's filter chooses the worksheet type; without one the type set on
// the report is printed.
class CELEBRIXREPORTS_EXPORT rptBudgetDetail : public ReportFrame
{
public:
    rptBudgetDetail();
    QString Name() const override { return QStringLiteral("rptBudgetDetail"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    void formatLine();
    void formatFooter();

    int m_workSheetType = 0;
    // The category's totals at the rates of its worksheet.
    WorksheetTotals m_totals;
    reportengine::Section *m_ghSummary;
    reportengine::Section *m_gfSummary;
};
