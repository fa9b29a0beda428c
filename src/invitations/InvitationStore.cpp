/*
 * Turns the requests of the invitation and replies pages into SQL on one borrowed connection and
 * copies the rows read into plain structs. Invitations change through saveFamily, which compares
 * the stored with the wanted Invitees rows, writes the differences and has settleFamily bring
 * Primary and the PartyDetails row back in line, all in one transaction. The reply side works from
 * the PartyGroupID that families delivers: persons, reply and rooms read by it, and small setters
 * write a column at a time. Column names put into SQL text come from the enums through columnName,
 * while values are bound.
 */
#include "InvitationStore.h"

#include "ado/Catalog.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

namespace {

// The filter of a listing as a condition on GroupIDs g and GuestNames gn.
QString filterCondition(qint32 filter, const QString &roleTest, QVariantList &params)
{
    // The test is passed in because the callers differ: listing accepts a RoleID other than 0,
    // families only one above 0.
    if (filter == GuestFilter::GuestsWithRoles)
        return QStringLiteral(" AND ") + roleTest;
    if (filter == GuestFilter::AllGuests)
        return {};
    // The value goes to the end of the list, so the caller must already have put in the values for
    // the placeholders that stand before the condition. With filter 7, listing binds PartyID,
    // EventID and 7 to its three question marks in that order.
    params << filter;
    return QStringLiteral(" AND g.CategoryID = ?");
}

// The order in which a family's members take Primary: primary guest,
// companion, children, each by last and first name.
const QString MemberOrder = QStringLiteral(" ORDER BY gn.Type, gn.GLName, gn.GFName, gn.GuestID");

QString trimmedText(const ado::Recordset &rs, const char *column)
{
    // Blanks stored around a name would otherwise show before the comma of a family's list text.
    return rs[column].toString().trimmed();
}

} // namespace

QString InviteeName(const QString &GTitle, const QString &GFName, const QString &GLName, const QString &GSuffix)
{
    // The trim takes away the blanks that an empty title or suffix leaves at the ends: with both
    // empty, the joined text " John Smith " becomes "John Smith".
    return (GTitle + u' ' + GFName + u' ' + GLName + u' ' + GSuffix).trimmed();
}

void FreeRoomChairs(ado::Connection &db, qint64 GuestID, qint32 PartyID)
{
    // Zero stands for every party, so the guest's chairs are freed without looking up the rooms
    // they belong to.
    if (PartyID == 0) {
        db.Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = 0 WHERE GuestID = ?"), {GuestID});
        return;
    }
    // The party is reached from the chair through its object and that object's room; chairs the
    // guest holds in other parties' layouts stay taken. A GuestID of 0 marks a free chair.
    db.Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = 0 WHERE GuestID = ? AND ObjectID IN "
                              "(SELECT o.ObjectID FROM RoomObjects o INNER JOIN Rooms r ON r.RoomID = o.RoomID "
                              "WHERE r.PartyID = ?)"),
               {GuestID, PartyID});
}

QString InvitationStore::columnName(ReplyColumn column)
{
    // These names become part of the UPDATE text in setReplyColumn, so each must match a
    // PartyDetails column exactly. There is no default branch, which lets a compiler that warns
    // about unhandled enumerators point out a newly added one.
    switch (column) {
    case ReplyColumn::ADate: return QStringLiteral("ADate");
    case ReplyColumn::ATime: return QStringLiteral("ATime");
    case ReplyColumn::ALocation: return QStringLiteral("ALocation");
    case ReplyColumn::ACarrier: return QStringLiteral("ACarrier");
    case ReplyColumn::ACarrierNo: return QStringLiteral("ACarrierNo");
    case ReplyColumn::Pickup: return QStringLiteral("Pickup");
    case ReplyColumn::DDate: return QStringLiteral("DDate");
    case ReplyColumn::DTime: return QStringLiteral("DTime");
    case ReplyColumn::DLocation: return QStringLiteral("DLocation");
    case ReplyColumn::DCarrier: return QStringLiteral("DCarrier");
    case ReplyColumn::DCarrierNo: return QStringLiteral("DCarrierNo");
    case ReplyColumn::DropOff: return QStringLiteral("DropOff");
    case ReplyColumn::Hotel: return QStringLiteral("Hotel");
    case ReplyColumn::CheckInDate: return QStringLiteral("CheckInDate");
    case ReplyColumn::CheckOutDate: return QStringLiteral("CheckOutDate");
    case ReplyColumn::AccNote: return QStringLiteral("AccNote");
    case ReplyColumn::RSVPNote: return QStringLiteral("RSVPNote");
    }
    // Reached only with a value that is none of the enumerators; the name is then a null string.
    return {};
}

