/*
 * Reads and writes single worksheets (VendorAssignments rows) with their items and scheduled
 * payments, all on the connection the store was given. A worksheet is first found or created, and
 * its key then leads to its record, items and payments; changes to those go back one column at a
 * time by row key. Worksheet type 0 is the budget, 1 the actual costs and 2 a vendor's quote.
 * Creation is passed on to BudgetStore, and no method here calls the roll-up that keeps the master
 * budget's totals.
 */
#include "WorksheetStore.h"

#include "ado/Connection.h"

namespace {

// A column name cannot be a bound parameter, so it is put into the SQL text from this fixed set,
// and callers choose by enum value. A new enumerator needs a case here: without one the name is
// empty and the UPDATE is not valid SQL.
QString recordColumnName(WorksheetStore::RecordColumn column)
{
    using C = WorksheetStore::RecordColumn;
    switch (column) {
    case C::DeliveryDate: return QStringLiteral("DeliveryDate");
    case C::DeliveryTime: return QStringLiteral("DeliveryTime");
    case C::DeliveryAddress: return QStringLiteral("DeliveryAddress");
    case C::CancellationPolicy: return QStringLiteral("CancellationPolicy");
    case C::Notes: return QStringLiteral("Notes");
    case C::Tax: return QStringLiteral("Tax");
    case C::Tip: return QStringLiteral("Tip");
    case C::UsePercentages: return QStringLiteral("UsePercentages");
    }
    return {};
}

// Serves setItemColumn in the same way; Tax and Tip are flags of the item here, while the record
// columns of those names hold the worksheet's rates.
QString itemColumnName(WorksheetStore::ItemColumn column)
{
    using C = WorksheetStore::ItemColumn;
    switch (column) {
    case C::Tax: return QStringLiteral("Tax");
    case C::Tip: return QStringLiteral("Tip");
    case C::Item: return QStringLiteral("Item");
    case C::Description: return QStringLiteral("Description");
    case C::Price: return QStringLiteral("Price");
    case C::Qty: return QStringLiteral("Qty");
    case C::PaidBy: return QStringLiteral("PaidBy");
    case C::Purchased: return QStringLiteral("Purchased");
    }
    return {};
}

// Lists the payment fields that can be edited; the invoice and the payment type are not among
// them, so setPaymentColumn cannot change either.
QString paymentColumnName(WorksheetStore::PaymentColumn column)
{
    using C = WorksheetStore::PaymentColumn;
    switch (column) {
    case C::PercentTotal: return QStringLiteral("PercentTotal");
    case C::Amount: return QStringLiteral("Amount");
    case C::DueDate: return QStringLiteral("DueDate");
    case C::Paid: return QStringLiteral("Paid");
    }
    return {};
}

} // namespace

// Any value other than 0 counts as required, so a flag stored as -1 reads the same as 1.
bool WorksheetStore::vendorRequired(qint32 EventID, qint32 CategoryID) const
{
    return m_db.Scalar(QStringLiteral("SELECT VendorRequired FROM SPCategories WHERE CategoryID = ? AND EventID = ?"),
                       {CategoryID, EventID})
               .toInt()
        != 0;
}

// Shared by builtIn, selectedQuote and quote, which supply the condition and its values in the
// order of the question marks. The condition must name its table, since VendorID exists in both
// joined tables. The inner join finds a worksheet only if its vendor row exists, and when several
// match, the one with the lowest key is given.
std::optional<OpenedWorksheet> WorksheetStore::readWorksheet(const QString &condition, const QVariantList &values) const
{
    const ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT VendorAssignments.VendorAssignmentID, VendorAssignments.WorkSheetType, Vendors.CompanyName, "
                       "VendorAssignments.Selected FROM Vendors INNER JOIN VendorAssignments "
                       "ON Vendors.VendorID = VendorAssignments.VendorID WHERE ")
            + condition + QStringLiteral(" ORDER BY VendorAssignments.VendorAssignmentID"),
        values);
    if (rs.isEmpty())
        return std::nullopt;
    return OpenedWorksheet{rs["VendorAssignmentID"].toInt(), rs["WorkSheetType"].toInt(), rs["CompanyName"].toString(),
                           rs["Selected"].toInt() != 0};
}

// Despite the name, the vendor is not tested: the worksheet is found by event, category and type
// alone.
std::optional<OpenedWorksheet> WorksheetStore::builtIn(qint32 EventID, qint32 CategoryID, int WorkSheetType) const
{
    return readWorksheet(QStringLiteral("VendorAssignments.EventID = ? AND VendorAssignments.CategoryID = ? "
                                        "AND VendorAssignments.WorkSheetType = ?"),
                         {EventID, CategoryID, WorkSheetType});
}

// Gives nothing while no quote of the category is chosen, which callers must expect as a normal
// state.
std::optional<OpenedWorksheet> WorksheetStore::selectedQuote(qint32 EventID, qint32 CategoryID) const
{
    return readWorksheet(QStringLiteral("VendorAssignments.EventID = ? AND VendorAssignments.CategoryID = ? "
                                        "AND VendorAssignments.WorkSheetType = 2 AND VendorAssignments.Selected <> 0"),
                         {EventID, CategoryID});
}

