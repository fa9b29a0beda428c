/*
 * Runs InvitationStore and GuestStore against a database that InvitationFixture fills, then reads
 * the tables back, mostly through the fixture's own queries, so a wrong write is not hidden by an
 * equally wrong read in the store. Much of it circles around one rule: a family with an invited
 * member at a party has one PartyDetails row and one primary invitee there, and a family without
 * one has neither. The larger data-driven tests name members of the example family by letters,
 * which the helpers turn into guest ids, so that a data row reads as a state before and after.
 */
#include "guests/GuestStore.h"
#include "InvitationFixture.h"
#include "invitations/InvitationStore.h"
#include "TestRegistry.h"
#include "ado/Error.h"
#include "msgbox.h"

#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

using Family = InvitationFixture::Family;

// Members of the example family by letter: J John, M Mary, A Ann, T Tom.
QList<qint64> membersOf(const Family &f, const QString &letters)
{
    // The result is ordered by id to match invited(), so the order of the letters is lost. A
    // caller that needs the first letter's guest as primary must walk the letters itself and call
    // memberOf for each.
    QList<qint64> ids;
    // Tom is the fallback: a letter other than J, M or A, a mistyped one included, gives his id.
    for (const QChar c : letters)
        ids << (c == u'J' ? f.john : c == u'M' ? f.mary : c == u'A' ? f.ann : f.tom);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The family as the page shows it: every member, those of the letters invited.
QList<MemberInvitation> shown(const Family &f, const QString &letters)
{
    // Uninvited members are listed too, with false, because saveFamily leaves the invitation of a
    // member it is not given as it stands. For "J" the list is John true and Mary, Ann and Tom
    // false, which un-invites those three.
    QList<MemberInvitation> members;
    for (const qint64 id : {f.john, f.mary, f.ann, f.tom})
        members.append({id, membersOf(f, letters).contains(id)});
    return members;
}

qint64 memberOf(const Family &f, const QString &letter)
{
    // An empty letter gives 0, the value the tests expect from primary() when nobody of the family
    // is invited.
    return letter.isEmpty() ? 0 : membersOf(f, letter).value(0);
}

} // namespace

