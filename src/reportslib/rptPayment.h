#pragma once

#include "ReportFrame.h"

#include "Currency.h"

// The scheduled payments of one event's chosen quotes in order of due date:
// professional, category, payment type, amount, due date, the paid mark with
// its date and the invoice that carries the payment ("N / A" on none), with
// a grand total. A caller's filter narrows the rows; its sort order is not used.
class CELEBRIXREPORTS_EXPORT rptPayment : public ReportFrame
{
public:
    rptPayment();
    QString Name() const override { return QStringLiteral("rptPayment"); }

protected:
    void PrepareRun() override;

private:
    Currency m_total;
    reportengine::Section *m_gfDetail;
};
