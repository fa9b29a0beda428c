#pragma once

#include "BudgetStore.h"

#include <QDialog>
#include <QList>

#include <array>
#include <memory>

class CDBConnection;
namespace ado {
class Transaction;
}
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace controls {
class DateField;
class Grid;
class NumberField;
} // namespace controls

// The invoice editor: a new or an existing invoice of an event with its
// header, bill-to party and lines (items and scheduled payments). All of it
// runs in one transaction on the editor's own connection: OK commits, Cancel,
// Esc and the close box roll back. A failure shows the common error box and
// leaves the editor open.
class frmInvoiceDetails : public QDialog
{
    Q_OBJECT
public:
    // A new invoice of the event; PaymentID a payment to offer ticked in the
    // picker as soon as the window shows (0 for none); DueDate a date text
    // in DateFormat, empty for a month from today. Gives the new InvoiceID
    // after OK, else 0. Dates are shown in DateFormat, the main window's.
    static qint32 Add(qint32 EventID, qint32 PaymentID, const QString &DueDate, const QString &DateFormat, QWidget *parent = nullptr);
    // True when the invoice was saved with OK.
    static bool Edit(qint32 EventID, qint32 InvoiceID, const QString &DateFormat, QWidget *parent = nullptr);
    // The due date of a new invoice given none: a calendar month on, the
    // month's last day when it is shorter.
    static QDate DefaultDueDate(const QDate &today) { return today.addMonths(1); }

    explicit frmInvoiceDetails(const QString &dateFormat, QWidget *parent = nullptr);
    ~frmInvoiceDetails() override;

    // The editor of a new invoice, open and ready to show; false after a
    // failure shown to the user.
    bool openNew(qint32 EventID, qint32 PaymentID, const QString &DueDate);
    bool openExisting(qint32 EventID, qint32 InvoiceID);
    qint32 invoiceID() const { return m_invoiceID; }
    bool saved() const { return m_ok; }

    controls::NumberField *lngInvoiceNumber;
    QComboBox *cboCreatedBy;
    controls::DateField *dtmInvoiceDate;
    controls::DateField *dtmDueDate;
    QComboBox *cboTerms;
    QComboBox *cboBillTo;
    QPlainTextEdit *txtAddress;
    QLineEdit *txtPhone;
    QLineEdit *txtFax;
    QLineEdit *txtEMail;
    QLineEdit *txtInvoiceDesc;
    controls::Grid *vsfLineItems;
    QPlainTextEdit *txtInvoiceNote;
    std::array<QPushButton *, 4> cmdButton; // 0 Add, 1 Delete (lines), 2 OK, 3 Cancel

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLineItems();
    void attachFields();
    // Opens the connection and the transaction; the work runs under the trap.
    bool begin(const std::function<void()> &work);
    // The created-by, terms and bill-to lists.
    void loadLists();
    void showInvoice(const InvoiceRow &row);
    void FindBillTo(const QString &name);
    // Writes a column of the invoice under the trap; false after a failure.
    bool store(BudgetStore::InvoiceColumn column, const QVariant &value);
    // The lines anew from the invoice's items and payments, with the total
    // row; the invoice's amount follows the total.
    void refreshLines();
    void addLines(qint32 selectPayment);
    void removeLines();
    void cmdButton_Click(int index);
    QList<qint64> shownIds(bool payments) const;
    int column(const char *key) const;

    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<BudgetStore> m_store;
    std::unique_ptr<ado::Transaction> m_transaction;
    QString m_dateFormat;
    qint32 m_eventID = 0;
    qint32 m_invoiceID = 0;
    qint32 m_paymentID = 0;
    bool m_ok = false;
    QList<BillTo> m_billTo;
};
