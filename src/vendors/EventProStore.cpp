/*
 * Reads and writes an event's vendor assignments over one borrowed connection. Queries are turned
 * row by row into plain structs, while writes report the affected row count or run inside a
 * transaction. A quote is a VendorAssignments row with WorkSheetType 2; the type 0 rows of the
 * same event and category supply the items that assign copies. Changes to the chosen quote end in
 * a master budget recompute, which has to follow the write because it reads the stored rows.
 */
#include "EventProStore.h"

#include "domain/CNvFunctions.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

namespace {

// Ends in a blank so that a WHERE clause can be appended directly. quoteOf looks the fields up by
// these column names, so the two must change together. The inner join leaves out assignments
// without a matching vendor.
const QString QuoteColumns = QStringLiteral(
    "SELECT VendorAssignments.VendorAssignmentID, VendorAssignments.EventID, VendorAssignments.CategoryID, Vendors.VendorID, "
    "Vendors.CompanyName, Vendors.Address, Vendors.City, Vendors.State, Vendors.PostalCode, Vendors.Country, "
    "Vendors.MainBusinessLine, Vendors.MainFaxLine, Vendors.Specialties, Vendors.WWW, VendorAssignments.Selected, "
    "VendorAssignments.PrimaryContactID, VendorAssignments.SecondaryContactID, VendorAssignments.Notes "
    "FROM Vendors INNER JOIN VendorAssignments ON Vendors.VendorID = VendorAssignments.VendorID ");

// Copies the row the recordset stands on and does not move it, so the caller must have ruled out
// EOF first.
EventProQuote quoteOf(const ado::Recordset &rs)
{
    EventProQuote q;
    q.VendorAssignmentID = rs["VendorAssignmentID"].toInt();
    q.EventID = rs["EventID"].toInt();
    q.CategoryID = rs["CategoryID"].toInt();
    q.VendorID = rs["VendorID"].toInt();
    q.CompanyName = rs["CompanyName"].toString();
    q.Address = rs["Address"].toString();
    q.City = rs["City"].toString();
    q.State = rs["State"].toString();
    q.PostalCode = rs["PostalCode"].toString();
    q.Country = rs["Country"].toString();
    q.MainBusinessLine = rs["MainBusinessLine"].toString();
    q.MainFaxLine = rs["MainFaxLine"].toString();
    q.Specialties = rs["Specialties"].toString();
    q.WWW = rs["WWW"].toString();
    q.Selected = rs["Selected"].toBool();
    q.PrimaryContactID = rs["PrimaryContactID"].toInt();
    q.SecondaryContactID = rs["SecondaryContactID"].toInt();
    q.Notes = rs["Notes"].toString();
    return q;
}

// Keeps Null apart from empty text: Null gives nullopt, while an empty string gives an optional
// that holds "".
std::optional<QString> optionalText(const ado::Field &field)
{
    return field.isNull() ? std::nullopt : std::optional<QString>(field.toString());
}

} // namespace

QList<EventProCategory> EventProStore::categories(qint32 EventID) const
{
    // The test "<> 0" accepts 1 as well as -1 as true. EventID is unqualified, which works only as
    // long as one of the two joined tables has a column of that name.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT SPCategories.CategoryID, ExpenseCategories.Category "
                                                 "FROM SPCategories INNER JOIN ExpenseCategories "
                                                 "ON SPCategories.CategoryID = ExpenseCategories.CategoryID "
                                                 "WHERE EventID = ? AND SPCategories.VendorRequired <> 0 ORDER BY Category"),
                                  {EventID});
    QList<EventProCategory> list;
    for (; !rs.EOF_(); rs.MoveNext())
        list.append({rs["CategoryID"].toInt(), rs["Category"].toString()});
    return list;
}

QList<EventProQuote> EventProStore::quotes(qint32 EventID) const
{
    ado::Recordset rs = m_db.Open(QuoteColumns
                                      + QStringLiteral("WHERE VendorAssignments.EventID = ? AND VendorAssignments.WorkSheetType = 2 "
                                                       "AND Vendors.System = 0 ORDER BY VendorAssignments.VendorAssignmentID"),
                                  {EventID});
    QList<EventProQuote> list;
    for (; !rs.EOF_(); rs.MoveNext())
        list << quoteOf(rs);
    return list;
}

