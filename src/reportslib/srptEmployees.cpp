/*
 * Lists the contacts of one vendor, one detail per contact, under a caption in the report header.
 * Name and e-mail are bound to query columns, while the job title is adjusted and the phone text
 * composed as each detail is formatted. The query is built at report start, so the vendor ID must
 * be set by then. Without rows the report cancels itself.
 */
#include "srptEmployees.h"

#include "ContactLines.h"

using namespace reportengine;

srptEmployees::srptEmployees(int width)
{
    // Right edge of the text: the default width 5130 gives min(4950, 5040) = 4950, and a width of
    // 4000 gives 3910.
    const int right = std::min(4950, width - 90);
    Section &header = ReportHeader();
    header.Height = 390;
    Control &caption = header.AddLabel(QStringLiteral("lblContacts"), QStringLiteral("Contacts:"), 90, 90, 1800, 270);
    caption.Font.bold = true;
    caption.Font.size = 9;

    Section &detail = Detail();
    detail.Height = 975;
    Control &jobTitle = detail.AddField(QStringLiteral("txtJobTitle"), QStringLiteral("JobTitle"), 90, 90, 1710, 270);
    jobTitle.Font.bold = true;
    jobTitle.Font.size = 9;
    detail.AddField(QStringLiteral("txtName"), QStringLiteral("ContactName"), 1800, 90, right - 1800, 270).Font.size = 9;
    detail.AddLabel(QStringLiteral("lblEMail"), QStringLiteral("E-Mail:"), 90, 360, 900, 270).Font.size = 9;
    detail.AddField(QStringLiteral("txtEMail"), QStringLiteral("EMail"), 990, 360, right - 990, 270).Font.size = 9;
    detail.AddLabel(QStringLiteral("Label1"), QStringLiteral("Phone:"), 90, 630, 900, 270).Font.size = 9;
    Control &phone = detail.AddField(QStringLiteral("txtPhone"), {}, 990, 630, right - 990, 270);
    phone.CanGrow = true;
    phone.WordWrap = false;
    phone.Font.size = 9;
    detail.AddLine(QStringLiteral("Line1"), 90, 900, right, 900);
    // The references name controls created through the section, not locals of the constructor, so
    // they can be used when the detail is formatted later. The title "Manager" becomes "Manager:",
    // and an empty one becomes "Name:".
    detail.Format = [this, &jobTitle, &phone] {
        jobTitle.Text = jobTitle.Text.isEmpty() ? QStringLiteral("Name:") : jobTitle.Text + u':';
        phone.Text = ContactLines::Phones(DataControl());
    };
}

void srptEmployees::ReportStart()
{
    // A contact whose ReportOrder is 0 or Null is left out; equal orders fall back to last and
    // first name.
    DataControl().Source = QStringLiteral("SELECT ") + ContactLines::Name()
                           + QStringLiteral(" AS ContactName, JobTitle, EMail, Phone, Fax, Mobile, Pager FROM VendorContacts "
                                            "WHERE VendorID = %1 AND ReportOrder > 0 ORDER BY ReportOrder, LastName, FirstName")
                                 .arg(m_vendorID);
}
