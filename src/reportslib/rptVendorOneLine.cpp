/*
 * Prints a one-line list of the vendors assigned to an event, with their contacts in a nested
 * sub-report. The constructor places the column headings in the page header and the matching
 * fields in the detail. PrepareRun builds the query and one contacts sub-report, which the detail
 * hook points at the current assignment for each record. PrepareRun must come before any detail is
 * formatted, as m_contacts is null until then.
 */
#include "rptVendorOneLine.h"

#include "ReportSql.h"
#include "reportengine/ValueFormat.h"
#include "srptEventContacts.h"

using namespace reportengine;

rptVendorOneLine::rptVendorOneLine()
{
    Section &header = PageHeader();
    header.Height = 1605;
    lblTitle().Top = 30;
    // 30 + 10680 = 10710, the right edge of the last column (9270 + 1440).
    for (Control *label : {&lblTitle(), &lblReportName(), &lblCriteria()}) {
        label->Left = 30;
        label->Width = 10680;
    }
    lblCriteria().Top = 795;
    // One row per column: its heading, then the field below it. A null field means that no text
    // field is added; the contacts column has none because the sub-report fills its place.
    struct Column
    {
        const char *heading, *caption, *field, *dataField;
        int left, width, fieldWidth;
    };
    Section &detail = Detail();
    detail.Height = 405;
    for (const Column &c : {Column{"lblCompanyName", "Company Name", "txtCompanyName", "CompanyName", 90, 2790, 2790},
                            Column{"lblService", "Service Provided", "txtService", "Category", 2970, 2160, 2160},
                            Column{"lblContacts", "Contacts", nullptr, nullptr, 5220, 3870, 0},
                            Column{"lblDelivery", "Delivery Time", "txtDeliveryTime", "DeliveryTime", 9270, 1440, 1350}}) {
        header.AddLabel(QLatin1String(c.heading), QLatin1String(c.caption), c.left, 1260, c.width, 270).Font.bold = true;
        if (c.field)
            detail.AddField(QLatin1String(c.field), QLatin1String(c.dataField), c.left, 90, c.fieldWidth, 270);
    }
    m_srptContacts = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptContacts"), 5220, 90, 3960, 270);
    detail.Format = [this] {
        Control &time = Detail()[QStringLiteral("txtDeliveryTime")];
        // Shows the time again in the format of the frame, which is asked for at each record and
        // not fixed at construction.
        time.ShowValue(time.Value, TimeFormat());
        m_contacts->SetConnectionString(DataControl().ConnectionString);
        if (DataControl().HasRow())
            m_contacts->SetVendorAssignmentID(DataControl().Value(QStringLiteral("VendorAssignmentID")).toLongLong());
    };
}

bool rptVendorOneLine::setOwnProperty(const QString &name, const QVariant &)
{
    // The list has no notes column; the switch is accepted and changes nothing.
    return name.compare(QLatin1String("DisplayNotes"), Qt::CaseInsensitive) == 0;
}

void rptVendorOneLine::PrepareRun()
{
    // The single arg call fills both places of %1. The join to SPCategories matches on the
    // category alone, so the test on its EventID is needed to keep out the rows other events have
    // for the same category.
    QString sql = QStringLiteral("SELECT Vendors.CompanyName, ExpenseCategories.Category, Vendors.MainBusinessLine, VendorAssignments.VendorAssignmentID, "
                                 "VendorAssignments.DeliveryDate, VendorAssignments.DeliveryTime, VendorAssignments.DeliveryAddress, "
                                 "VendorAssignments.Notes, VendorAssignments.PrimaryContactID, VendorAssignments.SecondaryContactID "
                                 "FROM Vendors INNER JOIN VendorAssignments ON Vendors.VendorID = VendorAssignments.VendorID "
                                 "INNER JOIN SPCategories ON SPCategories.CategoryID = VendorAssignments.CategoryID "
                                 "INNER JOIN ExpenseCategories ON ExpenseCategories.CategoryID = SPCategories.CategoryID "
                                 "WHERE VendorAssignments.WorksheetType = 2 AND VendorAssignments.EventID = %1 "
                                 "AND SPCategories.VendorRequired <> 0 AND SPCategories.EventID = %1 ")
                      .arg(EventID());
    // The query already has its WHERE, so the caller's criteria are added as a further condition.
    // They come after arg, so a percent sign in them is not taken for a placeholder.
    sql += ReportSql::AndClause(SQLWhere());
    sql += SQLOrderBy();
    auto contacts = std::make_unique<srptEventContacts>(m_srptContacts->Width);
    // The plain pointer is taken before the move, which leaves contacts empty. The control owns
    // the sub-report, and m_contacts is replaced on each run along with it.
    m_contacts = contacts.get();
    m_srptContacts->SetSubReport(std::move(contacts));
    DataControl().Source = sql;
}
