/*
 * Prints the meal choice of each attending guest, grouped by party, with head counts and a nested
 * meal summary in the party header. The constructor only places controls and installs handlers.
 * PrepareRun opens the connection for the counts, creates the nested report and sets the query;
 * fillPartyBlock then runs for the party header, reads the current party's id, counts its guests
 * and hands the id to the nested report. ReportEnd drops the counts, so the handler must not run
 * with a row after it.
 */
#include "rptMenuSelections.h"

#include "ReportSql.h"
#include "srptMenuSelectionsSummary.h"

using namespace reportengine;

rptMenuSelections::rptMenuSelections()
{
    auto [party, partyFooter] = AddGroup(QStringLiteral("ghPartyName"), QStringLiteral("gfPartyName"), QStringLiteral("PartyID"), 1620, 0);
    m_ghPartyName = party;
    const int middle = PartyBlock::MiddleLeft;
    const int right = PartyBlock::CountsLeft;
    const auto [date, time] = PartyBlock::AddDetails(*party, 1260, QStringLiteral("Notes"));
    Control &notes = (*party)[QStringLiteral("lblParties_Notes")];
    notes.Left = middle;
    Control &notesField = (*party)[QStringLiteral("txtPNotes")];
    notesField.Left = middle + 1100;
    notesField.Width = FrameWidth - middle - 1100;
    (*party)[QStringLiteral("txtAddress")].Height = 540;
    using PartyBlock::Labelled;
    Labelled(*party, QStringLiteral("lblAdults"), QStringLiteral("# Adults:"), QStringLiteral("txtAdults"), {}, right, 60, FrameWidth - right, 1500);
    Labelled(*party, QStringLiteral("lblChildren"), QStringLiteral("# Children:"), QStringLiteral("txtChildren"), {}, right, 360, FrameWidth - right,
             1500);
    Labelled(*party, QStringLiteral("lblNumInvitees"), QStringLiteral("# Attending:"), QStringLiteral("txtNumInvitees"), {}, right, 660,
             FrameWidth - right, 1500);
    Labelled(*party, QStringLiteral("Label6"), QStringLiteral("Food Service Style:"), QStringLiteral("txtFoodService"), QStringLiteral("FoodService"),
             middle, 960, FrameWidth - middle, 1800);
    // The caption and the nested report below it both end 180 short of the middle column: 180 +
    // middle - 360 and 360 + middle - 540 each give middle - 180.
    Control &summary = party->AddLabel(QStringLiteral("Label7"), QStringLiteral("Meal Selection Summary:"), 180, 960, middle - 360, 270);
    summary.Font.bold = true;
    summary.Font.size = 9;
    m_srptSummary = &party->AddPlaced(ControlKind::SubReport, QStringLiteral("srptSummary"), 360, 1260, middle - 540, 270);
    party->Format = [this] { fillPartyBlock(); };
    // The init-captures copy the two pointers, because C++17 does not let a lambda capture
    // structured bindings by name.
    party->BeforePrint = [this, date = date, time = time] { FormatDateAndTime(*date, *time); };

    auto [headings, headingsFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 360, 0);
    Section &detail = Detail();
    detail.Height = 300;
    PartyBlock::AddColumns(*headings, detail,
                           {
                               {"lblGuest", "Guest", "txtName", "GuestName", 180, 5200},
                               {"lblMenu", "Menu Selection", "txtMenuSelections", "MenuItem", 5400, FrameWidth - 5400},
                           });
}

void rptMenuSelections::PrepareRun()
{
    m_counts.emplace(OpenReadOnly(DataControl().ConnectionString));
    // The control takes over the nested report, and m_summary stays behind as a plain pointer to
    // it, valid only while the control keeps that report. The pointer must be taken before the
    // move empties the unique_ptr. The party id is 0 until fillPartyBlock supplies one.
    auto summary = std::make_unique<srptMenuSelectionsSummary>(m_srptSummary->Width, 0, DataControl().ConnectionString);
    m_summary = summary.get();
    m_srptSummary->SetSubReport(std::move(summary));
    // The LEFT JOIN matches both the menu and the party, so a guest whose choice is not on this
    // party's menu still gets a line. That guest, like one whose menu item is blank, is printed as
    // Undecided.
    DataControl().Source =
        QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName, Parties.Date, Parties.Time, Parties.GivenBy, ")
        + ReportSql::Location(QStringLiteral("Parties")) + QStringLiteral(" AS Address, Parties.Style, Parties.FoodService, Parties.Notes, ")
        + ReportSql::ContactName()
        + QStringLiteral(" AS GuestName, CASE WHEN Trim(COALESCE(Menu.MenuItem, '')) = '' THEN 'Undecided' ELSE Menu.MenuItem END AS MenuItem "
                         "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                         "INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                         "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                         "LEFT JOIN Menu ON Invitees.MenuID = Menu.MenuID AND Invitees.PartyID = Menu.PartyID ")
        + ReportSql::WithCondition(SQLWhere(), QStringLiteral("Invitees.Attending <> 0"))
        + ReportSql::PartyOrder(QStringLiteral("ORDER BY GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName"));
}

void rptMenuSelections::ReportEnd()
{
    m_counts.reset();
}

void rptMenuSelections::fillPartyBlock()
{
    // Without a current row the counts stay untouched and the nested report gets the last id read.
    if (DataControl().HasRow()) {
        m_partyID = qint32(DataControl().Value(QStringLiteral("PartyID")).toLongLong());
        Section &party = *m_ghPartyName;
        // Shared tail of the three counts, with the party id as its one parameter. A guest whose
        // Type is null or above 2 is in the attending total but in neither the adults nor the
        // children.
        const QString attending = QStringLiteral("FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                                 "WHERE Invitees.PartyID = ? AND Invitees.Attending <> 0 ");
        PartyBlock::ShowCount(party[QStringLiteral("txtNumInvitees")], m_counts->Count(QStringLiteral("SELECT Count(1) ") + attending, {m_partyID}));
        PartyBlock::ShowCount(party[QStringLiteral("txtAdults")], m_counts->Count(QStringLiteral("SELECT Count(1) ") + attending + QStringLiteral("AND GuestNames.Type < 2"), {m_partyID}));
        PartyBlock::ShowCount(party[QStringLiteral("txtChildren")], m_counts->Count(QStringLiteral("SELECT Count(1) ") + attending + QStringLiteral("AND GuestNames.Type = 2"), {m_partyID}));
    }
    m_summary->SetPartyID(m_partyID);
}
