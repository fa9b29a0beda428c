/*
 * Reads the home page's event list and its task, payment and invoice reminders, and writes single
 * edits back to the database. The readers build one SQL statement, bind its parameters and copy
 * each record into a plain row, so no recordset outlives the call. The setters check the column
 * name against a fixed list where the caller supplies one, and treat an update that changed no row
 * as an error. Changes to a paid flag end by passing the affected vendor assignments to
 * UpdateMasterBudget, and this has to come after the change is stored, because that calculation
 * reads on its own connection.
 */
#include "OverviewStore.h"

#include "domain/CNvFunctions.h"
#include "ado/Catalog.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/Transaction.h"

#include <QStringList>

namespace {

// True is stored as -1 and not 1; readers should test for nonzero, as the checklist query does
// with MyCheckList <> 0.
QVariant yesNo(bool flag)
{
    return flag ? -1 : 0;
}

// Expects the row count of an update by key, where zero means that the key no longer exists.
// Inside a transaction the throw leaves the method before commit() is reached.
void requireChanged(qint64 changed)
{
    if (changed == 0)
        throw ado::Error(OverviewStore::RowNotFound,
                         QStringLiteral("The record was deleted by another user or process."));
}

// Column names cannot be bound as parameters, so the setters paste them into the SQL text, and
// this list decides which names get that far. The result is the list's own spelling, not the
// caller's: "duedate" comes back as "DueDate".
QString requireColumn(const QString &column, const QStringList &allowed)
{
    for (const QString &name : allowed)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return name;
    throw ado::Error(ado::ErrorNumber::ColumnNotFound, QStringLiteral("Item cannot be found: %1").arg(column));
}

// Opens the WHERE clause, so a caller that adds conditions must continue with AND. The filter must
// not be empty, which the readers check before they get here.
QString where(const ReminderFilter::Filter &filter)
{
    return QStringLiteral(" WHERE ") + filter.where;
}

// A column of a reminder query by its position, found once: thousands of
// rows are read without looking every field up by name.
int ordinal(const ado::Recordset &rs, const char *name)
{
    const int index = rs.columnIndex(QString::fromLatin1(name));
    if (index < 0)
        throw ado::Error(ado::ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found: %1").arg(QLatin1String(name)));
    return index;
}

} // namespace

// With both flags off, each event gives one row. The flags multiply: an event with three parties
// and two matching contacts gives six rows when both are on, so EventID is not a unique key of the
// result.
QList<EventListRow> OverviewStore::eventList(int status, bool subEvents, bool contacts) const
{
    // Every piece added below begins with its own space or comma, so each combination of the two
    // flags still joins into a valid statement.
    QString sql = QStringLiteral("SELECT Events.EventID, Events.EventTypeID, Events.EventStatusID, Events.EventName, "
                                 "EventTypes.EventType, Events.EventEndDate");
    if (subEvents)
        sql += QStringLiteral(", SubEvents.SubEventName, Parties.\"Date\", Parties.\"Time\"");
    if (contacts)
        sql += QStringLiteral(", GuestNames.GFName, GuestNames.GLName, GroupIDs.HPhone, GroupIDs.WPhone, "
                              "GroupIDs.MPhone, GroupIDs.\"E-Mail\"");
    sql += QStringLiteral(" FROM Events INNER JOIN EventTypes ON EventTypes.EventTypeID = Events.EventTypeID");
    // These are inner joins, so an event without a party is missing from the sub-event list.
    if (subEvents)
        sql += QStringLiteral(" INNER JOIN Parties ON Parties.EventID = Events.EventID"
                              " INNER JOIN SubEvents ON SubEvents.SubEventID = Parties.SubEventID");
    if (contacts)
        sql += QStringLiteral(" LEFT JOIN GroupIDs ON GroupIDs.EventID = Events.EventID"
                              " LEFT JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID");
    sql += QStringLiteral(" WHERE Events.EventStatusID = ?");
    // A contact is a guest name of type 0 in a group numbered 1 or 2; other guests of the event
    // add no rows.
    if (contacts)
        sql += QStringLiteral(" AND GuestNames.\"Type\" = 0 AND GroupIDs.ContactNumber IN (1, 2)");
    sql += subEvents ? QStringLiteral(" ORDER BY Parties.\"Date\", Parties.\"Time\", SubEvents.SubEventName")
                     : QStringLiteral(" ORDER BY Events.EventEndDate");
    // The contact number sorts ahead of the event's ID. Without sub-events, two events that end on
    // the same day come as both first contacts, then both second contacts, so the rows of one
    // event need not be adjacent.
    if (contacts)
        sql += QStringLiteral(", GroupIDs.ContactNumber");
    // Settles the order of events that tie on everything before it.
    sql += QStringLiteral(", Events.EventID");

    QList<EventListRow> rows;
    for (ado::Recordset rs = m_db.Open(sql, {status}); !rs.EOF_(); rs.MoveNext()) {
        EventListRow row;
        row.EventID = rs["EventID"].toInt();
        row.EventTypeID = rs["EventTypeID"].toInt();
        row.EventStatusID = rs["EventStatusID"].toInt();
        row.EventName = rs["EventName"].toString();
        row.EventType = rs["EventType"].toString();
        row.EndDate = rs["EventEndDate"].toDate();
        // Repeats the test that added these columns, since the query has them only then. Otherwise
        // the fields keep the initial values of the row; a new optional column needs a change in
        // both places.
        if (subEvents) {
            row.SubEventName = rs["SubEventName"].toString();
            row.Date = rs["Date"].toDate();
            row.Time = rs["Time"].toTime();
        }
        if (contacts) {
            row.FirstName = rs["GFName"].toString();
            row.LastName = rs["GLName"].toString();
            row.HomePhone = rs["HPhone"].toString();
            row.WorkPhone = rs["WPhone"].toString();
            row.MobilePhone = rs["MPhone"].toString();
            row.EMail = rs["E-Mail"].toString();
        }
        rows.append(row);
    }
    return rows;
}

// Counts the events themselves, so the list for the same status can be longer when it is split by
// parties or contacts.
int OverviewStore::eventCount(int status) const
{
    return m_db.Scalar(QStringLiteral("SELECT COUNT(*) FROM Events WHERE EventStatusID = ?"), {status}).toInt();
}

// The catalog shares ownership of the connection, so the connection must already be held by a
// shared pointer when this is called.
int OverviewStore::definedSize(const QString &table, const QString &column) const
{
    return ado::Catalog(m_db.shared_from_this()).DefinedSize(table, column);
}

// An empty filter means no reminders, not all of them, and returns without a query. A checklist
// that has no items can still give a row with null item columns, if the filter's condition lets it
// through.
QList<TaskReminder> OverviewStore::tasks(const ReminderFilter::Filter &filter) const
{
    QList<TaskReminder> rows;
    if (filter.isEmpty())
        return rows;
    // More conditions follow the filter, and AND binds tighter than OR. A filter of the form a OR
    // b must therefore bring its own brackets, or it would be read as a OR (b AND ...).
    const QString sql =
        QStringLiteral("SELECT Events.EventName AS EventName, CheckLists.CheckListName AS CheckListName, "
                       "CheckLists.EventID AS EventID, CheckListItems.CheckListID AS CheckListID, CheckListItems.ItemID AS ItemID, "
                       "CheckListItems.Done AS Done, CheckListItems.Item AS Item, CheckListItems.DueDate AS DueDate, "
                       "CheckListItems.\"Time\" AS \"Time\", CheckListItems.AssignedTo AS AssignedTo "
                       "FROM Events INNER JOIN (CheckLists LEFT JOIN CheckListItems "
                       "ON CheckListItems.CheckListID = CheckLists.CheckListID) ON CheckLists.EventID = Events.EventID") +
        where(filter) +
        QStringLiteral(" AND (CheckLists.MyCheckList <> 0 AND Events.EventStatusID < 3) "
                       "ORDER BY CheckListItems.DueDate, CheckListItems.\"Time\", CheckListItems.SortOrder, "
                       "CheckListItems.ItemID, Events.EventName");
    // The fixed text holds no question mark, so the parameters match those of the filter alone, in
    // their order.
    ado::Recordset rs = m_db.Open(sql, filter.params);
    // The positions are looked up before the first record is read, so a column missing from the
    // query throws even when there are no rows.
    const int eventIDAt = ordinal(rs, "EventID"), itemIDAt = ordinal(rs, "ItemID"),
              checkListIDAt = ordinal(rs, "CheckListID"), eventNameAt = ordinal(rs, "EventName"),
              checkListNameAt = ordinal(rs, "CheckListName"), doneAt = ordinal(rs, "Done"), itemAt = ordinal(rs, "Item"),
              dueDateAt = ordinal(rs, "DueDate"), timeAt = ordinal(rs, "Time"), assignedToAt = ordinal(rs, "AssignedTo");
    for (; !rs.EOF_(); rs.MoveNext()) {
        TaskReminder row;
        row.EventID = rs.field(eventIDAt).toInt();
        row.ItemID = rs.field(itemIDAt).toInt();
        row.CheckListID = rs.field(checkListIDAt).toInt();
        row.EventName = rs.field(eventNameAt).toString();
        row.ChecklistName = rs.field(checkListNameAt).toString();
        row.Done = rs.field(doneAt).toBool();
        row.Item = rs.field(itemAt).toString();
        row.DueDate = rs.field(dueDateAt).toDate();
        row.Time = rs.field(timeAt).toTime();
        row.AssignedTo = rs.field(assignedToAt).toString();
        rows.append(row);
    }
    return rows;
}

// An empty filter gives an empty list. The payment type and the invoice may be missing, but a
// payment whose vendor assignment, category, event or vendor cannot be found is left out by the
// inner joins. Payments due on the same day are ordered by PaymentID, which keeps the list steady
// between reads.
QList<PaymentReminder> OverviewStore::payments(const ReminderFilter::Filter &filter) const
{
    QList<PaymentReminder> rows;
    if (filter.isEmpty())
        return rows;
    // A payment whose payment type was deleted is still listed.
    const QString sql =
        QStringLiteral("SELECT VendorAssignments.EventID, PaymentSchedule.PaymentID, "
                       "COALESCE(PaymentSchedule.InvoiceID, 0) AS InvoiceID, Events.EventName, Vendors.CompanyName, "
                       "ExpenseCategories.Category, DefPaymentSchedule.PaymentType, PaymentSchedule.Amount, "
                       "PaymentSchedule.DueDate, "
                       "CASE WHEN Invoices.InvoiceNumber IS NULL THEN 'Create Invoice' "
                       "ELSE CAST(Invoices.InvoiceNumber AS TEXT) END AS CreateInvoice, "
                       "PaymentSchedule.Paid, PaymentSchedule.PaymentDate, PaymentSchedule.PaymentMethod, "
                       "PaymentSchedule.PaymentNumber "
                       "FROM PaymentSchedule "
                       "LEFT JOIN DefPaymentSchedule ON DefPaymentSchedule.PaymentTypeID = PaymentSchedule.PaymentTypeID "
                       "INNER JOIN VendorAssignments ON VendorAssignments.VendorAssignmentID = PaymentSchedule.VendorAssignmentID "
                       "INNER JOIN ExpenseCategories ON ExpenseCategories.CategoryID = VendorAssignments.CategoryID "
                       "INNER JOIN Events ON Events.EventID = VendorAssignments.EventID "
                       "INNER JOIN Vendors ON Vendors.VendorID = VendorAssignments.VendorID "
                       "LEFT JOIN Invoices ON Invoices.InvoiceID = PaymentSchedule.InvoiceID") +
        where(filter) + QStringLiteral(" ORDER BY PaymentSchedule.DueDate, PaymentSchedule.PaymentID");
    ado::Recordset rs = m_db.Open(sql, filter.params);
    const int eventIDAt = ordinal(rs, "EventID"), paymentIDAt = ordinal(rs, "PaymentID"),
              invoiceIDAt = ordinal(rs, "InvoiceID"), eventNameAt = ordinal(rs, "EventName"),
              companyNameAt = ordinal(rs, "CompanyName"), categoryAt = ordinal(rs, "Category"),
              paymentTypeAt = ordinal(rs, "PaymentType"), amountAt = ordinal(rs, "Amount"),
              dueDateAt = ordinal(rs, "DueDate"), createInvoiceAt = ordinal(rs, "CreateInvoice"),
              paidAt = ordinal(rs, "Paid"), paymentDateAt = ordinal(rs, "PaymentDate"),
              paymentMethodAt = ordinal(rs, "PaymentMethod"), paymentNumberAt = ordinal(rs, "PaymentNumber");
    for (; !rs.EOF_(); rs.MoveNext()) {
        PaymentReminder row;
        row.EventID = rs.field(eventIDAt).toInt();
        row.PaymentID = rs.field(paymentIDAt).toInt();
        // Zero stands for a payment without an invoice, as the query turns the null into it.
        row.InvoiceID = rs.field(invoiceIDAt).toInt();
        row.EventName = rs.field(eventNameAt).toString();
        row.CompanyName = rs.field(companyNameAt).toString();
        row.Category = rs.field(categoryAt).toString();
        row.PaymentType = rs.field(paymentTypeAt).toString();
        row.Amount = rs.field(amountAt).toCurrency();
        row.DueDate = rs.field(dueDateAt).toDate();
        // Text to show, not a number to compute with: invoice number 1042 gives "1042", and a
        // payment without a numbered invoice gives "Create Invoice".
        row.CreateInvoice = rs.field(createInvoiceAt).toString();
        row.Paid = rs.field(paidAt).toBool();
        row.PaymentDate = rs.field(paymentDateAt).toDate();
        row.PaymentMethod = rs.field(paymentMethodAt).toString();
        row.PaymentNumber = rs.field(paymentNumberAt).toString();
        rows.append(row);
    }
    return rows;
}

// Follows the same steps as payments, with an empty filter again giving an empty list. Here only
// the event is joined, so an invoice is listed whether or not a payment or a vendor assignment
// refers to it.
QList<InvoiceReminder> OverviewStore::invoices(const ReminderFilter::Filter &filter) const
{
    QList<InvoiceReminder> rows;
    if (filter.isEmpty())
        return rows;
    const QString sql =
        QStringLiteral("SELECT Invoices.EventID, Invoices.InvoiceID, Events.EventName, Invoices.InvoiceNumber, "
                       "Invoices.InvoiceDate, Invoices.InvoiceDescription, Invoices.BillToName, Invoices.Amount, "
                       "Invoices.DueDate, Invoices.PaymentReceived, Invoices.PaymentDate, Invoices.PaymentMethod, "
                       "Invoices.PaymentNumber "
                       "FROM Events INNER JOIN Invoices ON Invoices.EventID = Events.EventID") +
        where(filter) + QStringLiteral(" ORDER BY Invoices.DueDate, Invoices.InvoiceID");
    ado::Recordset rs = m_db.Open(sql, filter.params);
    const int eventIDAt = ordinal(rs, "EventID"), invoiceIDAt = ordinal(rs, "InvoiceID"),
              eventNameAt = ordinal(rs, "EventName"), invoiceNumberAt = ordinal(rs, "InvoiceNumber"),
              invoiceDateAt = ordinal(rs, "InvoiceDate"), invoiceDescriptionAt = ordinal(rs, "InvoiceDescription"),
              billToNameAt = ordinal(rs, "BillToName"), amountAt = ordinal(rs, "Amount"),
              dueDateAt = ordinal(rs, "DueDate"), paymentReceivedAt = ordinal(rs, "PaymentReceived"),
              paymentDateAt = ordinal(rs, "PaymentDate"), paymentMethodAt = ordinal(rs, "PaymentMethod"),
              paymentNumberAt = ordinal(rs, "PaymentNumber");
    for (; !rs.EOF_(); rs.MoveNext()) {
        InvoiceReminder row;
        row.EventID = rs.field(eventIDAt).toInt();
        row.InvoiceID = rs.field(invoiceIDAt).toInt();
        row.EventName = rs.field(eventNameAt).toString();
        // The number is read as 64 bits, unlike the 32-bit InvoiceID, which is the key that the
        // setters take.
        row.InvoiceNumber = rs.field(invoiceNumberAt).toLongLong();
        row.InvoiceDate = rs.field(invoiceDateAt).toDate();
        row.InvoiceDescription = rs.field(invoiceDescriptionAt).toString();
        row.BillToName = rs.field(billToNameAt).toString();
        row.Amount = rs.field(amountAt).toCurrency();
        row.DueDate = rs.field(dueDateAt).toDate();
        row.PaymentReceived = rs.field(paymentReceivedAt).toBool();
        row.PaymentDate = rs.field(paymentDateAt).toDate();
        row.PaymentMethod = rs.field(paymentMethodAt).toString();
        row.PaymentNumber = rs.field(paymentNumberAt).toString();
        rows.append(row);
    }
    return rows;
}

// Stores one edited field of one checklist item. A column outside the list throws before anything
// is written, and so the keys of the item cannot be changed this way.
void OverviewStore::setTaskColumn(qint32 ItemID, const QString &column, const QVariant &value)
{
    const QString name = requireColumn(column, {QStringLiteral("Done"), QStringLiteral("Item"), QStringLiteral("DueDate"),
                                                 QStringLiteral("Time"), QStringLiteral("AssignedTo")});
    // The exact comparison is enough because requireColumn has already put the name into the
    // list's spelling. Only Done is converted to -1 or 0; the other values are bound as they come.
    const QVariant written = name == QStringLiteral("Done") ? yesNo(value.toBool()) : value;
    requireChanged(m_db.Execute(QStringLiteral("UPDATE CheckListItems SET \"%1\" = ? WHERE ItemID = ?").arg(name),
                                {written, ItemID}));
}

// Paid is not accepted here: changing it also calls for a budget update, which setPaymentPaid
// makes. An invoice linked to the payment keeps its own values.
void OverviewStore::setPaymentColumn(qint32 PaymentID, const QString &column, const QVariant &value)
{
    const QString name = requireColumn(
        column, {QStringLiteral("PaymentDate"), QStringLiteral("PaymentMethod"), QStringLiteral("PaymentNumber")});
    requireChanged(m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET \"%1\" = ? WHERE PaymentID = ?").arg(name),
                                {value, PaymentID}));
}

