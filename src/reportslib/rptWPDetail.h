#pragma once

#include "ReportFrame.h"
#include "WorksheetTotals.h"

// The event professionals' quotes of one event, a block per quote: the
// expense category, the company's address, web address and main lines, the
// quote's two contacts, delivery date, time and place, payment schedule and
// notes; then the quoted items with their tax and tip marks and payer, the
// sub total, tax, tip and grand total and the cancellation policy. Each
// quote starts a new page. As the professionals' contact sheet the item
// table, the totals and the page breaks are hidden and the blocks follow
// one another.
class CELEBRIXREPORTS_EXPORT rptWPDetail : public ReportFrame
{
public:
    rptWPDetail();
    QString Name() const override { return QStringLiteral("rptWPDetail"); }

    // The contact sheet: only the blocks.
    void ShowContactsOnly();

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    void addBlock();
    void addItems();
    void formatBlock();
    void formatItem();
    void formatTotals();
    // Fills the six fields of a contact (the suffix of their names: 1 or 2).
    void showContact(const QVariant &contactID, const QString &which);
    void showPayments(qint64 worksheetID);

    // The caller's clause with the event's condition, made when SQLWhere is
    // set from the event held then.
    QString m_eventClause;
    ado::ConnectionPtr m_lookups;
    WorksheetTotals m_totals;
    reportengine::Section *m_ghCompanyInfo;
    reportengine::Section *m_gfCompanyInfo;
    reportengine::Section *m_ghDetail;
    reportengine::Section *m_gfDetail;
};
