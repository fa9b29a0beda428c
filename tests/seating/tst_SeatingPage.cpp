/*
 * Drives the seating page as a user would: a party is built in the database, the page is opened,
 * guests are dragged between the unseated tree (0) and the seated tree (1), and trees, totals and
 * stored rows are compared. With built-in tables a drop stays in memory until the page leaves the
 * party, so stored values are read before and after close(). With room layouts a drop writes its
 * chair row at once. Message boxes collect in prompts(), and the handler for a modal dialog must
 * be set before the call that opens it.
 */
#include "Clipping.h"
#include "ModalHelper.h"
#include "SeatingPageFixture.h"
#include "TestRegistry.h"
#include "seating/frmDelRoomOrTable.h"
#include "seating/frmRoomOrTables.h"

#include "controls/Fields.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shared by both layouts: the family test expects this same text for built-in seats and for room
// chairs.
const QString NoSeats = QStringLiteral("No seats are available at this table!");

// A built-in party: the Lees (Ann seated at table 1 seat 2, Bob unseated),
// the Kims (Joe stored at a seat that table 2 no longer has), and Zoe who
// does not attend; tables "Table 9" (3 seats) and "Table 10" (8 seats).
struct BuiltInParty : SeatingPage
{
    // The initialisers run in declaration order and feed one another: the party and families must
    // exist before the rows that carry their ids. Moving a field changes what its neighbours
    // receive.
    qint64 partyID = party();
    // The category goes to the Lees and not to the Kims, so the highlight test has one family that
    // must turn bold and one that must not.
    qint64 friends = category(QStringLiteral("Friends"));
    qint64 lees = family(friends);
    // The number after the family is the guest's role: 0 for a primary guest, 1 for a partner, 2
    // for a child. It decides the order in which a dropped family is seated.
    qint64 ann = guest(lees, 0, "Ann", "Lee");
    qint64 bob = guest(lees, 1, "Bob", "Lee");
    qint64 kims = family();
    qint64 joe = guest(kims, 0, "Joe", "Kim");
    qint64 zoe = guest(kims, 1, "Zoe", "Kim");

    // Runs after the field initialisers, so the ids used here are already set. The tables and
    // invitations are rows of their own, and a stored seat is not checked against the size of its
    // table.
    BuiltInParty()
    {
        // The names are chosen for their sort order: as text "Table 10" comes before "Table 9",
        // while the table ids run the other way. A tree sorted by id instead of name would fail
        // the load test.
        table(partyID, 1, QStringLiteral("Table 9"), 3);
        table(partyID, 2, QStringLiteral("Table 10"), 8);
        invite(partyID, ann, true, 1, 2);
        invite(partyID, bob);
        // Seat 9 lies just past the 8 seats of table 2, so loading has to cope with a guest whose
        // stored place is out of range.
        invite(partyID, joe, true, 2, 9);
        // Zoe has a valid stored place but does not attend. She must be left out of every count,
        // and her stored 2/1 must survive the write-back.
        invite(partyID, zoe, false, 2, 1);
    }
};

// A room-layout party with the room "Hall": "Round 2" (number 1, chairs 1
// and 2, Ann on chair 1) and "Oval 1" (number 2, three empty chairs), and a
// decoration without chairs; the Lees and Joe attend.
struct RoomParty : SeatingPage
{
    // The argument true makes this a room-layout party; BuiltInParty leaves it out.
    qint64 partyID = party(true);
    qint64 lees = family();
    qint64 ann = guest(lees, 0, "Ann", "Lee");
    qint64 bob = guest(lees, 1, "Bob", "Lee");
    qint64 joe = guest(family(), 0, "Joe", "Kim");
    qint64 hall = room(partyID, QStringLiteral("Hall"));
    // The last two numbers are the table number and its chair count. The count does not stand for
    // the chairs: they are separate rows, made below, and the two must agree for the totals to
    // make sense.
    qint64 round = roomTable(hall, QStringLiteral("Round 2"), 1, 2);
    qint64 oval = roomTable(hall, QStringLiteral("Oval 1"), 2, 3);
    // In a room layout a guest's place is held by the chair row, so Ann is seated here and her
    // invitation below carries no table or seat.
    qint64 roundChair1 = chair(round, 1, ann);
    qint64 roundChair2 = chair(round, 2);
    qint64 ovalChair1 = chair(oval, 1);
    qint64 ovalChair2 = chair(oval, 2);
    qint64 ovalChair3 = chair(oval, 3);

    RoomParty()
    {
        // Number 0 and no chairs mark an object that is not a table. It must stay out of the tree,
        // the grid and the totals.
        roomTable(hall, QStringLiteral("Plant"), 0, 0);
        invite(partyID, ann);
        invite(partyID, bob);
        invite(partyID, joe);
    }
    // Room nodes are keyed by database ids, so the keys can be built only once the rows exist.
    // Built-in keys use padded table and seat numbers instead, such as TBL01SET02, and can be
    // written out in the tests.
    QString set(qint64 chairID) const { return QStringLiteral("SET%1").arg(chairID); }
    QString tbl(qint64 objectID) const { return QStringLiteral("TBL%1").arg(objectID); }
};

} // namespace

