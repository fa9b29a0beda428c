/*
 * Prints invitation, reply, guest and meal figures for each selected party in three columns. The
 * main query delivers only the party's own data; the figures come from separate count queries and
 * from three nested reports. The Format handler of the party header stores the party id in
 * m_partyID, and the handlers of the sections after it, fillCounts, fillNestedLists and
 * fillTotals, all work from that id, so the header must be formatted first. The connection behind
 * the counts lives from PrepareRun to ReportEnd.
 */
#include "rptPartyStats.h"

#include "ReportSql.h"
#include "srptGuestCtgrySummary.h"
#include "srptMenuSelectionsSummary.h"

using namespace reportengine;

namespace {

// Each column is 10710 / 3 = 3570 wide, so they start at 180, 3750 and 7320 and the last ends at
// 10890. Controls are made 120 or 180 narrower to leave a gap.
constexpr int StatsColumnWidth = (10890 - 180) / 3;
constexpr int StatsColumns[] = {180, 180 + StatsColumnWidth, 180 + 2 * StatsColumnWidth};

// Takes the party id as its one parameter. It ends in a space after a complete WHERE condition, so
// that fillTotals can append further AND conditions directly.
const QString InvitedPersons = QStringLiteral("FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID WHERE Invitees.PartyID = ? ");

// Adds a bold heading in the width of one statistics column; the captions above the nested lists
// pass false to go without the underline.
Control &heading(Section &section, const QString &name, const QString &caption, int left, int top, bool underline = true)
{
    Control &label = section.AddLabel(name, caption, left, top, StatsColumnWidth - 120, 270);
    label.Font.bold = true;
    label.Font.underline = underline;
    label.Font.size = 9;
    return label;
}

} // namespace

