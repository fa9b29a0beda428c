#include "SeatingStore.h"

#include "ado/Connection.h"

namespace {

// Runs work as one transaction of the connection: committed when it ends,
// rolled back when it fails.
template <typename Work>
auto asOneUnit(ado::Connection &db, Work &&work)
{
    db.BeginTrans();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            db.CommitTrans();
        } else {
            auto result = work();
            db.CommitTrans();
            return result;
        }
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

std::optional<QString> optionalText(const ado::Field &field)
{
    if (field.isNull())
        return std::nullopt;
    return field.toString();
}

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

const char *const kInviteeColumns =
    "g.GroupID, c.Category, n.GuestID, n.GTitle, n.GFName, n.GLName, n.GSuffix, n.Type, n.Age ";
const char *const kInviteeJoins =
    "FROM GroupIDs g LEFT JOIN GuestCategories c ON c.CategoryID = g.CategoryID "
    "JOIN GuestNames n ON n.GroupID = g.GroupID "
    "JOIN Invitees i ON i.GuestID = n.GuestID ";

} // namespace

RoomTableOrder roomTableOrder(const QString &sortBy, const QString &sortByDir)
{
    const bool descending = sortByDir.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
    if (sortBy.compare(QLatin1String("ObjectLabel"), Qt::CaseInsensitive) == 0)
        return descending ? RoomTableOrder::LabelDescending : RoomTableOrder::LabelAscending;
    return descending ? RoomTableOrder::ItemNumberDescending : RoomTableOrder::ItemNumberAscending;
}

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
        result.append({rs["ChairID"].toLongLong(), rs["ChairNumber"].toLongLong(), rs["ChairLabel"].toString(),
                       rs["GuestID"].toLongLong()});
    }
    return result;
}

void SeatingStore::writeBuiltInSeating(qint64 PartyID, const QList<SeatingTableRow> &tables,
                                       const QList<SeatingAssignment> &guests)
{
    asOneUnit(m_db, [&] {
        writePartyTables(PartyID, tables);
        writeGuestSeats(PartyID, guests);
    });
}

void SeatingStore::writePartyTables(qint64 PartyID, const QList<SeatingTableRow> &tables)
{
    asOneUnit(m_db, [&] {
        m_db.Execute(QStringLiteral("DELETE FROM \"Tables\" WHERE PartyID = ?"), {PartyID});
        for (const SeatingTableRow &table : tables)
            m_db.Execute(QStringLiteral("INSERT INTO \"Tables\" (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, ?)"),
                         {PartyID, table.TableID, table.TableName, table.NumSeats});
    });
}

void SeatingStore::writeGuestSeats(qint64 PartyID, const QList<SeatingAssignment> &guests)
{
    asOneUnit(m_db, [&] {
        for (const SeatingAssignment &guest : guests)
            m_db.Execute(QStringLiteral("UPDATE Invitees SET TableID = ?, Seat = ? WHERE PartyID = ? AND GuestID = ?"),
                         {guest.TableID, guest.Seat, PartyID, guest.GuestID});
    });
}

void SeatingStore::writeRoomTables(const QList<SeatingTableRow> &tables)
{
    asOneUnit(m_db, [&] {
        for (const SeatingTableRow &table : tables)
            m_db.Execute(QStringLiteral("UPDATE RoomObjects SET ItemNumber = ?, ObjectLabel = ?, NumOfChairs = ? WHERE ObjectID = ?"),
                         {table.ItemNumber, table.TableName, table.NumSeats, table.TableID});
    });
}

void SeatingStore::moveGuestToChair(qint64 GuestID, qint64 oldChairID, qint64 newChairID)
{
    asOneUnit(m_db, [&] {
        m_db.Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = 0 WHERE ChairID = ? AND GuestID = ?"),
                     {oldChairID, GuestID});
        m_db.Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = ? WHERE ChairID = ?"), {GuestID, newChairID});
    });
}

qint64 SeatingStore::addChair(qint64 ObjectID, const QString &ChairLabel, qint64 ChairNumber)
{
    return asOneUnit(m_db, [&] {
        m_db.Execute(QStringLiteral("INSERT INTO RoomObjectChairs (ObjectID, ChairLabel, ChairNumber) VALUES (?, ?, ?)"),
                     {ObjectID, ChairLabel, ChairNumber});
        const qint64 chairID = m_db.LastInsertID();
        changeSideCounter(ObjectID, true);
        return chairID;
    });
}

void SeatingStore::removeChair(qint64 ChairID)
{
    asOneUnit(m_db, [&] {
        const QVariant objectID = m_db.Scalar(QStringLiteral("SELECT ObjectID FROM RoomObjectChairs WHERE ChairID = ?"), {ChairID});
        if (!objectID.isNull())
            changeSideCounter(objectID.toLongLong(), false);
        m_db.Execute(QStringLiteral("DELETE FROM RoomObjectChairs WHERE ChairID = ?"), {ChairID});
    });
}

void SeatingStore::changeSideCounter(qint64 ObjectID, bool raise)
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT DrawType, TopSeat, RightSeat, BottomSeat, LeftSeat FROM RoomObjects "
                                                 "WHERE ObjectID = ?"),
                                  {ObjectID});
    if (rs["DrawType"].toString() != QLatin1String("Rectangle"))
        return;
    const SideCounts counts{rs["TopSeat"].toInt(), rs["RightSeat"].toInt(), rs["BottomSeat"].toInt(), rs["LeftSeat"].toInt()};
    const TableSide side = raise ? sideForNewChair(counts) : sideForRemovedChair(counts);
    static const char *const columns[] = {"TopSeat", "RightSeat", "BottomSeat", "LeftSeat"};
    const QString column = QLatin1String(columns[int(side)]);
    m_db.Execute(QStringLiteral("UPDATE RoomObjects SET %1 = %1 %2 1 WHERE ObjectID = ?").arg(column, raise ? "+" : "-"),
                 {ObjectID});
}

void SeatingStore::removePartyTable(qint64 PartyID, qint64 TableID)
{
    m_db.Execute(QStringLiteral("DELETE FROM \"Tables\" WHERE PartyID = ? AND TableID = ?"), {PartyID, TableID});
}

void SeatingStore::removeRoomTable(qint64 ObjectID)
{
    m_db.Execute(QStringLiteral("DELETE FROM RoomObjects WHERE ObjectID = ?"), {ObjectID});
}
