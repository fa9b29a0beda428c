/*
 * Reads and writes the budget side of an event in the database: invoices and the lines on them,
 * expense categories with their worksheets, and the planned and actual figures. Money lines come
 * from two sources, items on worksheets of type 1 and scheduled payments on worksheets of type 2,
 * and readLines merges them into one sorted list. A line belongs to an invoice through its
 * InvoiceID, where 0 means that it is on none. Changes that touch several tables run in a
 * transaction and take effect together at the commit. Flags are written as -1 for true and 0 for
 * false.
 */
#include "BudgetStore.h"

#include "domain/WorksheetMath.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

#include <algorithm>

namespace {

// Fills CompanyName for item lines, which carry no vendor name of their own. As they all share it,
// lineBefore keeps a category's items together, between vendors such as "Acme" and "Rose".
const QString LineItemCompany = QStringLiteral("Line Item");

// "?, ?, ?" for a list of bound values.
QString marks(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The ids as bound values, in the same order and number as the question marks that exclusion
// writes for the same list.
QVariantList asValues(const QList<qint64> &ids)
{
    QVariantList values;
    for (qint64 id : ids)
        values << id;
    return values;
}

// " AND <column> NOT IN (?, ...)" for the ids, or nothing when there are none.
QString exclusion(const QString &column, const QList<qint64> &ids)
{
    // An empty list adds no condition, and then asValues adds no parameters either, so statement
    // and parameters stay in step.
    if (ids.isEmpty())
        return {};
    return QStringLiteral(" AND ") + column + QStringLiteral(" NOT IN (") + marks(ids.size()) + QStringLiteral(")");
}

// Turns the enumerator into the column name that setInvoiceColumn puts into its statement. Column
// names cannot be bound as parameters, so this fixed list is what limits the text that gets there.
QString columnName(BudgetStore::InvoiceColumn column)
{
    using C = BudgetStore::InvoiceColumn;
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // enumerator that has no column name yet.
    switch (column) {
    case C::CreatedBy: return QStringLiteral("CreatedBy");
    case C::InvoiceDate: return QStringLiteral("InvoiceDate");
    case C::DueDate: return QStringLiteral("DueDate");
    case C::PaymentTerms: return QStringLiteral("PaymentTerms");
    case C::InvoiceDescription: return QStringLiteral("InvoiceDescription");
    case C::Amount: return QStringLiteral("Amount");
    case C::BillToName: return QStringLiteral("BillToName");
    case C::BillToAddress: return QStringLiteral("BillToAddress");
    case C::BillToPhone: return QStringLiteral("BillToPhone");
    case C::BillToFax: return QStringLiteral("BillToFax");
    case C::BillToEMail: return QStringLiteral("BillToEMail");
    case C::InvoiceNote: return QStringLiteral("InvoiceNote");
    }
    return {};
}

// Category, then company, then the payment's place in the schedule; items
// of one category by name.
bool lineBefore(const InvoiceLine &a, const InvoiceLine &b)
{
    // A nonzero comparison decides at once; zero means equal apart from case, and the next key is
    // tried.
    if (const int c = a.Category.compare(b.Category, Qt::CaseInsensitive))
        return c < 0;
    if (const int c = a.CompanyName.compare(b.CompanyName, Qt::CaseInsensitive))
        return c < 0;
    if (a.SortOrder != b.SortOrder)
        return a.SortOrder < b.SortOrder;
    return a.PaymentType.compare(b.PaymentType, Qt::CaseInsensitive) < 0;
}

// Items from worksheets of type 1, with the tax and tip rates of their worksheet. The event is
// bound twice: SPCategories is joined on the category alone, so without its own event condition an
// item would come back once for every event that uses the category. Conditions appended by
// readLines follow these two parameters.
const QString ItemLines = QStringLiteral(
    "SELECT Items.ItemID, SPCategories.AssignedSPCategoryID, ExpenseCategories.Category, Items.Item, Items.Description, "
    "Items.Price, Items.Qty, Items.Tax, Items.Tip, VendorAssignments.Tax AS TaxRate, VendorAssignments.Tip AS TipRate "
    "FROM Items INNER JOIN VendorAssignments ON Items.VendorAssignmentID = VendorAssignments.VendorAssignmentID "
    "INNER JOIN ExpenseCategories ON VendorAssignments.CategoryID = ExpenseCategories.CategoryID "
    "INNER JOIN SPCategories ON SPCategories.CategoryID = VendorAssignments.CategoryID "
    "WHERE VendorAssignments.WorkSheetType = 1 AND VendorAssignments.EventID = ? AND SPCategories.EventID = ?");

// Payments from worksheets of type 2, with the event bound twice for the same reason as in
// ItemLines. The LEFT JOIN keeps a payment whose type is no longer in DefPaymentSchedule; it then
// comes without a type name or sort order.
const QString PaymentLines = QStringLiteral(
    "SELECT PaymentSchedule.PaymentID, SPCategories.AssignedSPCategoryID, ExpenseCategories.Category, Vendors.CompanyName, "
    "DefPaymentSchedule.PaymentType, DefPaymentSchedule.SortOrder, PaymentSchedule.Amount, PaymentSchedule.DueDate "
    "FROM PaymentSchedule INNER JOIN VendorAssignments ON PaymentSchedule.VendorAssignmentID = VendorAssignments.VendorAssignmentID "
    "INNER JOIN ExpenseCategories ON VendorAssignments.CategoryID = ExpenseCategories.CategoryID "
    "INNER JOIN Vendors ON VendorAssignments.VendorID = Vendors.VendorID "
    "LEFT JOIN DefPaymentSchedule ON PaymentSchedule.PaymentTypeID = DefPaymentSchedule.PaymentTypeID "
    "INNER JOIN SPCategories ON SPCategories.CategoryID = VendorAssignments.CategoryID "
    "WHERE VendorAssignments.WorkSheetType = 2 AND VendorAssignments.EventID = ? AND SPCategories.EventID = ?");

} // namespace

// ---------------------------------------------------------------- invoices

qint32 BudgetStore::addInvoice(qint32 EventID, const QDate &invoiceDate)
{
    // The row goes in first because its own ID may be needed for the number below.
    m_db.Execute(QStringLiteral("INSERT INTO Invoices (EventID, InvoiceDate) VALUES (?, ?)"), {EventID, invoiceDate});
    const auto invoiceID = qint32(m_db.LastInsertID());
    const QVariant next = m_db.Scalar(QStringLiteral("SELECT MAX(Invoices.InvoiceNumber) + 1 AS NextInvoiceNumber FROM Invoices"));
    // Numbers start at 1000 when no invoice has one yet. Otherwise the next is the highest plus
    // one, so 1041 leads to 1042. If that is still below 1000, the number comes from the new ID
    // instead: with a highest number of 7 the next would be 8, so the invoice with ID 12 gets
    // 1012.
    qint64 number = 1000;
    if (!next.isNull()) {
        number = next.toLongLong();
        if (number < 1000)
            number = qint64(invoiceID) + 1000;
    }
    m_db.Execute(QStringLiteral("UPDATE Invoices SET InvoiceNumber = ? WHERE InvoiceID = ?"), {number, invoiceID});
    return invoiceID;
}

// Gives the whole invoice row, or nothing when no invoice has this ID, so that a caller can tell a
// missing invoice from one with empty columns.
std::optional<InvoiceRow> BudgetStore::invoice(qint32 InvoiceID) const
{
    const ado::Recordset rs = m_db.Open(QStringLiteral("SELECT * FROM Invoices WHERE InvoiceID = ?"), {InvoiceID});
    if (rs.isEmpty())
        return std::nullopt;
    InvoiceRow r;
    r.InvoiceID = rs["InvoiceID"].toInt();
    r.EventID = rs["EventID"].toInt();
    r.InvoiceNumber = rs["InvoiceNumber"].toInt();
    r.InvoiceDate = rs["InvoiceDate"].toDate();
    r.DueDate = rs["DueDate"].toDate();
    r.CreatedBy = rs["CreatedBy"].toString();
    r.PaymentTerms = rs["PaymentTerms"].toString();
    r.InvoiceDescription = rs["InvoiceDescription"].toString();
    r.Amount = rs["Amount"].toCurrency();
    r.BillToName = rs["BillToName"].toString();
    r.BillToAddress = rs["BillToAddress"].toString();
    r.BillToPhone = rs["BillToPhone"].toString();
    r.BillToFax = rs["BillToFax"].toString();
    r.BillToEMail = rs["BillToEMail"].toString();
    r.InvoiceNote = rs["InvoiceNote"].toString();
    return r;
}

// Writes one column of one invoice. The value is bound as it stands, so its type has to suit the
// column chosen.
void BudgetStore::setInvoiceColumn(qint32 InvoiceID, InvoiceColumn column, const QVariant &value)
{
    m_db.Execute(QStringLiteral("UPDATE Invoices SET ") + columnName(column) + QStringLiteral(" = ? WHERE InvoiceID = ?"),
                 {value, InvoiceID});
}

// Replaces the four contact columns together and leaves BillToName as it is; the name is written
// through setInvoiceColumn.
void BudgetStore::setBillToDetails(qint32 InvoiceID, const BillTo &details)
{
    m_db.Execute(QStringLiteral("UPDATE Invoices SET BillToAddress = ?, BillToPhone = ?, BillToFax = ?, BillToEMail = ? "
                                "WHERE InvoiceID = ?"),
                 {details.Address, details.Phone, details.Fax, details.EMail, InvoiceID});
}

// The column name becomes part of the statement, in both places where %1 stands, so it must be a
// fixed name from the code and not text that a user typed. The values come from the invoices of
// all events, not just one.
QStringList BudgetStore::distinctInvoiceTexts(const QString &column) const
{
    QStringList values;
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT DISTINCT %1 FROM Invoices ORDER BY %1").arg(column));
    for (; !rs.EOF_(); rs.MoveNext())
        values << rs.field(0).toString();
    return values;
}

QStringList BudgetStore::createdByValues() const { return distinctInvoiceTexts(QStringLiteral("CreatedBy")); }

QStringList BudgetStore::paymentTermsValues() const { return distinctInvoiceTexts(QStringLiteral("PaymentTerms")); }

// Distinct over all five columns together: one name billed with two different phone numbers gives
// two entries. No order is asked for.
QList<BillTo> BudgetStore::billToParties(qint32 EventID) const
{
    QList<BillTo> parties;
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT DISTINCT BillToName, BillToAddress, BillToPhone, BillToFax, BillToEMail "
                                                 "FROM Invoices WHERE EventID = ?"),
                                  {EventID});
    for (; !rs.EOF_(); rs.MoveNext())
        parties.append({rs["BillToName"].toString(), rs["BillToAddress"].toString(), rs["BillToPhone"].toString(),
                        rs["BillToFax"].toString(), rs["BillToEMail"].toString()});
    return parties;
}

