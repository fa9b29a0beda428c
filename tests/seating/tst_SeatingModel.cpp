/*
 * Checks the guest, table and seat collections and the store against a real database, in both
 * seating layouts. In the built-in layout, guests and tables are loaded by party, changed in
 * memory and stored together by WriteBack. In the room layout they are loaded by room, and a
 * guest's chair is written as soon as it is set. Where several writes must stand or fall together,
 * a test makes one of them fail and checks that the earlier ones are undone. Each test builds its
 * own fixture, so none relies on rows left by another.
 */
#include "seating/CGuests.h"
#include "seating/CTables.h"
#include "SeatingFixture.h"
#include "seating/SeatingStore.h"
#include "TestRegistry.h"
#include "ado/Error.h"
#include "core/CDBConnection.h"

#include <QTest>

using testsupport::TempDatabase;

namespace {

// Keeps the order of the collection, so a comparison checks both who was loaded and in which
// order.
QStringList keysOf(const CGuests &guests)
{
    QStringList keys;
    guests.forEach([&](const CGuest &g) { keys << CGuests::GuestKey(g.GuestID); });
    return keys;
}

// A room-layout party whose room "Hall" has one table with Ann on chair 1
// and Bob on chair 2, loaded.
struct TwoChairs
{
    // The initializers run in the order of declaration and each uses ids from the ones above it,
    // so these members cannot be reordered freely.
    SeatingFixture f;
    qint64 partyID = f.party(true);
    qint64 hall = f.room(partyID, "Hall");
    qint64 table = f.roomTable(hall, "Round 1", 1, 2);
    qint64 fam = f.family();
    qint64 ann = f.guest(fam, 0, "Ann", "Lee");
    qint64 bob = f.guest(fam, 1, "Bob", "Lee");
    qint64 c1 = 0, c2 = 0;
    CGuests guests;

    TwoChairs()
    {
        f.invite(partyID, ann);
        f.invite(partyID, bob);
        c1 = f.chair(table, 1, ann);
        c2 = f.chair(table, 2, bob);
        // Comes last because the collection reads seats when it loads: invitations and chairs
        // stored later would be missing from it.
        guests.LoadRoom(partyID, hall);
    }
    CGuest &a() { return guests.Item(CGuests::GuestKey(ann)); }
    CGuest &b() { return guests.Item(CGuests::GuestKey(bob)); }
};

} // namespace