// Looks up by key alone, so the key of a budget or actual worksheet is found as well.
std::optional<OpenedWorksheet> WorksheetStore::quote(qint32 VendorAssignmentID) const
{
    return readWorksheet(QStringLiteral("VendorAssignments.VendorAssignmentID = ?"), {VendorAssignmentID});
}

// The vendor is checked before anything is written, so a database without the built-in one is left
// unchanged. BudgetStore works on this same connection and therefore inside any transaction the
// caller has open.
qint32 WorksheetStore::createBuiltIn(qint32 EventID, qint32 CategoryID, qint32 EventTypeID, int WorkSheetType)
{
    BudgetStore budget(m_db);
    const qint32 vendor = budget.systemVendorID();
    if (vendor == 0)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The database has no built-in budget vendor."));
    return budget.addWorksheet(EventID, vendor, CategoryID, WorkSheetType, EventTypeID);
}

// Adds a budget worksheet on every call, so the caller must first make sure that the category has
// none. The actual worksheet is added only when no professional is required and none exists yet.
// The key returned is that of the budget worksheet, even when both were created.
qint32 WorksheetStore::createBudget(qint32 EventID, qint32 CategoryID, qint32 EventTypeID, bool vendorRequired)
{
    const qint32 worksheet = createBuiltIn(EventID, CategoryID, EventTypeID, 0);
    if (!vendorRequired && !builtIn(EventID, CategoryID, 1))
        createBuiltIn(EventID, CategoryID, EventTypeID, 1);
    return worksheet;
}

// A missing row throws here, unlike the lookups above that return an empty optional: the caller
// already holds a key, so the worksheet must have been deleted since.
WorksheetRecord WorksheetStore::record(qint32 VendorAssignmentID) const
{
    const ado::Recordset rs =
        m_db.Open(QStringLiteral("SELECT DeliveryDate, DeliveryTime, DeliveryAddress, CancellationPolicy, Notes, Tax, Tip, "
                                 "UsePercentages FROM VendorAssignments WHERE VendorAssignmentID = ?"),
                  {VendorAssignmentID});
    if (rs.isEmpty())
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The worksheet no longer exists."));
    WorksheetRecord r;
    r.DeliveryDate = rs["DeliveryDate"].toDate();
    r.DeliveryTime = rs["DeliveryTime"].toTime();
    r.DeliveryAddress = rs["DeliveryAddress"].toString();
    r.CancellationPolicy = rs["CancellationPolicy"].toString();
    r.Notes = rs["Notes"].toString();
    r.Tax = rs["Tax"].toDouble();
    r.Tip = rs["Tip"].toDouble();
    r.UsePercentages = rs["UsePercentages"].toInt() != 0;
    return r;
}

// The value is bound as given, so the caller must pass the type the column expects. The number of
// changed rows is not looked at, and a worksheet that is gone raises no error.
void WorksheetStore::setRecordColumn(qint32 VendorAssignmentID, RecordColumn column, const QVariant &value)
{
    m_db.Execute(QStringLiteral("UPDATE VendorAssignments SET %1 = ? WHERE VendorAssignmentID = ?").arg(recordColumnName(column)),
                 {value, VendorAssignmentID});
}

QList<WorksheetItem> WorksheetStore::items(qint32 VendorAssignmentID) const
{
    QList<WorksheetItem> items;
    // Item names are unique within a worksheet (addItem fails on a second one), so sorting by name
    // alone gives a definite order.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT ItemID, Tax, Tip, Item, Description, Price, Qty, PaidBy, Purchased "
                                                 "FROM Items WHERE VendorAssignmentID = ? ORDER BY Item"),
                                  {VendorAssignmentID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        WorksheetItem i;
        i.ItemID = rs["ItemID"].toLongLong();
        i.Tax = rs["Tax"].toInt() != 0;
        i.Tip = rs["Tip"].toInt() != 0;
        i.Item = rs["Item"].toString();
        i.Description = rs["Description"].toString();
        i.Price = rs["Price"].toCurrency();
        i.Qty = rs["Qty"].toDouble();
        i.PaidBy = rs["PaidBy"].toInt();
        i.Purchased = rs["Purchased"].toInt() != 0;
        items.append(i);
    }
    return items;
}

void WorksheetStore::setItemColumn(qint64 ItemID, ItemColumn column, const QVariant &value)
{
    m_db.Execute(QStringLiteral("UPDATE Items SET %1 = ? WHERE ItemID = ?").arg(itemColumnName(column)), {value, ItemID});
}

void WorksheetStore::deleteItem(qint64 ItemID)
{
    m_db.Execute(QStringLiteral("DELETE FROM Items WHERE ItemID = ?"), {ItemID});
}