// Looks the row up by key alone. Unlike quotes, it tests neither the worksheet type nor
// Vendors.System, so the id of any worksheet with an existing vendor gives a result.
std::optional<EventProQuote> EventProStore::quote(qint32 VendorAssignmentID) const
{
    ado::Recordset rs = m_db.Open(QuoteColumns + QStringLiteral("WHERE VendorAssignments.VendorAssignmentID = ?"), {VendorAssignmentID});
    if (rs.EOF_())
        return std::nullopt;
    return quoteOf(rs);
}

QString EventProStore::ContactName(const QVariant &lastName, const QVariant &suffix, const QVariant &firstName,
                                   const QVariant &nickname)
{
    // Only Null ends here; empty text goes on and merely drops its separator. For example "Smith",
    // Null, "" and "Jack" give "Smith Jack".
    if (lastName.isNull() || firstName.isNull())
        return {};
    // Trimming serves the test only: a part that is not blank is appended with its own spaces.
    const auto blank = [](const QVariant &part) { return part.isNull() || part.toString().trimmed().isEmpty(); };
    QString name = lastName.toString();
    if (!blank(suffix))
        name += QLatin1Char(' ') + suffix.toString();
    if (!blank(firstName))
        name += QStringLiteral(", ") + firstName.toString();
    if (!blank(nickname))
        name += QLatin1Char(' ') + nickname.toString();
    return name;
}

QList<EventProContact> EventProStore::contacts(qint32 VendorID) const
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT ContactID, LastName, Suffix, FirstName, Nickname, Phone, Fax, Mobile, Pager, EMail "
                                                 "FROM VendorContacts WHERE VendorID = ? ORDER BY ContactID"),
                                  {VendorID});
    QList<EventProContact> list;
    for (; !rs.EOF_(); rs.MoveNext()) {
        EventProContact c;
        c.ContactID = rs["ContactID"].toInt();
        // The fields are passed as variants, not as texts, because ContactName treats a Null name
        // differently from an empty one.
        c.ContactName = ContactName(rs["LastName"].value(), rs["Suffix"].value(), rs["FirstName"].value(), rs["Nickname"].value());
        c.Phone = rs["Phone"].toString();
        c.Fax = rs["Fax"].toString();
        c.Mobile = rs["Mobile"].toString();
        c.Pager = rs["Pager"].toString();
        c.EMail = rs["EMail"].toString();
        list << c;
    }
    return list;
}

bool EventProStore::write(qint32 VendorAssignmentID, QuoteField field, const QVariant &value)
{
    // A column name cannot be bound as a parameter, so it is picked from these fixed literals and
    // only the value is bound. A new QuoteField needs its own branch here, or it would be written
    // to SecondaryContactID.
    const char *column = field == QuoteField::Notes                ? "Notes"
                         : field == QuoteField::PrimaryContactID ? "PrimaryContactID"
                                                                 : "SecondaryContactID";
    // Notes lose leading and trailing blanks. A contact id that is Null or not a number is stored
    // as 0.
    const QVariant stored = field == QuoteField::Notes ? QVariant(value.toString().trimmed()) : QVariant(value.toInt());
    return m_db.Execute(QStringLiteral("UPDATE VendorAssignments SET %1 = ? WHERE VendorAssignmentID = ?").arg(QLatin1String(column)),
                        {stored, VendorAssignmentID})
           > 0;
}

// The name belongs to the vendor, not to the quote, so the change shows in every quote of that
// vendor, in other events too.
bool EventProStore::writeCompanyName(qint32 VendorID, const QString &name)
{
    return m_db.Execute(QStringLiteral("UPDATE Vendors SET CompanyName = ? WHERE VendorID = ?"), {name, VendorID}) > 0;
}