// Runs the two base queries with the caller's extra conditions and merges the results. Each
// parameter list must begin with the event twice, for the placeholders in ItemLines and
// PaymentLines, followed by the values of its own condition in the order of their question marks.
QList<InvoiceLine> BudgetStore::readLines(const QString &itemCondition, const QString &paymentCondition,
                                          const QVariantList &itemParams, const QVariantList &paymentParams) const
{
    QList<InvoiceLine> lines;
    ado::Recordset items = m_db.Open(ItemLines + itemCondition, itemParams);
    for (; !items.EOF_(); items.MoveNext()) {
        InvoiceLine line;
        line.ItemID = items["ItemID"].toLongLong();
        line.AssignedSPCategoryID = items["AssignedSPCategoryID"].toInt();
        line.Category = items["Category"].toString();
        line.CompanyName = LineItemCompany;
        // Item and description are joined without a space between them. The text takes the place
        // of the payment type, which is also the last key in lineBefore.
        line.PaymentType = items["Item"].toString() + items["Description"].toString();
        // An item has no stored amount here; it is worked out from price, quantity and the
        // worksheet's rates, whereas a payment brings its own amount.
        line.Amount = itemAmount(items["Price"].toCurrency(), items["Qty"].toDouble(), items["Tax"].toBool(), items["Tip"].toBool(),
                                 items["TaxRate"].toDouble(), items["TipRate"].toDouble());
        lines.append(line);
    }
    ado::Recordset payments = m_db.Open(PaymentLines + paymentCondition, paymentParams);
    for (; !payments.EOF_(); payments.MoveNext()) {
        InvoiceLine line;
        // ItemID holds a PaymentID here. The two kinds are numbered in different tables and may
        // share a number, so a line is identified by ItemID together with Payment.
        line.ItemID = payments["PaymentID"].toLongLong();
        line.Payment = true;
        line.SortOrder = payments["SortOrder"].toInt();
        line.AssignedSPCategoryID = payments["AssignedSPCategoryID"].toInt();
        line.Category = payments["Category"].toString();
        line.CompanyName = payments["CompanyName"].toString();
        line.PaymentType = payments["PaymentType"].toString();
        line.Amount = payments["Amount"].toCurrency();
        line.DueDate = payments["DueDate"].toDate();
        lines.append(line);
    }
    // Sorted here because the lines come from two queries. The sort is stable, so lines equal in
    // every key keep the order they were read in, items before payments.
    std::stable_sort(lines.begin(), lines.end(), lineBefore);
    return lines;
}

