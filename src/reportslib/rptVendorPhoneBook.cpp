/*
 * Prints a two-column vendor directory, grouped by initial letter or by category, with the range
 * of entries in each page header. The SQLGroupBy property chooses the grouping and has to be set
 * before PrepareRun, which builds the matching query, group key and heading. As details print,
 * their hook appends to m_entries; PageEnd then counts the entries on the finished page and writes
 * the first and last into the header. m_entriesBefore carries the position from page to page.
 */
#include "rptVendorPhoneBook.h"

#include "PartyBlock.h"
#include "ReportSql.h"
#include "srptEmployees.h"

using namespace reportengine;

namespace {

constexpr int EntryWidth = 5130;

// Street, then city, state and postal code, without the separators of the
// parts that are missing.
QString phoneBookAddress()
{
    // Both queries use this alias, and the address field in the detail is bound to it.
    return ReportSql::PostalAddress(QStringLiteral("Vendors")) + QStringLiteral(" AS VendorAddress");
}

} // namespace

rptVendorPhoneBook::rptVendorPhoneBook()
{
    Section &header = PageHeader();
    header.Height = 1170;
    lblTitle().Left = 90;
    lblTitle().Width = 10530;
    lblTitle().Height = 450;
    // The phone book has no report-name line; the criteria line shows its heading.
    lblReportName().Visible = false;
    lblCriteria().Left = 90;
    lblCriteria().Top = 450;
    lblCriteria().Width = 10530;
    lblCriteria().Height = 360;
    lblCriteria().Font.bold = true;
    // Both labels start empty; PageEnd finds their drawn items by name and fills in the text.
    m_lblFrom = &header.AddLabel(QStringLiteral("lblFrom"), {}, 90, 900, 5130, 270);
    m_lblTo = &header.AddLabel(QStringLiteral("lblTo"), {}, 5580, 900, 5040, 270);
    m_lblTo->Alignment = Qt::AlignRight;
    for (Control *label : {m_lblFrom, m_lblTo})
        label->Font.bold = true;

    // std::tie assigns to the existing member, where a structured binding would declare new
    // variables. The group has no key yet because PrepareRun chooses it. The footer stays empty
    // and leaves a gap of 120 after each group.
    Section *gap = nullptr;
    std::tie(m_ghNameChar, gap) = AddGroup(QStringLiteral("ghNameChar"), QStringLiteral("GroupFooter1"), QString(), 615, 120);
    m_txtNameChar = &m_ghNameChar->AddField(QStringLiteral("txtNameChar"), {}, 90, 90, 540, 450);
    m_txtNameChar->Font.bold = true;
    m_txtNameChar->Font.size = 14;

    Section &detail = Detail();
    // PrepareRun divides the print width by this count to size the category heading.
    detail.ColumnCount = 2;
    detail.Height = 1755;
    detail.AddLine(QStringLiteral("Line4"), 90, 0, 5310, 0);
    Control &company = detail.AddField(QStringLiteral("txtCompany"), QStringLiteral("CompanyName"), 90, 90, EntryWidth, 270);
    company.Font.bold = true;
    Control &address = detail.AddField(QStringLiteral("txtAddress"), QStringLiteral("VendorAddress"), 90, 450, EntryWidth, 270);
    address.CanGrow = true;
    address.Font.size = 9;
    PartyBlock::Labelled(detail, QStringLiteral("lblPhone"), QStringLiteral("Phone:"), QStringLiteral("txtPhone"), QStringLiteral("MainBusinessLine"), 90,
                         900, 2520, 720);
    PartyBlock::Labelled(detail, QStringLiteral("lblFax"), QStringLiteral("Fax:"), QStringLiteral("txtFax"), QStringLiteral("MainFaxLine"), 2700, 900,
                         2520, 720);
    PartyBlock::Labelled(detail, QStringLiteral("lblWWW"), QStringLiteral("WWW:"), QStringLiteral("txtEMail"), QStringLiteral("WWW"), 90, 1170, 5130,
                         720);
    m_srptContacts = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptContacts"), 90, 1440, EntryWidth, 270);
    detail.Format = [this] {
        m_contacts->SetConnectionString(DataControl().ConnectionString);
        m_contacts->SetVendorID(DataControl().Value(QStringLiteral("VendorID")).toLongLong());
    };
    // Stores the text the page header may show: the company, or the category when grouped by
    // category. PageEnd uses positions in this list, so it must gain one entry for each printed
    // detail, in printing order.
    detail.BeforePrint = [this] {
        m_entries.push_back(DataControl().Value(byCompany() ? QStringLiteral("CompanyName") : QStringLiteral("Category")).toString());
    };
}