QList<QuoteChoice> EventProStore::choices(qint32 EventID, qint32 CategoryID) const
{
    // Unlike quotes, this does not test Vendors.System, so a type 2 worksheet of the built-in
    // vendor is listed as well.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT Vendors.CompanyName, VendorAssignments.VendorAssignmentID, VendorAssignments.Selected "
                                                 "FROM Vendors INNER JOIN VendorAssignments ON Vendors.VendorID = VendorAssignments.VendorID "
                                                 "WHERE VendorAssignments.CategoryID = ? AND WorkSheetType = 2 AND EventID = ? "
                                                 "ORDER BY VendorAssignments.VendorAssignmentID"),
                                  {CategoryID, EventID});
    QList<QuoteChoice> list;
    for (; !rs.EOF_(); rs.MoveNext())
        list.append({rs["VendorAssignmentID"].toInt(), rs["CompanyName"].toString(), rs["Selected"].toBool()});
    return list;
}

void EventProStore::choose(qint32 EventID, qint32 CategoryID, qint32 VendorAssignmentID)
{
    ado::InTransaction(m_db, [&] {
        // One statement sets the new flag and clears the others. With quotes 11, 12 and 13, the id
        // 12 stores 0, -1, 0, and the id 0 matches none and stores 0 in all three. The id must
        // belong to this event and category, otherwise no quote stays chosen.
        m_db.Execute(QStringLiteral("UPDATE VendorAssignments SET Selected = CASE WHEN VendorAssignmentID = ? THEN -1 ELSE 0 END "
                                    "WHERE EventID = ? AND CategoryID = ? AND WorkSheetType = 2"),
                     {VendorAssignmentID, EventID, CategoryID});
    });
    // The roll-up reads on a connection of its own: the choice is committed first.
    CNvFunctions().UpdateMasterBudget(EventID, CategoryID, VendorAssignmentID);
}

void EventProStore::removeCategory(qint32 EventID, qint32 CategoryID)
{
    ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("DELETE FROM SPCategories WHERE EventID = ? AND CategoryID = ?"), {EventID, CategoryID});
        // There is no WorkSheetType condition, so the type 0 budget worksheet goes together with
        // the quotes.
        m_db.Execute(QStringLiteral("DELETE FROM VendorAssignments WHERE EventID = ? AND CategoryID = ?"), {EventID, CategoryID});
    });
}

bool EventProStore::removeQuote(qint32 EventID, qint32 VendorAssignmentID)
{
    // The category and the flag are read before the delete, because the recompute below needs them
    // and the row is gone by then.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT CategoryID, Selected FROM VendorAssignments "
                                                 "WHERE VendorAssignmentID = ? AND EventID = ? AND WorkSheetType = 2"),
                                  {VendorAssignmentID, EventID});
    if (rs.EOF_())
        return false;
    const qint32 categoryID = rs["CategoryID"].toInt();
    const bool chosen = rs["Selected"].toBool();
    // The count also covers a row that vanished after the read above; the budget is then left
    // alone.
    if (m_db.Execute(QStringLiteral("DELETE FROM VendorAssignments WHERE VendorAssignmentID = ? AND EventID = ?"),
                     {VendorAssignmentID, EventID})
        == 0)
        return false;
    // Removing a quote that was not chosen leaves the budget as it is. The id 0 stands for no
    // chosen quote, as in choose. Since the recompute reads on its own connection, the delete must
    // be committed by now, so do not call this inside an open transaction on m_db.
    if (chosen)
        CNvFunctions().UpdateMasterBudget(EventID, categoryID, 0);
    return true;
}