QList<InvoiceLine> BudgetStore::invoiceLines(qint32 InvoiceID, qint32 EventID) const
{
    // The event twice for the base query, then the invoice for the added condition; both queries
    // have the same shape and share the list.
    const QVariantList params{EventID, EventID, InvoiceID};
    return readLines(QStringLiteral(" AND Items.InvoiceID = ?"), QStringLiteral(" AND PaymentSchedule.InvoiceID = ?"), params, params);
}

// Lines that could still go on an invoice: those with InvoiceID 0, less the ones the caller rules
// out. The category's VendorRequired decides which kind is offered: items where no vendor is
// required, payments of a selected vendor where one is.
QList<InvoiceLine> BudgetStore::invoiceCandidates(qint32 EventID, const QList<qint64> &exceptItems,
                                                  const QList<qint64> &exceptPayments) const
{
    return readLines(QStringLiteral(" AND Items.InvoiceID = 0 AND SPCategories.VendorRequired = 0")
                         + exclusion(QStringLiteral("Items.ItemID"), exceptItems),
                     QStringLiteral(" AND PaymentSchedule.InvoiceID = 0 AND VendorAssignments.Selected = -1 "
                                    "AND SPCategories.VendorRequired = -1")
                         + exclusion(QStringLiteral("PaymentSchedule.PaymentID"), exceptPayments),
                     QVariantList{EventID, EventID} + asValues(exceptItems), QVariantList{EventID, EventID} + asValues(exceptPayments));
}

