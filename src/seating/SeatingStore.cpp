/*
 * Runs the SQL behind the seating page on the connection it is given: reads become plain row
 * structs, and writes of several statements run inside ado::InTransaction. Built-in seating lives
 * in the party's Tables rows and in the table and seat of each invitation, whereas room-layout
 * seating lives in the GuestID of each chair. The store keeps no seating state between calls, so a
 * caller sees a change only by reading again. Adding or removing a chair also moves a side counter
 * on its table, chosen from the four current counts.
 */
#include "SeatingStore.h"

#include "ado/Connection.h"
#include "ado/Transaction.h"

namespace {

// Keeps a NULL name part apart from one stored as an empty text.
std::optional<QString> optionalText(const ado::Field &field)
{
    if (field.isNull())
        return std::nullopt;
    return field.toString();
}

// Serves both seating modes, so each query passed to invitees() must give its table, label and
// seat the names TableID, TableName and Seat.
SeatingInvitee inviteeFrom(const ado::Recordset &rs)
{
    SeatingInvitee invitee;
    invitee.GroupID = rs["GroupID"].toLongLong();
    invitee.Category = rs["Category"].toString();
    invitee.GuestID = rs["GuestID"].toLongLong();
    invitee.GTitle = optionalText(rs["GTitle"]);
    invitee.GFName = optionalText(rs["GFName"]);
    invitee.GLName = optionalText(rs["GLName"]);
    invitee.GSuffix = optionalText(rs["GSuffix"]);
    invitee.TableID = rs["TableID"].toLongLong();
    invitee.TableName = rs["TableName"].toString();
    invitee.Seat = rs["Seat"].toLongLong();
    return invitee;
}

QList<SeatingInvitee> invitees(ado::Connection &db, const QString &sql, const QVariantList &params)
{
    QList<SeatingInvitee> result;
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        result.append(inviteeFrom(rs));
    return result;
}

// Both table queries rename their columns to these four names; the built-in one supplies 0 as
// ItemNumber, since its tables are selected without one.
QList<SeatingTableRow> tableRows(ado::Connection &db, const QString &sql, const QVariantList &params)
{
    QList<SeatingTableRow> result;
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext()) {
        SeatingTableRow row;
        row.TableID = rs["TableID"].toLongLong();
        row.ItemNumber = rs["ItemNumber"].toLongLong();
        row.TableName = rs["TableName"].toString();
        row.NumSeats = rs["NumSeats"].toLongLong();
        result.append(row);
    }
    return result;
}

// Type and Age are not read into the struct. They are selected because the queries sort by them,
// and a SELECT DISTINCT should sort only by columns it selects.
const char *const kInviteeColumns =
    "g.GroupID, c.Category, n.GuestID, n.GTitle, n.GFName, n.GLName, n.GSuffix, n.Type, n.Age ";
const char *const kInviteeJoins =
    "FROM GroupIDs g LEFT JOIN GuestCategories c ON c.CategoryID = g.CategoryID "
    "JOIN GuestNames n ON n.GroupID = g.GroupID "
    "JOIN Invitees i ON i.GuestID = n.GuestID ";

} // namespace

// Column and direction are settled separately: an unknown column with "desc" still gives
// ItemNumberDescending, and "objectlabel" with an unknown direction gives LabelAscending.
RoomTableOrder roomTableOrder(const QString &sortBy, const QString &sortByDir)
{
    const bool descending = sortByDir.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    if (sortBy.compare(QLatin1String("ObjectLabel"), Qt::CaseInsensitive) == 0)
        return descending ? RoomTableOrder::LabelDescending : RoomTableOrder::LabelAscending;
    return descending ? RoomTableOrder::ItemNumberDescending : RoomTableOrder::ItemNumberAscending;
}

// The tests depend on their order. From top, right, bottom, left = 0,0,0,0 the top is chosen;
// 1,0,0,0 gives right, 1,1,0,0 gives bottom, 1,1,1,0 gives left, and 1,1,1,1 starts again at the
// top.
TableSide sideForNewChair(const SideCounts &c)
{
    if (c.Left == c.Top && c.Right == c.Top)
        return TableSide::Top;
    if (c.Right < c.Top)
        return TableSide::Right;
    if (c.Bottom < c.Right)
        return TableSide::Bottom;
    return TableSide::Left;
}