// QtTest runs the private slots as separate test functions, and a slot whose name ends in _data
// supplies the rows for its namesake. The tests build their own fixtures on the stack, so none
// relies on what another left behind.
class SeatingPageTest : public QObject
{
    Q_OBJECT
private slots:
    void builtInLoad()
    {
        BuiltInParty p;
        p.open();
        QVERIFY(!p.page->RoomMode());
        QVERIFY(p.page->cboRooms->isHidden());
        QVERIFY(p.grid().isColumnHidden(p.grid().colIndex("ItemNumber")));
        // Ann, Bob and Joe attend; Zoe does not. The captions below split the same three into two
        // unseated and one seated.
        QCOMPARE(p.page->txtNumGuests->text(), QStringLiteral("3"));
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (2)", "Seated Guests (1)"}));
        // Tables by name as text; seats by number.
        QCOMPARE(p.seated().childKeys("Root"), (QStringList{"TBL02", "TBL01"}));
        QCOMPARE(p.seated().childKeys("TBL01"), (QStringList{"TBL01SET01", "TBL01SET02", "TBL01SET03"}));
        // Built-in labels have a two-digit seat number and no space after the colon. Room labels
        // read "1: Ann Lee", so the two formats cannot be compared with each other.
        QCOMPARE(p.text(1, "TBL01SET02"), QStringLiteral("02:Ann Lee"));
        QCOMPARE(p.text(1, "TBL01SET01"), QStringLiteral("01:"));
        // Joe's seat 9 is gone: he waits among the unseated.
        QCOMPARE(p.unseated().childKeys("Root"), (QStringList{QStringLiteral("GRP%1").arg(p.kims), QStringLiteral("GRP%1").arg(p.lees)}));
        QCOMPARE(p.text(0, QStringLiteral("GRP%1").arg(p.kims)), QStringLiteral("Kim"));
        QCOMPARE(p.unseated().childKeys(QStringLiteral("GRP%1").arg(p.lees)), QStringList{QStringLiteral("GST%1").arg(p.bob)});
        // The grid keeps Table 9 first although the tree puts Table 10 first. Code that links the
        // two must go by table key, not by position.
        QCOMPARE(p.column("TableName"), (QStringList{"Table 9", "Table 10"}));
        QCOMPARE(p.column("SeatsAvailable"), (QStringList{"2", "8"}));
        // The totals are tables, seats and free seats: 3 + 8 = 11 seats, less Ann's, leaves 10.
        // Joe's lost seat takes nothing away.
        QCOMPARE(p.totals(), (QStringList{"2", "11", "10"}));
        // The two entries are "Highlight Off" and the one category, Friends.
        QCOMPARE(p.page->cboHighlight->count(), 2);
        QCOMPARE(p.page->cboHighlight->currentText(), QStringLiteral("Highlight Off"));
        QCOMPARE(p.host.currentParty, QStringLiteral("Engagement Party"));
        // Nothing is written until the page leaves the seating.
        QCOMPARE(p.invitee(p.partyID, p.joe), QStringLiteral("2/9"));
        p.close();
        // Joe was shown as unseated from the start, but his stored 2/9 is cleared to 0/0 only by
        // the write-back on leaving.
        QCOMPARE(p.invitee(p.partyID, p.joe), QStringLiteral("0/0"));
        QCOMPARE(p.invitee(p.partyID, p.ann), QStringLiteral("1/2"));
        // The guest who does not attend keeps what was stored.
        QCOMPARE(p.invitee(p.partyID, p.zoe), QStringLiteral("2/1"));
    }

