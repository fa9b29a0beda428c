/*
 * Supplies the column lists, joins and conditions from which the seating statements are put
 * together. The pieces fit in a fixed order: the party columns, further columns, a FROM clause,
 * then optional joins and conditions, each relying on tables joined before it.
 */
#include "SeatingSql.h"

#include "ReportSql.h"

namespace SeatingSql {

QString PartyColumns()
{
    // The list ends in a comma, so at least one more column must follow.
    return QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName, Parties.GivenBy, Parties.Date, Parties.Time, Parties.Style, Parties.Notes, ")
           + ReportSql::Location(QStringLiteral("Parties")) + QStringLiteral(" AS Address, Parties.FoodService, ");
}

QString PartyTables()
{
    return QStringLiteral("FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID ");
}

QString GuestsFrom()
{
    // Category and meal are left joins, so a guest without either stays in the result.
    return PartyTables()
           + QStringLiteral("INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                            "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                            "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID "
                            "LEFT JOIN GuestCategories ON GuestCategories.CategoryID = GroupIDs.CategoryID "
                            "LEFT JOIN Menu ON Menu.MenuID = Invitees.MenuID ");
}

QString ChairsOfTheGuest()
{
    // Needs Parties and GuestNames joined earlier; guests without a chair at the party drop out.
    return QStringLiteral("INNER JOIN Rooms ON Parties.PartyID = Rooms.PartyID INNER JOIN RoomObjects ON Rooms.RoomID = RoomObjects.RoomID "
                          "INNER JOIN RoomObjectChairs ON RoomObjectChairs.GuestID = GuestNames.GuestID AND RoomObjectChairs.ObjectID = RoomObjects.ObjectID ");
}

QString OnNoChair(qint32 partyID)
{
    // The sub-query is tied to the given number, not to the outer row, so the surrounding
    // statement must select the same party.
    return QStringLiteral("Invitees.GuestID NOT IN (SELECT RoomObjectChairs.GuestID FROM Rooms INNER JOIN RoomObjects ON Rooms.RoomID = RoomObjects.RoomID "
                          "INNER JOIN RoomObjectChairs ON RoomObjects.ObjectID = RoomObjectChairs.ObjectID WHERE Rooms.PartyID = %1)")
        .arg(partyID);
}

QString FullName()
{
    return ReportSql::ContactName() + QStringLiteral(" AS FullName");
}

} // namespace SeatingSql