// Undoes the turn of sideForNewChair: 1,1,1,1 gives left, 1,1,1,0 gives bottom, 1,1,0,0 gives
// right and 1,0,0,0 gives top. With 2,1,1,1 the extra chair at the top is likewise the first to
// go.
TableSide sideForRemovedChair(const SideCounts &c)
{
    if (c.Left == c.Top && c.Right == c.Top)
        return TableSide::Left;
    if (c.Left < c.Bottom)
        return TableSide::Bottom;
    if (c.Bottom < c.Right)
        return TableSide::Right;
    return TableSide::Top;
}

// The conditions on the table stand in the join and not in WHERE, so a guest without a matching
// table stays in the result with TableID 0 instead of dropping out.
QList<SeatingInvitee> SeatingStore::attendingInvitees(qint64 PartyID) const
{
    // A guest's table counts only when it is a table of this party; the seat
    // stays as stored either way.
    return invitees(m_db,
                    QLatin1String("SELECT ") + QLatin1String(kInviteeColumns)
                        + QLatin1String(", CASE WHEN t.TableID IS NULL THEN 0 ELSE t.TableID END AS TableID, "
                                        "t.TableName, i.Seat ")
                        + QLatin1String(kInviteeJoins)
                        + QLatin1String("LEFT JOIN \"Tables\" t ON t.PartyID = i.PartyID AND t.TableID = i.TableID "
                                        "AND i.TableID <> 0 "
                                        "WHERE i.PartyID = ? AND i.Attending <> 0 "
                                        "ORDER BY n.Type, n.Age, n.GuestID"),
                    {PartyID});
}

// The first WHERE branch takes attending guests with no chair in the party's rooms; the second
// takes whoever sits in this room, without asking whether they attend. With room 5 shown, a guest
// seated in room 7 of the same party meets neither. The party id is used twice but bound once, as
// ?1.
QList<SeatingInvitee> SeatingStore::roomGuests(qint64 PartyID, qint64 RoomID) const
{
    // Every chair of the party's rooms with its table; a guest who sits in
    // another room of the party is not loaded. DISTINCT keeps a guest seated
    // here who is invited to several parties to one row.
    return invitees(m_db,
                    QLatin1String("WITH GuestSeats AS (SELECT ch.ChairID, ch.GuestID, o.RoomID, o.ObjectLabel, o.ObjectID "
                                  "FROM Rooms r JOIN RoomObjects o ON o.RoomID = r.RoomID "
                                  "JOIN RoomObjectChairs ch ON ch.ObjectID = o.ObjectID WHERE r.PartyID = ?1) "
                                  "SELECT DISTINCT ")
                        + QLatin1String(kInviteeColumns)
                        + QLatin1String(", s.ObjectID AS TableID, s.ObjectLabel AS TableName, s.ChairID AS Seat ")
                        + QLatin1String(kInviteeJoins)
                        + QLatin1String("LEFT JOIN GuestSeats s ON s.GuestID = i.GuestID "
                                        "WHERE (s.RoomID IS NULL AND i.Attending <> 0 AND i.PartyID = ?1) OR s.RoomID = ?2 "
                                        "ORDER BY n.Type, n.Age, n.GuestID"),
                    {PartyID, RoomID});
}

QList<SeatingTableRow> SeatingStore::partyTables(qint64 PartyID) const
{
    return tableRows(m_db,
                     QStringLiteral("SELECT TableID, 0 AS ItemNumber, TableName, NumSeats FROM \"Tables\" "
                                    "WHERE PartyID = ? ORDER BY TableID"),
                     {PartyID});
}

// A column name cannot be a bound value, so the order is put into the SQL text from the four fixed
// phrases below. ObjectID settles ties, and NumOfChairs > 0 leaves out room objects that have no
// chairs.
QList<SeatingTableRow> SeatingStore::roomTables(qint64 RoomID, RoomTableOrder order) const
{
    QString orderBy;
    switch (order) {
    case RoomTableOrder::ItemNumberAscending: orderBy = QStringLiteral("ItemNumber ASC"); break;
    case RoomTableOrder::ItemNumberDescending: orderBy = QStringLiteral("ItemNumber DESC"); break;
    case RoomTableOrder::LabelAscending: orderBy = QStringLiteral("ObjectLabel ASC"); break;
    case RoomTableOrder::LabelDescending: orderBy = QStringLiteral("ObjectLabel DESC"); break;
    }
    return tableRows(m_db,
                     QStringLiteral("SELECT ObjectID AS TableID, ItemNumber, ObjectLabel AS TableName, NumOfChairs AS NumSeats "
                                    "FROM RoomObjects WHERE NumOfChairs > 0 AND RoomID = ? ORDER BY %1, ObjectID")
                         .arg(orderBy),
                     {RoomID});
}