class SeatingModelTest : public QObject
{
    Q_OBJECT
private slots:
    void guestNames_data()
    {
        // The parts are QVariants so that a row can leave one out: an invalid QVariant stands for
        // Null, which an empty string would not.
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("last");
        QTest::addColumn<QVariant>("suffix");
        QTest::addColumn<QString>("guestName");
        QTest::addColumn<QString>("groupName");
        // The group name takes only the last name and suffix, so "Dr." and "Ann" appear in the
        // guest name alone.
        QTest::newRow("all parts") << QVariant("Dr.") << QVariant("Ann") << QVariant("Lee") << QVariant("Jr.")
                                   << "Dr. Ann Lee Jr." << "Lee Jr.";
        // The blank after the first name is added even when nothing follows it, which gives "Ann "
        // with its trailing blank.
        QTest::newRow("first name only keeps its blank") << QVariant() << QVariant("Ann") << QVariant() << QVariant()
                                                         << "Ann " << "";
        // Only the guest name trims the last name; the group name keeps " Lee " with both blanks.
        QTest::newRow("last name trimmed in the guest name") << QVariant() << QVariant("Ann") << QVariant(" Lee ") << QVariant()
                                                             << "Ann Lee" << " Lee ";
        // The absent last name still leaves the blanks on either side of it, hence two between
        // "Ann" and "III". The group name gets no leading blank.
        QTest::newRow("suffix without last name") << QVariant() << QVariant("Ann") << QVariant() << QVariant("III")
                                                  << "Ann  III" << "III";
    }
    void guestNames()
    {
        QFETCH(QVariant, title);
        QFETCH(QVariant, first);
        QFETCH(QVariant, last);
        QFETCH(QVariant, suffix);
        // Only an invalid value becomes nullopt; a valid empty string would be passed on as a
        // string.
        auto part = [](const QVariant &v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
        const auto [guestName, groupName] = seating::guestNames(part(title), part(first), part(last), part(suffix));
        QTEST(guestName, "guestName");
        QTEST(groupName, "groupName");
    }

    void builtInLoadKeysAndTables()
    {
        SeatingFixture f;
        const qint64 partyID = f.party();
        const qint64 other = f.party();
        const qint64 friends = f.category(QStringLiteral("Friends"));
        const qint64 smiths = f.family(friends);
        // The child is stored before the parents, so an order by insertion would show up in the
        // check of the keys below.
        const qint64 child = f.guest(smiths, 2, "Tom", "Smith", 6);
        const qint64 john = f.guest(smiths, 0, "John", "Smith");
        const qint64 mary = f.guest(smiths, 1, "Mary", "Smith");
        const qint64 away = f.guest(f.family(), 0, "Ida", "Away");
        const qint64 stray = f.guest(f.family(), 0, "Sam", "Stray");
        f.table(partyID, 7, QStringLiteral("Table 07"), 3);
        f.table(other, 3, QStringLiteral("Other 03"), 8);
        f.invite(partyID, child, true, 7, 2);
        f.invite(partyID, john, true, 7, 1);
        f.invite(partyID, mary, true, 0, 0);
        f.invite(partyID, away, false, 7, 3);
        f.invite(partyID, stray, true, 3, 5); // table 3 is another party's

        CGuests guests;
        guests.Load(partyID);
        // Ida declined and is left out, although her row names a table and seat. The others come
        // by guest type: John and Sam are type 0, Mary is 1 and Tom is 2.
        QCOMPARE(keysOf(guests), (QStringList{CGuests::GuestKey(john), CGuests::GuestKey(stray), CGuests::GuestKey(mary),
                                              CGuests::GuestKey(child)}));
        const CGuest &j = guests.Item(CGuests::GuestKey(john));
        QCOMPARE(j.TableID, 7);
        QCOMPARE(j.TableName, QStringLiteral("Table 07"));
        QCOMPARE(j.Seat(), 1);
        QCOMPARE(j.Category, QStringLiteral("Friends"));
        QCOMPARE(j.GroupName, QStringLiteral("Smith"));
        const CGuest &s = guests.Item(CGuests::GuestKey(stray));
        // A table number that this party does not have is loaded as 0 with no name, but the stored
        // seat 5 is kept.
        QCOMPARE(s.TableID, 0);
        QVERIFY(s.TableName.isEmpty());
        QCOMPARE(s.Seat(), 5);
        // Sam's family has category 0, so there is no name to find, and the guest is still loaded.
        QVERIFY(s.Category.isEmpty());
        QCOMPARE(guests.Item(CGuests::GuestKey(mary)).TableID, 0);

        CTables tables;
        tables.Load(partyID);
        QCOMPARE(tables.Count(), 1);
        CTable *t = tables.Item(QStringLiteral("TBL07"));
        QVERIFY(t);
        QCOMPARE(t->Seats().Count(), 3);
        // Positions count from 1. A built-in seat key is the table's key followed by SET and the
        // seat number in two digits.
        QCOMPARE(t->Seats().KeyAt(1), QStringLiteral("TBL07SET01"));
        QCOMPARE(t->Seats().KeyAt(3), QStringLiteral("TBL07SET03"));
        // In the built-in layout ChairID is the seat's number at its table, not the id of a chair
        // row.
        QCOMPARE(t->Seats().Item(QStringLiteral("TBL07SET02")).ChairID, 2);
    }

    void collections()
    {
        CTables empty;
        // Tables answer a missing position or key with a null pointer, while the guest collection
        // below throws for a missing key. Callers must handle the two differently.
        QVERIFY(empty.Item(1) == nullptr);
        QVERIFY(empty.Item(QStringLiteral("TBL01")) == nullptr);
        empty.Unload(1); // never loaded: nothing, no connection needed

        CGuests guests;
        // The key is the last argument and is taken as given; it is not worked out from the guest
        // id 5.
        guests.Add(1, "Lee", 5, "Ann Lee", 0, {}, "0", {}, "GST5");
        try {
            guests.Add(1, "Lee", 5, "Ann Lee", 0, {}, "0", {}, "GST5");
            QFAIL("a second entry under one key was taken");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), seating::CollectionError::DuplicateKey);
        }
        try {
            guests.Item(QStringLiteral("GST6"));
            QFAIL("a missing key was found");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), seating::CollectionError::InvalidArgument);
        }
        QCOMPARE(guests.Item(1).GuestName, QStringLiteral("Ann Lee"));
        QCOMPARE(guests.Item(1).Seat(), 0);
        guests.Remove(QStringLiteral("GST5"));
        // Reaching zero after one removal also shows that the refused duplicate left no second
        // entry behind.
        QCOMPARE(guests.Count(), 0);
        try {
            CTables tables;
            // 40000 is above 32767, the largest signed 16-bit number, so Add has to refuse it
            // rather than let it wrap to a negative count.
            tables.Add(1, 0, "Huge", 40000, "TBL01");
            QFAIL("a seat count beyond 16 bits was taken");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), seating::CollectionError::Overflow);
        }
    }

    void roomsAndTablesAdded()
    {
        SeatingFixture f;
        const qint64 partyID = f.party(true);
        SeatingStore store(*f.db);
        const qint64 hall = store.addRoom(partyID, QStringLiteral("Hall"));
        // The match ignores case but is limited to one party: the same name is free in the new
        // party on the next line.
        QVERIFY(store.hasRoomNamed(partyID, QStringLiteral("HALL")));
        QVERIFY(!store.hasRoomNamed(f.party(true), QStringLiteral("Hall")));
        // Numbering counts the tables with chairs: 1, 2 and 4 give 4 next.
        for (int number : {1, 2, 4})
            f.roomTable(hall, QStringLiteral("Old"), number, 2);
        // The bar has no chairs and must not count. With it there would be four objects and the
        // next number would be 5 instead of 4.
        f.roomTable(hall, QStringLiteral("Bar"), 0, 0);
        const QList<SeatingChoice> kinds = store.tableKinds();
        QCOMPARE(kinds.first().name, QStringLiteral("Banquet 6 ft. - 6 Seats")); // by StringID
        const auto square = std::find_if(kinds.begin(), kinds.end(), [](const SeatingChoice &kind) {
                                return kind.name == QStringLiteral("Square 36 in. - 4 Seats");
                            })->id;
        store.addTables(hall, square, 2);
        ado::Recordset rs = f.db->Open("SELECT ObjectID, ItemNumber, ObjectLabel, NumOfChairs, DrawType, TopSeat FROM RoomObjects "
                                       "WHERE RoomID = ? AND StringID = 'Square 36 in.' ORDER BY ObjectID",
                                       {hall});
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs["ItemNumber"].toInt(), 4);
        QCOMPARE(rs["ObjectLabel"].toString(), QStringLiteral("Table 4"));
        QCOMPARE(rs["DrawType"].toString(), QStringLiteral("Rectangle"));
        QCOMPARE(rs["TopSeat"].toInt(), 1);
        // Each new table also gets its chair rows, numbered from 1, with guest 0 for a free chair.
        QCOMPARE(f.db->Scalar("SELECT GROUP_CONCAT(ChairLabel || '/' || ChairNumber || '/' || GuestID) FROM RoomObjectChairs "
                              "WHERE ObjectID = ?",
                              {rs["ObjectID"].toLongLong()})
                     .toString(),
                 QStringLiteral("Seat 1/1/0,Seat 2/2/0,Seat 3/3/0,Seat 4/4/0"));

        // A failure on the way adds none of the tables.
        f.db->Execute("CREATE TRIGGER NoThird BEFORE INSERT ON RoomObjects WHEN NEW.ItemNumber = 8 "
                      "BEGIN SELECT RAISE(ABORT, 'full'); END");
        // Five tables have chairs by now, three old and two new, so this call uses the numbers 6,
        // 7 and 8. The trigger stops the third, when two are already inserted and have to be
        // rolled back.
        QVERIFY_THROWS_EXCEPTION(ado::Error, store.addTables(hall, square, 3));
        // Six are the three old tables, the bar and the two squares of the first call.
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM RoomObjects WHERE RoomID = ?", {hall}).toInt(), 6);
        // Eight are the four chairs of each square; the fixture's own tables were added without
        // chair rows.
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM RoomObjectChairs").toInt(), 8);
    }

    void builtInWriteBackIsOneUnit()
    {
        SeatingFixture f;
        const qint64 partyID = f.party();
        const qint64 other = f.party();
        const qint64 fam = f.family();
        const qint64 ann = f.guest(fam, 0, "Ann", "Lee");
        const qint64 bob = f.guest(fam, 1, "Bob", "Lee");
        const qint64 gone = f.guest(fam, 2, "Cy", "Lee");
        f.invite(partyID, ann);
        f.invite(partyID, bob, true, 1, 2);
        f.invite(partyID, gone, false, 1, 1); // not attending: kept as stored
        f.table(partyID, 1, "Table 01", 4);
        // Both parties have a table 1, so a write-back or removal that looked only at the table
        // number would damage this row.
        f.table(other, 1, "Theirs", 6);

        CTables tables;
        CGuests guests;
        guests.Load(partyID);
        tables.Load(partyID);
        // Adds the table in memory only; its row appears with the write-back. Passing false gives
        // the padded built-in key, TBL02, which is looked up again below.
        tables.Add(2, 2, QStringLiteral("Table 02"), 2, CTables::TableKey(2, false));
        CGuest &a = guests.Item(CGuests::GuestKey(ann));
        a.TableID = 2;
        a.setSeat(1);
        // Takes both collections in one call, so that no guest is stored at a table whose row
        // failed to be written.
        CTables::WriteBack(tables, guests, partyID);
        QCOMPARE(f.invitee(partyID, ann), QStringLiteral("2/1"));
        QCOMPARE(f.invitee(partyID, bob), QStringLiteral("1/2"));
        QCOMPARE(f.invitee(partyID, gone), QStringLiteral("1/1"));
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM \"Tables\" WHERE PartyID = ?", {partyID}).toInt(), 2);
        QCOMPARE(f.db->Scalar("SELECT TableName FROM \"Tables\" WHERE PartyID = ? AND TableID = 1", {other}).toString(),
                 QStringLiteral("Theirs"));

        // A table name too long for its column fails the whole write-back:
        // tables and seats stay as they were.
        CTables again;
        CGuests guestsAgain;
        guestsAgain.Load(partyID);
        again.Load(partyID);
        // This change is valid by itself. If only the tables were rolled back, Ann would be stored
        // as 2/2 instead of 2/1.
        guestsAgain.Item(CGuests::GuestKey(ann)).setSeat(2);
        again.Item(QStringLiteral("TBL02"))->TableName = QString(60, QLatin1Char('x'));
        QVERIFY_THROWS_EXCEPTION(ado::Error, CTables::WriteBack(again, guestsAgain, partyID));
        QCOMPARE(f.invitee(partyID, ann), QStringLiteral("2/1"));
        QCOMPARE(f.db->Scalar("SELECT TableName FROM \"Tables\" WHERE PartyID = ? AND TableID = 2", {partyID}).toString(),
                 QStringLiteral("Table 02"));

        // Removing table 1 of this party leaves the other party's table 1.
        again.Remove(QStringLiteral("TBL01"));
        // Counts over all parties: two rows before, one after. Remove deletes the row at once,
        // without waiting for a write-back.
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM \"Tables\" WHERE TableID = 1").toInt(), 1);
        QCOMPARE(again.Count(), 1);
    }

    void roomLoad()
    {
        SeatingFixture f;
        const qint64 partyID = f.party(true);
        const qint64 second = f.party(true);
        const qint64 hall = f.room(partyID, "Hall");
        const qint64 garden = f.room(partyID, "Garden");
        const qint64 table = f.roomTable(hall, "Round 1", 1, 2);
        f.roomTable(hall, "Buffet", 0, 0); // no chairs: never a table
        const qint64 gardenTable = f.roomTable(garden, "Garden 1", 1, 1);
        const qint64 fam = f.family();
        const qint64 seated = f.guest(fam, 0, "Ann", "Lee");
        const qint64 free = f.guest(fam, 1, "Bob", "Lee");
        const qint64 elsewhere = f.guest(fam, 2, "Cy", "Lee");
        const qint64 noLonger = f.guest(f.family(), 0, "Dee", "Gone");
        const qint64 uninvited = f.guest(f.family(), 0, "Eve", "None");
        f.invite(partyID, seated);
        f.invite(second, seated); // invited twice: loaded once
        f.invite(partyID, free);
        f.invite(partyID, elsewhere);
        // Dee declined but is given a chair below, so she tests whether a chair keeps a guest on
        // the list.
        f.invite(partyID, noLonger, false);
        const qint64 c1 = f.chair(table, 1, seated);
        const qint64 c2 = f.chair(table, 2, noLonger);
        f.chair(gardenTable, 1, elsewhere);
        f.chair(table, 3, uninvited);

        CGuests guests;
        guests.LoadRoom(partyID, hall);
        // Dee stays because she still holds a chair in this room, and Bob because he is invited
        // and has no chair. Cy sits in the garden, and Eve has a chair here but no invitation, so
        // both are left out.
        QCOMPARE(keysOf(guests), (QStringList{CGuests::GuestKey(seated), CGuests::GuestKey(noLonger), CGuests::GuestKey(free)}));
        const CGuest &a = guests.Item(CGuests::GuestKey(seated));
        QCOMPARE(a.TableID, table);
        QCOMPARE(a.TableName, QStringLiteral("Round 1"));
        // In the room layout Seat() holds the id of the chair row, not the chair's number, and
        // TableID holds the id of the room object.
        QCOMPARE(a.Seat(), c1);
        QCOMPARE(guests.Item(CGuests::GuestKey(noLonger)).Seat(), c2);
        QCOMPARE(guests.Item(CGuests::GuestKey(free)).Seat(), 0);

        CTables tables;
        tables.LoadRoom(hall, "ItemNumber", "ASC");
        QCOMPARE(tables.Count(), 1);
        CTable *t = tables.Item(CTables::TableKey(table, true));
        QVERIFY(t);
        // Passing true builds the key from the object id as it is, here 1234.
        QCOMPARE(CTables::TableKey(1234, true), QStringLiteral("TBL1234"));
        // The seats come from the chair rows: three were added, although the table was stored with
        // a chair count of 2.
        QCOMPARE(t->Seats().Count(), 3);
        QCOMPARE(t->Seats().Item(Seats::ChairKey(c1)).GuestID, seated);
        QCOMPARE(t->Seats().Item(Seats::ChairKey(c1)).ChairLabel, QStringLiteral("Seat 1"));
    }

    void roomTablesOrderOnlyFromTheList()
    {
        SeatingFixture f;
        const qint64 hall = f.room(f.party(true), "Hall");
        // Numbers and labels run in opposite directions, so ordering by the wrong column gives a
        // visibly wrong list.
        f.roomTable(hall, "B", 1, 1);
        f.roomTable(hall, "A", 2, 1);
        // Loads a new collection on each call, so no order is carried over from the one before.
        auto labels = [&](const QString &by, const QString &dir) {
            CTables tables;
            tables.LoadRoom(hall, by, dir);
            QStringList result;
            tables.forEach([&](const CTable &t) { result << t.TableName; });
            return result;
        };
        QCOMPARE(labels("ItemNumber", "ASC"), (QStringList{"B", "A"}));
        QCOMPARE(labels("ItemNumber", "DESC"), (QStringList{"A", "B"}));
        QCOMPARE(labels("ObjectLabel", "ASC"), (QStringList{"A", "B"}));
        QCOMPARE(labels("ObjectLabel", "DESC"), (QStringList{"B", "A"}));
        // Unknown text for column and direction falls back to item number ascending, the same
        // result as the first check.
        QCOMPARE(labels("1; DROP TABLE Rooms", "ASC; --"), (QStringList{"B", "A"}));
        // Table names and directions cannot be bound as SQL parameters, so this makes sure that
        // none of the text above was run: the room is still there.
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM Rooms").toInt(), 1);
    }

    void chairSetterFreesOnlyItsOwnChair()
    {
        TwoChairs t;
        SeatingFixture &f = t.f;
        const qint64 fam = t.fam, ann = t.ann, bob = t.bob, c1 = t.c1, c2 = t.c2;
        CGuest &a = t.a();
        CGuest &b = t.b();
        // A swap, either guest first: both end up at their new chairs.
        a.setSeat(c2);
        // Ann's move empties the chair she left and takes over the one Bob's object still holds as
        // its seat.
        QCOMPARE(f.chairGuest(c1), 0);
        QCOMPARE(f.chairGuest(c2), ann);
        // Bob's object still remembers chair 2, but that row now names Ann. The old chair may be
        // cleared only while it still names the guest who moves; otherwise this call would unseat
        // Ann.
        b.setSeat(c1);
        QCOMPARE(f.chairGuest(c1), bob);
        QCOMPARE(f.chairGuest(c2), ann); // no longer Bob's: left alone
        // Seat 0 only gives up the current chair and takes no other.
        a.setSeat(0);
        QCOMPARE(f.chairGuest(c2), 0);
        QCOMPARE(a.Seat(), 0);

        // Built-in guests write nothing when seated.
        CGuests builtIn;
        // Made by Add rather than LoadRoom, this guest has the same id as Ann but no tie to the
        // room's chairs.
        CGuest &g = builtIn.Add(fam, "Lee", ann, "Ann Lee", 0, {}, "0", {}, "GST1");
        g.setSeat(c1);
        QCOMPARE(f.chairGuest(c1), bob);
    }

    // Two guests exchange chairs as one unit: a failure of the second move
    // leaves both chairs and both guests as they were.
    void aChairSwapIsOneUnit()
    {
        TwoChairs t;
        SeatingFixture &f = t.f;
        const qint64 ann = t.ann, bob = t.bob, c1 = t.c1, c2 = t.c2;
        CGuest &a = t.a();
        CGuest &b = t.b();

        // The ids are put into the text because SQLite allows no bound parameters inside a
        // trigger. It refuses only Ann on chair 2, so Bob's move to chair 1 would succeed on its
        // own.
        f.db->Execute(QStringLiteral("CREATE TRIGGER NoAnnOnTwo BEFORE UPDATE OF GuestID ON RoomObjectChairs "
                                     "WHEN NEW.GuestID = %1 AND NEW.ChairID = %2 BEGIN SELECT RAISE(ABORT, 'locked'); END")
                          .arg(ann)
                          .arg(c2));
        QVERIFY_THROWS_EXCEPTION(ado::Error, CGuest::SwapSeats(a, b));
        QCOMPARE(f.chairGuest(c1), ann);
        QCOMPARE(f.chairGuest(c2), bob);
        // The objects have to go back along with the rows, or the next move would start from a
        // chair the guest does not hold.
        QCOMPARE(a.Seat(), c1);
        QCOMPARE(b.Seat(), c2);
        // Level 0 shows that the failed swap closed its transaction; one left open would take in
        // the writes that follow.
        QCOMPARE(CDBConnection().DBConnection()->TransactionLevel(), 0);

        f.db->Execute(QStringLiteral("DROP TRIGGER NoAnnOnTwo"));
        // The same two objects are used again, which shows that the failure left them fit for
        // another try.
        CGuest::SwapSeats(a, b);
        QCOMPARE(f.chairGuest(c1), bob);
        QCOMPARE(f.chairGuest(c2), ann);
        QCOMPARE(a.Seat(), c2);
        QCOMPARE(b.Seat(), c1);
    }

    void sideCounters_data()
    {
        QTest::addColumn<QString>("drawType");
        QTest::addColumn<int>("adds");
        QTest::addColumn<QStringList>("afterEachAdd");
        QTest::addColumn<QStringList>("afterEachRemove");
        // Chairs are dealt out to top, right, bottom and left in turn, so the fifth is back at the
        // top: "2 1 1 1". Removing from the end takes them off in the reverse order, first the
        // fifth from the top and then the fourth from the left.
        QTest::newRow("rectangle") << "Rectangle" << 5
                                   << QStringList{"1 0 0 0", "1 1 0 0", "1 1 1 0", "1 1 1 1", "2 1 1 1"}
                                   << QStringList{"1 1 1 1", "1 1 1 0", "1 1 0 0", "1 0 0 0", "0 0 0 0"};
        // A round table has no sides, so its counters stay at zero while its chairs come and go.
        QTest::newRow("round") << "Round" << 3 << QStringList{"0 0 0 0", "0 0 0 0", "0 0 0 0"}
                               << QStringList{"0 0 0 0", "0 0 0 0", "0 0 0 0"};
    }
    void sideCounters()
    {
        QFETCH(QString, drawType);
        QFETCH(int, adds);
        QFETCH(QStringList, afterEachAdd);
        QFETCH(QStringList, afterEachRemove);
        SeatingFixture f;
        const qint64 hall = f.room(f.party(true), "Hall");
        const qint64 table = f.roomTable(hall, "T", 1, 0, drawType);
        Seats seats;
        QStringList added, removed;
        for (int i = 1; i <= adds; ++i) {
            qint64 chairID = 0;
            // The new row's id comes back through the first argument, and the seat is then found
            // under a key made from that id.
            seats.AddExt(chairID, QStringLiteral("Chair %1").arg(i), i, 0, table);
            QVERIFY(chairID > 0);
            QVERIFY(seats.Contains(Seats::ChairKey(chairID)));
            added << f.sides(table);
        }
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM RoomObjectChairs WHERE ObjectID = ?", {table}).toInt(), adds);
        while (seats.Count() > 0) {
            // The position of the last seat equals the count, as positions start at 1. Passing
            // true deletes the chair's row as well and lowers its side counter.
            seats.Remove(seats.Count(), true);
            removed << f.sides(table);
        }
        QCOMPARE(added, afterEachAdd);
        QCOMPARE(removed, afterEachRemove);
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM RoomObjectChairs WHERE ObjectID = ?", {table}).toInt(), 0);
    }

    void chairIdsBeyondSixteenBits()
    {
        SeatingFixture f;
        const qint64 hall = f.room(f.party(true), "Hall");
        const qint64 table = f.roomTable(hall, "T", 1, 1);
        // 70000 does not fit even an unsigned 16-bit number, whose limit is 65535; cut to 16 bits
        // it would turn into 4464.
        f.db->Execute("INSERT INTO RoomObjectChairs (ChairID, ObjectID, ChairNumber) VALUES (70000, ?, 1)", {table});
        CTables tables;
        tables.LoadRoom(hall, "ItemNumber", "ASC");
        QCOMPARE(tables.Item(1)->Seats().Item(Seats::ChairKey(70000)).ChairID, 70000);
        qint64 chairID = 0;
        tables.Item(1)->Seats().AddExt(chairID, "Chair 2", 2, 0, table);
        // SQLite gives a new row the highest id plus one, so the id handed back must also survive
        // in full width.
        QCOMPARE(chairID, 70001);
    }

    void builtInSeatRemovalWritesNothing()
    {
        SeatingFixture f;
        const qint64 hall = f.room(f.party(true), "Hall");
        const qint64 table = f.roomTable(hall, "T", 1, 1);
        // A stored chair that the seat below has nothing to do with; it would go missing if the
        // removal touched the database.
        f.chair(table, 1);
        Seats seats;
        seats.Add(1, 0, "TBL01SET01");
        // Passing false takes the seat out of the collection only, as built-in seats have no rows
        // of their own.
        seats.Remove("TBL01SET01", false);
        QCOMPARE(seats.Count(), 0);
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM RoomObjectChairs").toInt(), 1);
    }

    void roomTablesWrittenBackAndRemoved()
    {
        SeatingFixture f;
        const qint64 partyID = f.party(true);
        const qint64 hall = f.room(partyID, "Hall");
        const qint64 table = f.roomTable(hall, "Round 1", 1, 1);
        const qint64 chair = f.chair(table, 1);
        CTables tables;
        tables.LoadRoom(hall, "ItemNumber", "ASC");
        CTable *t = tables.Item(1);
        // These fields change in memory only and reach the row through WriteBack.
        t->TableName = QStringLiteral("Head table");
        t->ItemNumber = 9;
        t->NumSeats = 4;
        CGuests guests;
        // Nobody is invited and the only chair is free, so no guests are loaded. WriteBack still
        // has to store the tables.
        guests.LoadRoom(partyID, hall);
        CTables::WriteBack(tables, guests, partyID);
        ado::Recordset rs = f.db->Open("SELECT ObjectLabel, ItemNumber, NumOfChairs FROM RoomObjects WHERE ObjectID = ?", {table});
        QCOMPARE(rs["ObjectLabel"].toString(), QStringLiteral("Head table"));
        QCOMPARE(rs["ItemNumber"].toInt(), 9);
        QCOMPARE(rs["NumOfChairs"].toInt(), 4);
        // Removing a room table takes its chair rows along, so no chair is left pointing to an
        // object that is gone.
        tables.Remove(CTables::TableKey(table, true));
        QCOMPARE(f.db->Scalar("SELECT COUNT(*) FROM RoomObjectChairs WHERE ChairID = ?", {chair}).toInt(), 0);
    }
};

CELEBRIX_TEST_CLASS(SeatingModelTest)

#include "tst_SeatingModel.moc"