    void aFailedWriteBackIsToldAndStoresNothing()
    {
        BuiltInParty p;
        p.open();
        p.drag(0, QStringLiteral("GST%1").arg(p.bob), 1, "TBL01SET01");
        // The new table is a second pending change, next to Bob's seat, so the test can tell
        // whether a failed write leaves one of them behind.
        p.page->invoke("AddTable", "btnAdd");
        // The trigger refuses any update of an invitation, which makes the write-back fail inside
        // the database. It is created after open() so that loading is not affected.
        p.db->Execute("CREATE TRIGGER NoSeats BEFORE UPDATE ON Invitees BEGIN SELECT RAISE(ABORT, 'locked'); END");
        p.close();
        QCOMPARE(p.prompts().size(), 1);
        QVERIFY(p.prompts().first().contains(QStringLiteral("locked")));
        QCOMPARE(p.invitee(p.partyID, p.bob), QStringLiteral("0/0"));
        // Still the two original tables: the added one is not stored when the guests' seats cannot
        // be. Tables and seating have to be saved together or not at all.
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM \"Tables\" WHERE PartyID = ?", {p.partyID}).toInt(), 2);
    }

    void highlight()
    {
        BuiltInParty p;
        p.open();
        // Highlighting reaches upwards: a family or table node turns bold when it holds a guest of
        // the chosen category. Bob marks the Lees in the unseated tree, and Ann marks her seat and
        // TBL01 in the seated one.
        SeatingPage::choose(p.page->cboHighlight, QStringLiteral("Friends"));
        const auto bold = [&](int tree, const QString &key) { return p.tree(tree).node(key)->font(0).bold(); };
        QVERIFY(bold(0, QStringLiteral("GST%1").arg(p.bob)));
        QVERIFY(bold(0, QStringLiteral("GRP%1").arg(p.lees)));
        QVERIFY(bold(1, "TBL01"));
        QVERIFY(bold(1, "TBL01SET02"));
        // Table 2 has no seated guest, since Joe's stored seat there is gone, so nothing may mark
        // it.
        QVERIFY(!bold(1, "TBL02"));
        QVERIFY(!bold(0, QStringLiteral("GST%1").arg(p.joe)));
        SeatingPage::choose(p.page->cboHighlight, QStringLiteral("Highlight Off"));
        // Every key of both trees is checked, because bold left on a parent node would be missed
        // by looking at the guests alone. The key is given as the failure message.
        for (int tree : {0, 1})
            for (const QString &key : p.tree(tree).keysInOrder())
                QVERIFY2(!bold(tree, key), qPrintable(key));
        p.close();
    }

    void roomLoad()
    {
        RoomParty p;
        // Made before open() so that it is in the room list on loading. Its name sorts ahead of
        // "Hall", which shows that the first room is picked by name and not by id.
        const qint64 annex = p.room(p.partyID, QStringLiteral("Annex"));
        p.open();
        QVERIFY(p.page->RoomMode());
        QVERIFY(!p.page->cboRooms->isHidden());
        QVERIFY(!p.grid().isColumnHidden(p.grid().colIndex("ItemNumber")));
        // Rooms by name; the first is shown.
        QCOMPARE(p.page->cboRooms->itemText(0), QStringLiteral("Annex"));
        QCOMPARE(p.page->CurrentRoomID(), annex);
        // Annex has no tables, so the root is the single node. A room without tables still has a
        // root; a party without rooms has none.
        QCOMPARE(p.seated().nodeCount(), 1);
        SeatingPage::choose(p.page->cboRooms, QStringLiteral("Hall"));
        QCOMPARE(p.page->CurrentRoomID(), p.hall);
        // Tables by number, chairs in their order; the decoration is no table.
        QCOMPARE(p.seated().childKeys("Root"), (QStringList{p.tbl(p.round), p.tbl(p.oval)}));
        QCOMPARE(p.text(1, p.set(p.roundChair1)), QStringLiteral("1: Ann Lee"));
        QCOMPARE(p.text(1, p.set(p.roundChair2)), QStringLiteral("2: "));
        QCOMPARE(p.column("ItemNumber"), (QStringList{"1", "2"}));
        // Two tables with 2 + 3 = 5 chairs, of which Ann takes one. The decoration adds to none of
        // the three numbers.
        QCOMPARE(p.totals(), (QStringList{"2", "5", "4"}));
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (2)", "Seated Guests (1)"}));
        p.close();
    }

    void aPartyWithoutTablesSwitchesToRoomLayouts()
    {
        BuiltInParty p;
        const qint64 bare = p.party(); // "Bridal Shower", sorts first
        const qint64 bareGuest = p.guest(p.family(), 0, "Sue", "Day");
        p.invite(bare, bareGuest);
        // Opens on the party without tables because its name sorts first. The built-in party built
        // by the fixture is reached later through the party list.
        p.open();
        // No rooms either: nothing to edit is shown.
        QCOMPARE(p.db->Scalar("SELECT UseSalonyx5 FROM Parties WHERE PartyID = ?", {bare}).toInt(), -1);
        QVERIFY(p.page->RoomMode());
        QVERIFY(!p.page->cboRooms->isHidden());
        QCOMPARE(p.page->cboRooms->count(), 0);
        QVERIFY(!p.seated().hasNode("Root"));
        QCOMPARE(p.grid().rowCount(), 0);
        QCOMPARE(p.totals(), (QStringList{"0", "0", "0"}));
        // Sue is invited, yet the count is 0 while there is no room to seat anyone in. She appears
        // as unseated further down, once a room exists.
        QCOMPARE(p.page->txtNumGuests->text(), QStringLiteral("0"));

        // The built-in party's seating is written back when the page moves
        // on, here to the party without rooms.
        SeatingPage::choose(p.page->cboParties, QStringLiteral("Engagement Party"));
        p.drag(0, QStringLiteral("GST%1").arg(p.bob), 1, "TBL01SET03");
        // The drop on seat 3 is still in memory. Choosing the other party below, without closing
        // the page, is what turns 0/0 into 1/3.
        QCOMPARE(p.invitee(p.partyID, p.bob), QStringLiteral("0/0"));
        SeatingPage::choose(p.page->cboParties, QStringLiteral("Bridal Shower"));
        QCOMPARE(p.invitee(p.partyID, p.bob), QStringLiteral("1/3"));
        QVERIFY(!p.seated().hasNode("Root"));
        // With no room there is no table collection, so callers have to test SeatingTables() for
        // null before they use it.
        QVERIFY(!p.page->SeatingTables());

        // With a room it shows the room.
        const qint64 hall = p.room(bare, QStringLiteral("Hall"));
        p.chair(p.roomTable(hall, QStringLiteral("Round 1"), 1, 1), 1);
        SeatingPage::choose(p.page->cboParties, QStringLiteral("Engagement Party"));
        SeatingPage::choose(p.page->cboParties, QStringLiteral("Bridal Shower"));
        QCOMPARE(p.page->CurrentRoomID(), hall);
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (1)", "Seated Guests (0)"}));
        p.close();
    }

    void builtInDrops()
    {
        BuiltInParty p;
        p.open();
        const QString bob = QStringLiteral("GST%1").arg(p.bob), joe = QStringLiteral("GST%1").arg(p.joe);
        const QString lees = QStringLiteral("GRP%1").arg(p.lees);

        // One guest on a table: its first free seat.
        p.drag(0, bob, 1, "TBL01");
        QCOMPARE(p.text(1, "TBL01SET01"), QStringLiteral("01:Bob Lee"));
        QVERIFY(!p.unseated().hasNode(bob));
        QVERIFY(!p.unseated().hasNode(lees)); // the family's last unseated member
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (1)", "Seated Guests (2)"}));
        QCOMPARE(p.column("SeatsAvailable"), (QStringList{"1", "8"}));

        // Onto a taken seat, and onto the root.
        p.drag(0, joe, 1, "TBL01SET02");
        p.drag(0, joe, 1, "Root");
        QCOMPARE(p.prompts(), (QStringList{"This seat is already taken!", "You can not seat a guest here!"}));
        QCOMPARE(p.text(1, "TBL01SET02"), QStringLiteral("02:Ann Lee"));
        QVERIFY(p.unseated().hasNode(joe));

        // A seated guest onto a free seat, then swapped with another.
        p.drag(1, "TBL01SET02", 1, "TBL02SET05");
        QCOMPARE(p.text(1, "TBL01SET02"), QStringLiteral("02:"));
        QCOMPARE(p.text(1, "TBL02SET05"), QStringLiteral("05:Ann Lee"));
        // Bob has seat 1 from the first drop. Ann takes it, and he gets the seat she came from, 5
        // at table 2.
        p.drag(1, "TBL02SET05", 1, "TBL01SET01");
        QCOMPARE(p.text(1, "TBL01SET01"), QStringLiteral("01:Ann Lee"));
        QCOMPARE(p.text(1, "TBL02SET05"), QStringLiteral("05:Bob Lee"));
        // Onto its own seat: nothing changes.
        p.drag(1, "TBL01SET01", 1, "TBL01SET01");
        QCOMPARE(p.text(1, "TBL01SET01"), QStringLiteral("01:Ann Lee"));

        // Sent back: under its family, made again.
        p.drag(1, "TBL02SET05", 0, "Root");
        QCOMPARE(p.text(1, "TBL02SET05"), QStringLiteral("05:"));
        QCOMPARE(p.unseated().childKeys(lees), QStringList{bob});
        QCOMPARE(p.unseated().childKeys("Root").size(), 2);

        // Within the unseated tree, and onto empty space: nothing.
        p.drag(0, bob, 0, joe);
        // An empty target key stands for a drop on the blank part of the tree. It gives no
        // message, unlike a drop on the root.
        p.drag(0, bob, 1, QString());
        QVERIFY(p.unseated().hasNode(bob));
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (2)", "Seated Guests (1)"}));
        // Still the two refusals from above: the drops that do nothing have to stay silent.
        QCOMPARE(p.prompts().size(), 2);

        // A right-button drag seats nobody.
        p.drag(0, bob, 1, "TBL02", Qt::RightButton);
        QVERIFY(p.unseated().hasNode(bob));

        // No drop wrote anything.
        QCOMPARE(p.invitee(p.partyID, p.ann), QStringLiteral("1/2"));
        p.close();
        // The stored place is the outcome of all the moves together: Ann went from 1/2 to 2/5 to
        // 1/1, and the steps between were not written.
        QCOMPARE(p.invitee(p.partyID, p.ann), QStringLiteral("1/1"));
        QCOMPARE(p.invitee(p.partyID, p.bob), QStringLiteral("0/0"));
    }

    void aFamilyOntoTooFewChairs_data()
    {
        QTest::addColumn<bool>("roomLayout");
        // Both rows run the same body. The row value selects the layout, and the node keys are
        // worked out there because room keys need ids.
        QTest::newRow("built-in") << false;
        QTest::newRow("room layout") << true;
    }
    void aFamilyOntoTooFewChairs()
    {
        QFETCH(bool, roomLayout);
        SeatingPage p;
        const qint64 partyID = p.party(roomLayout);
        const qint64 lees = p.family();
        // Collection order: primary guests, partners, children, each by age.
        const qint64 kid = p.guest(lees, 2, "Kit", "Lee", 5);
        const qint64 mum = p.guest(lees, 1, "May", "Lee", 40);
        const qint64 dad = p.guest(lees, 0, "Dan", "Lee", 42);
        for (qint64 g : {kid, mum, dad})
            p.invite(partyID, g);
        QString table, first, second;
        qint64 chair1 = 0, chair2 = 0;
        if (roomLayout) {
            // Two chairs for three people: the table is one short, so the family drop has to stop
            // part-way.
            const qint64 object = p.roomTable(p.room(partyID, "Hall"), "Round 1", 1, 2);
            chair1 = p.chair(object, 1);
            chair2 = p.chair(object, 2);
            table = QStringLiteral("TBL%1").arg(object);
            first = QStringLiteral("SET%1").arg(chair1);
            second = QStringLiteral("SET%1").arg(chair2);
        } else {
            p.table(partyID, 4, "Table 04", 2);
            table = "TBL04";
            first = "TBL04SET01";
            second = "TBL04SET02";
        }
        p.open();
        // Dropped on the second seat, the family is seated from the first.
        p.drag(0, QStringLiteral("GRP%1").arg(lees), 1, second);
        // One message for the whole drop, not one for each person left over. The two who fit keep
        // their seats; the drop is not undone.
        QCOMPARE(p.prompts(), QStringList{NoSeats});
        QCOMPARE(msgbox::script::shown().last().buttons, int(vbExclamation));
        QCOMPARE(p.text(1, first), roomLayout ? QStringLiteral("1: Dan Lee") : QStringLiteral("01:Dan Lee"));
        QCOMPARE(p.text(1, second), roomLayout ? QStringLiteral("2: May Lee") : QStringLiteral("02:May Lee"));
        // The seated members have left the unseated tree; Kit waits there.
        QCOMPARE(p.unseated().childKeys(QStringLiteral("GRP%1").arg(lees)), QStringList{QStringLiteral("GST%1").arg(kid)});
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (1)", "Seated Guests (2)"}));
        // One table, two seats, none free. The next drop relies on this full table.
        QCOMPARE(p.totals(), (QStringList{"1", "2", "0"}));
        // Room chairs can be read back here, before close(). Built-in seats are not stored yet at
        // this point, so that row has nothing to check.
        if (roomLayout) {
            QCOMPARE(p.chairGuest(chair1), dad);
            QCOMPARE(p.chairGuest(chair2), mum);
        }
        // A table with no free chair at all.
        p.drag(0, QStringLiteral("GST%1").arg(kid), 1, table);
        // prompts() keeps earlier messages, so the second refusal shows as a second copy of the
        // same text.
        QCOMPARE(p.prompts(), (QStringList{NoSeats, NoSeats}));
        p.close();
    }

    void roomDropsWriteTheChairsAtOnce()
    {
        RoomParty p;
        p.open();
        const QString bob = QStringLiteral("GST%1").arg(p.bob);
        // On a chair node, and on a table.
        p.drag(0, bob, 1, p.set(p.ovalChair2));
        QCOMPARE(p.text(1, p.set(p.ovalChair2)), QStringLiteral("2: Bob Lee"));
        QCOMPARE(p.chairGuest(p.ovalChair2), p.bob);
        // Dropped on the table node, Joe gets the first free chair. Chair 1 is free although Bob
        // was seated before him on chair 2.
        p.drag(0, QStringLiteral("GST%1").arg(p.joe), 1, p.tbl(p.oval));
        QCOMPARE(p.chairGuest(p.ovalChair1), p.joe);
        // Ann and Bob swap chairs: both recorded at their new ones.
        p.drag(1, p.set(p.roundChair1), 1, p.set(p.ovalChair2));
        QCOMPARE(p.chairGuest(p.roundChair1), p.bob);
        QCOMPARE(p.chairGuest(p.ovalChair2), p.ann);
        QCOMPARE(p.text(1, p.set(p.roundChair1)), QStringLiteral("1: Bob Lee"));
        QCOMPARE(p.text(1, p.set(p.ovalChair2)), QStringLiteral("2: Ann Lee"));
        // Sent back: the chair holds nobody at once and shows its number
        // and a colon alone.
        p.drag(1, p.set(p.ovalChair2), 0, "Root");
        QCOMPARE(p.chairGuest(p.ovalChair2), 0);
        // An emptied chair drops the space after the colon, while a chair that was empty on
        // loading shows "2: ". Both forms mean nobody sits there, so code must not tell the state
        // from the label.
        QCOMPARE(p.text(1, p.set(p.ovalChair2)), QStringLiteral("2:"));
        QVERIFY(p.unseated().hasNode(QStringLiteral("GST%1").arg(p.ann)));
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (1)", "Seated Guests (2)"}));
        // A move to a free chair leaves the former one the same way.
        p.drag(1, p.set(p.roundChair1), 1, p.set(p.ovalChair2));
        QCOMPARE(p.text(1, p.set(p.roundChair1)), QStringLiteral("1:"));
        QCOMPARE(p.text(1, p.set(p.ovalChair2)), QStringLiteral("2: Bob Lee"));
        // 0 is the stored value for an empty chair. The fixture reads it back as a number, and the
        // table-adding test queries for it directly.
        QCOMPARE(p.chairGuest(p.roundChair1), 0);
        p.close();
    }

    // A swap the database refuses half-way is told, and neither the chairs
    // nor the trees change.
    void aRefusedSwapChangesNothing()
    {
        RoomParty p;
        p.open();
        p.drag(0, QStringLiteral("GST%1").arg(p.bob), 1, p.set(p.ovalChair2));
        // The condition refuses just one half of the swap, Ann on the oval chair, and lets Bob's
        // move to the round chair pass. If Bob's half is written first, it has to be rolled back.
        // The ids are put into the text because SQLite allows no bound parameters inside a
        // trigger.
        p.db->Execute(QStringLiteral("CREATE TRIGGER NoAnnOnOval BEFORE UPDATE OF GuestID ON RoomObjectChairs "
                                     "WHEN NEW.GuestID = %1 AND NEW.ChairID = %2 BEGIN SELECT RAISE(ABORT, 'locked'); END")
                          .arg(p.ann)
                          .arg(p.ovalChair2));
        p.drag(1, p.set(p.roundChair1), 1, p.set(p.ovalChair2));
        QCOMPARE(p.prompts().size(), 1);
        QVERIFY(p.prompts().first().contains(QStringLiteral("locked")));
        QCOMPARE(p.chairGuest(p.roundChair1), p.ann);
        QCOMPARE(p.chairGuest(p.ovalChair2), p.bob);
        // The labels must match the chair rows after the refusal. Nodes changed before the
        // database agreed would show a swap that was not stored.
        QCOMPARE(p.text(1, p.set(p.roundChair1)), QStringLiteral("1: Ann Lee"));
        QCOMPARE(p.text(1, p.set(p.ovalChair2)), QStringLiteral("2: Bob Lee"));
        p.close();
        // Read again after closing, in case leaving the room writes a seating that differs from
        // what the chairs hold.
        QCOMPARE(p.chairGuest(p.roundChair1), p.ann);
        QCOMPARE(p.chairGuest(p.ovalChair2), p.bob);
    }

    void clickingASeatSelectsItsTableRow()
    {
        BuiltInParty p;
        p.open();
        QCOMPARE(p.grid().currentRow(), 0);
        // Item views receive mouse events through their viewport, so the click goes there and not
        // to the tree itself. Table 2 is the first table in the tree but the second row in the
        // grid, which proves the match goes by key.
        QTest::mouseClick(p.seated().viewport(), Qt::LeftButton, {}, SeatingPage::at(p.seated(), "TBL02SET03"));
        QCOMPARE(p.grid().currentRow(), 1);
        QCOMPARE(p.seated().selectedKey(), QStringLiteral("TBL02SET03"));
        // Moving in the grid follows in the tree.
        p.grid().setFocus();
        QTest::keyClick(&p.grid(), Qt::Key_Up);
        QCOMPARE(p.grid().currentRow(), 0);
        // Going from grid to tree selects the table node, not one of its seats, because a row
        // stands for a whole table.
        QCOMPARE(p.seated().selectedKey(), QStringLiteral("TBL01"));
        p.close();
    }

    void gridRefusals_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters for a number") << "ItemNumber" << "x1" << "The table number must be a numeric value";
        QTest::newRow("a blank name") << "TableName" << "   " << "A table name can not be blank!";
        QTest::newRow("no seats") << "NumSeats" << "" << "The number of seats can not be blank!";
        // A point passes the key filter for seats, so it reaches the number check alone. Text that
        // is empty gets the "blank" message instead.
        QTest::newRow("a lone point") << "NumSeats" << "." << "The number of seats must be a numeric value";
    }
    void gridRefusals()
    {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        RoomParty p;
        p.open();
        p.edit(0, column, typed);
        QCOMPARE(p.prompts(), QStringList{message});
        QCOMPARE(msgbox::script::shown().last().title, QStringLiteral("Celebrix 5"));
        // The cell stays in editing; the table is unchanged.
        QVERIFY(p.grid().isEditing());
        CTable *table = p.page->SeatingTables()->Item(p.tbl(p.round));
        QCOMPARE(table->TableName, QStringLiteral("Round 2"));
        QCOMPARE(table->ItemNumber, 1);
        QCOMPARE(table->Seats().Count(), 2);
        // Escape drops the refused text, so that no open editor is left when the page is closed.
        QTest::keyClick(p.grid().activeEditor(), Qt::Key_Escape);
        p.close();
    }

    void gridEdits()
    {
        RoomParty p;
        p.open();
        // A half is rounded to the even neighbour: 3.5 becomes 4, and 2.5 below becomes 2.
        // Ordinary rounding would turn 2.5 into 3.
        p.edit(0, "ItemNumber", "3.5");
        QCOMPARE(p.grid().text(0, "ItemNumber"), QStringLiteral("4"));
        p.edit(0, "ItemNumber", "2.5");
        // Number 2 already belongs to the oval table, and it is accepted without a message. Table
        // numbers need not be unique, so they cannot serve as keys.
        QCOMPARE(p.page->SeatingTables()->Item(p.tbl(p.round))->ItemNumber, 2);
        p.edit(0, "TableName", "  Head table ");
        QCOMPARE(p.text(1, p.tbl(p.round)), QStringLiteral("Head table"));
        QCOMPARE(p.grid().text(0, "TableName"), QStringLiteral("Head table"));
        // Keys other than digits and the point never reach the seats.
        p.edit(0, "NumSeats", "a2");
        QCOMPARE(p.grid().text(0, "NumSeats"), QStringLiteral("2"));
        QVERIFY(p.prompts().isEmpty());
        // Numbers, labels and chair counts reach the room when it is left.
        p.close();
        ado::Recordset rs = p.db->Open("SELECT ItemNumber, ObjectLabel FROM RoomObjects WHERE ObjectID = ?", {p.round});
        QCOMPARE(rs["ItemNumber"].toInt(), 2);
        QCOMPARE(rs["ObjectLabel"].toString(), QStringLiteral("Head table"));
    }

    void builtInSeatCounts()
    {
        BuiltInParty p;
        // Added before open(), in a seat that is valid for now. Seat 7 of 8 is lost when the table
        // shrinks to 6, while the lower seats stay.
        p.invite(p.partyID, p.guest(p.lees, 2, "Cal", "Lee"), true, 2, 7);
        p.open();
        QCOMPARE(p.text(1, "TBL02SET07"), QStringLiteral("07:Cal Lee"));
        // Lowered from 8 to 6: Cal joins the unseated under the Lees.
        p.edit(1, "NumSeats", "6");
        QVERIFY(!p.seated().hasNode("TBL02SET07"));
        QVERIFY(!p.seated().hasNode("TBL02SET08"));
        QCOMPARE(p.unseated().childKeys(QStringLiteral("GRP%1").arg(p.lees)).size(), 2);
        // Cal joins Bob and Joe, which makes three unseated. Ann at the other table is not
        // touched.
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (3)", "Seated Guests (1)"}));
        // 3 + 6 = 9 seats, with Ann's taken: 8 are free.
        QCOMPARE(p.totals(), (QStringList{"2", "9", "8"}));
        // Raised from 3 to 5 seats ("5." reads as 5).
        p.edit(0, "NumSeats", "5.");
        // The first three seats are skipped, leaving those just added. Existing seats keep their
        // keys, and new ones continue from the highest number.
        QCOMPARE(p.seated().childKeys("TBL01").mid(3), (QStringList{"TBL01SET04", "TBL01SET05"}));
        QCOMPARE(p.text(1, "TBL01SET05"), QStringLiteral("05:"));
        // To no seat: the table and its row stay.
        p.edit(0, "NumSeats", ".5");
        QVERIFY(p.seated().childKeys("TBL01").isEmpty());
        QCOMPARE(p.grid().text(0, "NumSeats"), QStringLiteral("0"));
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (4)", "Seated Guests (0)"}));
        p.close();
        QCOMPARE(p.db->Scalar("SELECT NumSeats FROM \"Tables\" WHERE PartyID = ? AND TableID = 2", {p.partyID}).toInt(), 6);
    }

    void roomSeatCounts()
    {
        RoomParty p;
        // Gives the two chairs a top and a bottom side before the page loads, with right and left
        // empty. The counts of the four sides must add up to the number of chairs.
        p.db->Execute("UPDATE RoomObjects SET TopSeat = 1, RightSeat = 0, BottomSeat = 1, LeftSeat = 0 WHERE ObjectID = ?", {p.round});
        p.open();
        p.edit(0, "NumSeats", "4");
        // Chairs of this table with an id above its second chair are the ones the edit added. They
        // are found before close(), so chair rows are made at once.
        ado::Recordset rs = p.db->Open("SELECT ChairID, ChairLabel, ChairNumber FROM RoomObjectChairs WHERE ObjectID = ? "
                                       "AND ChairID > ? ORDER BY ChairID",
                                       {p.round, p.roundChair2});
        QCOMPARE(rs.RecordCount(), 2);
        QCOMPARE(rs["ChairLabel"].toString(), QStringLiteral("Chair 3"));
        const qint64 added = rs["ChairID"].toLongLong();
        QCOMPARE(p.text(1, p.set(added)), QStringLiteral("3: "));
        // The two new chairs went to the two empty sides, so 1 + 0 + 1 + 0 became one on each
        // side, 4 in all.
        QCOMPARE(p.sides(p.round), QStringLiteral("1 1 1 1"));
        // Down to one chair: the new chairs go first, then Ann's chair 2 ...
        p.edit(0, "NumSeats", "0");
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM RoomObjectChairs WHERE ObjectID = ?", {p.round}).toInt(), 0);
        QCOMPARE(p.sides(p.round), QStringLiteral("0 0 0 0"));
        QVERIFY(p.unseated().hasNode(QStringLiteral("GST%1").arg(p.ann)));
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (3)", "Seated Guests (0)"}));
        p.close();
        // The count on the table's own row is read after the room is left, unlike the chair rows
        // and sides checked above.
        QCOMPARE(p.db->Scalar("SELECT NumOfChairs FROM RoomObjects WHERE ObjectID = ?", {p.round}).toInt(), 0);
    }

    void headerSorts()
    {
        RoomParty p;
        p.open();
        // A rename before the sort is written back and survives the reload.
        p.edit(1, "TableName", "Alpha");
        p.clickHeader("TableName");
        QCOMPARE(p.page->SortBy(), QStringLiteral("ObjectLabel"));
        QCOMPARE(p.column("TableName"), (QStringList{"Alpha", "Round 2"}));
        QCOMPARE(p.seated().childKeys("Root"), (QStringList{p.tbl(p.oval), p.tbl(p.round)}));
        // A second click on the same heading reverses the direction.
        p.clickHeader("TableName");
        QCOMPARE(p.page->SortByDir(), QStringLiteral("DESC"));
        QCOMPARE(p.column("TableName"), (QStringList{"Round 2", "Alpha"}));
        // The seat columns do not sort.
        p.clickHeader("NumSeats");
        QCOMPARE(p.column("TableName"), (QStringList{"Round 2", "Alpha"}));
        // Changing to another column starts in ascending order again; the DESC of the name column
        // is not carried over.
        p.clickHeader("ItemNumber");
        QCOMPARE(p.page->SortBy(), QStringLiteral("ItemNumber"));
        QCOMPARE(p.column("ItemNumber"), (QStringList{"1", "2"}));
        p.close();

        // Built-in: the grid reorders, the room order stays as it was.
        BuiltInParty b;
        b.open();
        b.clickHeader("TableName");
        // Text order again: "Table 10" comes before "Table 9". Here the grid alone is sorted, so
        // SortBy() still holds the value used for rooms.
        QCOMPARE(b.column("TableName"), (QStringList{"Table 10", "Table 9"}));
        QCOMPARE(b.page->SortBy(), QStringLiteral("ItemNumber"));
        b.close();
    }

    void builtInAddAndDelete()
    {
        BuiltInParty p;
        // Ids 1, 2 and 4 are taken, which leaves a gap at 3 for the new table to fill.
        p.table(p.partyID, 4, QStringLiteral("Table 04"), 2);
        const qint64 other = p.party();
        // Uses id 3 in another party. Ids count within one party, so this must neither block the
        // new table nor be touched by a delete.
        p.table(other, 3, QStringLiteral("Their 3"), 4);
        p.invite(p.partyID, p.guest(p.lees, 2, "Cal", "Lee"), true, 2, 1);
        // The second party's name sorts first and would be shown on opening. Naming the current
        // party makes the page open on the wanted one.
        p.host.currentParty = QStringLiteral("Engagement Party");
        p.open();
        p.page->invoke("AddTable", "btnAdd");
        QCOMPARE(p.text(1, "TBL03"), QStringLiteral("Table 03"));
        QCOMPARE(p.text(1, "TBL03SET01"), QStringLiteral("01:"));
        QCOMPARE(p.grid().currentRow(), 3);
        QCOMPARE(p.grid().text(3, "TableID"), QStringLiteral("3"));
        QCOMPARE(p.grid().text(3, "SeatsAvailable"), QStringLiteral("1"));
        // 3 + 8 + 2 + 1 = 14 seats in four tables, the new one having a single seat. Ann and Cal
        // take two, so 12 are free.
        QCOMPARE(p.totals(), (QStringList{"4", "14", "12"}));
        // The id fills the gap, but the table number is 4, one past the three tables that were
        // there.
        QCOMPARE(p.page->SeatingTables()->Item("TBL03")->ItemNumber, 4);

        // Table 10 (id 2) holds Cal; Bob of the same family waits unseated.
        p.grid().setCurrentCell(1, p.grid().colIndex("TableName"));
        p.page->invoke("DeleteTable", "btnDelete");
        QVERIFY(!p.seated().hasNode("TBL02"));
        // Cal is put under the family node that already holds Bob; a second node for the same
        // family would be wrong.
        QCOMPARE(p.unseated().childKeys(QStringLiteral("GRP%1").arg(p.lees)).size(), 2);
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (3)", "Seated Guests (1)"}));
        QCOMPARE(p.column("TableName"), (QStringList{"Table 9", "Table 04", "Table 03"}));
        QCOMPARE(p.grid().currentRow(), 0);
        // Deleted at once; the other party's tables stay.
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM \"Tables\" WHERE PartyID = ? AND TableID = 2", {p.partyID}).toInt(), 0);
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM \"Tables\" WHERE PartyID = ?", {other}).toInt(), 1);
        p.close();
        QCOMPARE(p.db->Scalar("SELECT TableName FROM \"Tables\" WHERE PartyID = ? AND TableID = 3", {p.partyID}).toString(),
                 QStringLiteral("Table 03"));
        // Ann keeps her place although another table was deleted, because the remaining tables are
        // not renumbered.
        QCOMPARE(p.invitee(p.partyID, p.ann), QStringLiteral("1/2"));
    }

    void builtInDeleteOfTheLastTableThenAdd()
    {
        SeatingPage p;
        const qint64 partyID = p.party();
        p.table(partyID, 1, "Only", 2);
        p.open();
        p.page->invoke("DeleteTable", "btnDelete");
        QCOMPARE(p.grid().rowCount(), 0);
        p.page->invoke("DeleteTable", "btnDelete"); // nothing left: nothing happens
        // Adding must also work from an empty grid. Id 1 is free again after the delete, so the
        // new table is "Table 01".
        p.page->invoke("AddTable", "btnAdd");
        QCOMPARE(p.grid().currentRow(), 0);
        QCOMPARE(p.column("TableName"), QStringList{"Table 01"});
        QVERIFY(p.prompts().isEmpty());
        p.close();
    }

    void roomAddDialog()
    {
        SeatingPage p;
        const qint64 partyID = p.party(true);
        p.open();
        // No room: only a room can be added.
        onNextModal([](QDialog *d) {
            auto *dialog = qobject_cast<frmRoomOrTables *>(d);
            QVERIFY(dialog->optForm[0]->isChecked());
            QVERIFY(!dialog->optForm[1]->isEnabled());
            QVERIFY(!dialog->cmdButton[0]->isEnabled());
            // QCOMPARE needs the same type on both sides, hence the cast of the text field to
            // QWidget.
            QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->txtRoomName));
            dialog->txtRoomName->setText("  Ballroom ");
            QVERIFY(dialog->cmdButton[0]->isEnabled());
            dialog->cmdButton[0]->click();
        });
        p.page->invoke("AddTable", "btnAdd");
        // The spaces around the typed name are trimmed, and the new room becomes the current one.
        QCOMPARE(p.page->cboRooms->currentText(), QStringLiteral("Ballroom"));
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (0)", "Seated Guests (0)"}));
        const qint64 ballroom = p.page->CurrentRoomID();

        // A second room of the same name in other letters is refused.
        onNextModal([](QDialog *d) {
            auto *dialog = qobject_cast<frmRoomOrTables *>(d);
            // Once a room exists, the choice of adding tables is preset and the room name is off
            // until the room option is clicked.
            QVERIFY(dialog->optForm[1]->isChecked());
            QVERIFY(!dialog->txtRoomName->isEnabled());
            QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(dialog->lngQty));
            dialog->optForm[0]->click();
            dialog->txtRoomName->setText("BALLROOM");
            dialog->cmdButton[0]->click();
            // The refusal must leave the dialog open for another name. The second button then
            // closes it, so invoke() can return.
            QVERIFY(dialog->isVisible());
            dialog->cmdButton[1]->click();
        });
        p.page->invoke("AddTable", "btnAdd");
        QCOMPARE(p.prompts(), QStringList{"A room named BALLROOM already exists."});
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM Rooms WHERE PartyID = ?", {partyID}).toInt(), 1);

        // Three square tables of four chairs each.
        onNextModal([](QDialog *d) {
            auto *dialog = qobject_cast<frmRoomOrTables *>(d);
            dialog->lngQty->setText("3");
            // A quantity alone is not enough; the button waits for a table type too.
            QVERIFY(!dialog->cmdButton[0]->isEnabled());
            dialog->cboTableType->setCurrentIndex(dialog->cboTableType->findText("Square 36 in. - 4 Seats"));
            QVERIFY(dialog->cmdButton[0]->isEnabled());
            dialog->cmdButton[0]->click();
        });
        p.page->invoke("AddTable", "btnAdd");
        QCOMPARE(p.page->CurrentRoomID(), ballroom);
        QCOMPARE(p.column("TableName"), (QStringList{"Table 1", "Table 2", "Table 3"}));
        QCOMPARE(p.column("ItemNumber"), (QStringList{"1", "2", "3"}));
        // 3 tables with 4 chairs make 12, all free. The new tables join the current room, and no
        // second room is made.
        QCOMPARE(p.totals(), (QStringList{"3", "12", "12"}));
        const QString firstTable = p.seated().childKeys("Root").first();
        QCOMPARE(p.text(1, p.seated().childKeys(firstTable).first()), QStringLiteral("1: "));
        // One "Seat 4" for each of the three tables. Chairs made with a table are labelled "Seat",
        // while those added through the grid in roomSeatCounts are labelled "Chair".
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM RoomObjectChairs WHERE ChairLabel = 'Seat 4' AND GuestID = 0").toInt(), 3);
        // The four side counts must add up to the chair total over all the tables, here 3 x 4.
        QCOMPARE(p.db->Scalar("SELECT SUM(TopSeat + RightSeat + BottomSeat + LeftSeat) FROM RoomObjects").toInt(), 12);
        p.close();
    }

    void textsAreShownWhole()
    {
        RoomParty p;
        p.open();
        QCOMPARE(testsupport::clippedTexts(p.page.get()), QStringList());
        for (const char *operation : {"AddTable", "DeleteTable"}) {
            // Rejecting the dialog lets invoke() return and must change nothing: the grid still
            // has its two tables at the end.
            onNextModal([](QDialog *dialog) {
                QCOMPARE(testsupport::clippedTexts(dialog), QStringList());
                dialog->reject();
            });
            p.page->invoke(QString::fromLatin1(operation), QString());
        }
        QCOMPARE(p.grid().rowCount(), 2);
        p.close();
    }

    void roomDeleteDialog()
    {
        RoomParty p;
        const qint64 annex = p.room(p.partyID, QStringLiteral("Annex"));
        p.open();
        SeatingPage::choose(p.page->cboRooms, QStringLiteral("Hall"));
        // Cancel changes nothing; the current table is offered first.
        onNextModal([](QDialog *d) {
            auto *dialog = qobject_cast<frmDelRoomOrTable *>(d);
            QCOMPARE(dialog->optDelete[0]->text(), QStringLiteral("Room: Hall"));
            QCOMPARE(dialog->optDelete[1]->text(), QStringLiteral("Table Name: Round 2"));
            // The table is preset because it is the narrower choice; deleting the room takes all
            // its tables with it.
            QVERIFY(dialog->optDelete[1]->isChecked());
            dialog->cmdButton[1]->click();
        });
        p.page->invoke("DeleteTable", "btnDelete");
        QCOMPARE(p.grid().rowCount(), 2);

        // The table with Ann goes at once, with its chairs.
        onNextModal([](QDialog *d) { qobject_cast<frmDelRoomOrTable *>(d)->cmdButton[0]->click(); });
        p.page->invoke("DeleteTable", "btnDelete");
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM RoomObjects WHERE ObjectID = ?", {p.round}).toInt(), 0);
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM RoomObjectChairs WHERE ObjectID = ?", {p.round}).toInt(), 0);
        QVERIFY(p.unseated().hasNode(QStringLiteral("GST%1").arg(p.ann)));
        QCOMPARE(p.column("TableName"), QStringList{"Oval 1"});

        // The room: the next one shows, with the guest who sat in the room
        // among the unseated; the last one leaves nothing to edit.
        p.drag(0, QStringLiteral("GST%1").arg(p.bob), 1, p.set(p.ovalChair2));
        QCOMPARE(p.chairGuest(p.ovalChair2), p.bob);
        onNextModal([](QDialog *d) {
            auto *dialog = qobject_cast<frmDelRoomOrTable *>(d);
            dialog->optDelete[0]->click();
            dialog->cmdButton[0]->click();
        });
        p.page->invoke("DeleteTable", "btnDelete");
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM Rooms WHERE RoomID = ?", {p.hall}).toInt(), 0);
        QCOMPARE(p.db->Scalar("SELECT COUNT(*) FROM RoomObjects WHERE ObjectID = ?", {p.oval}).toInt(), 0);
        QCOMPARE(p.page->CurrentRoomID(), annex);
        QVERIFY(p.unseated().hasNode(QStringLiteral("GST%1").arg(p.bob)));
        // All three guests are back, although Bob's chair row went with the room.
        QCOMPARE(p.captions(), (QStringList{"Un-Seated Guests (3)", "Seated Guests (0)"}));
        QVERIFY(p.host.isEnabled("btnDelete"));
        onNextModal([](QDialog *d) {
            auto *dialog = qobject_cast<frmDelRoomOrTable *>(d);
            // Annex has no tables, so the table choice is off and the room is the one thing left
            // to delete.
            QVERIFY(!dialog->optDelete[1]->isEnabled());
            QVERIFY(dialog->optDelete[0]->isChecked());
            dialog->cmdButton[0]->click();
        });
        p.page->invoke("DeleteTable", "btnDelete");
        QVERIFY(!p.host.isEnabled("btnDelete"));
        QCOMPARE(p.page->cboRooms->count(), 0);
        QVERIFY(!p.seated().hasNode("Root"));
        QCOMPARE(p.totals(), (QStringList{"0", "0", "0"}));
        // No handler is set for this call, as no dialog may open without a room.
        p.page->invoke("DeleteTable", "btnDelete"); // no room: nothing asked
        p.close();
    }

    // A room the database refuses to delete stays, shown as stored, with
    // the seating of the moment written back.
    void aRoomThatCannotGoStaysShown()
    {
        RoomParty p;
        p.open();
        p.drag(0, QStringLiteral("GST%1").arg(p.bob), 1, p.set(p.ovalChair2));
        // Refuses the room row itself. The tables and chairs that go with it must then stay too,
        // which the Bob checks below show.
        p.db->Execute("CREATE TRIGGER KeepRooms BEFORE DELETE ON Rooms BEGIN SELECT RAISE(ABORT, 'locked'); END");
        onNextModal([](QDialog *d) {
            auto *dialog = qobject_cast<frmDelRoomOrTable *>(d);
            dialog->optDelete[0]->click();
            dialog->cmdButton[0]->click();
        });
        p.page->invoke("DeleteTable", "btnDelete");
        QCOMPARE(p.prompts().size(), 1);
        QVERIFY(p.prompts().first().contains(QStringLiteral("locked")));
        QCOMPARE(p.page->cboRooms->count(), 1);
        QCOMPARE(p.page->CurrentRoomID(), p.hall);
        QCOMPARE(p.text(1, p.set(p.ovalChair2)), QStringLiteral("2: Bob Lee"));
        QCOMPARE(p.chairGuest(p.ovalChair2), p.bob);
        // The shown seating works on.
        p.drag(1, p.set(p.ovalChair2), 0, "Root");
        QCOMPARE(p.chairGuest(p.ovalChair2), 0);
        p.close();
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it, or the meta-object would be undefined at link time.
CELEBRIX_TEST_CLASS(SeatingPageTest)
#include "tst_SeatingPage.moc"
