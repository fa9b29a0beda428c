/*
 * Builds the database that the seating programs run on and the host that tells the page which
 * party is current. scratch sets the folders, creates the database and passes it to fill, which
 * writes the rows and returns the ids a caller needs to open the page. Both parties put guest i at
 * the same table and seat, but the first records this in the guest's invitation and the second on
 * the chair. A program sets the host's party to one of the two names before it loads the page.
 */
#pragma once

#include "BenchHost.h"
#include "ado/Connection.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "settings.h"

#include <QString>
#include <QTemporaryDir>

// An event with two parties of the same guests: the "Reception" at its own
// numbered tables and the "Ceremony" at the tables of a room layout, each
// with the given number of tables of nine seats and the families of four
// (primary guest, partner and two children) who attend, all but the last
// tenth of them seated table by table.
struct SeatingData
{
    qint64 eventID = 0;
    qint64 builtInParty = 0;
    qint64 roomParty = 0;
    qint64 roomID = 0;

    // A fresh database in the folder, with settings beside it, so filled.
    static SeatingData scratch(const QTemporaryDir &dir, int guests, int tables)
    {
        // Both folders are settings of the whole process and lie in dir, which deletes its
        // contents when it goes, so the caller keeps dir alive for as long as the page is used.
        settings::SetFolder(dir.filePath(QStringLiteral("settings")));
        SubMain::DatabaseFolder = dir.path();
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(DatabaseBuilder::CreateDatabase(dir.path()));
        return fill(*db, guests, tables);
    }

    static SeatingData fill(ado::Connection &db, int guests, int tables)
    {
        SeatingData d;
        // One transaction spans all the inserts. For 500 guests at 60 tables that is 2740
        // statements with a single commit.
        db.BeginTrans();
        db.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Large Wedding', 1, 2)"));
        // Each id is read straight after its insert, because the next insert replaces it.
        d.eventID = db.LastInsertID();
        db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, UseSalonyx5) VALUES (?, 5, 0)"), {d.eventID});
        d.builtInParty = db.LastInsertID();
        db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, UseSalonyx5) VALUES (?, 4, -1)"), {d.eventID});
        d.roomParty = db.LastInsertID();
        db.Execute(QStringLiteral("INSERT INTO Rooms (PartyID, RoomName) VALUES (?, 'Grand Hall')"), {d.roomParty});
        d.roomID = db.LastInsertID();
        constexpr int SeatsPerTable = 9;
        // Chair ids in the order of table, then seat, so that index i is seat 1 + i % 9 of table 1
        // + i / 9. Guest 20 gets seat 3 of table 3 in both parties. The guests to be seated must
        // not outnumber the chairs: 500 guests need 450 of the 540 at 60 tables.
        QList<qint64> chairs;
        for (int t = 1; t <= tables; ++t) {
            // The number is padded to two digits here but not in the room, so the same table is
            // "Table 07" in one party and "Table 7" in the other.
            db.Execute(QStringLiteral("INSERT INTO \"Tables\" (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, ?)"),
                       {d.builtInParty, t, QStringLiteral("Table %1").arg(t, 2, 10, QLatin1Char('0')), SeatsPerTable});
            db.Execute(QStringLiteral("INSERT INTO RoomObjects (RoomID, ObjectLabel, ItemNumber, NumOfChairs, DrawType, StringID) "
                                      "VALUES (?, ?, ?, ?, 'Round', 'Round 60 in.')"),
                       {d.roomID, QStringLiteral("Table %1").arg(t), t, SeatsPerTable});
            const qint64 object = db.LastInsertID();
            for (int c = 1; c <= SeatsPerTable; ++c) {
                db.Execute(QStringLiteral("INSERT INTO RoomObjectChairs (ObjectID, ChairLabel, ChairNumber) VALUES (?, ?, ?)"),
                           {object, QStringLiteral("Seat %1").arg(c), c});
                chairs.append(db.LastInsertID());
            }
        }
        db.Execute(QStringLiteral("INSERT INTO GuestCategories (EventTypeID, Category) VALUES (1, 'Family')"));
        const qint64 category = db.LastInsertID();
        // Integer division: of 60 guests 54 are seated, and with fewer than ten guests nobody is
        // left over.
        const int seated = guests - guests / 10;
        static const char *const firstNames[] = {"John", "Mary", "Ann", "Tom"};
        qint64 group = 0;
        for (int i = 0; i < guests; ++i) {
            // Every fourth guest starts a new group, which the next three join through group.
            // Groups take turns between the new category and 0. If guests is no multiple of four,
            // the last group is smaller.
            if (i % 4 == 0) {
                db.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, CategoryID, ContactNumber) VALUES (?, ?, 0)"),
                           {d.eventID, i % 8 == 0 ? category : 0});
                group = db.LastInsertID();
            }
            // Type runs 0, 1, 2, 2 within a family. Guest 13, for example, is Mary Family003 with
            // type 1.
            db.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName, Age) VALUES (?, ?, ?, ?, ?)"),
                       {group, std::min(i % 4, 2), QString::fromLatin1(firstNames[i % 4]),
                        QStringLiteral("Family%1").arg(i / 4, 3, 10, QLatin1Char('0')), 50 - i % 4});
            const qint64 guest = db.LastInsertID();
            const bool sits = i < seated;
            db.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending, TableID, Seat) VALUES (?, ?, -1, ?, ?)"),
                       {d.builtInParty, guest, sits ? 1 + i / SeatsPerTable : 0, sits ? 1 + i % SeatsPerTable : 0});
            // Table and seat are left out here, since in this party the chair row below carries
            // the guest.
            db.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (?, ?, -1)"), {d.roomParty, guest});
            if (sits)
                db.Execute(QStringLiteral("UPDATE RoomObjectChairs SET GuestID = ? WHERE ChairID = ?"), {guest, chairs.at(i)});
        }
        db.CommitTrans();
        return d;
    }
};

// The page's host, on the party of that name.
class PartyHost : public BenchHost
{
public:
    QString CurrentParty() const override { return party; }
    void SetCurrentParty(const QString &name) override { party = name; }
    QString party;
};
