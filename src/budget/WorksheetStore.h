#pragma once

#include "BudgetStore.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

namespace ado {
class Connection;
}

// A worksheet found for the editor: its key and kind (0 budget, 1 actual
// costs, 2 a professional's quote) with the quote's company.
struct OpenedWorksheet
{
    qint32 VendorAssignmentID = 0;
    int WorkSheetType = 0;
    QString CompanyName;
    bool Selected = false;
};

// The worksheet's own fields (its VendorAssignments row).
struct WorksheetRecord
{
    QDate DeliveryDate;
    QTime DeliveryTime;
    QString DeliveryAddress;
    QString CancellationPolicy;
    QString Notes;
    double Tax = 0.0;
    double Tip = 0.0;
    bool UsePercentages = false;
};

// One item line of a worksheet.
struct WorksheetItem
{
    qint64 ItemID = 0;
    bool Tax = false;
    bool Tip = false;
    QString Item;
    QString Description;
    Currency Price;
    double Qty = 0.0;
    qint32 PaidBy = 0;
    bool Purchased = false;
};

// One scheduled payment of a quote, in its type's order.
struct ScheduledPayment
{
    qint64 PaymentID = 0;
    qint32 InvoiceID = 0;
    qint32 PaymentTypeID = 0;
    QString PaymentType;
    double PercentTotal = 0.0;
    Currency Amount;
    QDate DueDate;
    QString InvoiceNo; // "N / A" when the payment is on no invoice
    bool Paid = false;
};

struct RoleChoice
{
    qint32 RoleID = 0;
    QString Role;
};

// The reads and writes of the worksheet editor on its connection (inside
// its transaction): finding or creating the worksheet to open, its fields,
// items and payment schedule, by key and with bound values.
class WorksheetStore
{
public:
    enum class RecordColumn { DeliveryDate, DeliveryTime, DeliveryAddress, CancellationPolicy, Notes, Tax, Tip, UsePercentages };
    enum class ItemColumn { Tax, Tip, Item, Description, Price, Qty, PaidBy, Purchased };
    enum class PaymentColumn { PercentTotal, Amount, DueDate, Paid };

    explicit WorksheetStore(ado::Connection &db) : m_db(db) {}

    bool vendorRequired(qint32 EventID, qint32 CategoryID) const;
    // The built-in vendor's budget (0) or actual (1) worksheet of the category.
    std::optional<OpenedWorksheet> builtIn(qint32 EventID, qint32 CategoryID, int WorkSheetType) const;
    std::optional<OpenedWorksheet> selectedQuote(qint32 EventID, qint32 CategoryID) const;
    std::optional<OpenedWorksheet> quote(qint32 VendorAssignmentID) const;
    // A budget (0) or actual (1) worksheet of the built-in vendor with the
    // event type's default items of the category; gives its key.
    qint32 createBuiltIn(qint32 EventID, qint32 CategoryID, qint32 EventTypeID, int WorkSheetType);
    // The missing budget worksheet (and, without a professional, the actual
    // worksheet) with the event type's default items; gives the budget's key.
    qint32 createBudget(qint32 EventID, qint32 CategoryID, qint32 EventTypeID, bool vendorRequired);

    WorksheetRecord record(qint32 VendorAssignmentID) const;
    void setRecordColumn(qint32 VendorAssignmentID, RecordColumn column, const QVariant &value);

    QList<WorksheetItem> items(qint32 VendorAssignmentID) const;
    void setItemColumn(qint64 ItemID, ItemColumn column, const QVariant &value);
    void deleteItem(qint64 ItemID);
    // The item of that name in every other worksheet of the category; a
    // worksheet whose delete fails keeps its item.
    void deleteItemElsewhere(qint32 EventID, qint32 CategoryID, qint32 VendorAssignmentID, const QString &Item);
    // The roles of the event type by name.
    QList<RoleChoice> roles(qint32 EventTypeID) const;

    // The payment types in their schedule order.
    QList<PaymentTypeChoice> scheduleTypes() const;
    QList<ScheduledPayment> payments(qint32 VendorAssignmentID) const;
    qint64 addPayment(qint32 VendorAssignmentID, qint32 PaymentTypeID);
    void deletePayment(qint64 PaymentID);
    void setPaymentColumn(qint64 PaymentID, PaymentColumn column, const QVariant &value);

private:
    std::optional<OpenedWorksheet> readWorksheet(const QString &condition, const QVariantList &values) const;

    ado::Connection &m_db;
};
