#include "rptRSVP.h"

#include "ReportSql.h"

using namespace reportengine;

rptRSVP::rptRSVP() : ReplyReport(660, 1320)
{
    // The block shows the party's date and time in their stored form's
    // default text, as the one-line report always has.
    m_dateAndTime.date->OutputFormat = QStringLiteral("Short Date");
    m_dateAndTime.time->OutputFormat = QStringLiteral("Long Time");
    auto [headings, headingsFooter] = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 600, 0);
    Section &detail = Detail();
    detail.Height = 330;
    PartyBlock::AddColumns(*headings, detail,
                           {
                               {"lblGuest", "Guest", "txtGAddress", "FormalLabel", 180, 3300},
                               {"lblRSVPttl", "# Attending", "txtNumber", nullptr, 4380, 1000},
                               {"lblRSVPNote", "RSVP Note", "txtRSVPNote", "RSVPNote", 5440, 3300},
                               {"lblCategory", "Category", "txtCategory", "Category", 8800, 2090},
                           });
    (*headings)[QStringLiteral("lblRSVPttl")].Height = 540;
    Control &replied = headings->AddLabel(QStringLiteral("lblRSVPd"), QStringLiteral("RSVPd"), 3540, 60, 780, 270);
    replied.Font = (*headings)[QStringLiteral("lblGuest")].Font;
    detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkRSVP"), 3540, 30, 780, 270).DataField = QStringLiteral("RSVPd");
    detail.Format = [this] {
        if (!DataControl().HasRow())
            return;
        Detail()[QStringLiteral("txtNumber")].Text = m_counts->Count(
            QStringLiteral("SELECT Count(Invitees.Attending) AS CountOfAttending FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                           "WHERE Invitees.Attending <> 0 AND Invitees.PartyID = ? AND GuestNames.GroupID = ?"),
            {m_partyID, DataControl().Value(QStringLiteral("GroupID"))});
    };
}

void rptRSVP::PrepareRun()
{
    openCounts();
    // One line per invited group (its PartyDetails row) with at least one of
    // its persons among the party's invitees, named by its primary guest.
    const QString invited = QStringLiteral("EXISTS (SELECT 1 FROM GuestNames AS Invited INNER JOIN Invitees ON Invited.GuestID = Invitees.GuestID "
                                           "WHERE Invited.GroupID = PartyDetails.GroupID AND Invitees.PartyID = PartyDetails.PartyID)");
    DataControl().Source =
        QStringLiteral("SELECT PartyDetails.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, ")
        + ReportSql::Location(QStringLiteral("Parties"))
        + QStringLiteral(" AS Address, Parties.Notes, PartyDetails.GroupID, PartyDetails.FormalLabel, PartyDetails.RSVPd, PartyDetails.RSVPNote, "
                         "GuestCategories.Category "
                         "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                         "INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                         "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                         "LEFT JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID AND GuestNames.Type = 0 "
                         "LEFT JOIN GuestCategories ON GroupIDs.CategoryID = GuestCategories.CategoryID ")
        + ReportSql::WithCondition(SQLWhere(), invited)
        + ReportSql::PartyOrder(QStringLiteral("ORDER BY GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName"));
}
