/*
 * Gives the invitation tests short calls to fill a database with an event, parties, families,
 * guests and tables, and to read back what the program made of them. The constructor adds the one
 * event that later parties and families belong to. The ids returned by one call are the arguments
 * of the next: a family comes before its guests, and a party and guests before an invitation. The
 * reading calls go straight to the tables, so a test sees the stored rows and not what a form
 * shows.
 */
#include "InvitationFixture.h"

#include "RowBuilders.h"

#include <QComboBox>

#include <algorithm>

InvitationFixture::InvitationFixture()
{
    eventID = testsupport::addEvent(*db.DBConnection(), QStringLiteral("Smith - Jones"));
}

qint32 InvitationFixture::party(int subEventID)
{
    return testsupport::addParty(*db.DBConnection(), eventID, subEventID);
}

qint64 InvitationFixture::family(qint32 categoryID)
{
    return testsupport::addFamily(*db.DBConnection(), eventID, {{QStringLiteral("CategoryID"), categoryID}, {QStringLiteral("ContactNumber"), 0}});
}

InvitationFixture::Family InvitationFixture::smiths(qint32 categoryID, const QString &lastName)
{
    // The types are 0 for John, 1 for Mary and 2 for both Tom and Ann, so sorting by type alone
    // leaves the last two undecided.
    Family f;
    f.group = family(categoryID);
    // Written out of order: the reading order is the program's doing.
    f.tom = guest(f.group, 2, QStringLiteral("Tom"), lastName);
    f.mary = guest(f.group, 1, QStringLiteral("Mary"), lastName);
    f.ann = guest(f.group, 2, QStringLiteral("Ann"), lastName);
    f.john = guest(f.group, 0, QStringLiteral("John"), lastName);
    return f;
}

// The type stands before the names here but after them in addGuest, so the arguments change places
// on the way.
qint64 InvitationFixture::guest(qint64 groupID, int type, const QString &first, const QString &last, qint32 roleID,
                                const QString &suffix)
{
    return testsupport::addGuest(*db.DBConnection(), groupID, first, last, type, {{QStringLiteral("GSuffix"), suffix}, {QStringLiteral("RoleID"), roleID}});
}

// Takes the family from the first guest, so the guests of one call should belong to the same one.
// That first guest also becomes the primary one. Returns the id of the new PartyDetails row.
qint64 InvitationFixture::invite(qint32 partyID, const QList<qint64> &guests, bool replied)
{
    const qint64 groupID = db->Scalar(QStringLiteral("SELECT GroupID FROM GuestNames WHERE GuestID = ?"), {guests.value(0)}).toLongLong();
    db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (?, ?, ?)"), {partyID, groupID, replied});
    // Must be read before the Invitees rows are inserted, since each insert replaces the last id.
    const qint64 partyGroupID = db->LastInsertID();
    for (qsizetype i = 0; i < guests.size(); ++i)
        db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)"), {partyID, guests[i], i == 0});
    return partyGroupID;
}

void InvitationFixture::setAttending(qint32 partyID, qint64 guestID, bool attending)
{
    db->Execute(QStringLiteral("UPDATE Invitees SET Attending = ? WHERE PartyID = ? AND GuestID = ?"), {attending, partyID, guestID});
}

// Makes a room with a single table and returns the table's id, which seatOnChair and chairGuest
// expect. Chairs count from 1, and a GuestID of 0 marks a free one.
qint64 InvitationFixture::roomTable(qint32 partyID, int chairs)
{
    db->Execute(QStringLiteral("INSERT INTO Rooms (PartyID, RoomName) VALUES (?, ?)"), {partyID, QStringLiteral("Hall %1").arg(partyID)});
    // Kept at once, as the insert into RoomObjects changes the last id.
    const qint64 roomID = db->LastInsertID();
    db->Execute(QStringLiteral("INSERT INTO RoomObjects (RoomID, NumOfChairs) VALUES (?, ?)"), {roomID, chairs});
    const qint64 objectID = db->LastInsertID();
    for (int chair = 1; chair <= chairs; ++chair)
        db->Execute(QStringLiteral("INSERT INTO RoomObjectChairs (ObjectID, ChairNumber, GuestID) VALUES (?, ?, 0)"), {objectID, chair});
    return objectID;
}