QString InvitationStore::columnName(RoomColumn column)
{
    // The same scheme for setRoomColumn, with the columns of HotelRooms.
    switch (column) {
    case RoomColumn::RoomType: return QStringLiteral("RoomType");
    case RoomColumn::NumNights: return QStringLiteral("NumNights");
    case RoomColumn::NonSmoking: return QStringLiteral("NonSmoking");
    }
    return {};
}

QList<PartyChoice> InvitationStore::parties(qint32 EventID) const
{
    QList<PartyChoice> parties;
    // A party takes its name from its sub-event. The inner join leaves out a party whose
    // SubEventID matches no SubEvents row.
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName AS PartyName "
                                                      "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                                                      "WHERE Parties.EventID = ? ORDER BY SubEvents.SubEventName"),
                                       {EventID});
         !rs.EOF_(); rs.MoveNext())
        parties.append({rs["PartyID"].toInt(), rs["PartyName"].toString()});
    return parties;
}

QList<GuestCategoryChoice> InvitationStore::categories(qint32 EventTypeID) const
{
    QList<GuestCategoryChoice> categories;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT CategoryID, Category FROM GuestCategories WHERE EventTypeID = ?"),
                                       {EventTypeID});
         !rs.EOF_(); rs.MoveNext())
        categories.append({rs["CategoryID"].toInt(), rs["Category"].toString()});
    return categories;
}

QList<ListedGuest> InvitationStore::listing(qint32 EventID, qint32 PartyID, qint32 filter) const
{
    // PartyID comes first because its placeholder sits in the join, ahead of the one in WHERE;
    // filterCondition may add a third value behind them.
    QVariantList params{PartyID, EventID};
    const QString condition = filterCondition(filter, QStringLiteral("gn.RoleID <> 0"), params);
    // The party test belongs to the ON part of the left join. Moved to WHERE it would drop the
    // people who are not invited, and the page could no longer offer them. GroupID leads the sort
    // so that a family's rows stay together.
    const ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT gn.GroupID, gn.GuestID, gn.GTitle, gn.GFName, gn.GLName, gn.GSuffix, gn.Type, i.GuestID AS Invited "
                       "FROM GroupIDs g INNER JOIN GuestNames gn ON g.GroupID = gn.GroupID "
                       "LEFT JOIN Invitees i ON i.GuestID = gn.GuestID AND i.PartyID = ? "
                       "WHERE g.EventID = ?")
            + condition + QStringLiteral(" ORDER BY gn.GroupID, gn.Type, gn.GLName, gn.GFName, gn.GuestID"),
        params);
    QList<ListedGuest> guests;
    guests.reserve(rs.RecordCount());
    for (int row = 0; row < rs.RecordCount(); ++row) {
        // The fields are read by position, so the numbers below must follow the SELECT list: a
        // column inserted there shifts those behind it.
        const QVariantList &r = rs.row(row);
        ListedGuest g;
        g.GroupID = r.value(0).toLongLong();
        g.GuestID = r.value(1).toLongLong();
        g.GTitle = r.value(2).toString();
        g.GFName = r.value(3).toString();
        g.GLName = r.value(4).toString();
        g.GSuffix = r.value(5).toString();
        g.Type = r.value(6).toInt();
        // The column is the GuestID of the joined Invitees row. It is Null where the join found
        // none, so being invited means having a row, whatever that row holds.
        g.Invited = r.value(7).isValid() && !r.value(7).isNull();
        guests.append(g);
    }
    return guests;
}

