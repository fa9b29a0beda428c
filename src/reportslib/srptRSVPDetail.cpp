/*
 * Prints a check box for each non-primary invitee of one group to one party, with the person's
 * name as its caption. The host sets the connection, group, party and filter first; the query is
 * assembled from them at report start.
 */
#include "srptRSVPDetail.h"

#include "ReportSql.h"

using namespace reportengine;

srptRSVPDetail::srptRSVPDetail(int width)
{
    Section &detail = Detail();
    detail.Height = 270;
    Control &attending = detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkAttending"), 0, 0, width, 270);
    attending.DataField = QStringLiteral("Attending");
    attending.Font.size = 9;
    // The data field of the check box supplies the tick, so the name has to be fetched from the
    // row separately.
    detail.Format = [this, &attending] { attending.Caption = DataControl().Value(QStringLiteral("FullName")).toString(); };
}

void srptRSVPDetail::SetSQLWhere(const QString &sqlWhere)
{
    m_sqlWhere = sqlWhere;
    // The query joins PartyDetails but not Parties, so a filter on Parties could not run here.
    // "Parties.RSVPd = 1" becomes "PartyDetails.RSVPd = 1".
    m_sqlWhere.replace(QStringLiteral("Parties"), QStringLiteral("PartyDetails"), Qt::CaseSensitive);
}

void srptRSVPDetail::ReportStart()
{
    DataControl().Source =
        QStringLiteral("SELECT PartyDetails.RSVPd, rtrim(") + ReportSql::ContactName()
        + QStringLiteral(") AS FullName, Invitees.Attending "
                         "FROM GroupIDs LEFT JOIN GuestCategories ON GroupIDs.CategoryID = GuestCategories.CategoryID "
                         "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                         "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                         "INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID AND PartyDetails.PartyID = Invitees.PartyID ")
        + ReportSql::WithCondition(m_sqlWhere, QStringLiteral("GuestNames.GroupID = %1 and Invitees.PartyID = %2 and Invitees.\"Primary\" = 0")
                                                   .arg(m_groupID)
                                                   .arg(m_partyID))
        + QStringLiteral(" ORDER BY GuestNames.Type, GuestNames.Age");
}
