/*
 * Prints the contacts named on one vendor assignment, or a substitute row with the company's own
 * lines. At report start the contact query is run once as a test; if it returns nothing, the
 * substitute query becomes the data source instead. Both deliver the same name and phone columns,
 * so the detail works with either. The connection string and assignment ID must be set before the
 * run.
 */
#include "srptEventContacts.h"

#include "ContactLines.h"

using namespace reportengine;

namespace {

// Builds the query for one of the two contacts; the first argument is the VendorAssignments column
// holding the contact's ID. Joining on VendorID as well drops a contact who belongs to another
// company. The job title goes before the name, as "Manager: " and then the name, or "Name:" when
// it is empty or Null.
QString contactsOf(const char *which, int order, qint64 key)
{
    const QString name =
        QStringLiteral("CASE WHEN COALESCE(VendorContacts.JobTitle, '') = '' THEN 'Name:' ELSE VendorContacts.JobTitle || ': ' END || ")
        + ContactLines::Name();
    return QStringLiteral("SELECT %1 AS ContactName, %2 AS ReportOrder, Phone, Fax, Mobile, Pager "
                          "FROM VendorAssignments INNER JOIN VendorContacts ON VendorAssignments.%3 = VendorContacts.ContactID "
                          "AND VendorAssignments.VendorID = VendorContacts.VendorID "
                          "WHERE VendorAssignments.VendorAssignmentID = %4")
        .arg(name)
        .arg(order)
        .arg(QLatin1String(which))
        .arg(key);
}

} // namespace

srptEventContacts::srptEventContacts(int width)
{
    Section &detail = Detail();
    detail.Height = 690;
    detail.AddField(QStringLiteral("txtName"), QStringLiteral("ContactName"), 90, 90, std::min(4950, width - 90), 270);
    Control &phone = detail.AddField(QStringLiteral("txtPhone"), {}, 90, 360, std::min(4950, width - 90), 270);
    phone.CanGrow = true;
    detail.Format = [this, &phone] { phone.Text = ContactLines::Phones(DataControl()); };
}

void srptEventContacts::ReportStart()
{
    // The constants 1 and 2 put the primary contact first. They also keep the rows distinct for
    // UNION, so a person named in both roles prints twice.
    QString sql = contactsOf("PrimaryContactID", 1, m_vendorAssignmentID) + QStringLiteral(" UNION ")
                  + contactsOf("SecondaryContactID", 2, m_vendorAssignmentID) + QStringLiteral(" ORDER BY ReportOrder");
    if (OpenReadOnly(DataControl().ConnectionString)->Open(sql).isEmpty())
        sql = QStringLiteral("SELECT '(No Contact Name Specified)' AS ContactName, MainBusinessLine AS Phone, MainFaxLine AS Fax, '' AS Mobile, "
                             "'' AS Pager FROM Vendors INNER JOIN VendorAssignments ON Vendors.VendorID = VendorAssignments.VendorID "
                             "WHERE VendorAssignments.VendorAssignmentID = %1")
                  .arg(m_vendorAssignmentID);
    DataControl().Source = sql;
}
