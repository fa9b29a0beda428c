/*
 * Prints one line per menu item with the number of attending invitees who chose it, from a query
 * built at report start.
 */
#include "srptMenuSelectionsSummary.h"

#include "PartyBlock.h"

using namespace reportengine;

srptMenuSelectionsSummary::srptMenuSelectionsSummary(int width, qint32 partyID, const QString &connectionString) : m_partyID(partyID)
{
    DataControl().ConnectionString = connectionString;
    PartyBlock::AddNameAndCount(Detail(), width, QStringLiteral("txtMeal"), QStringLiteral("MenuItem"), QStringLiteral("txtCount"), QStringLiteral("CountOfMenu"));
}

void srptMenuSelectionsSummary::ReportStart()
{
    // The join needs both the party and the menu ID to match, so an invitee without a chosen meal
    // is not counted, and a menu item nobody chose gives no line.
    DataControl().Source = QStringLiteral("SELECT Menu.MenuItem, Count(Invitees.MenuID) AS CountOfMenu "
                                          "FROM Invitees INNER JOIN Menu ON Invitees.PartyID = Menu.PartyID AND Invitees.MenuID = Menu.MenuID "
                                          "WHERE Invitees.PartyID = %1 AND Invitees.Attending <> 0 "
                                          "GROUP BY Menu.MenuItem")
                               .arg(m_partyID);
}