// Table and key are put into the statement as text, so they must be fixed names. There is one
// update per id, and putOnInvoice wraps the calls in a transaction; an empty list changes nothing.
void BudgetStore::setInvoiceIDs(const QString &table, const QString &key, qint32 InvoiceID, const QList<qint64> &ids)
{
    for (qint64 id : ids)
        m_db.Execute(QStringLiteral("UPDATE %1 SET InvoiceID = ? WHERE %2 = ?").arg(table, key), {InvoiceID, id});
}

// Sets the invoice on the given lines without asking whether they are already on another one, so a
// line simply moves. InvoiceID 0 takes them off, which is how takeOffInvoice uses it.
void BudgetStore::putOnInvoice(qint32 InvoiceID, const QList<qint64> &ItemIDs, const QList<qint64> &PaymentIDs)
{
    // Both kinds of line move together: a refused one moves none.
    ado::InTransaction(m_db, [&] {
        setInvoiceIDs(QStringLiteral("Items"), QStringLiteral("ItemID"), InvoiceID, ItemIDs);
        setInvoiceIDs(QStringLiteral("PaymentSchedule"), QStringLiteral("PaymentID"), InvoiceID, PaymentIDs);
    });
}

void BudgetStore::takeOffInvoice(const QList<qint64> &ItemIDs, const QList<qint64> &PaymentIDs)
{
    putOnInvoice(0, ItemIDs, PaymentIDs);
}

// ------------------------------------- payment types, categories and items

QList<PaymentTypeChoice> BudgetStore::paymentTypes(const QList<qint64> &except) const
{
    QList<PaymentTypeChoice> types;
    // The condition 1 = 1 is there for exclusion, whose text starts with AND and needs a WHERE
    // before it; with no ids to leave out the statement is still valid.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT PaymentTypeID, PaymentType FROM DefPaymentSchedule WHERE 1 = 1")
                                      + exclusion(QStringLiteral("PaymentTypeID"), except)
                                      + QStringLiteral(" ORDER BY PaymentTypeID"),
                                  asValues(except));
    for (; !rs.EOF_(); rs.MoveNext())
        types.append({rs["PaymentTypeID"].toInt(), rs["PaymentType"].toString()});
    return types;
}

// The default categories of the event type that the event does not have yet, by name. addCategory
// makes no such check itself, so this list is what keeps a category from being added to an event
// twice.
QList<CategoryChoice> BudgetStore::categoriesToAdd(qint32 EventID, qint32 EventTypeID) const
{
    QList<CategoryChoice> choices;
    ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT DefExpenseCategories.CategoryID, ExpenseCategories.Category "
                       "FROM ExpenseCategories INNER JOIN DefExpenseCategories ON ExpenseCategories.CategoryID = DefExpenseCategories.CategoryID "
                       "WHERE EventTypeID = ? AND DefExpenseCategories.CategoryID NOT IN "
                       "(SELECT CategoryID FROM SPCategories WHERE EventID = ?) ORDER BY ExpenseCategories.Category"),
        {EventTypeID, EventID});
    for (; !rs.EOF_(); rs.MoveNext())
        choices.append({rs["CategoryID"].toInt(), rs["Category"].toString()});
    return choices;
}

// The built-in vendor that owns the worksheets no real vendor stands behind. Of several, the one
// with the lowest ID is taken, so the choice stays the same from call to call. Callers treat 0 as
// none found and refuse to go on.
qint32 BudgetStore::systemVendorID() const
{
    return m_db.Scalar(QStringLiteral("SELECT Vendors.VendorID FROM Vendors WHERE Vendors.System = -1 ORDER BY VendorID")).toInt();
}

// Makes a worksheet and fills it with copies of the default items for this category and event
// type. Later changes to the defaults do not reach the copies. It opens no transaction of its own;
// addCategory calls it inside one.
qint32 BudgetStore::addWorksheet(qint32 EventID, qint32 VendorID, qint32 CategoryID, int WorkSheetType, qint32 EventTypeID)
{
    m_db.Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType) VALUES (?, ?, ?, ?)"),
                 {EventID, VendorID, CategoryID, WorkSheetType});
    // Read before the items are inserted, since each insert replaces the last ID.
    const auto worksheet = qint32(m_db.LastInsertID());
    // The new worksheet's ID is selected as a constant, so every copied row gets it. The ORDER BY
    // hands out the new item IDs in the order of the defaults.
    m_db.Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Tax, Tip, Item, Description, Qty, PaidBy) "
                                "SELECT ?, Tax, Tip, Item, Description, Qty, PaidBy FROM DefExpenseCategories "
                                "INNER JOIN DefExpenseItems ON DefExpenseCategories.DefExpCatID = DefExpenseItems.DefExpCatID "
                                "WHERE DefExpenseCategories.CategoryID = ? AND EventTypeID = ? ORDER BY DefExpenseItems.ItemID"),
                 {worksheet, CategoryID, EventTypeID});
    return worksheet;
}

