#pragma once

#include "ado/Connection.h"

#include <QDate>
#include <QVariant>

// Rows of expense categories and an event's master budget for the budget
// report tests. Amounts are invariant texts ("1200.50"); an empty text
// stores Null.
namespace budgetrows {

inline QVariant money(const char *amount)
{
    if (!amount || !*amount)
        return {};
    return QVariant::fromValue(*Currency::fromInvariantText(QLatin1String(amount)));
}

inline qint64 addCategory(ado::Connection &cnn, const QString &name)
{
    cnn.Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {name});
    return cnn.LastInsertID();
}

struct Figures
{
    const char *suggested = "0";
    const char *budget = "0";
    const char *actual = "0";
    const char *payments = "0";
};

inline void addBudgetLine(ado::Connection &cnn, qint64 eventID, qint64 categoryID, const Figures &f)
{
    cnn.Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, ABudget, Budget, Actual, PaymentsMade) VALUES (?, ?, ?, ?, ?, ?)"),
                {eventID, categoryID, money(f.suggested), money(f.budget), money(f.actual), money(f.payments)});
}

// A category of the event's budget without amounts of its own.
inline void addBudgetCategory(ado::Connection &cnn, qint64 eventID, qint64 categoryID, bool vendorRequired)
{
    cnn.Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, ?)"),
                {eventID, categoryID, vendorRequired ? -1 : 0});
}

// A worksheet: type 0 budget, 1 actual, 2 a quote; rates in percent.
inline qint64 addWorksheet(ado::Connection &cnn, qint64 eventID, qint64 categoryID, int type, double taxRate = 0, double tipRate = 0)
{
    cnn.Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, CategoryID, WorkSheetType, Tax, Tip) VALUES (?, ?, ?, ?, ?)"),
                {eventID, categoryID, type, taxRate, tipRate});
    return cnn.LastInsertID();
}

inline void addItem(ado::Connection &cnn, qint64 worksheetID, const QString &item, double qty, const char *price, bool tax = false,
                    bool tip = false, qint64 invoiceID = 0, const QVariant &description = {})
{
    cnn.Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Qty, Price, Tax, Tip, InvoiceID, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {worksheetID, item, qty, money(price), tax ? -1 : 0, tip ? -1 : 0, invoiceID, description});
}

// A company with its tax and tip rates in percent.
inline qint64 addVendor(ado::Connection &cnn, const QString &company, double taxRate = 0, double tipRate = 0)
{
    cnn.Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, Tax, Tip) VALUES (?, ?, ?)"), {company, taxRate, tipRate});
    return cnn.LastInsertID();
}

// The built-in company of the budget and actual worksheets.
constexpr qint64 BudgetVendor = 1;

// A worksheet of a company for a category of the event: type 0 budget, 1
// actual, 2 a quote.
inline qint64 addCompanyWorksheet(ado::Connection &cnn, qint64 eventID, qint64 categoryID, qint64 vendorID, int type, bool selected = false)
{
    cnn.Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, CategoryID, VendorID, WorkSheetType, Selected) VALUES (?, ?, ?, ?, ?)"),
                {eventID, categoryID, vendorID, type, selected ? -1 : 0});
    return cnn.LastInsertID();
}

// A professional's quote for a category of the event, chosen or not.
inline qint64 addQuote(ado::Connection &cnn, qint64 eventID, qint64 categoryID, qint64 vendorID, bool selected)
{
    return addCompanyWorksheet(cnn, eventID, categoryID, vendorID, 2, selected);
}

inline qint64 addPaymentType(ado::Connection &cnn, const QString &type)
{
    cnn.Execute(QStringLiteral("INSERT INTO DefPaymentSchedule (PaymentType) VALUES (?)"), {type});
    return cnn.LastInsertID();
}

inline qint64 addInvoice(ado::Connection &cnn, qint64 eventID, int number, const QVariant &billToName = {}, const QVariant &billToAddress = {})
{
    cnn.Execute(QStringLiteral("INSERT INTO Invoices (EventID, InvoiceNumber, InvoiceDate, PaymentTerms, BillToName, BillToAddress, InvoiceNote) "
                               "VALUES (?, ?, '2026-02-01', 'Net 30', ?, ?, 'Thank you')"),
                {eventID, number, billToName, billToAddress});
    return cnn.LastInsertID();
}

struct Payment
{
    qint64 typeID = 0;
    const char *amount = "0";
    QDate due;
    QDate paidOn; // invalid: not paid
    qint64 invoiceID = 0;
};

inline void addPayment(ado::Connection &cnn, qint64 worksheetID, const Payment &p)
{
    cnn.Execute(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID, Amount, DueDate, Paid, PaymentDate, InvoiceID) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {worksheetID, p.typeID, money(p.amount), p.due, p.paidOn.isValid() ? -1 : 0, p.paidOn.isValid() ? QVariant(p.paidOn) : QVariant(),
                 p.invoiceID});
}

} // namespace budgetrows
