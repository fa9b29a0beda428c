/*
 * Checks the text that Module1 makes for a party group's name and for the guest list against a
 * temporary database. Each test builds a GuestFixture, which adds one event with one party, and
 * passes people to addGroup as short text that becomes group, guest and invitee rows. The tests
 * then call Module1 on the fixture's connection and compare whole strings. GetPartyDisplayName
 * takes the PartyDetails key that addGroup returns, while the guest list carries group keys, so
 * groupOf translates between the two.
 */
#include "Fixtures.h"
#include "core/Module1.h"
#include "RowBuilders.h"
#include "TestRegistry.h"

#include <QListWidget>
#include <QTest>

namespace {

// An event with one party, and guest groups written as text: people
// separated by ";", each "type:first:last[:suffix]"; a type followed by "g"
// is the guest of an invitee, a leading "!" someone not invited.
struct GuestFixture
{
    // Must stay declared before db: members are built in order, db's initializer calls open() on
    // this object, and db is released first on destruction.
    testsupport::TempDatabase database;
    ado::ConnectionPtr db = database.open();
    qint64 eventID = 0;
    qint64 partyID = 0;

    GuestFixture()
    {
        eventID = testsupport::addEvent(*db, QStringLiteral("Smith Wedding"));
        partyID = testsupport::addParty(*db, qint32(eventID), 1);
    }

    // The group's PartyDetails key.
    qint64 addGroup(const QString &people, qint64 categoryID = 0)
    {
        const qint64 groupID = testsupport::addFamily(*db, qint32(eventID), {{QStringLiteral("CategoryID"), categoryID}});
        db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {partyID, groupID});
        // Read straight after the insert, since the guest and invitee inserts below change the
        // last inserted key.
        const qint64 partyGroupID = db->LastInsertID();
        for (QString person : people.split(u';', Qt::SkipEmptyParts)) {
            const bool invited = !person.startsWith(u'!');
            if (!invited)
                person.remove(0, 1);
            const QStringList parts = person.split(u':');
            const bool guestOf = parts.at(0).endsWith(u'g');
            // For "1g:Plus:One" the type is 1 and GuestOf true. value() gives an empty string past
            // the end, so "0:John:Smith" gets an empty suffix, but at(0) needs a type part.
            const qint64 guestID = testsupport::addGuest(*db, groupID, parts.value(1), parts.value(2), QString(parts.at(0)).remove(u'g').toInt(),
                                                         {{QStringLiteral("GSuffix"), parts.value(3)}, {QStringLiteral("GuestOf"), guestOf}});
            // Someone marked "!" is still stored as a guest of the group and only lacks the
            // Invitees row.
            if (invited)
                db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)"), {partyID, guestID});
        }
        return partyGroupID;
    }

    // Needed because list items are checked against group keys and addGroup returns the
    // PartyDetails key.
    qint64 groupOf(qint64 partyGroupID)
    {
        return db->Scalar(QStringLiteral("SELECT GroupID FROM PartyDetails WHERE PartyGroupID = ?"), {partyGroupID}).toLongLong();
    }
};

QStringList texts(const QListWidget &list)
{
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->text();
    return result;
}

} // namespace

// Qt Test runs a slot once for each row of its _data partner, and each run builds its own fixture,
// so no groups carry over between rows.
class GuestDisplayNamesTest : public QObject
{
    Q_OBJECT
private slots:
    void partyDisplayName_data()
    {
        QTest::addColumn<QString>("people");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same last name") << "0:John:Smith;1:Mary:Smith" << "John and Mary Smith";
        QTest::newRow("other last name") << "0:John:Smith;1:Mary:Jones" << "John Smith and Mary Jones";
        QTest::newRow("with children") << "0:John:Smith;1:Mary:Smith;2:Tom:Smith;2:Anne:Smith" << "John and Mary Smith and Tom, Anne";
        QTest::newRow("only the partner invited") << "!0:John:Smith;1:Mary:Jones" << "Mary Jones";
        // With both adults uninvited, the children stand alone without a leading "and".
        QTest::newRow("only children invited") << "!0:John:Smith;!1:Mary:Smith;2:Tom:Smith;2:Anne:Smith" << "Tom, Anne";
        QTest::newRow("partner without last name") << "0:John:Smith;1:Mary:" << "John Smith";
        // The last names are compared case-sensitively, so "Smith" and "smith" are not merged.
        QTest::newRow("last names differ in case") << "0:John:Smith;1:Mary:smith" << "John Smith and Mary smith";
        // A first name of one space counts as missing and drops the partner entirely, last name
        // included.
        QTest::newRow("blank first name left out") << "0:John:Smith;1: :Smith;2:Tom:Smith" << "John Smith and Tom";
        QTest::newRow("partner names trimmed") << "0:John:Smith;1: Mary : Jones " << "John Smith and Mary Jones";
        QTest::newRow("nobody invited") << "!0:John:Smith" << "";
    }
    void partyDisplayName()
    {
        QFETCH(QString, people);
        QFETCH(QString, expected);
        GuestFixture fixture;
        const qint64 partyGroupID = fixture.addGroup(people);
        QCOMPARE(Module1::GetPartyDisplayName(partyGroupID, fixture.db), expected);
    }

