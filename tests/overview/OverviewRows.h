/*
 * Writes rows for the home page's tests straight into the database, one short call per event,
 * party, contact, task, worksheet, item, payment or invoice. The keys returned link the rows: an
 * event's key goes into worksheet() or invoice(), and a worksheet's key into item() or payment().
 * An invoice's key can be handed to items and payments to place them on it. Call these before the
 * page loads its lists, or reload the lists afterwards, since the page is not told about the
 * writes.
 */
#pragma once

#include "Currency.h"
#include "ado/Connection.h"
#include "RowBuilders.h"

#include <QDate>
#include <QTime>
#include <QVariant>

// Rows of the tables the home page reads, written for the tests of this
// folder. Events are Weddings (type 1) unless told.
struct OverviewRows
{
    // Only a reference: the connection must outlive this object.
    ado::Connection &db;

    // An event without an end date gets a null EventEndDate. Status 1 puts an event among the
    // prospects and 2 among the active events.
    qint32 event(const QString &name, int status, const QDate &end = {})
    {
        return testsupport::addEvent(db, name, status, 1,
                                     {{QStringLiteral("EventEndDate"), end.isValid() ? QVariant(end) : QVariant()},
                                      {QStringLiteral("Source"), QStringLiteral("")}});
    }
    qint32 party(qint32 eventID, int subEventID, const QDate &date, const QTime &time = {})
    {
        return testsupport::addParty(db, eventID, subEventID,
                                     {{QStringLiteral("Date"), date}, {QStringLiteral("Time"), time.isValid() ? QVariant(time) : QVariant()}});
    }
    // A contact is two rows: a family with the contact number, phone and mail address, and a guest
    // in it who carries the name. The key returned is the family's.
    qint32 contact(qint32 eventID, int number, const QString &first, const QString &mail = {})
    {
        const auto groupID = qint32(testsupport::addFamily(db, eventID,
                                                           {{QStringLiteral("ContactNumber"), number},
                                                            {QStringLiteral("HPhone"), QStringLiteral("555-0100")},
                                                            {QStringLiteral("E-Mail"), mail}}));
        testsupport::addGuest(db, groupID, first, QStringLiteral("Contact"));
        return groupID;
    }
    // A task of the planner's own checklist of the event.
    qint32 task(qint32 eventID, const QString &item, const QDate &due, bool done = false, bool mine = true)
    {
        const QString name = mine ? QStringLiteral("Mine") : QStringLiteral("Client's");
        // Scalar gives nothing when the event has no such list, which toInt() turns into 0, and
        // the list is then created. Later tasks with the same event and owner share it.
        qint32 list = db.Scalar(QStringLiteral("SELECT CheckListID FROM CheckLists WHERE EventID = ? AND CheckListName = ?"),
                                {eventID, name}).toInt();
        if (list == 0) {
            // Flags are written as -1 for true and 0 for false, here and in the rows below.
            db.Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, CheckListName, MyCheckList) VALUES (?, 0, ?, ?)"),
                       {eventID, name, mine ? -1 : 0});
            list = qint32(db.LastInsertID());
        }
        db.Execute(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, DueDate, Done) VALUES (?, ?, ?, ?)"),
                   {list, item, due, done ? -1 : 0});
        return qint32(db.LastInsertID());
    }
    // A master budget line and a worksheet of it: type 1 the actual costs of
    // the built-in vendor, type 2 a professional's quote.
    qint32 worksheet(qint32 eventID, int categoryID, int type, bool selected = true)
    {
        // OR IGNORE lets two worksheets share one budget line: the second call for the same event
        // and category leaves the first line as it is, including its VendorRequired.
        db.Execute(QStringLiteral("INSERT OR IGNORE INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, ?)"),
                   {eventID, categoryID, type == 2 ? -1 : 0});
        qint32 vendor = 1;
        if (type == 2) {
            // A quote gets a vendor of its own at each call, so two quotes never share one.
            db.Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany) VALUES ('Lumen Florals', 0, 0)"));
            vendor = qint32(db.LastInsertID());
        }
        db.Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Selected) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {eventID, vendor, categoryID, type, selected ? -1 : 0});
        return qint32(db.LastInsertID());
    }
    qint32 item(qint32 worksheetID, const QString &name, const char *price, qint32 invoiceID = 0)
    {
        // The price is an amount in invariant notation, such as "12.50", and must be readable as
        // one, since the parsed result is used directly.
        db.Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Qty, Price, InvoiceID) VALUES (?, ?, 1, ?, ?)"),
                   {worksheetID, name, QVariant::fromValue(*Currency::fromInvariantText(QString::fromLatin1(price))), invoiceID});
        return qint32(db.LastInsertID());
    }
    // An invoiceID of 0 means that the payment is on no invoice yet.
    qint32 payment(qint32 worksheetID, const char *amount, const QDate &due, qint32 invoiceID = 0, int typeID = 1)
    {
        db.Execute(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID, Amount, DueDate, InvoiceID) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {worksheetID, typeID, QVariant::fromValue(*Currency::fromInvariantText(QString::fromLatin1(amount))), due,
                    invoiceID});
        return qint32(db.LastInsertID());
    }
    // The invoice is dated one month before it falls due: due on 15 June, it is dated 15 May.
    qint32 invoice(qint32 eventID, int number, const QDate &due, const char *amount = "100")
    {
        db.Execute(QStringLiteral("INSERT INTO Invoices (EventID, InvoiceNumber, InvoiceDate, DueDate, Amount, BillToName) "
                                  "VALUES (?, ?, ?, ?, ?, 'Ana Ruiz')"),
                   {eventID, number, due.addMonths(-1), due,
                    QVariant::fromValue(*Currency::fromInvariantText(QString::fromLatin1(amount)))});
        return qint32(db.LastInsertID());
    }
};