// Works by difference: it reads the whole family with its stored state, lays the page's marks over
// it and writes only the members for whom the two disagree. The question to the user comes before
// the transaction opens, so a refusal has nothing to undo and no transaction waits for an answer.
bool InvitationStore::saveFamily(qint32 PartyID, qint64 GroupID, const QList<MemberInvitation> &listed, bool askOnReply,
                                 const std::function<bool()> &confirmRemoval)
{
    struct Member
    {
        // stored tells whether an Invitees row exists now, wanted whether one shall exist after
        // the save.
        qint64 GuestID;
        bool stored;
        bool wanted;
    };
    // The whole family in the order its Primary follows; members the page
    // does not list keep what is stored.
    QList<Member> members;
    // Both flags look at the whole family, hidden members included, since they decide whether the
    // family as such gains or loses its PartyDetails row.
    bool storedAny = false, wantedAny = false;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT gn.GuestID, i.GuestID AS Invited FROM GuestNames gn "
                                                      "LEFT JOIN Invitees i ON i.GuestID = gn.GuestID AND i.PartyID = ? "
                                                      "WHERE gn.GroupID = ?") + MemberOrder,
                                       {PartyID, GroupID});
         !rs.EOF_(); rs.MoveNext()) {
        Member m{rs.field(0).toLongLong(), !rs.field(1).isNull(), false};
        // A member missing from listed keeps wanted equal to stored, so the write loop passes it
        // by. Say a parent is invited but hidden by the filter and the listed child is unticked:
        // wantedAny stays true through the parent, no question is asked and the family's reply row
        // remains.
        m.wanted = m.stored;
        // The loop runs to its end, so for a guest listed twice the last entry counts.
        for (const MemberInvitation &shown : listed)
            if (shown.GuestID == m.GuestID)
                m.wanted = shown.Invited;
        storedAny = storedAny || m.stored;
        wantedAny = wantedAny || m.wanted;
        members.append(m);
    }

    // The tests are ordered so that the database is asked for the reply only when the last
    // invitation would go and asking is wanted, and the user only when a reply has been received.
    // An empty confirmRemoval counts as a refusal.
    if (storedAny && !wantedAny && askOnReply && replied(PartyID, GroupID) && !(confirmRemoval && confirmRemoval()))
        return false;

    ado::InTransaction(m_db, [&] {
        // settleFamily never creates this row, so it has to be inserted here. An existing row is
        // left alone, which keeps the reply, travel and hotel details already entered.
        if (wantedAny && partyGroupID(PartyID, GroupID) == 0)
            m_db.Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {PartyID, GroupID});
        for (const Member &m : members) {
            if (m.wanted && !m.stored) {
                // Primary starts as 0 rather than Null, because the comparison in settleFamily's
                // update is not true for a Null and would pass the row by. Which member gets the
                // flag is settled once all rows are in place.
                m_db.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, 0)"), {PartyID, m.GuestID});
            } else if (!m.wanted && m.stored) {
                m_db.Execute(QStringLiteral("DELETE FROM Invitees WHERE PartyID = ? AND GuestID = ?"), {PartyID, m.GuestID});
                // Done in the same transaction as the delete, so a failure cannot leave an
                // uninvited guest's chairs half freed.
                FreeRoomChairs(m_db, m.GuestID, PartyID);
            }
        }
        // Has to come last, as it judges by the Invitees rows the loop has just written.
        settleFamily(GroupID, PartyID);
    });
    // Also the result when nothing differed; only a declined removal gives false.
    return true;
}

