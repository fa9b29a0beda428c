/*
 * Prints one line per invited group under each party's block, with the number of that group's
 * guests who attend. The query in PrepareRun delivers the groups already sorted by party and guest
 * name. The attendance figure is not part of that query: the detail handler looks it up for each
 * row through m_counts, with the current party and the row's group as the key.
 */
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
    // The "# Attending" column is given no field name, because its text is set by the detail
    // handler below.
    PartyBlock::AddColumns(*headings, detail,
                           {
                               {"lblGuest", "Guest", "txtGAddress", "FormalLabel", 180, 3300},
                               {"lblRSVPttl", "# Attending", "txtNumber", nullptr, 4380, 1000},
                               {"lblRSVPNote", "RSVP Note", "txtRSVPNote", "RSVPNote", 5440, 3300},
                               {"lblCategory", "Category", "txtCategory", "Category", 8800, 2090},
                           });
    (*headings)[QStringLiteral("lblRSVPttl")].Height = 540;
    // The reply column is placed by hand as it holds a check box: it runs from 3540 to 4320,
    // between the guest column ending at 3480 and the number column starting at 4380.
    Control &replied = headings->AddLabel(QStringLiteral("lblRSVPd"), QStringLiteral("RSVPd"), 3540, 60, 780, 270);
    replied.Font = (*headings)[QStringLiteral("lblGuest")].Font;
    detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkRSVP"), 3540, 30, 780, 270).DataField = QStringLiteral("RSVPd");
    detail.Format = [this] {
        // An empty result has no GroupID to look up, so the count is left alone.
        if (!DataControl().HasRow())
            return;
        PartyBlock::ShowCount(Detail()[QStringLiteral("txtNumber")], m_counts->AttendingOfGroup(m_partyID, DataControl().Value(QStringLiteral("GroupID")).toLongLong()));
    };
}

void rptRSVP::PrepareRun()
{
    // The detail handler goes through m_counts without testing it, so the counts are opened before
    // any row is formatted.
    openCounts();
    // One line per invited group (its PartyDetails row) with at least one of
    // its persons among the party's invitees, named by its primary guest.
    DataControl().Source =
        QStringLiteral("SELECT PartyDetails.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, ")
        + ReportSql::Location(QStringLiteral("Parties"))
        + QStringLiteral(" AS Address, Parties.Notes, PartyDetails.GroupID, PartyDetails.FormalLabel, PartyDetails.RSVPd, PartyDetails.RSVPNote, "
                         "GuestCategories.Category ")
        + ReportSql::InvitedGroups()
        + QStringLiteral("LEFT JOIN GuestCategories ON GroupIDs.CategoryID = GuestCategories.CategoryID ")
        + ReportSql::WithCondition(SQLWhere(), ReportSql::HasInvitee())
        + ReportSql::PartyOrder(QStringLiteral("ORDER BY GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName"));
}