QList<SeatingChairRow> SeatingStore::chairs(qint64 ObjectID) const
{
    QList<SeatingChairRow> result;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT ChairID, ChairNumber, ChairLabel, GuestID FROM RoomObjectChairs "
                                                      "WHERE ObjectID = ? ORDER BY ChairID"),
                                       {ObjectID});
         !rs.EOF_(); rs.MoveNext()) {
        // The values must follow the member order of SeatingChairRow; swapping two of the numbers
        // would still compile.
        result.append({rs["ChairID"].toLongLong(), rs["ChairNumber"].toLongLong(), rs["ChairLabel"].toString(),
                       rs["GuestID"].toLongLong()});
    }
    return result;
}

// The two writes below have transactions of their own; the outer one ties them together, so that
// new tables are not stored without the guests' places at them.
void SeatingStore::writeBuiltInSeating(qint64 PartyID, const QList<SeatingTableRow> &tables,
                                       const QList<SeatingAssignment> &guests)
{
    ado::InTransaction(m_db, [&] {
        writePartyTables(PartyID, tables);
        writeGuestSeats(PartyID, guests);
    });
}

// Deleting first means that a table missing from the list disappears and a renumbered one leaves
// no old row behind. An empty list therefore removes all the party's tables.
void SeatingStore::writePartyTables(qint64 PartyID, const QList<SeatingTableRow> &tables)
{
    ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("DELETE FROM \"Tables\" WHERE PartyID = ?"), {PartyID});
        for (const SeatingTableRow &table : tables)
            m_db.Execute(QStringLiteral("INSERT INTO \"Tables\" (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, ?)"),
                         {PartyID, table.TableID, table.TableName, table.NumSeats});
    });
}

// Only existing invitations are updated; a guest who has none for this party changes no row. A
// TableID of 0 is read back as no table.
void SeatingStore::writeGuestSeats(qint64 PartyID, const QList<SeatingAssignment> &guests)
{
    ado::InTransaction(m_db, [&] {
        for (const SeatingAssignment &guest : guests)
            m_db.Execute(QStringLiteral("UPDATE Invitees SET TableID = ?, Seat = ? WHERE PartyID = ? AND GuestID = ?"),
                         {guest.TableID, guest.Seat, PartyID, guest.GuestID});
    });
}

// Here TableID carries the ObjectID. Rows are only updated, so a table missing from the list stays
// in the room, and chair rows are left to addChair and removeChair.
void SeatingStore::writeRoomTables(const QList<SeatingTableRow> &tables)
{
    ado::InTransaction(m_db, [&] {
        for (const SeatingTableRow &table : tables)
            m_db.Execute(QStringLiteral("UPDATE RoomObjects SET ItemNumber = ?, ObjectLabel = ?, NumOfChairs = ? WHERE ObjectID = ?"),
                         {table.ItemNumber, table.TableName, table.NumSeats, table.TableID});
    });
}

// With 0 as the old chair nothing is freed, and with 0 as the new one the guest just leaves,
// provided no chair has the id 0.
void SeatingStore::moveGuestToChair(qint64 GuestID, qint64 oldChairID, qint64 newChairID)
{
    ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = 0 WHERE ChairID = ? AND GuestID = ?"),
                     {oldChairID, GuestID});
        m_db.Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = ? WHERE ChairID = ?"), {GuestID, newChairID});
    });
}

// Take guest 5 in chair 10 and guest 8 in chair 20. The first move empties chair 20 and puts 8 in
// chair 10; the second finds 8 in chair 10, leaves it alone and puts 5 in chair 20.
void SeatingStore::swapGuests(qint64 GuestID, qint64 chairID, qint64 otherGuestID, qint64 otherChairID)
{
    // The other guest moves first: the first guest's chair then holds the
    // other, so the first guest's move frees nothing the other has taken.
    ado::InTransaction(m_db, [&] {
        moveGuestToChair(otherGuestID, otherChairID, chairID);
        moveGuestToChair(GuestID, chairID, otherChairID);
    });
}

qint64 SeatingStore::addChair(qint64 ObjectID, const QString &ChairLabel, qint64 ChairNumber)
{
    return ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("INSERT INTO RoomObjectChairs (ObjectID, ChairLabel, ChairNumber) VALUES (?, ?, ?)"),
                     {ObjectID, ChairLabel, ChairNumber});
        // The id is taken directly after the insert it belongs to, before other statements run on
        // the connection.
        const qint64 chairID = m_db.LastInsertID();
        changeSideCounter(ObjectID, true);
        return chairID;
    });
}