    void partyDisplayNameOfAnUnknownKeyIsEmpty()
    {
        GuestFixture fixture;
        // A group is stored so that an empty answer shows the key was looked up, not that the
        // table was empty.
        fixture.addGroup(QStringLiteral("0:John:Smith"));
        QCOMPARE(Module1::GetPartyDisplayName(999, fixture.db), QString());
    }

    void guestListEntries_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("suffix and partner") << QStringList{"0:John:Smith:Jr;1:Mary:Smith"} << QStringList{"Smith Jr, John and Mary"};
        QTest::newRow("partner of another name") << QStringList{"0:John:Smith;1:Mary:Jones"} << QStringList{"Smith, John and Mary Jones"};
        // The comma stays without a first name, and no space follows it.
        QTest::newRow("no first name, no suffix") << QStringList{"0::Smith"} << QStringList{"Smith,"};
        QTest::newRow("blank suffix") << QStringList{"0:John:Smith:  "} << QStringList{"Smith, John"};
        QTest::newRow("no partner") << QStringList{"0:John:Smith"} << QStringList{"Smith, John"};
        QTest::newRow("partner alone") << QStringList{"1:Mary:Jones"} << QStringList{"Jones, Mary"};
        // "1g" has the same type number as a partner, so only its GuestOf flag can keep it out of
        // John's entry.
        QTest::newRow("children and guests of invitees never appear")
            << QStringList{"0:John:Smith;2:Tom:Smith;1g:Plus:One"} << QStringList{"Smith, John"};
        QTest::newRow("a partner stays with its own group")
            << QStringList{"0:John:Smith", "1:Mary:Jones"} << QStringList{"Smith, John", "Jones, Mary"};
    }
    void guestListEntries()
    {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, expected);
        GuestFixture fixture;
        QList<qint64> keys;
        // Keys are collected in the order the groups are added, which is also the order expected
        // in the unsorted list.
        for (const QString &group : groups)
            keys << fixture.groupOf(fixture.addGroup(group));
        QListWidget list;
        // A leftover item that FillGuestList must clear; if it stayed, the comparison of the whole
        // list would fail.
        list.addItem(QStringLiteral("left from before"));
        Module1::FillGuestList(&list, fixture.db, fixture.eventID, 0, -1);
        QCOMPARE(texts(list), expected);
        // Each item carries its group's key under UserRole, so text and key must belong to the
        // same group.
        for (int i = 0; i < list.count(); ++i)
            QCOMPARE(list.item(i)->data(Qt::UserRole).toLongLong(), keys.at(i));
    }

    void guestListByCategory_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("expected");
        // A category of -1 sets no limit; other values keep the groups with that CategoryID.
        QTest::newRow("all") << -1 << QStringList{"Smith, John", "Jones, Mary"};
        QTest::newRow("one category") << 2 << QStringList{"Jones, Mary"};
        QTest::newRow("a category nobody has") << 7 << QStringList{};
    }
    void guestListByCategory()
    {
        QFETCH(int, category);
        QFETCH(QStringList, expected);
        GuestFixture fixture;
        fixture.addGroup(QStringLiteral("0:John:Smith"), 1);
        fixture.addGroup(QStringLiteral("0:Mary:Jones"), 2);
        QListWidget list;
        Module1::FillGuestList(&list, fixture.db, fixture.eventID, 0, category);
        QCOMPARE(texts(list), expected);
    }

    void guestListFollowsASortedList()
    {
        GuestFixture fixture;
        fixture.addGroup(QStringLiteral("0:John:Smith"));
        fixture.addGroup(QStringLiteral("0:Ann:Adams"));
        QListWidget list;
        // Sorting is on before the fill, so Adams comes first though added second; text and guest
        // must stay together while items move.
        list.setSortingEnabled(true);
        Module1::FillGuestList(&list, fixture.db, fixture.eventID, 0, -1);
        QCOMPARE(texts(list), (QStringList{"Adams, Ann", "Smith, John"}));
    }
};

CELEBRIX_TEST_CLASS(GuestDisplayNamesTest)
#include "tst_Module1Names.moc"