// Adds a category to an event with its worksheets: always one of type 0, and one of type 1 as well
// when no vendor is required. Each has its own copy of the default items, so changing one leaves
// the other alone. The SPCategories row, which puts the category in the event's budget, belongs to
// the same transaction, so no worksheet is left without it.
void BudgetStore::addCategory(qint32 EventID, qint32 EventTypeID, qint32 CategoryID)
{
    ado::Transaction transaction(m_db);
    const qint32 vendor = systemVendorID();
    // Checked before the first insert, as both worksheets need this vendor.
    if (vendor == 0)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The database has no built-in budget vendor."));
    const bool vendorRequired =
        m_db.Scalar(QStringLiteral("SELECT VendorRequired FROM DefExpenseCategories WHERE EventTypeID = ? AND CategoryID = ?"),
                    {EventTypeID, CategoryID})
            .toInt()
        != 0;
    addWorksheet(EventID, vendor, CategoryID, 0, EventTypeID);
    if (!vendorRequired)
        addWorksheet(EventID, vendor, CategoryID, 1, EventTypeID);
    m_db.Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, ?)"),
                 {EventID, CategoryID, vendorRequired ? -1 : 0});
    transaction.commit();
}

// All worksheets of the category in this event, whatever their type, so those of the built-in
// vendor are listed along with those of real vendors. They come in the order they were numbered.
QList<CategoryWorksheet> BudgetStore::categoryWorksheets(qint32 EventID, qint32 CategoryID) const
{
    QList<CategoryWorksheet> worksheets;
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT Vendors.CompanyName, VendorAssignments.VendorAssignmentID "
                                                 "FROM Vendors INNER JOIN VendorAssignments ON Vendors.VendorID = VendorAssignments.VendorID "
                                                 "WHERE VendorAssignments.CategoryID = ? AND VendorAssignments.EventID = ? "
                                                 "ORDER BY VendorAssignments.VendorAssignmentID"),
                                  {CategoryID, EventID});
    for (; !rs.EOF_(); rs.MoveNext())
        worksheets.append({rs["VendorAssignmentID"].toInt(), rs["CompanyName"].toString()});
    return worksheets;
}

// Only the worksheet and the name are given; the other columns get the defaults of the table.
// Returns the new ItemID.
qint64 BudgetStore::addItem(qint32 VendorAssignmentID, const QString &Item)
{
    m_db.Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item) VALUES (?, ?)"), {VendorAssignmentID, Item});
    return m_db.LastInsertID();
}

// ------------------------------------------------------------ master budget

namespace {
// Keeps a figure that was never entered apart from an amount of zero, which a plain toCurrency
// would not show.
std::optional<Currency> moneyOrNull(const ado::Recordset &rs, const char *field)
{
    if (rs[field].isNull())
        return std::nullopt;
    return rs[field].toCurrency();
}
} // namespace

// One line for each category of the event, by name. The figures are the ones stored in
// SPCategories; nothing is added up here.
QList<MasterBudgetLine> BudgetStore::masterBudget(qint32 EventID) const
{
    QList<MasterBudgetLine> lines;
    ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT SPCategories.CategoryID, SPCategories.AssignedSPCategoryID, SPCategories.VendorRequired, "
                       "ExpenseCategories.Category, SPCategories.ABudget, SPCategories.Budget, SPCategories.Actual, "
                       "SPCategories.PaymentsMade FROM SPCategories INNER JOIN ExpenseCategories "
                       "ON SPCategories.CategoryID = ExpenseCategories.CategoryID WHERE EventID = ? ORDER BY Category"),
        {EventID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        MasterBudgetLine line;
        line.CategoryID = rs["CategoryID"].toInt();
        line.AssignedSPCategoryID = rs["AssignedSPCategoryID"].toInt();
        line.VendorRequired = rs["VendorRequired"].toInt() != 0;
        line.Category = rs["Category"].toString();
        line.ABudget = moneyOrNull(rs, "ABudget");
        line.Budget = moneyOrNull(rs, "Budget");
        line.Actual = moneyOrNull(rs, "Actual");
        line.PaymentsMade = moneyOrNull(rs, "PaymentsMade");
        lines.append(line);
    }
    return lines;
}