rptPartyStats::rptPartyStats()
{
    auto [party, partyFooter] = AddGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"), 1290, 0);
    const auto [date, time] = PartyBlock::AddDetails(*party, 960, QStringLiteral("Notes"));
    (*party)[QStringLiteral("txtPNotes")].Width = PartyBlock::MiddleLeft - 240 - 1100;
    using PartyBlock::Labelled;
    const int right = PartyBlock::CountsLeft;
    Labelled(*party, QStringLiteral("lblStyle"), QStringLiteral("Style:"), QStringLiteral("txtStyle"), QStringLiteral("Style"), right, 60,
             FrameWidth - right, 900);
    Labelled(*party, QStringLiteral("lblTheme"), QStringLiteral("Theme:"), QStringLiteral("txtTheme"), QStringLiteral("Theme"), right, 360,
             FrameWidth - right, 900);
    Labelled(*party, QStringLiteral("lblColors"), QStringLiteral("Colors:"), QStringLiteral("txtColors"), QStringLiteral("Colors"), right, 660,
             FrameWidth - right, 900);
    Labelled(*party, QStringLiteral("Label6"), QStringLiteral("Food Service Style:"), QStringLiteral("txtFoodService"), QStringLiteral("FoodService"),
             PartyBlock::MiddleLeft, 960, FrameWidth - PartyBlock::MiddleLeft, 1800);
    // Without a row the id of the last party stays in place, so the sections that follow keep
    // referring to that party.
    party->Format = [this] {
        if (DataControl().HasRow())
            m_partyID = qint32(DataControl().Value(QStringLiteral("PartyID")).toLongLong());
    };
    // The pointers are copied by init-capture, as C++17 lambdas cannot capture structured bindings
    // by name.
    party->BeforePrint = [this, date = date, time = time] { FormatDateAndTime(*date, *time); };

    auto [counts, totals] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 1020, 960);
    m_ghDetail = counts;
    m_gfDetail = totals;
    heading(*counts, QStringLiteral("lblInvitations"), QStringLiteral("Invitations"), StatsColumns[0], 60);
    heading(*counts, QStringLiteral("lblRSVPs"), QStringLiteral("RSVPs"), StatsColumns[1], 60);
    heading(*counts, QStringLiteral("lblMenu"), QStringLiteral("Meals"), StatsColumns[2], 60);
    Labelled(*counts, QStringLiteral("lblNumInvitations"), QStringLiteral("# Invitations Sent:"), QStringLiteral("txtNumInvitations"), {}, StatsColumns[0],
             360, StatsColumnWidth - 120, 1900);
    Labelled(*counts, QStringLiteral("lblNumRSVPs"), QStringLiteral("# RSVPs Received:"), QStringLiteral("txtNumRSVPs"), {}, StatsColumns[1], 360,
             StatsColumnWidth - 120, 1900);
    Control &required = counts->AddPlaced(ControlKind::CheckBox, QStringLiteral("chkMenuSelectionRqd"), StatsColumns[2], 360, StatsColumnWidth - 120, 270);
    required.Caption = QStringLiteral("Menu Selection Required");
    required.DataField = QStringLiteral("MenuSelectionRequired");
    required.Font.size = 9;
    heading(*counts, QStringLiteral("Label7"), QStringLiteral("Invited Guests' Category Summary"), StatsColumns[0], 690, false);
    heading(*counts, QStringLiteral("Label8"), QStringLiteral("Attending Guests' Category Summary"), StatsColumns[1], 690, false);
    heading(*counts, QStringLiteral("lblMenuSelection"), QStringLiteral("Meal Selection Summary"), StatsColumns[2], 690, false);
    counts->Format = [this] { fillCounts(); };

    Section &detail = Detail();
    detail.Height = 300;
    m_srptInvitedSummary = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptInvitedSummary"), StatsColumns[0], 0, StatsColumnWidth - 180, 270);
    m_srptAttendingSummary = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptAttendingSummary"), StatsColumns[1], 0, StatsColumnWidth - 180, 270);
    m_srptMealSummary = &detail.AddPlaced(ControlKind::SubReport, QStringLiteral("srptMealSummary"), StatsColumns[2], 0, StatsColumnWidth - 180, 270);
    detail.Format = [this] { fillNestedLists(); };

    totals->AddLine(QStringLiteral("lnTotals"), 180, 30, FrameWidth, 30);
    int column = 0;
    // Builds the same three lines twice, for invited guests in the first column and attending
    // guests in the second. The names differ per block because fillTotals finds each field by its
    // name.
    for (auto [adults, children, total, adultsField, childrenField, totalField] :
         {std::tuple{"lblAdults", "lblChildren", "lblTtlInvitees", "txtIAdults", "txtIChildren", "txtITtl"},
          std::tuple{"lblAAdults", "lblAChildren", "lblATtl", "txtAAdults", "txtAChildren", "txtATtl"}}) {
        const int left = StatsColumns[column++];
        Labelled(*totals, QLatin1String(adults), QStringLiteral("# Adults:"), QLatin1String(adultsField), {}, left, 90, StatsColumnWidth - 120, 1200);
        Labelled(*totals, QLatin1String(children), QStringLiteral("# Children:"), QLatin1String(childrenField), {}, left, 390, StatsColumnWidth - 120, 1200);
        Labelled(*totals, QLatin1String(total), QStringLiteral("Total:"), QLatin1String(totalField), {}, left, 690, StatsColumnWidth - 120, 1200);
    }
    // The meals column has a single total, so it stands on the first of the three lines.
    Labelled(*totals, QStringLiteral("lblMTtl"), QStringLiteral("Total:"), QStringLiteral("txtMTtl"), {}, StatsColumns[2], 90, StatsColumnWidth - 120, 1200);
    totals->Format = [this] { fillTotals(); };
}

void rptPartyStats::PrepareRun()
{
    // Must be in place before any section is formatted, as the count handlers use it without
    // checking that it holds a value.
    m_counts.emplace(OpenReadOnly(DataControl().ConnectionString));
    // No guest table is joined here, so guests do not multiply the rows and the nested lists in
    // the detail band are not repeated for each guest.
    DataControl().Source = QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, ")
                           + ReportSql::Location(QStringLiteral("Parties"))
                           + QStringLiteral(" AS Address, Parties.Style, Parties.Theme, Parties.Colors, Parties.FoodService, "
                                            "Parties.MenuSelectionRequired, Parties.Notes "
                                            "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID ")
                           + SQLWhere() + ReportSql::PartyOrder(QString());
}