QList<AssignCandidate> EventProStore::candidates(qint32 EventID, qint32 CategoryID) const
{
    // The IS NOT NULL test matters: a single Null in the NOT IN list would make the condition fail
    // for every vendor and empty the result. The subquery ignores the worksheet type, so any
    // worksheet of the category in the event excludes its vendor. CategoryID is bound twice, once
    // for each query.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT Vendors.VendorID, Vendors.CompanyName, Vendors.AvgPrice, Vendors.PerUnit, "
                                                 "Vendors.Specialties FROM Vendors INNER JOIN CategoriesToVendors "
                                                 "ON Vendors.VendorID = CategoriesToVendors.VendorID "
                                                 "WHERE Vendors.System = 0 AND CategoriesToVendors.CategoryID = ? "
                                                 "AND Vendors.VendorID NOT IN (SELECT VendorID FROM VendorAssignments "
                                                 "WHERE CategoryID = ? AND EventID = ? AND VendorID IS NOT NULL) "
                                                 "ORDER BY Vendors.CompanyName"),
                                  {CategoryID, CategoryID, EventID});
    QList<AssignCandidate> list;
    for (; !rs.EOF_(); rs.MoveNext()) {
        AssignCandidate c;
        c.VendorID = rs["VendorID"].toInt();
        c.CompanyName = rs["CompanyName"].toString();
        // A Null price leaves AvgPrice unset, so the filter fails any price condition on it,
        // whereas a stored 0 passes one such as "< 100".
        if (!rs["AvgPrice"].isNull())
            c.AvgPrice = rs["AvgPrice"].toCurrency();
        c.PerUnit = optionalText(rs["PerUnit"]);
        c.Specialties = optionalText(rs["Specialties"]);
        list << c;
    }
    return list;
}

QStringList EventProStore::units(qint32 CategoryID) const
{
    // DISTINCT keeps Null and empty text apart, so the list can hold two empty entries. Without
    // ORDER BY the order is not fixed.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT DISTINCT Vendors.PerUnit FROM Vendors INNER JOIN CategoriesToVendors "
                                                 "ON Vendors.VendorID = CategoriesToVendors.VendorID "
                                                 "WHERE CategoriesToVendors.CategoryID = ?"),
                                  {CategoryID});
    QStringList list;
    for (; !rs.EOF_(); rs.MoveNext())
        list << rs.field(0).toString();
    return list;
}

QList<qint32> EventProStore::assign(qint32 EventID, qint32 CategoryID, const QList<qint32> &VendorIDs)
{
    // One transaction spans the whole list. With vendors 7, 8 and 9 where 8 is missing, the
    // exception leaves the loop before 9, and no ids are returned. An empty list gives an empty
    // result.
    return ado::InTransaction(m_db, [&] {
        QList<qint32> added;
        for (const qint32 vendorID : VendorIDs) {
            // Selecting from Vendors makes the insert its own existence check: it adds one row
            // when the vendor exists and none otherwise. Existing quotes are not looked for here;
            // candidates is what leaves those vendors out.
            if (m_db.Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Tax, Tip, Notes) "
                                            "SELECT ?, VendorID, ?, 2, Tax, Tip, Notes FROM Vendors WHERE VendorID = ?"),
                             {EventID, CategoryID, vendorID})
                != 1)
                throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The event professional no longer exists."));
            // Must be read before the next insert, since adding items would replace the last
            // inserted id.
            const qint32 worksheet = qint32(m_db.LastInsertID());
            // The source is the type 0 worksheet, so the type 2 row just added is never copied
            // from. Price is missing from the column list on purpose of the copy being unpriced.
            // Without a budget worksheet no rows are copied, which is not an error.
            m_db.Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Tax, Tip, Item, Qty, Description, PaidBy) "
                                        "SELECT ?, Items.Tax, Items.Tip, Items.Item, Items.Qty, Items.Description, Items.PaidBy "
                                        "FROM VendorAssignments INNER JOIN Items "
                                        "ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID "
                                        "WHERE VendorAssignments.CategoryID = ? AND VendorAssignments.WorkSheetType = 0 "
                                        "AND VendorAssignments.EventID = ? ORDER BY Items.ItemID"),
                         {worksheet, CategoryID, EventID});
            // Default is an SQL keyword and has to be quoted to be read as a column name.
            m_db.Execute(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, PaymentTypeID) "
                                        "SELECT ?, PaymentTypeID FROM DefPaymentSchedule WHERE \"Default\" <> 0 ORDER BY PaymentTypeID"),
                         {worksheet});
            added << worksheet;
        }
        return added;
    });
}
