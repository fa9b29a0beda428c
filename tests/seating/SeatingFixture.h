/*
 * Builds the rows of one event in a temporary database, so that a seating test starts from exactly
 * the parties, guests, tables and rooms it asks for. Ids flow from one helper to the next: a
 * category goes into a family, a family into its guests, a party into its rooms, a room into its
 * tables and a table into its chairs. An invitation row then joins a guest to a party and carries
 * the table and seat used without a room layout. The const readers query the database afresh, so
 * they show what has been stored rather than what a collection holds in memory.
 */
#pragma once

#include "Fixtures.h"
#include "RowBuilders.h"
#include "ado/Connection.h"

#include <QString>
#include <QVariant>

// A party with families of guests, tables and a room layout, built by hand.
struct SeatingFixture
{
    // Declared before db, whose initializer opens it. Members are destroyed in reverse, so this
    // connection pointer is dropped before the database object goes.
    testsupport::TempDatabase database;
    ado::ConnectionPtr db = database.open();
    qint64 eventID = 0;
    // Raised before use, so the first party gets number 1 and the next one 2.
    int subEvents = 0;

    SeatingFixture()
    {
        eventID = testsupport::addEvent(*db, QStringLiteral("Ball"), 1);
    }

    qint64 party(bool roomLayout = false)
    {
        return testsupport::addParty(*db, qint32(eventID), ++subEvents, {{QStringLiteral("UseSalonyx5"), roomLayout ? -1 : 0}});
    }
    qint64 category(const QString &name)
    {
        db->Execute(QStringLiteral("INSERT INTO GuestCategories (EventTypeID, Category) VALUES (1, ?)"), {name});
        return db->LastInsertID();
    }
    // Without an argument the family stores category 0, which matches no category row.
    qint64 family(qint64 categoryID = 0)
    {
        return testsupport::addFamily(*db, qint32(eventID), {{QStringLiteral("CategoryID"), categoryID}});
    }
    qint64 guest(qint64 groupID, int type, const QVariant &first, const QVariant &last, int age = 0,
                 const QVariant &title = {}, const QVariant &suffix = {})
    {
        // Names may be Null here, so they come as columns of their own.
        return testsupport::addGuest(*db, groupID, QString(), QString(), type,
                                     {{QStringLiteral("GTitle"), title}, {QStringLiteral("GFName"), first}, {QStringLiteral("GLName"), last},
                                      {QStringLiteral("GSuffix"), suffix}, {QStringLiteral("Age"), age}});
    }
    // Table 0 and seat 0 mean not seated. A guest who declined can still be given a seat, to test
    // that such rows are left alone.
    void invite(qint64 partyID, qint64 guestID, bool attending = true, int table = 0, int seat = 0)
    {
        db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending, TableID, Seat) VALUES (?, ?, ?, ?, ?)"),
                    {partyID, guestID, attending ? -1 : 0, table, seat});
    }
    void table(qint64 partyID, int number, const QString &name, int seats)
    {
        db->Execute(QStringLiteral("INSERT INTO \"Tables\" (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, ?)"),
                    {partyID, number, name, seats});
    }
    qint64 room(qint64 partyID, const QString &name)
    {
        db->Execute(QStringLiteral("INSERT INTO Rooms (PartyID, RoomName) VALUES (?, ?)"), {partyID, name});
        return db->LastInsertID();
    }
    // Sets only the number of chairs; the chair rows themselves must be added with chair().
    qint64 roomTable(qint64 roomID, const QString &label, int number, int chairs, const QString &drawType = "Rectangle")
    {
        db->Execute(QStringLiteral("INSERT INTO RoomObjects (RoomID, ObjectLabel, ItemNumber, NumOfChairs, DrawType) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {roomID, label, number, chairs, drawType});
        return db->LastInsertID();
    }
    qint64 chair(qint64 objectID, int number, qint64 guestID = 0)
    {
        db->Execute(QStringLiteral("INSERT INTO RoomObjectChairs (ObjectID, ChairLabel, ChairNumber, GuestID) VALUES (?, ?, ?, ?)"),
                    {objectID, QStringLiteral("Seat %1").arg(number), number, guestID});
        return db->LastInsertID();
    }
    qint64 chairGuest(qint64 chairID) const
    {
        return db->Scalar(QStringLiteral("SELECT GuestID FROM RoomObjectChairs WHERE ChairID = ?"), {chairID}).toLongLong();
    }
    // Gives the chair counts clockwise from the top: "2 1 1 1" means two at the top and one on
    // each other side.
    QString sides(qint64 objectID) const
    {
        ado::Recordset rs = db->Open(QStringLiteral("SELECT TopSeat, RightSeat, BottomSeat, LeftSeat FROM RoomObjects WHERE ObjectID = ?"),
                                     {objectID});
        return QStringLiteral("%1 %2 %3 %4").arg(rs["TopSeat"].toInt()).arg(rs["RightSeat"].toInt())
            .arg(rs["BottomSeat"].toInt()).arg(rs["LeftSeat"].toInt());
    }
    QString invitee(qint64 partyID, qint64 guestID) const
    {
        ado::Recordset rs = db->Open(QStringLiteral("SELECT TableID, Seat FROM Invitees WHERE PartyID = ? AND GuestID = ?"),
                                     {partyID, guestID});
        return QStringLiteral("%1/%2").arg(rs["TableID"].toInt()).arg(rs["Seat"].toInt());
    }
};