// Property names match in any letter case, but the stored value does not: only exactly
// "CompanyName" groups by company, and any other value, or none, groups by category.
bool rptVendorPhoneBook::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QLatin1String("SQLGroupBy"), Qt::CaseInsensitive) == 0) {
        m_groupBy = value.toString();
        return true;
    }
    // Accepted and without effect: the phone book has no report-name line.
    return name.compare(QLatin1String("ReportName"), Qt::CaseInsensitive) == 0;
}

void rptVendorPhoneBook::PrepareRun()
{
    // A second run of the same report must start from an empty list, or its page ranges would show
    // entries of the run before.
    m_entries.clear();
    m_entriesBefore = 0;
    lblTitle().Caption = txtCompanyFooter().Text;
    QString sql;
    if (byCompany()) {
        // Each initial letter heads a group, whatever its letter case.
        sql = QStringLiteral("SELECT Vendors.VendorID, Vendors.CompanyName, upper(substr(Vendors.CompanyName, 1, 1)) AS NameChar, ") + phoneBookAddress()
              + QStringLiteral(", Vendors.MainBusinessLine, Vendors.MainFaxLine, Vendors.WWW FROM Vendors WHERE Vendors.System = 0 "
                               "ORDER BY Vendors.CompanyName");
        m_ghNameChar->GroupKey = QStringLiteral("NameChar");
        m_txtNameChar->DataField = QStringLiteral("NameChar");
        // The band of the letter is light grey across the page.
        m_txtNameChar->Width = FrameWidth - 180;
        m_txtNameChar->BackColor = QColor(192, 192, 192);
        lblCriteria().Caption = QStringLiteral("Vendor Phonebook by Company Name");
    } else {
        // The join gives one record per vendor and category, so a vendor in three categories is
        // listed three times, once under each.
        sql = QStringLiteral("SELECT Vendors.VendorID, ExpenseCategories.Category, Vendors.CompanyName, ") + phoneBookAddress()
              + QStringLiteral(", Vendors.MainBusinessLine, Vendors.MainFaxLine, Vendors.WWW "
                               "FROM ExpenseCategories INNER JOIN CategoriesToVendors ON ExpenseCategories.CategoryID = CategoriesToVendors.CategoryID "
                               "INNER JOIN Vendors ON Vendors.VendorID = CategoriesToVendors.VendorID WHERE Vendors.System = 0 "
                               "ORDER BY ExpenseCategories.Category, Vendors.CompanyName");
        m_ghNameChar->GroupKey = QStringLiteral("Category");
        m_txtNameChar->DataField = QStringLiteral("Category");
        // The category takes one column's width, on white.
        m_txtNameChar->Width = EffectivePrintWidth() / Detail().ColumnCount;
        // A default QColor is invalid and stands for no colour. It has to be set because an
        // earlier run by company leaves the band grey.
        m_txtNameChar->BackColor = QColor();
        lblCriteria().Caption = QStringLiteral("Vendor Phonebook by Expense Category");
    }
    auto contacts = std::make_unique<srptEmployees>(m_srptContacts->Width);
    m_contacts = contacts.get();
    // The control takes ownership; m_contacts only points to the sub-report so that the detail
    // hook can set the vendor.
    m_srptContacts->SetSubReport(std::move(contacts));
    DataControl().Source = sql;
}

void rptVendorPhoneBook::PageEnd()
{
    // The header is drawn before the page's entries: it is completed with
    // the first and the last entry that the page holds. A page that only
    // continues an entry shows that entry.
    Page *page = PageInProgress();
    if (!page)
        return;
    // Each printed detail draws one txtCompany item, so their number is the number of entries that
    // start on this page.
    size_t onPage = 0;
    for (const DisplayItem &item : page->items)
        if (item.name == QLatin1String("txtCompany"))
            ++onPage;
    // With 12 entries on earlier pages and 10 on this one, printed is 22, and the range runs from
    // m_entries[12] to m_entries[21]. The limit to the list size keeps the index valid.
    const size_t printed = std::min(m_entries.size(), m_entriesBefore + onPage);
    QString first, last;
    if (onPage > 0 && printed > m_entriesBefore) {
        first = m_entries[m_entriesBefore];
        last = m_entries[printed - 1];
    } else if (m_entriesBefore > 0 && m_entriesBefore <= m_entries.size()) {
        // No entry starts on this page, so the last one of the earlier pages is still running:
        // with 22 before, m_entries[21] serves as both ends. If nothing has printed yet, both
        // texts stay empty.
        first = last = m_entries[m_entriesBefore - 1];
    }
    // Moved on only after the range is read, since the lines above need the old position.
    m_entriesBefore = printed;
    // Changes the items already drawn on this page; a new caption on the labels would come too
    // late for it.
    for (DisplayItem &item : page->items)
        if (item.name == m_lblFrom->Name())
            item.text = first;
        else if (item.name == m_lblTo->Name())
            item.text = last;
}