// Counts the category's lines that are on some invoice, items and payments together: two items and
// one payment give 3. Event and category are bound twice, once for each inner query.
qint64 BudgetStore::invoicedLines(qint32 EventID, qint32 CategoryID) const
{
    return m_db
        .Scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM VendorAssignments INNER JOIN Items "
                               "ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID "
                               "WHERE VendorAssignments.EventID = ? AND VendorAssignments.CategoryID = ? AND Items.InvoiceID > 0) + "
                               "(SELECT COUNT(*) FROM VendorAssignments INNER JOIN PaymentSchedule "
                               "ON VendorAssignments.VendorAssignmentID = PaymentSchedule.VendorAssignmentID "
                               "WHERE VendorAssignments.EventID = ? AND VendorAssignments.CategoryID = ? "
                               "AND PaymentSchedule.InvoiceID > 0)"),
                {EventID, CategoryID, EventID, CategoryID})
        .toLongLong();
}

// Switches a category between being paid through a vendor and being bought item by item, and
// returns the worksheet that now counts. With a vendor required that is the worksheet of the
// selected vendor, or 0 while none is selected. Without one it is the worksheet of type 1, which
// is made here if the category never had it. Worksheets of the other kind are kept, so switching
// back finds them again.
qint32 BudgetStore::setVendorRequired(qint32 EventID, qint32 CategoryID, bool required)
{
    ado::Transaction transaction(m_db);
    m_db.Execute(QStringLiteral("UPDATE SPCategories SET VendorRequired = ? WHERE EventID = ? AND CategoryID = ?"),
                 {required ? -1 : 0, EventID, CategoryID});
    qint32 worksheet = 0;
    if (required) {
        worksheet = m_db.Scalar(QStringLiteral("SELECT VendorAssignmentID FROM VendorAssignments WHERE EventID = ? AND CategoryID = ? "
                                               "AND WorkSheetType = 2 AND Selected <> 0 ORDER BY VendorAssignmentID"),
                                {EventID, CategoryID})
                        .toInt();
    } else {
        worksheet = m_db.Scalar(QStringLiteral("SELECT VendorAssignmentID FROM VendorAssignments WHERE EventID = ? AND CategoryID = ? "
                                               "AND WorkSheetType = 1 ORDER BY VendorAssignmentID"),
                                {EventID, CategoryID})
                        .toInt();
        // A category added with a vendor required got only its type 0 worksheet from addCategory,
        // so the type 1 worksheet may be missing.
        if (worksheet == 0) {
            const qint32 vendor = systemVendorID();
            if (vendor == 0)
                throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The database has no built-in budget vendor."));
            m_db.Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, WorkSheetType, CategoryID) VALUES (?, ?, 1, ?)"),
                         {EventID, vendor, CategoryID});
            worksheet = qint32(m_db.LastInsertID());
            // The items are copied from this event's own type 0 worksheet, not from the program's
            // defaults, so changes made there for the event are carried over. Ordering by ItemID
            // keeps their sequence.
            m_db.Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Tax, Tip, Item, Description) "
                                        "SELECT ?, Items.Tax, Items.Tip, Items.Item, Items.Description FROM VendorAssignments "
                                        "INNER JOIN Items ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID "
                                        "WHERE VendorAssignments.EventID = ? AND VendorAssignments.CategoryID = ? "
                                        "AND VendorAssignments.WorkSheetType = 0 ORDER BY Items.ItemID"),
                         {worksheet, EventID, CategoryID});
        }
    }
    transaction.commit();
    return worksheet;
}

// The arguments must describe the same category: the first statement goes by AssignedSPCategoryID,
// the second by event and category. Lines already invoiced are not looked at here; invoicedLines
// counts them for a caller that wants to know first.
void BudgetStore::deleteCategory(qint32 AssignedSPCategoryID, qint32 EventID, qint32 CategoryID)
{
    ado::Transaction transaction(m_db);
    m_db.Execute(QStringLiteral("DELETE FROM SPCategories WHERE AssignedSPCategoryID = ?"), {AssignedSPCategoryID});
    m_db.Execute(QStringLiteral("DELETE FROM VendorAssignments WHERE EventID = ? AND CategoryID = ?"), {EventID, CategoryID});
    transaction.commit();
}

// ------------------------------------------------------------ invoices list

