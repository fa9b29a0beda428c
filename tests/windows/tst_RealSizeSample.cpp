/*
 * Measures the shared large sample event against the sizes and counts it is built to reach.
 * initTestCase fills one temporary database, and the tests only query it through db() and count()
 * with the ids kept in m_event, so they can run in any order. Some counts and lengths must match
 * exactly, against the RealSize constants, the catalogue's column sizes or a plain number, while
 * others have only a lower bound. cleanupTestCase releases the connection before the database
 * under it.
 */
#include "Fixtures.h"
#include "RealSizeEvent.h"
#include "TestRegistry.h"
#include "ado/Catalog.h"
#include "core/CDBConnection.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace sampledata;

// The event of real size that the window checks and the benchmarks share
// holds what a planner's data hold at their longest: the checks that pass
// on it prove nothing if it falls short.
class RealSizeSample : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::TempDatabase> m_temp;
    std::unique_ptr<testsupport::ScriptedDialogs> m_dialogs;
    std::unique_ptr<CDBConnection> m_db;
    RealSizeEvent m_event;

    // Valid only between initTestCase and cleanupTestCase, since m_db is null outside them.
    ado::Connection &db() { return *m_db->DBConnection(); }
    qint64 count(const QString &sql, const QVariantList &values = {}) { return db().Scalar(sql, values).toLongLong(); }
    int definedSize(const char *table, const char *column)
    {
        return ado::Catalog(m_db->DBConnection()).DefinedSize(QString::fromLatin1(table), QString::fromLatin1(column));
    }