// Stores the flag first and then recalculates, since the calculation has to see the new value. No
// transaction is opened here that could hide the change from another connection.
void OverviewStore::setPaymentPaid(qint32 PaymentID, bool paid)
{
    requireChanged(m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET Paid = ? WHERE PaymentID = ?"),
                                {yesNo(paid), PaymentID}));
    // Leads from the payment to its vendor assignment and the three keys that rollUp reads. If no
    // assignment matches, there are no rows and no budget is updated.
    rollUp(QStringLiteral("SELECT DISTINCT VendorAssignments.EventID, VendorAssignments.CategoryID, "
                          "VendorAssignments.VendorAssignmentID FROM VendorAssignments INNER JOIN PaymentSchedule "
                          "ON PaymentSchedule.VendorAssignmentID = VendorAssignments.VendorAssignmentID "
                          "WHERE PaymentSchedule.PaymentID = ?"),
           PaymentID);
}

// An invoice and the payments billed on it carry the same payment details, so both are written in
// one transaction. Setting PaymentMethod on invoice 7 overwrites the method of every scheduled
// payment whose InvoiceID is 7, including one that was edited separately before.
void OverviewStore::setInvoiceColumn(qint32 InvoiceID, const QString &column, const QVariant &value)
{
    const QString name = requireColumn(
        column, {QStringLiteral("PaymentDate"), QStringLiteral("PaymentMethod"), QStringLiteral("PaymentNumber")});
    ado::Transaction transaction(m_db);
    requireChanged(m_db.Execute(QStringLiteral("UPDATE Invoices SET \"%1\" = ? WHERE InvoiceID = ?").arg(name),
                                {value, InvoiceID}));
    // The count is not checked, because an invoice without scheduled payments is valid.
    m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET \"%1\" = ? WHERE InvoiceID = ?").arg(name), {value, InvoiceID});
    transaction.commit();
}

