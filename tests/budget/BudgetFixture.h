/*
 * Sets up a fresh temporary database for budget tests and fills it one row at a time through plain
 * SQL. Construction leaves an event type and one event in place, and their IDs serve as defaults
 * for later rows. The row builders hand back the new row's ID, which the next one takes: a
 * category leads to a worksheet, and the worksheet to its items and payments. The remaining
 * methods read the database back, so that a test can compare its state before and after the code
 * it runs.
 */
#pragma once

#include "Currency.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "ado/Connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

// A fresh database with one event of an event type of its own, and builders
// for the budget rows the tests need. The built-in vendor (VendorID 1) and
// the five shipped payment types come with the database.
struct BudgetFixture
{
    static constexpr qint32 BuiltInVendor = 1;

    // Must stay declared before db: members are initialised in declaration order and db is opened
    // from temp. Destruction runs in reverse, so the fixture lets go of its connection before temp
    // is torn down.
    testsupport::TempDatabase temp;
    testsupport::ScriptedDialogs dialogs;
    ado::ConnectionPtr db = temp.open();
    qint32 typeID = 0;
    qint32 eventID = 0;

    BudgetFixture()
    {
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"));
        // Has to be set before event() is called, because event() reads typeID for the new row.
        typeID = qint32(db->LastInsertID());
        eventID = event(QStringLiteral("Spring Ball"));
    }

    // Values bind to the question marks in order. The ID is read straight after the insert on the
    // same connection, since a further insert would replace it.
    qint32 insert(const QString &sql, const QVariantList &values)
    {
        db->Execute(sql, values);
        return qint32(db->LastInsertID());
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const { return db->Scalar(sql, values); }

    // Leaving out the budget stores a default Currency, not null; a test that wants a null budget
    // passes an empty QVariant.
    qint32 event(const QString &name, const QVariant &budget = QVariant::fromValue(Currency()))
    {
        return testsupport::addEvent(*db, name, 2, typeID, {{QStringLiteral("Budget"), budget}});
    }
    // The expense category of the name, the shipped one when there is one.
    qint32 category(const QString &name)
    {
        // Looking the name up first keeps a repeated call from adding a duplicate: the second call
        // for a new name finds the row the first one inserted and returns the same ID.
        const QVariant shipped = scalar(QStringLiteral("SELECT CategoryID FROM ExpenseCategories WHERE Category = ?"), {name});
        if (!shipped.isNull())
            return shipped.toInt();
        return insert(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {name});
    }
    // A default category of an event type; gives its DefExpCatID.
    qint32 defaultCategory(qint32 eventType, qint32 categoryID, bool vendorRequired)
    {
        // Flags are stored as -1 for true and 0 for false, here and in the other builders.
        return insert(QStringLiteral("INSERT INTO DefExpenseCategories (EventTypeID, CategoryID, VendorRequired) VALUES (?, ?, ?)"),
                      {eventType, categoryID, vendorRequired ? -1 : 0});
    }
    void defaultItem(qint32 defExpCatID, const QString &name, double qty = 1, bool tax = false)
    {
        insert(QStringLiteral("INSERT INTO DefExpenseItems (DefExpCatID, Item, Qty, Tax) VALUES (?, ?, ?, ?)"),
               {defExpCatID, name, qty, tax ? -1 : 0});
    }
    qint32 vendor(const QString &company)
    {
        return insert(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany) VALUES (?, 0, 0)"), {company});
    }
    qint32 line(qint32 categoryID, bool vendorRequired, double percent = 0, Currency suggested = {}, qint32 event = 0)
    {
        // An event of 0 stands for the fixture's own event, so line(categoryID, true) lands on
        // eventID. The parameter hides the method event() in this body.
        return insert(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired, PercentBgt, ABudget) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {event ? event : eventID, categoryID, vendorRequired ? -1 : 0, percent, QVariant::fromValue(suggested)});
    }
    // Returns the VendorAssignmentID that item() and payment() expect as worksheetID.
    qint32 worksheet(qint32 categoryID, int type, qint32 vendorID = BuiltInVendor, double tax = 0, double tip = 0,
                     bool selected = false, qint32 event = 0)
    {
        return insert(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Tax, Tip, Selected) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {event ? event : eventID, vendorID, categoryID, type, tax, tip, selected ? -1 : 0});
    }
    // Qty defaults to 0 here, unlike the 1 of defaultItem(). An invoiceID left out is written as
    // 0, not as null.
    qint64 item(qint32 worksheetID, const QString &name, const QString &price = QStringLiteral("0"), double qty = 0,
                bool tax = false, bool tip = false, qint32 invoiceID = 0, const QVariant &description = {})
    {
        return insert(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Description, Price, Qty, Tax, Tip, InvoiceID) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {worksheetID, name, description, QVariant::fromValue(money(price)), qty, tax ? -1 : 0, tip ? -1 : 0, invoiceID});
    }
    qint64 payment(qint32 worksheetID, qint32 paymentTypeID, const QString &amount, const QDate &due, qint32 invoiceID = 0)
    {
        return insert(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID, Amount, DueDate, InvoiceID) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {worksheetID, paymentTypeID, QVariant::fromValue(money(amount)), due, invoiceID});
    }
    // The event is written as given, without the fallback to eventID that line() and worksheet()
    // have.
    qint32 invoice(qint32 event, const QVariant &number, const QVariant &createdBy = {}, const QVariant &terms = {})
    {
        return insert(QStringLiteral("INSERT INTO Invoices (EventID, InvoiceNumber, CreatedBy, PaymentTerms) VALUES (?, ?, ?, ?)"),
                      {event, number, createdBy, terms});
    }

    qint64 count(const QString &table) const
    {
        // A table name can't be bound as a parameter, so it is joined into the SQL text.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    // Every item's and payment's invoice, as one text to compare before and after.
    QString invoiceAssignments() const
    {
        QStringList parts;
        // Ordering by ID makes the text independent of the order rows come back in. Items 1 and 2
        // on invoices 0 and 3, with payment 1 on invoice 3, give "1=0 2=3 | 1=3 |"; the bars keep
        // items and payments apart.
        for (const char *sql : {"SELECT ItemID, InvoiceID FROM Items ORDER BY ItemID",
                                "SELECT PaymentID, InvoiceID FROM PaymentSchedule ORDER BY PaymentID"}) {
            ado::Recordset rs = db->Open(QString::fromLatin1(sql));
            for (; !rs.EOF_(); rs.MoveNext())
                parts << rs.field(0).toString() + QLatin1Char('=') + rs.field(1).toString();
            parts << QStringLiteral("|");
        }
        return parts.join(QLatin1Char(' '));
    }

    // The text must parse as an amount, because the result is dereferenced without a check.
    static Currency money(const QString &text) { return *Currency::fromInvariantText(text); }
};