// Items of different worksheets share no key, so the name links them. With worksheets 5, 7 and 9
// in the category and 7 given, the item is removed from 5 and 9 and stays in 7. Budget, actual and
// quote worksheets are treated alike.
void WorksheetStore::deleteItemElsewhere(qint32 EventID, qint32 CategoryID, qint32 VendorAssignmentID, const QString &Item)
{
    // This query stands outside the try block, so its failure does reach the caller; only failed
    // deletes are passed over.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT VendorAssignmentID FROM VendorAssignments "
                                                 "WHERE CategoryID = ? AND EventID = ? AND VendorAssignmentID <> ?"),
                                  {CategoryID, EventID, VendorAssignmentID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        try {
            m_db.Execute(QStringLiteral("DELETE FROM Items WHERE VendorAssignmentID = ? AND Item = ?"), {rs.field(0).toInt(), Item});
        } catch (const ado::Error &) {
            // That worksheet keeps its item; the others still lose theirs.
        }
    }
}

QList<RoleChoice> WorksheetStore::roles(qint32 EventTypeID) const
{
    QList<RoleChoice> roles;
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT RoleID, Role FROM EventRoles WHERE EventTypeID = ? ORDER BY Role"), {EventTypeID});
    for (; !rs.EOF_(); rs.MoveNext())
        roles.append({rs["RoleID"].toInt(), rs["Role"].toString()});
    return roles;
}

// Sorted by the same SortOrder that payments uses, so the choices and the scheduled rows appear in
// matching order.
QList<PaymentTypeChoice> WorksheetStore::scheduleTypes() const
{
    QList<PaymentTypeChoice> types;
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT PaymentTypeID, PaymentType FROM DefPaymentSchedule ORDER BY SortOrder"));
    for (; !rs.EOF_(); rs.MoveNext())
        types.append({rs["PaymentTypeID"].toInt(), rs["PaymentType"].toString()});
    return types;
}

QList<ScheduledPayment> WorksheetStore::payments(qint32 VendorAssignmentID) const
{
    // A payment whose type was deleted stays listed, without a type name:
    // the master budget counts it, and so must the final row's remainder.
    // Its missing order sorts it first, so the payment of the last type
    // stays the final row and the orphan can still be edited or deleted.
    QList<ScheduledPayment> payments;
    // The left joins keep payments that have no type or no invoice. IS NOT NULL gives 0 for a
    // missing order and 1 otherwise, so payments with the orders 2, none and 1 come out as none,
    // 1, 2. PaymentID settles ties.
    ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT PaymentSchedule.PaymentID, PaymentSchedule.InvoiceID, PaymentSchedule.PaymentTypeID, "
                       "DefPaymentSchedule.PaymentType, PaymentSchedule.PercentTotal, PaymentSchedule.Amount, PaymentSchedule.DueDate, "
                       "Invoices.InvoiceNumber, PaymentSchedule.Paid "
                       "FROM PaymentSchedule LEFT JOIN DefPaymentSchedule ON DefPaymentSchedule.PaymentTypeID = PaymentSchedule.PaymentTypeID "
                       "LEFT JOIN Invoices ON Invoices.InvoiceID = PaymentSchedule.InvoiceID "
                       "WHERE PaymentSchedule.VendorAssignmentID = ? "
                       "ORDER BY DefPaymentSchedule.SortOrder IS NOT NULL, DefPaymentSchedule.SortOrder, PaymentSchedule.PaymentID"),
        {VendorAssignmentID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        ScheduledPayment p;
        p.PaymentID = rs["PaymentID"].toLongLong();
        p.InvoiceID = rs["InvoiceID"].toInt();
        p.PaymentTypeID = rs["PaymentTypeID"].toInt();
        p.PaymentType = rs["PaymentType"].toString();
        p.PercentTotal = rs["PercentTotal"].toDouble();
        p.Amount = rs["Amount"].toCurrency();
        p.DueDate = rs["DueDate"].toDate();
        // Covers a payment on no invoice as well as one whose invoice has no number, so test
        // InvoiceID and not this text to tell whether it is on an invoice.
        p.InvoiceNo = rs["InvoiceNumber"].isNull() ? QStringLiteral("N / A") : rs["InvoiceNumber"].toString();
        p.Paid = rs["Paid"].toInt() != 0;
        payments.append(p);
    }
    return payments;
}

// Names only the worksheet and the type; percentage, amount, due date and paid flag start with
// whatever the table defaults to.
qint64 WorksheetStore::addPayment(qint32 VendorAssignmentID, qint32 PaymentTypeID)
{
    m_db.Execute(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID) VALUES (?, ?)"),
                 {VendorAssignmentID, PaymentTypeID});
    // Must be read straight after the insert and on the same connection, as another insert in
    // between would replace the key.
    return m_db.LastInsertID();
}

void WorksheetStore::deletePayment(qint64 PaymentID)
{
    m_db.Execute(QStringLiteral("DELETE FROM PaymentSchedule WHERE PaymentID = ?"), {PaymentID});
}

// Writes just the one column: changing PercentTotal does not recompute Amount, nor the other way
// round, so a caller that wants them to agree must set both.
void WorksheetStore::setPaymentColumn(qint64 PaymentID, PaymentColumn column, const QVariant &value)
{
    m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET %1 = ? WHERE PaymentID = ?").arg(paymentColumnName(column)),
                 {value, PaymentID});
}
