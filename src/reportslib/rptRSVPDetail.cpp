/*
 * Prints the replies in three levels: the party's block, a line for each invited group, and below
 * it the group's primary guest with a sub-report for its members. The main query returns only
 * primary invitees. For each of them the detail handler passes the group and party on to the
 * sub-report, which PrepareRun has created and connected beforehand.
 */
#include "rptRSVPDetail.h"

#include "ReportSql.h"
#include "srptRSVPDetail.h"

using namespace reportengine;

namespace {
// Shared left edges: the note heading, the attendee's check box and the members' sub-report all
// start at 3540 and are 8800 - 3540 = 5260 wide, so they stay in line when either value changes.
constexpr int AttendanceLeft = 3540;
constexpr int CategoryLeft = 8800;
} // namespace

rptRSVPDetail::rptRSVPDetail() : ReplyReport(960, 1290)
{
    m_ghPartyName->BeforePrint = [this] { FormatDateAndTime(*m_dateAndTime.date, *m_dateAndTime.time); };
    // This group has no field and stands outside the GroupID group, so the column headings are not
    // repeated for every invited group.
    auto [headings, headingsFooter] = AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QString(), 360, 0);
    auto [group, groupFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QStringLiteral("GroupID"), 330, 0);
    PartyBlock::AddColumns(*headings, *group,
                           {
                               {"lblGuest", "Last Name", "txtLName", "Name", 180, 2520},
                               {"lblTravel", "RSVP Note / Attendance", "txtGNote", "RSVPNote", AttendanceLeft, CategoryLeft - AttendanceLeft},
                               {"lblCategory", "Category", "txtCategory", "Category", CategoryLeft, FrameWidth - CategoryLeft},
                           });
    Control &replied = headings->AddLabel(QStringLiteral("lblRSVPd"), QStringLiteral("RSVPd"), 2700, 60, 780, 270);
    replied.Font = (*headings)[QStringLiteral("lblGuest")].Font;
    group->AddPlaced(ControlKind::CheckBox, QStringLiteral("chkRSVP"), 2700, 30, 780, 270).DataField = QStringLiteral("RSVPd");
    (*group)[QStringLiteral("txtLName")].Font.bold = true;

    Section &detail = Detail();
    detail.Height = 570;
    Control &attendee = detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkAttendeesName"), AttendanceLeft, 0, CategoryLeft - AttendanceLeft, 270);
    attendee.DataField = QStringLiteral("Attending");
    attendee.Font.size = 9;
    m_srptMembers = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptMembers"), AttendanceLeft, 270, CategoryLeft - AttendanceLeft, 270);
    // Capturing attendee by reference is sound after the constructor returns, since it names the
    // control placed in the detail section, not a local object.
    detail.Format = [this, &attendee] {
        if (!DataControl().HasRow())
            return;
        attendee.Caption = DataControl().Value(QStringLiteral("FullName")).toString();
        // The members' keys are set while the row is being formatted, so the sub-report works for
        // the group whose name was just put in the caption.
        m_members->SetGroupID(qint32(DataControl().Value(QStringLiteral("GroupID")).toLongLong()));
        m_members->SetPartyID(qint32(DataControl().Value(QStringLiteral("PartyID")).toLongLong()));
    };
}

void rptRSVPDetail::PrepareRun()
{
    openCounts();
    auto members = std::make_unique<srptRSVPDetail>(m_srptMembers->Width);
    // The plain pointer is taken before ownership moves to the control. It is for setting keys
    // only and must not be deleted here.
    m_members = members.get();
    m_members->SetConnectionString(DataControl().ConnectionString);
    m_members->SetSQLWhere(SQLWhere());
    m_srptMembers->SetSubReport(std::move(members));
    // The blank asked for after the last name would be left hanging when there is no suffix; rtrim
    // takes it off.
    const QString name = QStringLiteral("rtrim(") + ReportSql::Part(QStringLiteral("GuestNames.GLName"), {}, QStringLiteral("' '"))
                         + QStringLiteral(" || ") + ReportSql::Part(QStringLiteral("GuestNames.GSuffix"), {}, {}) + u')';
    // The condition on the primary invitee keeps the rows to the groups' main guests, whose
    // attendance the check box shows. Primary is quoted because it is an SQL keyword. Unlike the
    // one-line report, this one hands the caller's sort order on to PartyOrder.
    DataControl().Source =
        QStringLiteral("SELECT PartyDetails.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, Parties.Notes, ")
        + ReportSql::Location(QStringLiteral("Parties")) + QStringLiteral(" AS Address, GroupIDs.GroupID, GuestCategories.Category, ") + name
        + QStringLiteral(" AS Name, PartyDetails.RSVPd, PartyDetails.RSVPNote, rtrim(") + ReportSql::ContactName()
        + QStringLiteral(") AS FullName, Invitees.Attending ")
        + ReportSql::InvitedPersons()
        + QStringLiteral("LEFT JOIN GuestCategories ON GroupIDs.CategoryID = GuestCategories.CategoryID ")
        + ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.\"Primary\" <> 0")) + ReportSql::PartyOrder(SQLOrderBy());
}
