/*
 * Prints the guest groups in two columns, with a band for each initial and the first and last name
 * of the page in its header. The constructor builds the layout and moves the frame's titles into
 * the report header; PrepareRun copies their captions and sets the query. While a page runs,
 * PageStart sets the first name, each printed entry notes its own name as the last, and PageEnd
 * writes that one into the header already drawn. Bands and name range both rely on the rows being
 * sorted by last name.
 */
#include "rptFamilyAndFriends.h"

#include "PartyBlock.h"

using namespace reportengine;

namespace {
// Half of the width between 180 and 10890, which is 5355.
constexpr int ColumnWidth = (10890 - 180) / 2;
}

rptFamilyAndFriends::rptFamilyAndFriends()
{
    // The title labels print once, at the top of the first page.
    Section &title = ReportHeader();
    title.Height = 1140;
    // The frame's own labels are hidden rather than removed, since PrepareRun still reads their
    // captions. Each is kept with its copy for that.
    for (Control *label : {&lblTitle(), &lblReportName(), &lblCriteria()}) {
        Control &copy = title.AddLabel(label->Name(), label->Caption, label->Left, label->Top, label->Width, label->Height);
        copy.Font = label->Font;
        copy.Alignment = label->Alignment;
        label->Visible = false;
        m_titles.push_back({label, &copy});
    }
    Section &header = PageHeader();
    // With the titles gone from it, the page header needs room just for the name range and the
    // line at 360.
    header.Height = 390;
    m_lblFrom = &header.AddLabel(QStringLiteral("lblFrom"), QStringLiteral("From"), 180, 30, 4000, 300);
    m_lblTo = &header.AddLabel(QStringLiteral("lblTo"), QStringLiteral("To"), FrameWidth - 4000, 30, 4000, 300);
    m_lblTo->Alignment = Qt::AlignRight;
    for (Control *label : {m_lblFrom, m_lblTo}) {
        label->Font.bold = true;
        label->Font.size = 11;
    }
    header.AddLine(QStringLiteral("Line1"), 180, 360, FrameWidth, 360);

    auto [band, bandFooter] = AddGroup(QStringLiteral("ghNameChar"), QStringLiteral("gfNameChar"), QStringLiteral("=Left(GLName, 1)"), 390, 0);
    Control &initial = band->AddField(QStringLiteral("txtNameChar"), {}, 180, 60, FrameWidth - 180, 300);
    initial.BackColor = QColor(192, 192, 192);
    initial.Font.bold = true;
    initial.Font.size = 12;
    // The group expression only decides where a band starts; the letter shown is taken from the
    // row here. An empty name gives an empty band.
    band->Format = [&initial, this] {
        const QString name = DataControl().Value(QStringLiteral("GLName")).toString();
        initial.Text = name.left(1);
    };

    Section &detail = Detail();
    detail.ColumnCount = 2;
    detail.Height = 1560;
    const int valueWidth = ColumnWidth - 180;
    Control &label = detail.AddField(QStringLiteral("txtLabel"), QStringLiteral("Label"), 180, 60, valueWidth, 270);
    label.Font.bold = true;
    label.CanGrow = true;
    // 5175 / 2 is cut to 2587, so the right-hand fields start at 2767 and end at 5354, just inside
    // the column width of 5355.
    const int half = valueWidth / 2;
    PartyBlock::Labelled(detail, QStringLiteral("lblPhone"), QStringLiteral("Phone:"), QStringLiteral("txtPhone"), QStringLiteral("HPhone"), 180, 360,
                         half, 800);
    PartyBlock::Labelled(detail, QStringLiteral("lblFax"), QStringLiteral("Fax:"), QStringLiteral("txtFax"), QStringLiteral("FPhone"), 180 + half, 360,
                         half, 800);
    PartyBlock::Labelled(detail, QStringLiteral("lblMobile"), QStringLiteral("Mobile:"), QStringLiteral("txtMobile"), QStringLiteral("MPhone"), 180,
                         660, half, 800);
    PartyBlock::Labelled(detail, QStringLiteral("lblWork"), QStringLiteral("Work:"), QStringLiteral("Field2"), QStringLiteral("WPhone"), 180 + half, 660,
                         half, 800);
    PartyBlock::Labelled(detail, QStringLiteral("lblEMail"), QStringLiteral("E-Mail:"), QStringLiteral("txtEMail"), QStringLiteral("EMail"), 180, 960,
                         valueWidth, 800);
    PartyBlock::Labelled(detail, QStringLiteral("lblCategory"), QStringLiteral("Category:"), QStringLiteral("Field3"), QStringLiteral("Category"), 180,
                         1260, valueWidth, 800);
    detail.AddLine(QStringLiteral("Line2"), 180, 1530, ColumnWidth, 1530);
    // Has no size and is never shown; it is there to carry the entry's last name to the
    // BeforePrint handler.
    m_txtGLName = &detail.AddField(QStringLiteral("txtGLName"), QStringLiteral("GLName"), 0, 0, 0, 0);
    m_txtGLName->Visible = false;
    // Each entry overwrites the caption, so at the end of a page it holds the name of the last one
    // printed.
    detail.BeforePrint = [this] { m_lblTo->Caption = m_txtGLName->Value.toString(); };
}

void rptFamilyAndFriends::PrepareRun()
{
    // Captions are copied at the start of each run, so that the copies show the current titles and
    // not those the constructor found.
    for (auto [frame, shown] : m_titles)
        shown->Caption = frame->Caption;
    // The left join keeps groups without a category. E-Mail is renamed because the detail's field
    // is bound to EMail.
    QString sql = QStringLiteral("SELECT GroupIDs.Label, GuestCategories.Category, GroupIDs.HPhone, GroupIDs.WPhone, "
                                 "GroupIDs.MPhone, GroupIDs.FPhone, GroupIDs.\"E-Mail\" AS EMail, GuestNames.GLName "
                                 "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                                 "LEFT JOIN GuestCategories ON GroupIDs.CategoryID = GuestCategories.CategoryID ")
                  + SQLWhere();
    // When the text already holds a Where, the two conditions are added to it with "and";
    // otherwise they open the clause themselves.
    sql += sql.contains(QStringLiteral("Where"), Qt::CaseSensitive) ? QStringLiteral(" and GuestNames.Type = 0 and GroupIDs.EventID = ")
                                                                     : QStringLiteral(" Where GuestNames.Type = 0 and GroupIDs.EventID = ");
    // The sort has to start with the last name: in another order an initial could get several
    // bands, and the first and last entry of a page would no longer mark its range.
    DataControl().Source = sql + QString::number(EventID()) + QStringLiteral(" ORDER BY GuestNames.GLName, GuestNames.GFName");
}

void rptFamilyAndFriends::PageStart()
{
    // At the start of a page the current row is the one the page begins with, so a page from Adams
    // to Clark gets Adams here and Clark in PageEnd.
    m_lblFrom->Caption = DataControl().Value(QStringLiteral("GLName")).toString();
}

void rptFamilyAndFriends::PageEnd()
{
    // The header was drawn before the page's entries; it shows the last name
    // of the entry printed last on it.
    if (Page *page = PageInProgress())
        for (DisplayItem &item : page->items)
            if (item.name == m_lblTo->Name())
                item.text = m_lblTo->Caption;
}