void SeatingStore::removeChair(qint64 ChairID)
{
    ado::InTransaction(m_db, [&] {
        // The table has to be looked up while the chair's row still exists. For an unknown chair
        // no counter changes and the delete matches nothing.
        const QVariant objectID = m_db.Scalar(QStringLiteral("SELECT ObjectID FROM RoomObjectChairs WHERE ChairID = ?"), {ChairID});
        if (!objectID.isNull())
            changeSideCounter(objectID.toLongLong(), false);
        m_db.Execute(QStringLiteral("DELETE FROM RoomObjectChairs WHERE ChairID = ?"), {ChairID});
    });
}

// Only objects whose DrawType is exactly "Rectangle" have their counters changed. The side is
// worked out from the counts as they stand before the change, so callers run this in the same
// transaction as the change to the chair.
void SeatingStore::changeSideCounter(qint64 ObjectID, bool raise)
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT DrawType, TopSeat, RightSeat, BottomSeat, LeftSeat FROM RoomObjects "
                                                 "WHERE ObjectID = ?"),
                                  {ObjectID});
    if (rs["DrawType"].toString() != QLatin1String("Rectangle"))
        return;
    const SideCounts counts{rs["TopSeat"].toInt(), rs["RightSeat"].toInt(), rs["BottomSeat"].toInt(), rs["LeftSeat"].toInt()};
    const TableSide side = raise ? sideForNewChair(counts) : sideForRemovedChair(counts);
    // The order must match TableSide, whose value is used as the index.
    static const char *const columns[] = {"TopSeat", "RightSeat", "BottomSeat", "LeftSeat"};
    const QString column = QLatin1String(columns[int(side)]);
    // For a new chair at the top this reads SET TopSeat = TopSeat + 1. The column name comes from
    // the fixed list above, while the id is bound.
    m_db.Execute(QStringLiteral("UPDATE RoomObjects SET %1 = %1 %2 1 WHERE ObjectID = ?").arg(column, raise ? "+" : "-"),
                 {ObjectID});
}

// Table numbers are unique only within a party, so both values are needed. Invitations keep the
// deleted number, which attendingInvitees then reads as 0 because its join finds no table.
void SeatingStore::removePartyTable(qint64 PartyID, qint64 TableID)
{
    m_db.Execute(QStringLiteral("DELETE FROM \"Tables\" WHERE PartyID = ? AND TableID = ?"), {PartyID, TableID});
}

void SeatingStore::removeRoomTable(qint64 ObjectID)
{
    m_db.Execute(QStringLiteral("DELETE FROM RoomObjects WHERE ObjectID = ?"), {ObjectID});
}

namespace {

// Columns are read by position, so each query must select the id first and the name second.
QList<SeatingChoice> choices(ado::Connection &db, const QString &sql, const QVariantList &params)
{
    QList<SeatingChoice> result;
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        result.append({rs.field(0).toLongLong(), rs.field(1).toString()});
    return result;
}

} // namespace

// Parties whose sub-events share a name are kept in a steady order by PartyID.
QList<SeatingChoice> SeatingStore::parties(qint64 EventID) const
{
    return choices(m_db,
                   QStringLiteral("SELECT p.PartyID, s.SubEventName FROM SubEvents s JOIN Parties p ON s.SubEventID = p.SubEventID "
                                  "WHERE p.EventID = ? ORDER BY s.SubEventName, p.PartyID"),
                   {EventID});
}

// Any value other than 0 counts as yes, which covers the -1 that switchToRoomLayout stores.
bool SeatingStore::usesRoomLayout(qint64 PartyID) const
{
    return m_db.Scalar(QStringLiteral("SELECT UseSalonyx5 FROM Parties WHERE PartyID = ?"), {PartyID}).toLongLong() != 0;
}

void SeatingStore::switchToRoomLayout(qint64 PartyID)
{
    m_db.Execute(QStringLiteral("UPDATE Parties SET UseSalonyx5 = -1 WHERE PartyID = ?"), {PartyID});
}

QList<SeatingChoice> SeatingStore::rooms(qint64 PartyID) const
{
    return choices(m_db, QStringLiteral("SELECT RoomID, RoomName FROM Rooms WHERE PartyID = ? ORDER BY RoomName, RoomID"),
                   {PartyID});
}

// DISTINCT reduces the many guests of a category to one entry. The inner join on GuestCategories
// leaves out families without a category, although attendingInvitees still loads their guests.
QList<SeatingChoice> SeatingStore::attendingCategories(qint64 PartyID) const
{
    return choices(m_db,
                   QStringLiteral("SELECT DISTINCT g.CategoryID, c.Category FROM GroupIDs g "
                                  "JOIN GuestNames n ON n.GroupID = g.GroupID JOIN Invitees i ON i.GuestID = n.GuestID "
                                  "JOIN GuestCategories c ON c.CategoryID = g.CategoryID "
                                  "WHERE i.PartyID = ? AND i.Attending <> 0 ORDER BY c.Category, g.CategoryID"),
                   {PartyID});
}