QList<ListedInvoice> BudgetStore::invoiceList(qint32 EventID, bool unpaidOnly) const
{
    const QString unpaid = unpaidOnly ? QStringLiteral(" AND Invoices.PaymentReceived = 0") : QString();
    const QString columns = QStringLiteral(
        "SELECT Invoices.EventID, Invoices.InvoiceID, Events.EventName, Invoices.InvoiceNumber, Invoices.InvoiceDate, "
        "Invoices.InvoiceDescription, Invoices.BillToName, Invoices.Amount, Invoices.DueDate, Invoices.PaymentReceived, "
        "Invoices.PaymentDate, Invoices.PaymentMethod, Invoices.PaymentNumber "
        "FROM Events INNER JOIN Invoices ON Events.EventID = Invoices.EventID ");
    // With an event given, its invoices are listed whatever the event's status. EventID 0 means
    // all events whose status is 2 or 3, and then the event name comes first in the order so that
    // each event's invoices stand together.
    ado::Recordset rs = EventID != 0
        ? m_db.Open(columns + QStringLiteral("WHERE Invoices.EventID = ?") + unpaid + QStringLiteral(" ORDER BY InvoiceNumber"), {EventID})
        : m_db.Open(columns + QStringLiteral("WHERE Events.EventStatusID IN (2, 3)") + unpaid
                    + QStringLiteral(" ORDER BY EventName, InvoiceNumber"));
    QList<ListedInvoice> invoices;
    for (; !rs.EOF_(); rs.MoveNext()) {
        ListedInvoice i;
        i.EventID = rs["EventID"].toInt();
        i.InvoiceID = rs["InvoiceID"].toInt();
        i.EventName = rs["EventName"].toString();
        i.InvoiceNumber = rs["InvoiceNumber"].value();
        i.InvoiceDate = rs["InvoiceDate"].toDate();
        i.InvoiceDescription = rs["InvoiceDescription"].toString();
        i.BillToName = rs["BillToName"].toString();
        i.Amount = rs["Amount"].toCurrency();
        i.DueDate = rs["DueDate"].toDate();
        i.PaymentReceived = rs["PaymentReceived"].toInt() != 0;
        i.PaymentDate = rs["PaymentDate"].toDate();
        i.PaymentMethod = rs["PaymentMethod"].toString();
        i.PaymentNumber = rs["PaymentNumber"].toString();
        invoices.append(i);
    }
    return invoices;
}

void BudgetStore::deleteInvoice(qint32 InvoiceID)
{
    ado::Transaction transaction(m_db);
    // The lines go back to 0 before the invoice row is deleted. That is the value
    // invoiceCandidates looks for, so they can be put on another invoice.
    m_db.Execute(QStringLiteral("UPDATE Items SET InvoiceID = 0 WHERE InvoiceID = ?"), {InvoiceID});
    m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET InvoiceID = 0 WHERE InvoiceID = ?"), {InvoiceID});
    m_db.Execute(QStringLiteral("DELETE FROM Invoices WHERE InvoiceID = ?"), {InvoiceID});
    transaction.commit();
}

// Marks the invoice and every line on it as paid or unpaid in one transaction, so the three tables
// cannot disagree. Returns the worksheets that hold those lines, as their flags have just changed.
QList<WorksheetKey> BudgetStore::setInvoicePaid(qint32 InvoiceID, bool paid)
{
    const int flag = paid ? -1 : 0;
    ado::Transaction transaction(m_db);
    m_db.Execute(QStringLiteral("UPDATE Invoices SET PaymentReceived = ? WHERE InvoiceID = ?"), {flag, InvoiceID});
    m_db.Execute(QStringLiteral("UPDATE Items SET Purchased = ? WHERE InvoiceID = ?"), {flag, InvoiceID});
    m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET Paid = ? WHERE InvoiceID = ?"), {flag, InvoiceID});
    QList<WorksheetKey> worksheets;
    // DISTINCT works within one query only, so a worksheet with both items and payments on this
    // invoice would be listed twice. The table names are literals and can go into the statement as
    // text.
    for (const char *table : {"Items", "PaymentSchedule"}) {
        ado::Recordset rs = m_db.Open(
            QStringLiteral("SELECT DISTINCT VendorAssignments.EventID, VendorAssignments.CategoryID, VendorAssignments.VendorAssignmentID "
                           "FROM VendorAssignments INNER JOIN %1 ON VendorAssignments.VendorAssignmentID = %1.VendorAssignmentID "
                           "WHERE %1.InvoiceID = ? ORDER BY VendorAssignments.VendorAssignmentID")
                .arg(QLatin1String(table)),
            {InvoiceID});
        for (; !rs.EOF_(); rs.MoveNext())
            worksheets.append({rs.field(0).toInt(), rs.field(1).toInt(), rs.field(2).toInt()});
    }
    transaction.commit();
    return worksheets;
}

void BudgetStore::setInvoicePaymentDate(qint32 InvoiceID, const QDate &date)
{
    // An invalid date is stored as NULL, which is how a payment date is cleared again. The invoice
    // and its scheduled payments get the same value.
    const QVariant value = date.isValid() ? QVariant(date) : QVariant();
    ado::Transaction transaction(m_db);
    m_db.Execute(QStringLiteral("UPDATE Invoices SET PaymentDate = ? WHERE InvoiceID = ?"), {value, InvoiceID});
    m_db.Execute(QStringLiteral("UPDATE PaymentSchedule SET PaymentDate = ? WHERE InvoiceID = ?"), {value, InvoiceID});
    transaction.commit();
}

// Writes the payment method when the flag is true and the payment number when it is false. Only
// the invoice is changed, so a single statement needs no transaction.
void BudgetStore::setInvoicePaymentText(qint32 InvoiceID, bool method, const QString &text)
{
    m_db.Execute(QStringLiteral("UPDATE Invoices SET %1 = ? WHERE InvoiceID = ?")
                     .arg(method ? QStringLiteral("PaymentMethod") : QStringLiteral("PaymentNumber")),
                 {text, InvoiceID});
}