// Replaces whoever sits there; a guest of 0 frees the chair. Other chairs of the same guest are
// left alone.
void InvitationFixture::seatOnChair(qint64 objectID, int chair, qint64 guestID)
{
    db->Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = ? WHERE ObjectID = ? AND ChairNumber = ?"), {guestID, objectID, chair});
}

qint64 InvitationFixture::chairGuest(qint64 objectID, int chair)
{
    return count(QStringLiteral("SELECT GuestID FROM RoomObjectChairs WHERE ObjectID = ? AND ChairNumber = ?"), {objectID, chair});
}

// Comes in the order of the guest ids and not of the invitations, so a test can compare it with a
// fixed list.
QList<qint64> InvitationFixture::invited(qint32 partyID, qint64 groupID)
{
    QList<qint64> ids;
    for (ado::Recordset rs = db->Open(QStringLiteral("SELECT i.GuestID FROM Invitees i INNER JOIN GuestNames gn ON gn.GuestID = i.GuestID "
                                                     "WHERE i.PartyID = ? AND gn.GroupID = ? ORDER BY i.GuestID"),
                                      {partyID, groupID});
         !rs.EOF_(); rs.MoveNext())
        ids << rs.field(0).toLongLong();
    return ids;
}

// Gives one id even if several guests are marked; primaries() tells whether there is just one.
qint64 InvitationFixture::primary(qint32 partyID, qint64 groupID)
{
    return count(QStringLiteral("SELECT i.GuestID FROM Invitees i INNER JOIN GuestNames gn ON gn.GuestID = i.GuestID "
                                "WHERE i.PartyID = ? AND gn.GroupID = ? AND i.\"Primary\" <> 0"),
                 {partyID, groupID});
}

int InvitationFixture::primaries(qint32 partyID, qint64 groupID)
{
    return int(count(QStringLiteral("SELECT COUNT(*) FROM Invitees i INNER JOIN GuestNames gn ON gn.GuestID = i.GuestID "
                                    "WHERE i.PartyID = ? AND gn.GroupID = ? AND i.\"Primary\" <> 0"),
                     {partyID, groupID}));
}

bool InvitationFixture::hasDetails(qint32 partyID, qint64 groupID)
{
    return count(QStringLiteral("SELECT COUNT(*) FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"), {partyID, groupID}) > 0;
}

// Returns the query's single value as a number, which may be an id as well as a count.
qint64 InvitationFixture::count(const QString &sql, const QVariantList &params)
{
    return db->Scalar(sql, params).toLongLong();
}

// Two snapshots are equal when the five tables hold the same rows, so a test can show that an
// action changed nothing. Sorting makes the order of the rows irrelevant, while duplicates still
// count.
QStringList InvitationFixture::snapshot()
{
    QStringList rows;
    for (const char *table : {"PartyDetails", "Invitees", "HotelRooms", "Menu", "RoomObjectChairs"}) {
        for (ado::Recordset rs = db->Open(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))); !rs.EOF_(); rs.MoveNext()) {
            // A row becomes text such as "Menu:3|<null>|7". The mark for null keeps it apart from
            // an empty string, which toString() alone would not.
            QStringList values;
            for (int row = rs.AbsolutePosition(), col = 0; col < rs.row(row).size(); ++col)
                values << (rs.row(row).at(col).isNull() ? QStringLiteral("<null>") : rs.row(row).at(col).toString());
            rows << QLatin1String(table) + u':' + values.join(u'|');
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void InvitationFixture::choose(QComboBox *combo, const QString &text)
{
    // An unknown text gives -1, which clears the selection and is sent on as the index.
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it is
    // emitted by hand to reach the slots connected to it.
    emit combo->activated(index);
}