// Marks the invoice, the items bought on it and its scheduled payments together, in either
// direction: false clears the flag on all three. The budgets follow once that is stored, so an
// error in a roll-up leaves the new flags in place.
void OverviewStore::setInvoicePaid(qint32 InvoiceID, bool paid)
{
    {
        // The transaction lives in a block of its own, so it is committed and gone before the
        // roll-ups start.
        ado::Transaction transaction(m_db);
        requireChanged(m_db.Execute(QStringLiteral("UPDATE Invoices SET PaymentReceived = ? WHERE InvoiceID = ?"),
                                    {yesNo(paid), InvoiceID}));
        // Only the invoice itself must exist; it may have no items or no payments, so these two
        // counts are ignored.
        m_db.Execute(QStringLiteral("UPDATE Items SET Purchased = ? WHERE InvoiceID = ?"), {yesNo(paid), InvoiceID});
        m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET Paid = ? WHERE InvoiceID = ?"), {yesNo(paid), InvoiceID});
        transaction.commit();
    }
    // The roll-ups read on connections of their own: after the commit.
    const QString worksheets = QStringLiteral("SELECT DISTINCT VendorAssignments.EventID, VendorAssignments.CategoryID, "
                                              "VendorAssignments.VendorAssignmentID FROM VendorAssignments INNER JOIN %1 "
                                              "ON %1.VendorAssignmentID = VendorAssignments.VendorAssignmentID "
                                              "WHERE %1.InvoiceID = ? ORDER BY VendorAssignments.VendorAssignmentID");
    // The one argument replaces every %1 in the text. DISTINCT reduces five items of one
    // assignment to a single update, but an assignment that has both items and payments on the
    // invoice is updated once by each of these calls.
    rollUp(worksheets.arg(QStringLiteral("Items")), InvoiceID);
    rollUp(worksheets.arg(QStringLiteral("PaymentSchedule")), InvoiceID);
}

// The query must take the key as its single parameter and return EventID, CategoryID and
// VendorAssignmentID.
void OverviewStore::rollUp(const QString &sql, qint32 key) const
{
    const CNvFunctions functions;
    // Assignments are updated one at a time while the recordset is open. An exception stops the
    // loop, leaving the earlier updates made and the later ones not started.
    for (ado::Recordset rs = m_db.Open(sql, {key}); !rs.EOF_(); rs.MoveNext())
        functions.UpdateMasterBudget(rs["EventID"].toInt(), rs["CategoryID"].toInt(), rs["VendorAssignmentID"].toInt());
}