// --------------------------------------------------------- suggested budget

QList<SuggestedLine> BudgetStore::suggestedLines(qint32 EventID) const
{
    QList<SuggestedLine> lines;
    ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT SPCategories.AssignedSPCategoryID, ExpenseCategories.Category, SPCategories.PercentBgt, SPCategories.ABudget "
                       "FROM ExpenseCategories INNER JOIN SPCategories ON ExpenseCategories.CategoryID = SPCategories.CategoryID "
                       "WHERE SPCategories.EventID = ? ORDER BY SPCategories.AssignedSPCategoryID"),
        {EventID});
    for (; !rs.EOF_(); rs.MoveNext())
        lines.append({rs["AssignedSPCategoryID"].toInt(), rs["Category"].toString(), rs["PercentBgt"].toDouble(),
                      rs["ABudget"].toCurrency()});
    return lines;
}

// Gives nothing both for an unknown event and for one whose budget was never entered; a budget of
// zero comes back as zero.
std::optional<Currency> BudgetStore::eventBudget(qint32 EventID) const
{
    const ado::Recordset rs = m_db.Open(QStringLiteral("SELECT Budget FROM Events WHERE EventID = ?"), {EventID});
    if (rs.isEmpty() || rs["Budget"].isNull())
        return std::nullopt;
    return rs["Budget"].toCurrency();
}

// Stores percentage and amount as given and does not check one against the other. A caller that
// changes either has to work out its partner first, for which percentOf gives the amount.
void BudgetStore::setSuggested(qint32 AssignedSPCategoryID, double PercentBgt, Currency ABudget)
{
    m_db.Execute(QStringLiteral("UPDATE SPCategories SET PercentBgt = ?, ABudget = ? WHERE AssignedSPCategoryID = ?"),
                 {PercentBgt, QVariant::fromValue(ABudget), AssignedSPCategoryID});
}

// ------------------------------------------------------------------ helpers

Currency BudgetStore::percentOf(Currency total, double percent)
{
    // The percentage to four decimals, then an exact product of two fixed
    // point numbers: total * percent / 100, rounded once, halves to even.
    const auto percentRaw = static_cast<__int128>(std::llround(percent * Currency::Scale));
    // The product of two scaled numbers can outgrow 64 bits, hence the wider type. For 12.5
    // percent of 200.00 the raw values are 2000000 and 125000, and their product over 1000000 is
    // 250000, which is 25.00.
    const __int128 product = static_cast<__int128>(total.raw()) * percentRaw;
    constexpr __int128 divisor = __int128(100) * Currency::Scale;
    __int128 quotient = product / divisor;
    const __int128 remainder = product % divisor;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    // Twice the remainder against the divisor tells whether half was passed without using
    // fractions. On an exact half only an odd quotient moves: 50 percent of a raw 3 is 1.5 and
    // becomes 2, while 50 percent of a raw 1 is 0.5 and stays 0. The direction comes from the
    // product because the quotient may be 0 and show no sign.
    if (twice > divisor || (twice == divisor && (quotient % 2) != 0))
        quotient += product < 0 ? -1 : 1;
    return Currency::fromRaw(static_cast<std::int64_t>(quotient));
}

// Tax and tip are both taken from the bare line amount, so no tip is reckoned on the tax. With a
// line of 30.00, a tax of 2.40 and a tip of 4.50 the result is 36.90. A rate whose flag is off is
// ignored.
Currency BudgetStore::itemAmount(Currency Price, double Qty, bool Tax, bool Tip, double TaxRate, double TipRate)
{
    const Currency line = WorksheetMath::LineAmount(Price, Qty);
    Currency amount = line;
    if (Tax)
        amount += WorksheetMath::RateAmount(line, TaxRate);
    if (Tip)
        amount += WorksheetMath::RateAmount(line, TipRate);
    return amount;
}

// Blank text is an empty list, not an error. Otherwise every part must be a whole number, spaces
// around it allowed: "3, 17" gives 3 and 17, while "3,,5" throws because of its empty part. One
// bad part refuses the whole text, so no caller works with half a list.
QList<qint64> BudgetStore::parseIds(const QString &text, QChar separator)
{
    QList<qint64> ids;
    if (text.trimmed().isEmpty())
        return ids;
    for (const QString &part : text.split(separator)) {
        bool ok = false;
        const qint64 id = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw ado::Error(ado::ErrorNumber::General, QStringLiteral("\"%1\" is not a record number.").arg(part.trimmed()));
        ids.append(id);
    }
    return ids;
}

// The counterpart of parseIds: with the same separator the text reads back as the same list, and
// an empty list becomes empty text.
QString BudgetStore::joinIds(const QList<qint64> &ids, QChar separator)
{
    QStringList parts;
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(separator);
}
