/*
 * Fills a new wedding database with one party and its guests, and hands back the connection string
 * and keys a report needs to find them. Rows go in from parent to child, and each key is read
 * before the next insert replaces it. Seats follow a running count of guests across families, not
 * the family number.
 */
#include "GuestEvent.h"

#include "ado/Connection.h"
#include "WeddingDatabase.h"


GuestEvent guestEventDatabase(const QString &folder, int families, int tables)
{
    const sampledata::WeddingDatabase wedding = sampledata::NewWeddingDatabase(folder);
    const ado::ConnectionPtr &cnn = wedding.cnn;
    const qint64 event = wedding.event;
    cnn->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, Date, Time, Address, City) VALUES (?, 5, '2026-06-20', '18:30:00', "
                                "'Grand Hall', 'Boston')"),
                 {event});
    const qint64 party = cnn->LastInsertID();
    for (int t = 1; t <= tables; ++t)
        cnn->Execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, 10)"),
                     {party, t, QStringLiteral("Table %1").arg(t)});
    int seated = 0;
    for (int f = 0; f < families; ++f) {
        cnn->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, Label, HPhone, \"E-Mail\") VALUES (?, ?, '555-0100', 'family@example.com')"),
                     {event, QStringLiteral("The Family %1").arg(f)});
        const qint64 group = cnn->LastInsertID();
        cnn->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) VALUES (?, ?, ?, ?)"),
                     {party, group, QStringLiteral("Mr. and Mrs. Family%1").arg(f), QStringLiteral("Ann and Bob")});
        for (int person = 0; person < 2; ++person) {
            // Type equals person, 0 or 1, except that the second guest of families 0, 4, 8 and so
            // on gets 2.
            cnn->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, ?, ?, ?)"),
                         {group, person == 1 && f % 4 == 0 ? 2 : person, person ? QStringLiteral("Bob") : QStringLiteral("Ann"),
                          QStringLiteral("Family%1").arg(f, 4, 10, QLatin1Char('0'))});
            // Guest 25 sits at table 25 / 10 + 1 = 3, seat 6. Past the last table the modulo
            // starts again at table 1. With no tables the test avoids a division by zero, and
            // table and seat are both 0.
            const int table = tables ? seated / 10 % tables + 1 : 0;
            cnn->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, TableID, Seat) VALUES (?, ?, ?, -1, ?, ?)"),
                         {party, cnn->LastInsertID(), person == 0 ? -1 : 0, table, table ? seated % 10 + 1 : 0});
            ++seated;
        }
    }
    cnn->CommitTrans();
    return {cnn->ConnectionString(), event, party};
}