void rptPartyStats::ReportEnd()
{
    // Releases the counts and the connection handed to them; fillCounts and fillTotals must not
    // use them after this.
    m_counts.reset();
}

void rptPartyStats::fillCounts()
{
    if (!DataControl().HasRow())
        return;
    PartyBlock::ShowCount((*m_ghDetail)[QStringLiteral("txtNumInvitations")], m_counts->Invitations(m_partyID));
    PartyBlock::ShowCount((*m_ghDetail)[QStringLiteral("txtNumRSVPs")], m_counts->Replies(m_partyID));
}

// Builds new nested reports each time the detail is formatted, since they take the party id in
// their constructor. Each control becomes the owner of its report. The flag is what separates the
// two category lists: false for invited guests, true for attending ones.
void rptPartyStats::fillNestedLists()
{
    const QString &connection = DataControl().ConnectionString;
    m_srptInvitedSummary->SetSubReport(std::make_unique<srptGuestCtgrySummary>(m_srptInvitedSummary->Width, m_partyID, false, connection));
    m_srptAttendingSummary->SetSubReport(std::make_unique<srptGuestCtgrySummary>(m_srptAttendingSummary->Width, m_partyID, true, connection));
    m_srptMealSummary->SetSubReport(std::make_unique<srptMenuSelectionsSummary>(m_srptMealSummary->Width, m_partyID, connection));
}

void rptPartyStats::fillTotals()
{
    Section &totals = *m_gfDetail;
    auto count = [this](const QString &sql) { return m_counts->Count(sql, {m_partyID}); };
    // Adults are the types below 2 and children type 2. A guest with a null or higher type is in
    // neither count, and so not in the totals below either.
    const QString adults = count(QStringLiteral("SELECT Count(1) ") + InvitedPersons + QStringLiteral("AND GuestNames.Type < 2"));
    const QString children = count(QStringLiteral("SELECT Count(1) ") + InvitedPersons + QStringLiteral("AND GuestNames.Type = 2"));
    const QString attendingAdults =
        count(QStringLiteral("SELECT Count(1) ") + InvitedPersons + QStringLiteral("AND GuestNames.Type < 2 AND Invitees.Attending <> 0"));
    const QString attendingChildren =
        count(QStringLiteral("SELECT Count(1) ") + InvitedPersons + QStringLiteral("AND GuestNames.Type = 2 AND Invitees.Attending <> 0"));
    PartyBlock::ShowCount(totals[QStringLiteral("txtIAdults")], adults);
    PartyBlock::ShowCount(totals[QStringLiteral("txtIChildren")], children);
    PartyBlock::ShowCount(totals[QStringLiteral("txtAAdults")], attendingAdults);
    PartyBlock::ShowCount(totals[QStringLiteral("txtAChildren")], attendingChildren);
    // Count over a column skips nulls, so attending guests without a chosen meal are left out: 45
    // attending with 5 undecided gives 40.
    PartyBlock::ShowCount(totals[QStringLiteral("txtMTtl")], count(QStringLiteral("SELECT Count(Invitees.MenuID) AS CountOfMenu FROM Invitees WHERE Invitees.PartyID = ? AND Invitees.Attending <> 0")));
    // The totals are added from the count texts instead of being queried again, for example "40"
    // and "5" give 45. The texts must be plain digits, because toLongLong returns 0 for text it
    // cannot read, such as "1,234".
    totals[QStringLiteral("txtITtl")].ShowValue(adults.toLongLong() + children.toLongLong());
    totals[QStringLiteral("txtATtl")].ShowValue(attendingAdults.toLongLong() + attendingChildren.toLongLong());
}
