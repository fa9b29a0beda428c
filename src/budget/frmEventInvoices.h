#pragma once

#include "BudgetStore.h"
#include "shell/Page.h"

#include <memory>

class CDBConnection;
class PageHost;
class QCheckBox;
class QLabel;
namespace controls {
class FloatingEditor;
class Grid;
} // namespace controls

// The invoices of one event, or of every active and completed event: create,
// open, delete and print them, and record their payments in the four
// right-hand columns (paid, date paid, method and details). Marking an
// invoice paid marks its items purchased and its scheduled payments paid and
// has the master budget recomputed for every worksheet they belong to.
class frmEventInvoices : public Page
{
    Q_OBJECT
public:
    static const QString UnpaidSetting;

    explicit frmEventInvoices(PageHost &host, QWidget *parent = nullptr);
    ~frmEventInvoices() override;

    // EventID 0 lists the invoices of every active and completed event.
    void Display(const QVariantList &arguments) override;
    void Unload() override;

    void Add();
    void Delete();
    void Edit();
    void PrintInvoice();
    void LoadInvoices();

    qint32 EventID() const { return m_eventID; }
    // The InvoiceID of the current row, 0 when no row is current.
    qint32 currentInvoice() const;

    QLabel *lblHeader;
    QCheckBox *chkShowNotPaid;
    controls::Grid *vsfInvoices;
    controls::FloatingEditor *dtmDatePaid;

private:
    void FormatInvoiceGrid();
    void fill(const QList<ListedInvoice> &invoices);
    void selectInvoice(qint32 invoiceID);
    void chkShowNotPaid_Click();
    void beforeEdit(int row, int col, bool &cancel);
    void validateEdit(int row, int col, const QString &text, bool &cancel);
    void datePaidCommitted(int row);
    void doubleClicked(int row, int col);
    void updateTools();
    int column(const char *key) const;
    bool isPaymentColumn(int col) const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    qint32 m_eventID = 0;
    QString m_eventName;
    qint32 m_remembered = 0;
};
