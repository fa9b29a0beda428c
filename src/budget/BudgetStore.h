#pragma once

#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ado {
class Connection;
}

// One invoice (an Invoices row) as the invoice editor shows it.
struct InvoiceRow
{
    qint32 InvoiceID = 0;
    qint32 EventID = 0;
    qint32 InvoiceNumber = 0;
    QDate InvoiceDate;
    QDate DueDate;
    QString CreatedBy;
    QString PaymentTerms;
    QString InvoiceDescription;
    Currency Amount;
    QString BillToName, BillToAddress, BillToPhone, BillToFax, BillToEMail;
    QString InvoiceNote;
};

// Who an invoice bills, as earlier invoices of an event named them.
struct BillTo
{
    QString Name, Address, Phone, Fax, EMail;
};

// A budget item or a scheduled payment that is, or may go, on an invoice.
struct InvoiceLine
{
    qint64 ItemID = 0;            // Items.ItemID, or PaymentSchedule.PaymentID of a payment
    bool Payment = false;         // a scheduled payment of a chosen quote
    qint32 SortOrder = 0;         // the payment type's place in a schedule; 0 for items
    qint32 AssignedSPCategoryID = 0;
    QString Category;
    QString CompanyName;          // "Line Item" for items
    QString PaymentType;          // the item's name and description, or the payment type
    Currency Amount;              // with tax and tip for items
    QDate DueDate;                // payments only
};

struct PaymentTypeChoice
{
    qint32 PaymentTypeID = 0;
    QString PaymentType;
};

struct CategoryChoice
{
    qint32 CategoryID = 0;
    QString Category;
};

// A worksheet of an expense category with its vendor's company name.
struct CategoryWorksheet
{
    qint32 VendorAssignmentID = 0;
    QString CompanyName;
};

// A line of an event's master budget as its page lists it; amounts that are
// Null in the database are empty.
struct MasterBudgetLine
{
    qint32 CategoryID = 0;
    qint32 AssignedSPCategoryID = 0;
    bool VendorRequired = false;
    QString Category;
    std::optional<Currency> ABudget, Budget, Actual, PaymentsMade;
};

// A worksheet as the master budget roll-up names it.
struct WorksheetKey
{
    qint32 EventID = 0;
    qint32 CategoryID = 0;
    qint32 VendorAssignmentID = 0;
};

// An invoice as the invoices list shows it.
struct ListedInvoice
{
    qint32 EventID = 0;
    qint32 InvoiceID = 0;
    QString EventName;
    QVariant InvoiceNumber;
    QDate InvoiceDate;
    QString InvoiceDescription;
    QString BillToName;
    Currency Amount;
    QDate DueDate;
    bool PaymentReceived = false;
    QDate PaymentDate;
    QString PaymentMethod;
    QString PaymentNumber;
};

// A master budget line with its suggested share and amount.
struct SuggestedLine
{
    qint32 AssignedSPCategoryID = 0;
    QString Category;
    double PercentBgt = 0.0;
    Currency ABudget;
};

// The reads and writes of an event's budget tables (master budget lines,
// worksheets, items, scheduled payments and invoices) on one connection, by
// key and with bound values. Budget, Actual and PaymentsMade of a line are
// not written here: the roll-up of the domain services owns them. Failures
// reach the caller as ado::Error.
class BudgetStore
{
public:
    enum class InvoiceColumn {
        CreatedBy, InvoiceDate, DueDate, PaymentTerms, InvoiceDescription, Amount,
        BillToName, BillToAddress, BillToPhone, BillToFax, BillToEMail, InvoiceNote
    };

    explicit BudgetStore(ado::Connection &db) : m_db(db) {}

    // ---- Invoices
    // Adds an invoice of the event dated the given day and numbered after
    // every invoice of the database (1000 for the first, the new key + 1000
    // while the numbers stay below 1000); gives its InvoiceID.
    qint32 addInvoice(qint32 EventID, const QDate &invoiceDate);
    std::optional<InvoiceRow> invoice(qint32 InvoiceID) const;
    void setInvoiceColumn(qint32 InvoiceID, InvoiceColumn column, const QVariant &value);
    // Address, phone, fax and e-mail of the bill-to party together.
    void setBillToDetails(qint32 InvoiceID, const BillTo &details);
    // The distinct values over all invoices, sorted; Null reads as empty.
    QStringList createdByValues() const;
    QStringList paymentTermsValues() const;
    // The distinct bill-to parties of the event's invoices.
    QList<BillTo> billToParties(qint32 EventID) const;