// Each test builds its own fixture, and Qt Test calls a data-driven slot once for each row of its
// _data function, so rows written for one case are not met by the next.
class InvitationStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row is one saveFamily call. The primary invitee follows the place in the family, not
    // the order of inviting: John goes before Mary, and Mary before the children. In "companion
    // before the children" Tom is invited alone and therefore primary, then Mary and Ann join him
    // and the mark moves to Mary.
    void savingAFamilyKeepsItsInvitationRows_data()
    {
        QTest::addColumn<QString>("before");   // invited members, the first primary
        QTest::addColumn<QString>("after");    // what the page shows invited
        QTest::addColumn<bool>("replied");
        QTest::addColumn<int>("answer");       // 0: no question expected
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("invited");  // stored afterwards
        QTest::addColumn<QString>("primary");

        QTest::newRow("first member, a child") << "" << "A" << false << 0 << true << "A" << "A";
        QTest::newRow("primary guest after the child") << "A" << "JA" << false << 0 << true << "JA" << "J";
        QTest::newRow("companion before the children") << "T" << "MAT" << false << 0 << true << "MAT" << "M";
        // A reply alone does not raise the question. Mary stays invited, so the family keeps its
        // PartyDetails row with the reply, and she takes over as primary.
        QTest::newRow("primary un-invited, replied") << "JM" << "M" << true << 0 << true << "M" << "M";
        QTest::newRow("last un-invited, no reply") << "M" << "" << false << 0 << true << "" << "";
        // Here the save would remove the row that holds the reply, so the store asks. On No it
        // returns false and Mary must still be stored as the invited primary; on Yes, in the next
        // row, the invitation and the details go.
        QTest::newRow("last un-invited, reply kept") << "M" << "" << true << int(vbNo) << false << "M" << "M";
        QTest::newRow("last un-invited, reply given up") << "M" << "" << true << int(vbYes) << true << "" << "";
    }
    void savingAFamilyKeepsItsInvitationRows()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, replied);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(QString, invited);
        QFETCH(QString, primary);

        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths();
        // With nobody invited before, no PartyDetails row is written here, so saveFamily has to
        // create it along with the first invitation.
        if (!before.isEmpty()) {
            QList<qint64> guests;
            // The guests go in by letter order because invite() makes the first one primary;
            // membersOf would sort them by id.
            for (const QChar c : before)
                guests << memberOf(s, c);
            f.invite(party, guests, replied);
        }
        InvitationStore store(*f.db.DBConnection());
        int asked = 0;
        // The true lets the store ask before a reply is lost. The callback counts its calls and
        // agrees for vbYes alone, so a question that the data row does not expect shows up in the
        // count below.
        const bool result = store.saveFamily(party, s.group, shown(s, after), true, [&] {
            ++asked;
            return answer == vbYes;
        });

        QCOMPARE(result, saved);
        // A question that is due must come exactly once, whatever the answer.
        QCOMPARE(asked, answer == 0 ? 0 : 1);
        QCOMPARE(f.invited(party, s.group), membersOf(s, invited));
        QCOMPARE(f.primary(party, s.group), memberOf(s, primary));
        // primary() gives back a single id, so a second invitee wrongly marked as primary is
        // caught by counting the marks.
        QCOMPARE(f.primaries(party, s.group), invited.isEmpty() ? 0 : 1);
        QCOMPARE(f.hasDetails(party, s.group), !invited.isEmpty());
    }

    void bulkRemovalAsksNothing()
    {
        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths();
        f.invite(party, {s.john, s.mary}, true);
        InvitationStore store(*f.db.DBConnection());
        // With false as the fourth argument the replied family is removed without a question. The
        // callback ends the whole test program if it is called; the return after qFatal is not
        // reached and just gives the lambda its bool result.
        QVERIFY(store.saveFamily(party, s.group, shown(s, {}), false, [] {
            qFatal("no question while un-inviting all");
            return false;
        }));
        QVERIFY(!f.hasDetails(party, s.group));
    }

    // A filter that lists part of a family: the hidden members' invitations
    // count, so the family keeps its row and one primary invitee.
    void hiddenMembersKeepTheirInvitations()
    {
        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths();
        f.invite(party, {s.john, s.ann}, true);
        InvitationStore store(*f.db.DBConnection());
        bool asked = false;
        // The assignment is also the return value, so a question would be answered with yes and
        // leave its trace in asked.
        const auto ask = [&] { return asked = true; };

        // Ann is the one member passed, as if a filter hid the others. John's stored invitation
        // still counts, so the family does not become empty and nothing is asked, although it has
        // replied.
        QVERIFY(store.saveFamily(party, s.group, {{s.ann, false}}, true, ask));
        QVERIFY(!asked);
        QCOMPARE(f.invited(party, s.group), QList<qint64>{s.john});
        QVERIFY(f.hasDetails(party, s.group));
        // The flag is compared with zero only, so the check does not depend on which non-zero
        // value stands for a reply.
        QVERIFY(f.count(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyID = ?"), {party}) != 0);

        // Tom is now the one member listed, but he must not become primary: John, hidden and still
        // invited, keeps the mark.
        QVERIFY(store.saveFamily(party, s.group, {{s.tom, true}}, true, ask));
        QCOMPARE(f.primary(party, s.group), s.john);
        QCOMPARE(f.primaries(party, s.group), 1);
    }

    void unInvitingFreesTheGuestsChairsOfThatParty()
    {
        InvitationFixture f;
        const qint32 reception = f.party(5), ceremony = f.party(4);
        const Family s = f.smiths();
        // Mary is invited and seated at both parties. That makes her ceremony chair the proof that
        // the chairs are cleared for the saved party and not for the guest as a whole.
        f.invite(reception, {s.john, s.mary});
        f.invite(ceremony, {s.mary});
        const qint64 receptionTable = f.roomTable(reception, 4), ceremonyTable = f.roomTable(ceremony, 4);
        f.seatOnChair(receptionTable, 1, s.john);
        f.seatOnChair(receptionTable, 2, s.mary);
        f.seatOnChair(ceremonyTable, 1, s.mary);

        // Un-invites Mary and keeps John. The family has not replied and does not become empty, so
        // no question arises and no callback is given.
        InvitationStore(*f.db.DBConnection()).saveFamily(reception, s.group, shown(s, QStringLiteral("J")), true, {});
        QCOMPARE(f.chairGuest(receptionTable, 1), s.john);
        QCOMPARE(f.chairGuest(receptionTable, 2), 0);
        QCOMPARE(f.chairGuest(ceremonyTable, 1), s.mary);
    }

    // Deleting people from the guest list frees their chairs in every party.
    void deletedGuestsLeaveTheirChairs()
    {
        InvitationFixture f;
        const qint32 reception = f.party(5), ceremony = f.party(4);
        const Family s = f.smiths(), b = f.smiths(0, QStringLiteral("Brown"));
        // Nobody is invited in this test, so the chairs must be freed by the deletion itself,
        // without an invitation to lead to them.
        const qint64 receptionTable = f.roomTable(reception, 4), ceremonyTable = f.roomTable(ceremony, 4);
        f.seatOnChair(receptionTable, 1, s.tom);
        f.seatOnChair(ceremonyTable, 1, s.tom);
        f.seatOnChair(receptionTable, 2, b.john);
        f.seatOnChair(receptionTable, 3, b.ann);
        // John Smith is the counter-check: Tom from his family and the whole Brown family are
        // deleted, and his chair must stay taken.
        f.seatOnChair(receptionTable, 4, s.john);

        GuestStore guests(*f.db.DBConnection());
        guests.deletePerson(s.tom);
        guests.deleteFamily(b.group);
        QCOMPARE(f.chairGuest(receptionTable, 1), 0);
        QCOMPARE(f.chairGuest(ceremonyTable, 1), 0);
        QCOMPARE(f.chairGuest(receptionTable, 2), 0);
        QCOMPARE(f.chairGuest(receptionTable, 3), 0);
        QCOMPARE(f.chairGuest(receptionTable, 4), s.john);
    }

    // Deleting people from the guest list keeps the rule of the family's
    // invitations in every party: the reception as the row says, the
    // ceremony with Mary and Tom invited.
    void deletedGuestsLeaveTheirFamilysInvitationsWhole_data()
    {
        QTest::addColumn<QString>("invited");  // at the reception, the first primary
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("reception"); // invited afterwards
        QTest::addColumn<QString>("receptionPrimary");
        QTest::addColumn<QString>("ceremony");
        QTest::addColumn<QString>("ceremonyPrimary");
        // John is deleted, so Mary takes over as primary at the reception. He was not invited to
        // the ceremony, which stays with Mary and Tom, Mary primary.
        QTest::newRow("the primary invitee") << "JM" << "J" << "M" << "M" << "MT" << "M";
        QTest::newRow("the only invitee") << "A" << "A" << "" << "" << "MT" << "M";
        QTest::newRow("another invitee") << "JMA" << "A" << "JM" << "J" << "MT" << "M";
        // One deletion has a different effect in each party: at the reception Mary was second and
        // John stays primary, while at the ceremony she was primary and the mark passes to Tom.
        QTest::newRow("primary in one party only") << "JM" << "M" << "J" << "J" << "T" << "T";
        // Three people go in one call and both parties lose their last invitee, so both
        // PartyDetails rows must go, although John stays on the guest list.
        QTest::newRow("everyone invited, at once") << "AT" << "MAT" << "" << "" << "" << "";
    }
    void deletedGuestsLeaveTheirFamilysInvitationsWhole()
    {
        QFETCH(QString, invited);
        QFETCH(QString, deleted);
        QFETCH(QString, reception);
        QFETCH(QString, receptionPrimary);
        QFETCH(QString, ceremony);
        QFETCH(QString, ceremonyPrimary);
        InvitationFixture f;
        const qint32 receptionParty = f.party(5), ceremonyParty = f.party(4);
        const Family s = f.smiths();
        QList<qint64> guests;
        for (const QChar c : invited)
            guests << memberOf(s, c);
        f.invite(receptionParty, guests, true);
        f.invite(ceremonyParty, {s.mary, s.tom});
        InvitationStore store(*f.db.DBConnection());
        // The hotel room belongs to the family's reception row. Counting the rooms at the end
        // shows whether they went with that row or stayed with it.
        store.addRoom(store.partyGroupID(receptionParty, s.group));

        QList<qint64> gone;
        for (const QChar c : deleted)
            gone << memberOf(s, c);
        // The whole list goes to deletePeople at once, so the new primary has to be found among
        // those who remain after the last deletion.
        GuestStore(*f.db.DBConnection()).deletePeople(gone);

        for (const auto &[party, expected, primary] : {std::tuple{receptionParty, reception, receptionPrimary},
                                                       std::tuple{ceremonyParty, ceremony, ceremonyPrimary}}) {
            QCOMPARE(f.invited(party, s.group), membersOf(s, expected));
            QCOMPARE(f.primary(party, s.group), memberOf(s, primary));
            QCOMPARE(f.primaries(party, s.group), expected.isEmpty() ? 0 : 1);
            QCOMPARE(f.hasDetails(party, s.group), !expected.isEmpty());
            // The replies page lists the family exactly while it is invited.
            QCOMPARE(store.families(party, GuestFilter::AllGuests).size(), expected.isEmpty() ? 0 : 1);
        }
        // One room is left while someone is still invited to the reception, and none once its row
        // is gone; the ceremony never had a room.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM HotelRooms")), reception.isEmpty() ? 0 : 1);
        // Back at level 0, the deletion has left no transaction open on the shared connection.
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    // A write that fails half-way leaves the family as it was.
    void aFailedSaveWritesNothing()
    {
        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths();
        // The trigger refuses Tom's row alone, so the save can fail after part of its work. In
        // SQLite a TEMP trigger acts on the connection that made it, which the store shares here.
        // The id is put into the text because a trigger body cannot hold bound parameters.
        f.db->Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Invitees WHEN NEW.GuestID = %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(s.tom));
        const QStringList before = f.snapshot();
        InvitationStore store(*f.db.DBConnection());
        QVERIFY_THROWS_EXCEPTION(ado::Error, store.saveFamily(party, s.group, shown(s, QStringLiteral("JT")), true, {}));
        QCOMPARE(f.snapshot(), before);
        // The error must also end the transaction; one left open would take in whatever is written
        // next on this connection.
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    void listingPlacesFamiliesTogetherUnderTheFilter_data()
    {
        // The filter is either a category id, such as 2 for the Jones family, or one of the
        // GuestFilter values, both in the same qint32. In the expected names a star marks an
        // invited guest, and their order is part of the check.
        QTest::addColumn<qint32>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all guests") << GuestFilter::AllGuests
                                    << QStringList{"John Smith*", "Mary Smith", "Ann Smith", "Tom Smith*", "Paul Jones", "Rita Jones"};
        QTest::newRow("category") << qint32(2) << QStringList{"Paul Jones", "Rita Jones"};
        QTest::newRow("guests with roles") << GuestFilter::GuestsWithRoles << QStringList{"Mary Smith", "Rita Jones"};
    }
    void listingPlacesFamiliesTogetherUnderTheFilter()
    {
        QFETCH(qint32, filter);
        QFETCH(QStringList, names);
        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths(1);
        // smiths() takes no role, so Mary's is set directly. With Rita's role this gives one match
        // in each family, which shows that the role filter picks people and not whole families.
        f.db->Execute(QStringLiteral("UPDATE GuestNames SET RoleID = 3 WHERE GuestID = ?"), {s.mary});
        const qint64 jones = f.family(2);
        f.guest(jones, 0, QStringLiteral("Paul"), QStringLiteral("Jones"));
        f.guest(jones, 1, QStringLiteral("Rita"), QStringLiteral("Jones"), 4);
        f.invite(party, {s.john, s.tom});

        QStringList listed;
        for (const ListedGuest &g : InvitationStore(*f.db.DBConnection()).listing(f.eventID, party, filter))
            listed << InviteeName(g.GTitle, g.GFName, g.GLName, g.GSuffix) + (g.Invited ? QStringLiteral("*") : QString());
        QCOMPARE(listed, names);
    }

    void takingBackAReplyClearsThatFamilysAttendance()
    {
        InvitationFixture f;
        const qint32 party = f.party(5), other = f.party(4);
        const Family s = f.smiths();
        const Family b = f.smiths(0, QStringLiteral("Brown"));
        const qint64 smiths = f.invite(party, {s.john, s.mary}, true);
        f.invite(party, {b.john}, true);
        f.invite(other, {s.john}, true);
        // Sets four guests attending: John Smith, Mary Smith and John Brown at this party, and
        // John Smith at the other one.
        for (const auto &[p, g] : {std::pair{party, s.john}, {party, s.mary}, {party, b.john}, {other, s.john}})
            f.setAttending(p, g, true);

        // The id passed stands for one family at one party. Of the three attending here John Brown
        // must remain, and so must John Smith at the other party, hence a count of 1 for each.
        InvitationStore(*f.db.DBConnection()).setReplied(smiths, false);
        QCOMPARE(f.count(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyGroupID = ?"), {smiths}), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Invitees WHERE Attending <> 0 AND PartyID = ?"), {party}), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM Invitees WHERE Attending <> 0 AND PartyID = ?"), {other}), 1);
    }

    void repliedFamiliesAreListedByTheirPrimaryInvitee()
    {
        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths(1);
        const qint64 jones = f.family(2);
        // The first name is stored with spaces around it to show that the list text trims it; the
        // suffix follows the last name, giving "Jones Jr., Paul".
        const qint64 paul = f.guest(jones, 0, QStringLiteral(" Paul "), QStringLiteral("Jones"), 2, QStringLiteral("Jr."));
        // John is left out, so the family must be listed under Mary, its primary invitee, and not
        // under its primary guest.
        f.invite(party, {s.mary, s.ann});
        f.invite(party, {paul});
        InvitationStore store(*f.db.DBConnection());
        QStringList all;
        for (const RepliedFamily &family : store.families(party, GuestFilter::AllGuests))
            all << family.ListText;
        std::sort(all.begin(), all.end());
        QCOMPARE(all, (QStringList{"Jones Jr., Paul", "Smith, Mary"}));
        QCOMPARE(store.families(party, 1).size(), 1);
        QCOMPARE(store.families(party, GuestFilter::GuestsWithRoles).value(0).ListText, QStringLiteral("Jones Jr., Paul"));
    }

    void replyColumnsKeepEmptyTextAndNullDates()
    {
        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths();
        const qint64 pg = f.invite(party, {s.john});
        InvitationStore store(*f.db.DBConnection());
        using C = InvitationStore::ReplyColumn;
        // A null QString must be stored as empty text. The count below would miss the row
        // otherwise, since in SQL a comparison of NULL with '' is not true.
        store.setReplyColumn(pg, C::ALocation, QString());
        store.setReplyColumn(pg, C::ADate, QDate(2027, 6, 12));
        store.setReplyColumn(pg, C::ATime, QTime(14, 30));
        store.setReplyColumn(pg, C::Pickup, true);
        // An invalid QVariant clears the date to NULL, which reply() must give back as an invalid
        // QDate.
        store.setReplyColumn(pg, C::DDate, QVariant());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM PartyDetails WHERE ALocation = '' AND DDate IS NULL")), 1);
        const ReplyDetails d = store.reply(pg);
        QCOMPARE(d.ADate, QDate(2027, 6, 12));
        QCOMPARE(d.ATime, QTime(14, 30));
        QVERIFY(d.Pickup);
        QVERIFY(!d.DDate.isValid());
    }

    void suggestionListsHoldEveryStoredValueOnce()
    {
        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths(), b = f.smiths(0, QStringLiteral("Brown"));
        const qint64 one = f.invite(party, {s.john}), two = f.invite(party, {b.john});
        // O'Hare is an arrival place in one row and a departure place in the other, so locations()
        // has to join both columns and drop the repeat. The empty Hotel must not become an entry
        // in hotels().
        f.db->Execute(QStringLiteral("UPDATE PartyDetails SET ALocation = 'O''Hare', DLocation = 'Midway', Hotel = '' WHERE PartyGroupID = ?"),
                      {one});
        f.db->Execute(QStringLiteral("UPDATE PartyDetails SET DLocation = 'O''Hare', Hotel = 'Palmer House' WHERE PartyGroupID = ?"), {two});
        InvitationStore store(*f.db.DBConnection());
        QStringList locations = store.locations();
        std::sort(locations.begin(), locations.end());
        QCOMPARE(locations, (QStringList{"Midway", "O'Hare"}));
        QCOMPARE(store.hotels(), QStringList{"Palmer House"});
        QVERIFY(store.carriers().isEmpty());
    }

    void roomsStartAsOneNightKingNonSmokingAndGoWithTheReply()
    {
        InvitationFixture f;
        const qint32 party = f.party(5);
        const Family s = f.smiths();
        const qint64 pg = f.invite(party, {s.john});
        InvitationStore store(*f.db.DBConnection());
        const qint64 room = store.addRoom(pg);
        store.setRoomColumn(room, InvitationStore::RoomColumn::NumNights, 3);
        QCOMPARE(store.rooms(pg).size(), 1);
        QCOMPARE(store.rooms(pg).value(0).RoomType, QStringLiteral("King"));
        QCOMPARE(store.rooms(pg).value(0).NumNights, 3);
        QVERIFY(store.rooms(pg).value(0).NonSmoking);

        // Un-invites John, the last invitee. Without a reply nothing is asked, and the room must
        // go along with the family's row.
        store.saveFamily(party, s.group, shown(s, {}), true, {});
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM HotelRooms")), 0);
    }
};

// The class is declared in a .cpp file, so the moc code for its Q_OBJECT has to be included here,
// after the declaration.
CELEBRIX_TEST_CLASS(InvitationStoreTest)
#include "tst_InvitationStore.moc"