// For each party it finds the first invited member in MemberOrder, then either moves Primary to
// that member or, finding nobody, deletes the family's row. Running it again without changes in
// between writes nothing new. It opens no transaction, so that saveFamily can call it inside its
// own.
void InvitationStore::settleFamily(qint64 GroupID, qint32 PartyID)
{
    // The list is complete before the loop below starts deleting from PartyDetails, the table it
    // is read from.
    QList<qint32> parties;
    if (PartyID != 0)
        parties << PartyID;
    else
        for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT PartyID FROM PartyDetails WHERE GroupID = ?"), {GroupID}); !rs.EOF_();
             rs.MoveNext())
            parties << rs.field(0).toInt();
    // Example: a companion is invited alone and holds Primary as -1, then the primary guest is
    // invited with 0. The primary guest sorts first, so that row goes to -1 and the companion's to
    // 0, while an invited child already at 0 is not written. The numbered placeholders let the
    // update use the first member's key twice while binding it once.
    for (const qint32 party : parties) {
        // Read from the family's few members, not the party's many invitees.
        const QVariant first = m_db.Scalar(QStringLiteral("SELECT gn.GuestID FROM GuestNames gn WHERE gn.GroupID = ? AND EXISTS "
                                                          "(SELECT 1 FROM Invitees i WHERE i.PartyID = ? AND i.GuestID = gn.GuestID)") +
                                               MemberOrder + QStringLiteral(" LIMIT 1"),
                                           {GroupID, party});
        // Null means that no member has an Invitees row for this party any more, so there is no
        // flag left to set either.
        if (first.isNull()) {
            m_db.Execute(QStringLiteral("DELETE FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"), {party, GroupID});
            continue;
        }
        // Only rows whose flag changes are written.
        m_db.Execute(QStringLiteral("UPDATE Invitees SET \"Primary\" = CASE WHEN GuestID = ?1 THEN -1 ELSE 0 END "
                                    "WHERE PartyID = ?2 AND GuestID IN (SELECT GuestID FROM GuestNames WHERE GroupID = ?3) "
                                    "AND \"Primary\" <> CASE WHEN GuestID = ?1 THEN -1 ELSE 0 END"),
                     {first, party, GroupID});
    }
}