private slots:
    void initTestCase()
    {
        m_temp = std::make_unique<testsupport::TempDatabase>();
        m_dialogs = std::make_unique<testsupport::ScriptedDialogs>();
        m_db = std::make_unique<CDBConnection>();
        m_event = FillRealSizeEvent(*m_db, QLocale(QLocale::English, QLocale::UnitedStates));
        // A failure here makes QtTest skip every test of the class, so none of them queries with
        // an id of 0.
        QVERIFY(m_event.eventID > 0);
    }
    void cleanupTestCase()
    {
        m_db.reset();
        m_dialogs.reset();
        m_temp.reset();
    }

    // The longest of each name of the guests is as long as its column holds.
    void namesReachTheirColumnsLengths_data()
    {
        QTest::addColumn<QString>("column");
        for (const char *column : {"GTitle", "GFName", "GLName", "GSuffix", "GCName"})
            QTest::newRow(column) << QString::fromLatin1(column);
    }
    void namesReachTheirColumnsLengths()
    {
        QFETCH(QString, column);
        const int size = ado::Catalog(m_db->DBConnection()).DefinedSize(QStringLiteral("GuestNames"), column);
        QVERIFY(size > 0);
        // A column name cannot be bound as an SQL parameter, so arg() puts it into the text, while
        // the event's id is bound. Groups with a ContactNumber other than 0 are left out, so a
        // contact's name cannot supply the maximum.
        QCOMPARE(count(QStringLiteral("SELECT MAX(length(%1)) FROM GuestNames n JOIN GroupIDs g ON g.GroupID = n.GroupID "
                                      "WHERE g.EventID = ? AND g.ContactNumber = 0")
                           .arg(column),
                       {m_event.eventID}),
                 qint64(size));
    }

    void familiesAreOfEveryKind()
    {
        const QString families = QStringLiteral("SELECT COUNT(*) FROM GroupIDs WHERE EventID = ? AND ContactNumber = 0");
        QCOMPARE(count(families, {m_event.eventID}), qint64(RealSizeFamilies));
        // Ends in an open AND, so each check below appends its own condition; those are minimums,
        // whereas the number of families is exact.
        const QString people = QStringLiteral("SELECT COUNT(*) FROM GuestNames n JOIN GroupIDs g ON g.GroupID = n.GroupID "
                                              "WHERE g.EventID = ? AND g.ContactNumber = 0 AND ");
        QVERIFY(count(people + QStringLiteral("n.Type = 1 AND n.GFName <> ''"), {m_event.eventID}) >= 90);   // couples
        QVERIFY(count(people + QStringLiteral("n.Type = 1 AND n.GuestOf <> 0"), {m_event.eventID}) >= 40);  // a guest of theirs
        QVERIFY(count(people + QStringLiteral("n.Type = 2"), {m_event.eventID}) >= 30);                      // children
        QVERIFY(count(people + QStringLiteral("n.GSuffix <> ''"), {m_event.eventID}) >= 10);
        QVERIFY(count(people + QStringLiteral("n.GTitle <> ''"), {m_event.eventID}) >= 150);
        // Hyphenated and accented first and last names.
        QStringList firsts, lasts;
        // The last 5 characters, " AND ", are cut off to leave a complete WHERE clause, and
        // COUNT(*) gives way to the two name columns, so the list is drawn from the same guests
        // that were counted above.
        for (ado::Recordset rs = db().Open(people.left(people.size() - 5).replace(QStringLiteral("COUNT(*)"), QStringLiteral("n.GFName, n.GLName")),
                                           {m_event.eventID});
             !rs.EOF_(); rs.MoveNext()) {
            firsts << rs.field(0).toString();
            lasts << rs.field(1).toString();
        }
        // A hyphen counts only between two word characters, which without UseUnicodeProperties
        // means ASCII letters, digits or underscore. The second pattern takes the characters from
        // U+00C0 to U+017E.
        const QRegularExpression hyphenated(QStringLiteral("\\w-\\w")), accented(QStringLiteral("[À-ž]"));
        // First and last names are tested apart, so an accent found only among last names does not
        // cover the first names.
        for (const QStringList *names : {&firsts, &lasts}) {
            QVERIFY(!names->filter(hyphenated).isEmpty());
            QVERIFY(!names->filter(accented).isEmpty());
        }
    }

    void subEventsAndProfessionalsHaveTheirLengths()
    {
        QCOMPARE(m_event.parties.size(), RealSizeSubEvents);
        for (ado::Recordset rs = db().Open(QStringLiteral("SELECT SubEventName FROM SubEvents s JOIN Parties p ON p.SubEventID = s.SubEventID "
                                                          "WHERE p.EventID = ?"),
                                           {m_event.eventID});
             !rs.EOF_(); rs.MoveNext())
            QCOMPARE(rs.field(0).toString().size(), 30);
        // The length is part of the condition: a professional with a shorter or longer name drops
        // out of the count and the comparison fails. The tasks below work alike.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Vendors WHERE System = 0 AND MyCompany = 0 AND length(CompanyName) = 40")),
                 qint64(RealSizeProfessionals));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE CheckListID = ? AND length(Item) = 80 AND AssignedTo <> ''"),
                       {m_event.checkListID}),
                 qint64(RealSizeTasks));
    }

    // Amounts run to 9,999,999.99 and no further: a line, a payment, a
    // quote's total and the master budget's totals.
    void amountsReachTheLargestAPlannerEnters()
    {
        // Amounts are stored in ten-thousandths, hence the factor of 100 on cents: 9,999,999.99 is
        // 999,999,999 cents and is stored as 99,999,999,900. The lower bound for a line,
        // 10,000,000,000, is 1,000,000.00.
        const qint64 largest = LargestAmountCents * 100;
        const qint64 line = count(QStringLiteral("SELECT MAX(Price * Qty) FROM Items"));
        QVERIFY(line >= 10000000000 && line <= largest); // seven digits before the point
        QCOMPARE(count(QStringLiteral("SELECT SUM(Price * Qty) FROM Items WHERE VendorAssignmentID = ?"), {m_event.quoteID}), largest);
        // The largest payment of all and the smallest of the worksheet must add up to the limit
        // exactly, as 9,000,000.00 and 999,999.99 would.
        QCOMPARE(count(QStringLiteral("SELECT MAX(Amount) FROM PaymentSchedule")) + count(QStringLiteral("SELECT MIN(Amount) FROM PaymentSchedule "
                                                                                                         "WHERE VendorAssignmentID = ?"),
                                                                                           {m_event.worksheetID}),
                 largest);
        QCOMPARE(count(QStringLiteral("SELECT SUM(Budget) FROM SPCategories WHERE EventID = ?"), {m_event.eventID}), largest);
        QCOMPARE(count(QStringLiteral("SELECT SUM(Actual) FROM SPCategories WHERE EventID = ?"), {m_event.eventID}), largest);
        // Adding 0 turns the column into an expression, which has no declared type in SQLite, like
        // the MAX and SUM results around it.
        QCOMPARE(count(QStringLiteral("SELECT Budget + 0 FROM Events WHERE EventID = ?"), {m_event.eventID}), largest);
        QCOMPARE(count(QStringLiteral("SELECT MAX(Amount) FROM Invoices WHERE EventID = ?"), {m_event.eventID}), largest);
    }

    // A September Wednesday past the 9th in English; no other day of the
    // year reads longer.
    void datesTakeTheirLongestForm()
    {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QDate longest = LongestDate(QDate(2026, 1, 1), english);
        // The Wednesdays of September 2026 are the 2nd, 9th, 16th, 23rd and 30th. The 16th is the
        // first with two digits, and the later two are no longer, so the earliest is expected.
        QCOMPARE(longest, QDate(2026, 9, 16));
        const QLocale german(QLocale::German, QLocale::Germany);
        const QDate lang = LongestDate(QDate(2026, 1, 1), german);
        // For German no date is named; the chosen day is compared with all 365 days of the year
        // instead.
        for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1))
            QVERIFY(german.toString(day, QLocale::LongFormat).size() <= german.toString(lang, QLocale::LongFormat).size());
        // The party must lie in the future, so no fixed date can be expected here; its weekday,
        // month and two-digit day are checked instead.
        const QDate party = db().Scalar(QStringLiteral("SELECT Date FROM Parties WHERE PartyID = ?"), {m_event.partyID}).toDate();
        QCOMPARE(party.dayOfWeek(), int(Qt::Wednesday));
        QCOMPARE(party.month(), 9);
        QVERIFY(party.day() >= 10);
        QVERIFY(party > QDate::currentDate());
        // A NULL DueDate makes the comparison NULL, so tasks without a date are not counted here.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE CheckListID = ? AND strftime('%m', DueDate) <> '09'"),
                       {m_event.checkListID}),
                 qint64(0));
    }

    // The reception: replies, a room of 30 tables, seated and unseated
    // guests, meals; the timeline's songs, quotes, invoices and stationery.
    void theReceptionIsPlannedWhole()
    {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PartyDetails WHERE PartyID = ?"), {m_event.partyID}), qint64(RealSizeFamilies));
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM PartyDetails WHERE PartyID = ? AND RSVPd <> 0"), {m_event.partyID}) >= 90);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RoomObjects WHERE RoomID = ? AND NumOfChairs > 0"), {m_event.roomID}),
                 qint64(RealSizeTables));
        QCOMPARE(m_event.roomName.size(), 30);
        const qint64 seated = count(QStringLiteral("SELECT COUNT(*) FROM RoomObjectChairs c JOIN RoomObjects o ON o.ObjectID = c.ObjectID "
                                                   "WHERE o.RoomID = ? AND c.GuestID <> 0"),
                                    {m_event.roomID});
        const qint64 attending = count(QStringLiteral("SELECT COUNT(*) FROM Invitees WHERE PartyID = ? AND Attending <> 0"), {m_event.partyID});
        // Chairs with a guest must exceed 200 and yet stay below the number of guests attending,
        // which leaves at least one guest without a chair.
        QVERIFY(seated > 200);
        QVERIFY(seated < attending);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Invitees WHERE PartyID = ? AND Attending <> 0 AND MenuID IS NULL"), {m_event.partyID}),
                 qint64(0));
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM StageOfEvents WHERE PartyID = ? AND Song <> '' AND EventTime IS NOT NULL"),
                      {m_event.partyID}) > 3);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE EventID = ? AND WorkSheetType = 2"), {m_event.eventID}),
                 qint64(8));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM Invoices WHERE EventID = ?"), {m_event.eventID}), qint64(3));
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM Items WHERE InvoiceID = ?"), {m_event.invoiceID}) > 0);
        QVERIFY(m_event.stationeryID > 0 && m_event.envelopeID > 0 && m_event.contactID > 0);
    }
};

CELEBRIX_TEST_CLASS(RealSizeSample)
#include "tst_RealSizeSample.moc"