    // The items of actual worksheets and the payments of quotes on the
    // invoice, by category, company and payment order (items by name).
    QList<InvoiceLine> invoiceLines(qint32 InvoiceID, qint32 EventID) const;
    // What may still go on an invoice of the event: items of the actual
    // worksheets of lines that need no professional, and payments of the
    // chosen quotes of lines that do, on no invoice yet and not among the
    // ids given; in the order of invoiceLines.
    QList<InvoiceLine> invoiceCandidates(qint32 EventID, const QList<qint64> &exceptItems,
                                         const QList<qint64> &exceptPayments) const;
    void putOnInvoice(qint32 InvoiceID, const QList<qint64> &ItemIDs, const QList<qint64> &PaymentIDs);
    void takeOffInvoice(const QList<qint64> &ItemIDs, const QList<qint64> &PaymentIDs);

    // ---- Payment types, expense categories and items
    // The payment types in stored order, without those given.
    QList<PaymentTypeChoice> paymentTypes(const QList<qint64> &except) const;
    // The default categories of the event type that the event has no line for, by name.
    QList<CategoryChoice> categoriesToAdd(qint32 EventID, qint32 EventTypeID) const;
    // Adds the master budget line of the category with the built-in vendor's
    // budget worksheet (and actual worksheet unless the category's default
    // needs a professional), each with the type's default items, in one
    // transaction. Without a built-in vendor it throws and writes nothing.
    void addCategory(qint32 EventID, qint32 EventTypeID, qint32 CategoryID);
    // The built-in vendor's key, 0 when the database has none.
    qint32 systemVendorID() const;
    // Every worksheet of the event's category (budget, actual and quotes).
    QList<CategoryWorksheet> categoryWorksheets(qint32 EventID, qint32 CategoryID) const;
    // An item by name alone; a second item of the name on the worksheet
    // fails with error 3022.
    qint64 addItem(qint32 VendorAssignmentID, const QString &Item);

    // Adds a worksheet of the vendor with the event type's default items of
    // the category; gives its key.
    qint32 addWorksheet(qint32 EventID, qint32 VendorID, qint32 CategoryID, int WorkSheetType, qint32 EventTypeID);

    // ---- Master budget
    // The event's lines by category name.
    QList<MasterBudgetLine> masterBudget(qint32 EventID) const;
    // The items and scheduled payments of any worksheet of the event's
    // category that stand on an invoice.
    qint64 invoicedLines(qint32 EventID, qint32 CategoryID) const;
    // Sets or clears the line's professional flag in one transaction and
    // gives the worksheet that now holds the actual costs: the chosen quote
    // (0 when none is chosen) or the actual worksheet, which is created with
    // the budget worksheet's item names, descriptions and tax and tip flags
    // when the category has none.
    qint32 setVendorRequired(qint32 EventID, qint32 CategoryID, bool required);
    // The line and every worksheet of its category (their items and payments
    // go with them), in one transaction.
    void deleteCategory(qint32 AssignedSPCategoryID, qint32 EventID, qint32 CategoryID);

    // ---- Invoices list
    // The event's invoices by number, or with EventID 0 those of every
    // active and completed event by event name and number.
    QList<ListedInvoice> invoiceList(qint32 EventID, bool unpaidOnly) const;
    // The invoice with its items and payments taken off it, in one transaction.
    void deleteInvoice(qint32 InvoiceID);
    // The invoice paid or not, its items purchased and its payments paid
    // alike, in one transaction; gives the worksheets of its items and then
    // those of its payments, for the roll-up.
    QList<WorksheetKey> setInvoicePaid(qint32 InvoiceID, bool paid);
    // The date paid of the invoice and of its scheduled payments (Null when
    // the date is not valid), in one transaction.
    void setInvoicePaymentDate(qint32 InvoiceID, const QDate &date);
    // PaymentMethod or PaymentNumber of the invoice.
    void setInvoicePaymentText(qint32 InvoiceID, bool method, const QString &text);

    // ---- Suggested budget
    QList<SuggestedLine> suggestedLines(qint32 EventID) const;
    // Events.Budget; Null when none is stored.
    std::optional<Currency> eventBudget(qint32 EventID) const;
    void setSuggested(qint32 AssignedSPCategoryID, double PercentBgt, Currency ABudget);

    // ---- Helpers shared by the dialogs
    // The share of a total in percent, exactly to four decimals (halves to even).
    static Currency percentOf(Currency total, double percent);
    // A line amount of an item: price times quantity with the worksheet's
    // tax and tip rates where the item's flags say.
    static Currency itemAmount(Currency Price, double Qty, bool Tax, bool Tip, double TaxRate, double TipRate);
    // The ids of a list written with the separator ("12,7,9"); blank gives
    // none. Anything but whole numbers fails with the general error.
    static QList<qint64> parseIds(const QString &text, QChar separator = QLatin1Char(','));
    static QString joinIds(const QList<qint64> &ids, QChar separator);

private:
    QList<InvoiceLine> readLines(const QString &itemCondition, const QString &paymentCondition, const QVariantList &itemParams,
                                 const QVariantList &paymentParams) const;
    QStringList distinctInvoiceTexts(const QString &column) const;
    void setInvoiceIDs(const QString &table, const QString &key, qint32 InvoiceID, const QList<qint64> &ids);

    ado::Connection &m_db;
};