void SeatingStore::deleteRoom(qint64 RoomID)
{
    m_db.Execute(QStringLiteral("DELETE FROM Rooms WHERE RoomID = ?"), {RoomID});
}

// The name is put together in SQL: a StringID of A1 with 8 chairs reads "A1 - 8 Seats".
QList<SeatingChoice> SeatingStore::tableKinds() const
{
    return choices(m_db,
                   QStringLiteral("SELECT ObjectID, StringID || ' - ' || NumOfChairs || ' Seats' FROM ObjectDrawings "
                                  "WHERE NumOfChairs >= 1 ORDER BY StringID"),
                   {});
}

// Scalar gives a null value when no row matches, so a non-null id means that the name is taken.
bool SeatingStore::hasRoomNamed(qint64 PartyID, const QString &RoomName) const
{
    return !m_db.Scalar(QStringLiteral("SELECT RoomID FROM Rooms WHERE PartyID = ? AND RoomName = ?"), {PartyID, RoomName})
                .isNull();
}

// The room starts with length and width 0. Insert and id lookup share one transaction, whose
// result is the id returned.
qint64 SeatingStore::addRoom(qint64 PartyID, const QString &RoomName)
{
    return ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("INSERT INTO Rooms (PartyID, RoomName, RoomLength, RoomWidth) VALUES (?, ?, 0, 0)"),
                     {PartyID, RoomName});
        return m_db.LastInsertID();
    });
}

// In a room with 3 tables, a quantity of 2 adds numbers 4 and 5, and a catalogue label "Round"
// becomes "Round 4" and "Round 5". A quantity of 0 or less adds nothing.
void SeatingStore::addTables(qint64 RoomID, qint64 kindObjectID, int quantity)
{
    ado::InTransaction(m_db, [&] {
        // Only objects with chairs are counted, the same test roomTables uses, so other objects in
        // the room do not push the numbers up.
        qint64 n = m_db.Scalar(QStringLiteral("SELECT COUNT(1) FROM RoomObjects WHERE NumOfChairs > 0 AND RoomID = ?"), {RoomID})
                       .toLongLong();
        const qint64 chairs =
            m_db.Scalar(QStringLiteral("SELECT NumOfChairs FROM ObjectDrawings WHERE ObjectID = ?"), {kindObjectID}).toLongLong();
        for (int i = 0; i < quantity; ++i) {
            ++n;
            // The catalogue row is copied inside the database, with ?2 serving as both item number
            // and label suffix. Its side counters come along, so the chairs below are inserted
            // directly; addChair would raise the counters a second time.
            m_db.Execute(QStringLiteral(
                             "INSERT INTO RoomObjects (RoomID, ItemNumber, StringID, ObjectLabel, NumOfChairs, MaxSeatingCapacity, "
                             "RotationAngle, RotationDirection, PrimaryColor, SecondaryColor, ObjectLength, ObjectWidth, DrawType, "
                             "ChairWidth, ChairLength, LeftSeat, TopSeat, RightSeat, BottomSeat, IsResizeable, ImageId, ImagePath, "
                             "InWall, FontName, FontColor, FontSize, FontStyle, IncludeInInventory, ShowLabel, FlipDirection) "
                             "SELECT ?1, ?2, StringID, ObjectLabel || ' ' || ?2, NumOfChairs, MaxSeatingCapacity, RotationAngle, "
                             "RotationDirection, PrimaryColor, SecondaryColor, ObjectLength, ObjectWidth, DrawType, ChairWidth, "
                             "ChairLength, LeftSeat, TopSeat, RightSeat, BottomSeat, IsResizeable, ImageId, ImagePath, InWall, "
                             "FontName, FontColor, FontSize, FontStyle, IncludeInInventory, ShowLabel, FlipDirection "
                             "FROM ObjectDrawings WHERE ObjectID = ?3"),
                         {RoomID, n, kindObjectID});
            // This must be read before the chairs are inserted, as each of those inserts changes
            // the last id.
            const qint64 objectID = m_db.LastInsertID();
            for (qint64 j = 1; j <= chairs; ++j)
                m_db.Execute(QStringLiteral("INSERT INTO RoomObjectChairs (ObjectID, ChairLabel, ChairNumber) VALUES (?, ?, ?)"),
                             {objectID, QStringLiteral("Seat %1").arg(j), j});
        }
    });
}
