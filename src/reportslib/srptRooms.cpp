/*
 * Prints one line per hotel room record of a group's invitation to a party. Party, group and
 * connection all arrive through the constructor, so the query is complete there and nothing has to
 * be set before the run.
 */
#include "srptRooms.h"

using namespace reportengine;

srptRooms::srptRooms(int width, qint32 partyID, qint32 groupID, const QString &connectionString)
{
    DataControl().ConnectionString = connectionString;
    // HotelRooms is tied to the invitation by PartyGroupID, so PartyDetails is needed to get from
    // the party and group to their rooms.
    DataControl().Source = QStringLiteral("SELECT HotelRooms.RoomType, HotelRooms.NumNights, HotelRooms.NonSmoking, PartyDetails.PartyID, PartyDetails.GroupID "
                                          "FROM PartyDetails INNER JOIN HotelRooms ON PartyDetails.PartyGroupID = HotelRooms.PartyGroupID "
                                          "WHERE PartyDetails.PartyID = %1 AND PartyDetails.GroupID = %2 ORDER BY HotelRooms.HotelRoomsID")
                               .arg(partyID)
                               .arg(groupID);
    Section &detail = Detail();
    detail.Height = 270;
    // Three equal columns by integer division: a width of 5000 gives 1666, so they start at 0,
    // 1666 and 3332.
    const int third = width / 3;
    detail.AddField(QStringLiteral("txtRoomType"), QStringLiteral("RoomType"), 0, 0, third - 60, 270).Font.size = 9;
    Control &nights = detail.AddField(QStringLiteral("txtNumRooms"), QStringLiteral("NumNights"), third, 0, third - 60, 270);
    nights.OutputFormat = QStringLiteral("#,##0");
    nights.Font.size = 9;
    detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkSmoking"), 2 * third, 0, 270, 270).DataField = QStringLiteral("NonSmoking");
}