bool InvitationStore::replied(qint32 PartyID, qint64 GroupID) const
{
    // A family without a PartyDetails row gives no value, which converts to 0 and so counts as not
    // replied.
    return m_db.Scalar(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"), {PartyID, GroupID}).toInt() != 0;
}

qint64 InvitationStore::partyGroupID(qint32 PartyID, qint64 GroupID) const
{
    // No row converts to 0 as well; saveFamily takes that 0 as the sign to insert one.
    return m_db.Scalar(QStringLiteral("SELECT PartyGroupID FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"), {PartyID, GroupID})
        .toLongLong();
}

QList<RepliedFamily> InvitationStore::families(qint32 PartyID, qint32 filter) const
{
    QVariantList params{PartyID};
    const QString condition = filterCondition(filter, QStringLiteral("gn.RoleID > 0"), params);
    QList<RepliedFamily> families;
    // The Primary test brings each family down to one row, relying on the single flag that
    // settleFamily keeps. A role filter therefore looks at the primary invitee alone: a family
    // whose child has a role but whose primary invitee has none is left out. The query sets no
    // order, so a caller that needs one must sort.
    for (ado::Recordset rs = m_db.Open(
             QStringLiteral("SELECT pd.PartyGroupID, gn.GFName, gn.GLName, gn.GSuffix FROM PartyDetails pd "
                            "INNER JOIN GroupIDs g ON g.GroupID = pd.GroupID "
                            "INNER JOIN GuestNames gn ON gn.GroupID = pd.GroupID "
                            "INNER JOIN Invitees i ON i.PartyID = pd.PartyID AND i.GuestID = gn.GuestID "
                            "WHERE pd.PartyID = ? AND i.\"Primary\" <> 0")
                 + condition,
             params);
         !rs.EOF_(); rs.MoveNext()) {
        const QString suffix = trimmedText(rs, "GSuffix");
        QString text = trimmedText(rs, "GLName");
        // The blank is added together with the suffix, so that none is left before the comma when
        // there is no suffix.
        if (!suffix.isEmpty())
            text += u' ' + suffix;
        families.append({rs["PartyGroupID"].toLongLong(), text + QStringLiteral(", ") + trimmedText(rs, "GFName")});
    }
    return families;
}

QList<ReplyPerson> InvitationStore::persons(qint64 PartyGroupID) const
{
    QList<ReplyPerson> persons;
    // The sort spells out the same order as MemberOrder, which puts the holder of Primary at the
    // top; change the two together. MenuID is passed on as an empty QVariant when Null, so that no
    // choice stays distinct from a number.
    for (ado::Recordset rs = m_db.Open(
             QStringLiteral("SELECT i.GuestID, gn.GTitle, gn.GFName, gn.GLName, gn.GSuffix, i.Attending, i.MenuID "
                            "FROM PartyDetails pd INNER JOIN GuestNames gn ON gn.GroupID = pd.GroupID "
                            "INNER JOIN Invitees i ON i.GuestID = gn.GuestID AND i.PartyID = pd.PartyID "
                            "WHERE pd.PartyGroupID = ? ORDER BY gn.Type, gn.GLName, gn.GFName, gn.GuestID"),
             {PartyGroupID});
         !rs.EOF_(); rs.MoveNext())
        persons.append({rs["GuestID"].toLongLong(),
                        InviteeName(rs["GTitle"].toString(), rs["GFName"].toString(), rs["GLName"].toString(), rs["GSuffix"].toString()),
                        rs["Attending"].toBool(), rs["MenuID"].isNull() ? QVariant() : QVariant(rs["MenuID"].toInt())});
    return persons;
}

void InvitationStore::setReplied(qint64 PartyGroupID, bool received)
{
    ado::InTransaction(m_db, [&] {
        // Only taking a reply back touches Invitees; recording one leaves the attendance marks for
        // setAttending. Menu choices stay in both cases. Party and family are both looked up from
        // the one key, which is why it is bound twice.
        if (!received)
            m_db.Execute(QStringLiteral("UPDATE Invitees SET Attending = 0 WHERE Attending <> 0 AND PartyID = "
                                        "(SELECT PartyID FROM PartyDetails WHERE PartyGroupID = ?) AND GuestID IN "
                                        "(SELECT gn.GuestID FROM GuestNames gn INNER JOIN PartyDetails pd ON pd.GroupID = gn.GroupID "
                                        "WHERE pd.PartyGroupID = ?)"),
                         {PartyGroupID, PartyGroupID});
        m_db.Execute(QStringLiteral("UPDATE PartyDetails SET RSVPd = ? WHERE PartyGroupID = ?"), {received, PartyGroupID});
    });
}

void InvitationStore::setAttending(qint32 PartyID, qint64 GuestID, bool attending)
{
    // Changes an existing invitation only: for a guest without an Invitees row in the party
    // nothing is written.
    m_db.Execute(QStringLiteral("UPDATE Invitees SET Attending = ? WHERE PartyID = ? AND GuestID = ?"), {attending, PartyID, GuestID});
}

void InvitationStore::setMenuChoice(qint32 PartyID, qint64 GuestID, const QVariant &MenuID)
{
    // The choice is meant to be one of menuChoices for the same party;
    // MenuItems::StoreSelectionRequired sets those back to Null that match no Menu row of the
    // party.
    m_db.Execute(QStringLiteral("UPDATE Invitees SET MenuID = ? WHERE PartyID = ? AND GuestID = ?"), {MenuID, PartyID, GuestID});
}

bool InvitationStore::menuSelectionRequired(qint32 PartyID) const
{
    // An unknown party, or a Null in the column, reads as not required.
    return m_db.Scalar(QStringLiteral("SELECT MenuSelectionRequired FROM Parties WHERE PartyID = ?"), {PartyID}).toInt() != 0;
}

QList<MenuChoice> InvitationStore::menuChoices(qint32 PartyID) const
{
    QList<MenuChoice> choices;
    // MenuID as second key gives items of the same name a fixed order.
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT MenuID, MenuItem FROM Menu WHERE PartyID = ? ORDER BY MenuItem, MenuID"),
                                       {PartyID});
         !rs.EOF_(); rs.MoveNext())
        choices.append({rs["MenuID"].toInt(), rs["MenuItem"].toString()});
    return choices;
}

