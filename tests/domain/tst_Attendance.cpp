#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "Fixtures.h"
#include "GuestListFixture.h"
#include "TestRegistry.h"

#include <QTest>

using testsupport::TempDatabase;

using Counts = std::array<qint32, 7>;
Q_DECLARE_METATYPE(Counts)

class AttendanceTest : public QObject
{
    Q_OBJECT
private slots:
    void sevenCounts_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("emptyParty");
        QTest::addColumn<Counts>("expected");
        //                                     sent received outstanding invitees attending not-attending outstanding
        QTest::newRow("every group") << 0 << false << Counts{5, 3, 2, 6, 2, 1, 2};
        QTest::newRow("one guest category") << 7 << false << Counts{1, 1, 0, 1, 1, 0, 0};
        QTest::newRow("a category no invited group has") << 99 << false << Counts{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("party without invited groups") << 0 << true << Counts{0, 0, 0, 0, 0, 0, 0};
    }
    void sevenCounts()
    {
        QFETCH(int, category);
        QFETCH(bool, emptyParty);
        QFETCH(Counts, expected);
        TempDatabase database;
        CDBConnection connection;
        GuestListFixture f(connection.DBConnection());
        using P = GuestListFixture::Person;
        const qint64 event = f.event();
        const qint64 party = f.party(event);
        const qint64 otherParty = f.party(event);
        const auto person = [&](qint64 group, int type) { return f.guest(group, P{type, {}, QStringLiteral("Guest"), QStringLiteral("Doe")}); };

        // Replied: one comes, one does not.
        const qint64 g1 = f.group(event);
        const qint64 john = person(g1, 0), mary = person(g1, 1);
        f.invite(party, g1, {john, mary}, true);
        f.setAttending(party, john, true);
        // No reply yet, but already marked as coming: an invitee in none of the answers.
        const qint64 g2 = f.group(event);
        const qint64 early = person(g2, 0);
        f.invite(party, g2, {early});
        f.setAttending(party, early, true);
        // No reply: two people outstanding.
        const qint64 g3 = f.group(event);
        f.invite(party, g3, {person(g3, 0), person(g3, 1)});
        // Replied, but nobody of the group is an invitee of this party.
        const qint64 g4 = f.group(event);
        person(g4, 0);
        f.invite(party, g4, {}, true);
        // Another guest category, replied and coming.
        const qint64 g5 = f.group(event, true, {}, 7);
        const qint64 lone = person(g5, 0);
        f.invite(party, g5, {lone}, true);
        f.setAttending(party, lone, true);
        // Invited to the other party only.
        const qint64 g6 = f.group(event);
        f.invite(otherParty, g6, {person(g6, 0)}, true);

        Counts results;
        results.fill(-1);
        CNvFunctions().AttendanceSummary(qint32(emptyParty ? f.party(event) : party), results, connection, category);
        QCOMPARE(results, expected);
    }
};

CELEBRIX_TEST_CLASS(AttendanceTest)
#include "tst_Attendance.moc"
