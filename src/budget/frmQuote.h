#pragma once

#include "Currency.h"
#include "WorksheetStore.h"

#include <QDialog>
#include <QHash>

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ado {
class Transaction;
}
namespace controls {
class CurrencyField;
class DateField;
class DecimalField;
class FloatingEditor;
class Grid;
class TabStrip;
class TimeField;
} // namespace controls

// The worksheet editor: one worksheet of an event's expense category (its
// budget, its actual costs or a professional's quote) with its items, tax
// and tip and totals, and for a quote its payment schedule, delivery,
// cancellation policy and notes. Every change is written at once inside one
// transaction on the editor's own connection: OK commits it, Cancel rolls it
// back, the close box asks after changes. After a save the category's master
// budget line is recomputed from the worksheet.
class frmQuote : public QDialog
{
    Q_OBJECT
public:
    static const QString NoSelectedQuoteText;
    static const QString SaveQuestion;
    static const QString OverpaymentText;

    // ColKey "Budget", "Actual" or "Payments" chooses the category's
    // worksheet; empty opens the quote VendorAssignmentID. True when the user
    // saved; false after Cancel, No, or a failure shown to the user.
    static bool Edit(qint32 EventID, const QString &strCategory, qint32 CategoryID, qint32 VendorAssignmentID,
                     const QString &ColKey, PageHost &host, QWidget *parent = nullptr);

    frmQuote(PageHost &host, QWidget *parent = nullptr);
    ~frmQuote() override;

    // Opens the connection and the transaction and finds (or creates) the
    // worksheet; false, with the reason shown, when there is none to edit.
    bool open(qint32 EventID, const QString &strCategory, qint32 CategoryID, qint32 VendorAssignmentID, const QString &ColKey);
    // Fills the window from the worksheet; false after a failure shown.
    bool Form_Load();
    bool saved() const { return m_saved; }
    bool changed() const { return m_changed; }
    qint32 worksheetID() const { return m_worksheet.VendorAssignmentID; }
    int worksheetKind() const { return m_worksheet.WorkSheetType; }

    // The five totals as shown, and the schedule's grand total.
    Currency taxTotal() const;
    Currency tipTotal() const;
    Currency subTotal() const;
    Currency taxTipTotal() const;
    Currency grandTotal() const { return m_grandTotal; }

    controls::TabStrip *tabQuote;
    std::array<QPushButton *, 5> cmdButtons; // Add, Delete, OK, Cancel, Help
    // Expense items
    controls::Grid *vsfItems;
    controls::DecimalField *dblTax;
    controls::DecimalField *dblTip;
    controls::CurrencyField *cncTaxTtl;
    controls::CurrencyField *cncTipTtl;
    controls::CurrencyField *cncSubTtl;
    controls::CurrencyField *cncTaxTip;
    controls::CurrencyField *cncTtl;
    QLabel *lblSubTotal;
    QLabel *lblTotal;
    // Delivery and payment information
    controls::Grid *vsfPaymentSchedule;
    controls::FloatingEditor *dtmPaymentDueDate;
    QCheckBox *chkPercentages;
    std::array<QPushButton *, 2> cmdPayment; // Add, Delete
    controls::CurrencyField *cncGTotal;
    controls::DateField *dtmDeliveryDate;
    controls::TimeField *dtmDeliveryTime;
    std::array<QPlainTextEdit *, 3> txtGeneral; // address, cancellation policy, notes

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildItemsTab();
    QWidget *buildPaymentTab();
    void cmdButtons_Click(int index);
    void finish(bool save);
    void setChanged() { m_changed = true; }

    // Items and totals
    void LoadItems();
    void SizeItemColumns();
    void CalculateTotals();
    void nameTotals();
    void rateChanged(bool tax);
    void itemValidate(int row, int col, const QString &text, bool &cancel);
    void itemAfterEdit(int row, int col);
    void showItemTotal(int row);
    void AddItem();
    void DeleteItem();
    // Payment schedule
    void LoadPaymentSchedule();
    void RecalculatePayments();
    void FormatPaymentGrid(bool CheckOverpayment);
    void showPayment(int row);
    int finalRow() const;
    // Puts the cursor on the first payment, in the column given.
    void chooseFirstPayment(int col);
    void paymentBeforeEdit(int row, int col, bool &cancel);
    void paymentValidate(int row, int col, const QString &text, bool &cancel);
    void dueDateCommitted(int row);
    void percentagesChanged();
    void AddPayment();
    void DeletePayment();
    // Delivery, policy and notes
    void LoadGeneralFields();
    void attachGeneralFields();
    // Stores a delivery date or time; an invalid one is refused with its message.
    bool storeDelivery(bool valid, const QVariant &value, WorksheetStore::RecordColumn column, const QString &what);
    bool storeDeliveryDate();
    bool storeDeliveryTime();

    int itemColumn(const char *key) const;
    int paymentColumn(const char *key) const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<ado::Transaction> m_transaction;
    std::unique_ptr<WorksheetStore> m_store;
    qint32 m_eventID = 0;
    qint32 m_categoryID = 0;
    qint32 m_eventTypeID = 0;
    QString m_category;
    QString m_colKey;
    bool m_vendorRequired = false;
    bool m_secondTab = false;
    // While the schedule puts the cursor on its first payment itself.
    bool m_choosingFirstPayment = false;
    OpenedWorksheet m_worksheet;
    QHash<qint64, WorksheetItem> m_items;
    QList<ScheduledPayment> m_payments;
    QList<RoleChoice> m_roles;
    Currency m_taxTotal, m_tipTotal, m_subTotal, m_grandTotal;
    bool m_loading = false;
    bool m_changed = false;
    bool m_saved = false;
    bool m_finished = false;
};