ReplyDetails InvitationStore::reply(qint64 PartyGroupID) const
{
    ReplyDetails d;
    const ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT PartyGroupID, RSVPd, Hotel, CheckInDate, CheckOutDate, AccNote, ADate, ATime, ALocation, ACarrier, "
                       "ACarrierNo, Pickup, DDate, DTime, DLocation, DCarrier, DCarrierNo, DropOff, RSVPNote "
                       "FROM PartyDetails WHERE PartyGroupID = ?"),
        {PartyGroupID});
    // PartyGroupID then stays 0, which tells a missing row from a reply without details.
    if (rs.EOF_())
        return d;
    d.PartyGroupID = rs["PartyGroupID"].toLongLong();
    d.RSVPd = rs["RSVPd"].toBool();
    d.Hotel = rs["Hotel"].toString();
    d.CheckInDate = rs["CheckInDate"].toDate();
    d.CheckOutDate = rs["CheckOutDate"].toDate();
    d.AccNote = rs["AccNote"].toString();
    d.ADate = rs["ADate"].toDate();
    d.ATime = rs["ATime"].toTime();
    d.ALocation = rs["ALocation"].toString();
    d.ACarrier = rs["ACarrier"].toString();
    d.ACarrierNo = rs["ACarrierNo"].toString();
    d.Pickup = rs["Pickup"].toBool();
    d.DDate = rs["DDate"].toDate();
    d.DTime = rs["DTime"].toTime();
    d.DLocation = rs["DLocation"].toString();
    d.DCarrier = rs["DCarrier"].toString();
    d.DCarrierNo = rs["DCarrierNo"].toString();
    d.DropOff = rs["DropOff"].toBool();
    d.RSVPNote = rs["RSVPNote"].toString();
    return d;
}

void InvitationStore::setReplyColumn(qint64 PartyGroupID, ReplyColumn column, const QVariant &value)
{
    // A column name cannot be bound as a value, so it is put into the text, quoted, from the fixed
    // list in columnName. The value and the key stay bound.
    m_db.Execute(QStringLiteral("UPDATE PartyDetails SET %1 = ? WHERE PartyGroupID = ?").arg(ado::quoteName(columnName(column))),
                 {value, PartyGroupID});
}

QStringList InvitationStore::distinctValues(const QString &sql) const
{
    QStringList values;
    // The query must deliver its text in the first column. Null converts to an empty text, so this
    // one test drops both.
    for (ado::Recordset rs = m_db.Open(sql); !rs.EOF_(); rs.MoveNext())
        if (!rs.field(0).toString().isEmpty())
            values << rs.field(0).toString();
    return values;
}

QStringList InvitationStore::locations() const
{
    // UNION also removes duplicates between the two halves, so a place used for both arrival and
    // departure is offered once.
    return distinctValues(QStringLiteral("SELECT DISTINCT ALocation FROM PartyDetails UNION SELECT DISTINCT DLocation FROM PartyDetails"));
}

QStringList InvitationStore::carriers() const
{
    // Arrival and departure carriers are merged in the same way.
    return distinctValues(QStringLiteral("SELECT DISTINCT ACarrier FROM PartyDetails UNION SELECT DISTINCT DCarrier FROM PartyDetails"));
}

QStringList InvitationStore::hotels() const
{
    return distinctValues(QStringLiteral("SELECT DISTINCT Hotel FROM PartyDetails"));
}

QList<HotelRoom> InvitationStore::rooms(qint64 PartyGroupID) const
{
    QList<HotelRoom> rooms;
    // Sorting by key keeps each room in its place while its columns are edited.
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT HotelRoomsID, RoomType, NumNights, NonSmoking FROM HotelRooms "
                                                      "WHERE PartyGroupID = ? ORDER BY HotelRoomsID"),
                                       {PartyGroupID});
         !rs.EOF_(); rs.MoveNext())
        rooms.append({rs["HotelRoomsID"].toLongLong(), rs["RoomType"].toString(), rs["NumNights"].toInt(), rs["NonSmoking"].toBool()});
    return rooms;
}

qint64 InvitationStore::addRoom(qint64 PartyGroupID)
{
    // The starting values are the member initialisers of HotelRoom; a change there changes what is
    // stored here.
    const HotelRoom room;
    m_db.Execute(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) VALUES (?, ?, ?, ?)"),
                 {PartyGroupID, room.RoomType, room.NumNights, room.NonSmoking});
    // Read straight after the insert, because a further insert on this connection would replace
    // the key.
    return m_db.LastInsertID();
}

void InvitationStore::setRoomColumn(qint64 HotelRoomsID, RoomColumn column, const QVariant &value)
{
    m_db.Execute(QStringLiteral("UPDATE HotelRooms SET %1 = ? WHERE HotelRoomsID = ?").arg(ado::quoteName(columnName(column))),
                 {value, HotelRoomsID});
}

void InvitationStore::deleteRoom(qint64 HotelRoomsID)
{
    m_db.Execute(QStringLiteral("DELETE FROM HotelRooms WHERE HotelRoomsID = ?"), {HotelRoomsID});
}
