#pragma once

#include "ReportFrame.h"

// One invoice of an event for the client: the planner's company block and
// logo, the invoice's date, number, bill-to block, description, terms, due
// date, representative and event on every page; then the invoiced items of
// the actual worksheets and the invoiced payments of the quotes with their
// amounts, the note and the total.
class CELEBRIXREPORTS_EXPORT rptInvoice : public ReportFrame
{
public:
    rptInvoice();
    QString Name() const override { return QStringLiteral("rptInvoice"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;
    void ReportEnd() override;

private:
    void readCompany();
    void readInvoice();

    qint32 m_invoiceID = 0;
    Currency m_total;
    ado::ConnectionPtr m_connection;
    reportengine::Section *m_footer;
};
