/*
 * Fills a single detail with up to two contacts of one event, without binding any control to data.
 * The constructor places the controls and keeps pointers to them; the data initialisation then
 * runs one query per contact and writes the results straight into those controls. Index 0 is the
 * primary contact and 1 the secondary in each of the pointer arrays. The connection string and
 * event ID must be set before the report runs, since both queries use them.
 */
#include "srptClientContact.h"

#include "Global.h"
#include "ReportSql.h"

using namespace reportengine;

srptClientContact::srptClientContact(bool withPictures) : m_withPictures(withPictures)
{
    // Laid out in a column of 5300 twips (without pictures) or across the
    // whole width (with pictures).
    const int column = withPictures ? 5400 : 2650;
    // With pictures, the text starts 1500 into its column, 100 clear of the 1400-wide image. Its
    // width is then 5400 - 1500 - 60 = 3840; without pictures it is 2650 - 0 - 60 = 2590. The 60
    // keeps the two columns apart.
    const int textLeft = withPictures ? 1500 : 0;
    const int textWidth = column - textLeft - 60;
    Section &detail = Detail();
    detail.Height = withPictures ? 1500 : 840;
    const QString headings[2] = {QStringLiteral("Primary Contact"), QStringLiteral("Secondary Contact")};
    for (int i = 0; i < 2; ++i) {
        const int left = i * column;
        if (withPictures) {
            // Created only with pictures; otherwise the pointer stays null, and the code that
            // fills or clears it tests for that.
            m_picture[i] = &detail.AddPlaced(ControlKind::Image, QStringLiteral("imgPic%1").arg(i + 1), left, 0, 1400, 1400);
        }
        Control &heading = detail.AddLabel(QStringLiteral("lblContact%1").arg(i + 1), headings[i], left + textLeft, 0, textWidth, 270);
        heading.Font.bold = true;
        heading.Font.underline = true;
        heading.Font.size = 9;
        m_contact[i] = &detail.AddField(QStringLiteral("txtContact%1").arg(i + 1), {}, left + textLeft, 270, textWidth, 270);
        m_contact[i]->Font.size = 9;
        m_info[i] = &detail.AddField(QStringLiteral("txtContactInfo%1").arg(i + 1), {}, left + textLeft, 540, textWidth, 270);
        // The text can run to five lines, four phones and the e-mail, but the box is one line
        // high.
        m_info[i]->CanGrow = true;
        m_info[i]->Font.size = 9;
    }
}

QString srptClientContact::ContactInfo(const ado::Recordset &rs)
{
    QString info;
    const std::pair<const char *, const char *> phones[] = {{"HPhone", "(H) "}, {"WPhone", "(W) "}, {"MPhone", "(M) "}, {"FPhone", "(F) "}};
    for (const auto &[column, tag] : phones) {
        const QString phone = rs[column].toString();
        if (!phone.trimmed().isEmpty())
            info += QLatin1String(tag) + phone + QStringLiteral("\r\n");
    }
    const QString mail = rs["E-Mail"].toString();
    if (!mail.trimmed().isEmpty())
        info += mail;
    return info;
}

void srptClientContact::fill(const ado::Recordset &rs, int column)
{
    // Reads the current row, so the caller must first make sure the recordset is not empty.
    m_contact[column]->Text = rs["Contact"].toString();
    m_info[column]->Text = ContactInfo(rs);
    // The query selects ContactPic only when the report was made with pictures, the same condition
    // under which this pointer is set.
    if (m_picture[column])
        Global::LoadPictureFromField(*m_picture[column], rs, QStringLiteral("ContactPic"));
}

void srptClientContact::DataInitialize()
{
    // Either query may find no one, and its column is then not filled. Clearing first makes such a
    // column print blank instead of with the texts of an earlier run.
    for (int i = 0; i < 2; ++i) {
        m_contact[i]->Text.clear();
        m_info[i]->Text.clear();
        if (m_picture[i])
            m_picture[i]->Picture = QImage();
    }
    auto cnn = reportengine::ReportDesign::OpenReadOnly(m_connectionString);
    // Both queries share this column list, so one fill method serves either result. "E-Mail" is
    // quoted because of its hyphen.
    const QString columns = QStringLiteral("SELECT ") + ReportSql::ContactName() + QStringLiteral(" AS Contact, ")
                            + (m_withPictures ? QStringLiteral("GuestNames.ContactPic, ") : QString())
                            + QStringLiteral("GroupIDs.HPhone, GroupIDs.WPhone, GroupIDs.MPhone, GroupIDs.FPhone, GroupIDs.\"E-Mail\" ");
    ado::Recordset primary = cnn->Open(columns
                                       + QStringLiteral("FROM EventStatuses INNER JOIN (Events INNER JOIN (GroupIDs "
                                                        "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                                                        "ON Events.EventID = GroupIDs.EventID) ON EventStatuses.EventStatusID = Events.EventStatusID "
                                                        "WHERE GroupIDs.ContactNumber = 1 AND Events.EventID = ?"),
                                       {m_eventID});
    if (!primary.isEmpty())
        fill(primary, 0);
    ado::Recordset secondary = cnn->Open(columns
                                         + QStringLiteral("FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                                                          "WHERE GroupIDs.ContactNumber = 2 AND GroupIDs.EventID = ?"),
                                         {m_eventID});
    if (!secondary.isEmpty())
        fill(secondary, 1);
}
