#include "core/CDBConnection.h"
#include "events/EventStore.h"
#include "events/EventTexts.h"
#include "guests/GuestStore.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "TestRegistry.h"

#include <QTest>

#include <functional>

using testsupport::TempDatabase;

// The events store and the texts of the events list and the client page.
class EventStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void budgetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("plain") << QStringLiteral("1250") << QStringLiteral("en_US") << true << qint64(12500000);
        QTest::newRow("with symbol and group") << QStringLiteral("$12,500.50") << QStringLiteral("en_US") << true << qint64(125005000);
        QTest::newRow("comma decimals") << QStringLiteral("12.500,50") << QStringLiteral("de_DE") << true << qint64(125005000);
        QTest::newRow("symbol and group, program defaults") << QStringLiteral("$30,000") << QStringLiteral("C") << true << qint64(300000000);
        QTest::newRow("negative in parentheses") << QStringLiteral("($1,250.50)") << QStringLiteral("en_US") << true << qint64(-12505000);
        QTest::newRow("blank is nothing spent") << QStringLiteral("  ") << QStringLiteral("en_US") << true << qint64(0);
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("en_US") << false << qint64(0);
        QTest::newRow("number then letters") << QStringLiteral("12x") << QStringLiteral("en_US") << false << qint64(0);
    }
    void budgetText()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(bool, valid);
        QFETCH(qint64, raw);
        const auto value = EventTexts::ParseBudget(text, QLocale(locale));
        QCOMPARE(value.has_value(), valid);
        if (valid)
            QCOMPARE(value->raw(), raw);
    }

    void printOrder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("order");
        QTest::newRow("name descending") << QStringLiteral("EventName") << false << QStringLiteral("ORDER BY EventName Desc");
        QTest::newRow("start ascending") << QStringLiteral("EventStartDate") << true << QStringLiteral("ORDER BY EventStartDate ASC");
        QTest::newRow("type by its name") << QStringLiteral("EventTypeID") << true << QStringLiteral("ORDER BY EventTypes.EventType ASC");
    }
    void printOrder()
    {
        QFETCH(QString, key);
        QFETCH(bool, ascending);
        QFETCH(QString, order);
        QCOMPARE(EventTexts::PrintOrder(key, ascending), order);
    }

    void summaryFilter_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("where");
        QTest::newRow("not grouped") << false << QStringLiteral("STA2") << QString();
        QTest::newRow("grouped, Events") << true << QStringLiteral("Events") << QString();
        QTest::newRow("grouped, status folder") << true << QStringLiteral("STA2") << QStringLiteral("WHERE EVENTS.EventStatusID = 2 ");
        QTest::newRow("grouped, an event node") << true << QStringLiteral("EVT3TYP1") << QString();
    }
    void summaryFilter()
    {
        QFETCH(bool, grouped);
        QFETCH(QString, node);
        QFETCH(QString, where);
        const auto filter = EventTexts::SummaryFilterFor(grouped, node);
        QCOMPARE(filter.SQLWhere, where);
        QCOMPARE(filter.oneStatus, !where.isEmpty());
    }

    void sourcesList()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        QCOMPARE(EventTexts::SourcesComboList(EventStore(c).sources()), QString());
        for (const auto &[name, source] : {std::pair{"A", QVariant(QString())}, {"B", QVariant()}, {"C", QVariant(QStringLiteral("Web"))},
                                           {"D", QVariant(QStringLiteral("Referral"))}, {"E", QVariant(QStringLiteral("Web"))}})
            testsupport::addEvent(c, QString::fromLatin1(name), 2, 1, {{QStringLiteral("Source"), source}});
        QCOMPARE(EventStore(c).sources(), (QStringList{QString(), QStringLiteral("Referral"), QStringLiteral("Web")}));
        QCOMPARE(EventTexts::SourcesComboList(EventStore(c).sources()), QStringLiteral("|Referral|Web"));
        c.Execute(QStringLiteral("DELETE FROM Events WHERE Source IS NULL OR Source = ''"));
        QCOMPARE(EventTexts::SourcesComboList(EventStore(c).sources()), QStringLiteral("Referral|Web"));
        c.Execute(QStringLiteral("UPDATE Events SET Source = ''"));
        QCOMPARE(EventTexts::SourcesComboList(EventStore(c).sources()), QString());
    }

    void eventsByStatusInNameOrder()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        for (const auto &[name, status] : {std::pair{"b", 2}, {"A", 1}, {"c", 2}})
            testsupport::addEvent(c, QString::fromLatin1(name), status);
        auto names = [&](qint32 filter) {
            QStringList n;
            for (const EventRow &event : EventStore(c).events(filter))
                n.append(event.EventName);
            return n;
        };
        QCOMPARE(names(0), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(names(2), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(names(4), QStringList());
    }

    void rowsComeTyped()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        const qint32 id = testsupport::addEvent(c, QStringLiteral("Smith"), 2, 1,
                                                {{QStringLiteral("Budget"), 125000},
                                                 {QStringLiteral("EventStartDate"), QStringLiteral("2026-06-13")},
                                                 {QStringLiteral("PrintJournal"), -1},
                                                 {QStringLiteral("Source"), QStringLiteral("Web")}});
        testsupport::addParty(c, id, 5,
                              {{QStringLiteral("City"), QStringLiteral("Springfield")},
                               {QStringLiteral("EstGuests"), 120},
                               {QStringLiteral("Time"), QStringLiteral("17:30:00")}});
        EventStore store(c);
        const std::optional<EventRow> event = store.event(id);
        QVERIFY(event);
        QCOMPARE(event->EventName, QStringLiteral("Smith"));
        QCOMPARE(event->EventType, c.Scalar(QStringLiteral("SELECT EventType FROM EventTypes WHERE EventTypeID = 1")).toString());
        QCOMPARE(event->Budget->raw(), qint64(125000));
        store.setEventColumn(id, QStringLiteral("Budget"), QVariant());
        QVERIFY(!store.event(id)->Budget); // no budget is no amount, not 0
        QCOMPARE(event->EventStartDate, QDate(2026, 6, 13));
        QVERIFY(!event->EventEndDate.isValid());
        QVERIFY(event->PrintJournal);
        QVERIFY(!store.event(id + 1));
        const QList<PartyRow> parties = store.parties(id);
        QCOMPARE(parties.size(), 1);
        QCOMPARE(parties[0].PartyName, store.subEventName(5));
        QCOMPARE(parties[0].City, QStringLiteral("Springfield"));
        QCOMPARE(parties[0].EstGuests, qint64(120));
        QCOMPARE(parties[0].Time, QTime(17, 30));
    }

    // Every write by key fails when its row is gone, and a column the pages
    // do not edit is refused before any statement runs.
    void writesThatChangeNoRowFail()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        EventStore store(c);
        const auto expectNumber = [](const std::function<void()> &write, qint32 number) {
            try {
                write();
                QFAIL("the write passed");
            } catch (const ado::Error &e) {
                QCOMPARE(e.number(), number);
            }
        };
        expectNumber([&] { store.setPartyColumn(99, QStringLiteral("Theme"), QStringLiteral("Garden")); }, EventStore::RowNotFound);
        expectNumber([&] { store.setJournalEntry(99, QStringLiteral("Called")); }, EventStore::RowNotFound);
        expectNumber([&] { store.setJournalDate(99, QDateTime::currentDateTime()); }, EventStore::RowNotFound);
        expectNumber([&] { store.setPartyColumn(1, QStringLiteral("PartyID"), 5); }, ado::ErrorNumber::ColumnNotFound);
    }

    void contactsAreFoundOrMadeOnce()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        const qint32 id = testsupport::addEvent(c, QStringLiteral("A"), 1);
        EventStore store(c);
        QVERIFY(!store.contact(id, EventStore::SecondaryContact));
        const qint32 primary = store.ensureContact(id, EventStore::PrimaryContact);
        QCOMPARE(store.ensureContact(id, EventStore::PrimaryContact), primary);
        const qint32 secondary = store.ensureContact(id, EventStore::SecondaryContact);
        QVERIFY(secondary != primary);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toInt(), 2);

        std::optional<ContactRow> rs = store.contact(id, EventStore::SecondaryContact);
        QCOMPARE(rs->GFName, QStringLiteral("Secondary"));
        QCOMPARE(rs->GLName, QStringLiteral("Contact"));
        // Contacts are written through the guest store.
        GuestStore guests(c);
        guests.setPerson(rs->GuestID, {{GuestStore::PersonColumn::GTitle, QStringLiteral("Mr.")}});
        guests.setGroupColumn(rs->GroupID, GuestStore::GroupColumn::EMail, QStringLiteral("ann@example.org"));
        rs = store.contact(id, EventStore::SecondaryContact);
        QCOMPARE(rs->GTitle, QStringLiteral("Mr."));
        QCOMPARE(rs->EMail, QStringLiteral("ann@example.org"));
        QCOMPARE(store.contact(id, EventStore::PrimaryContact)->GTitle, QString());
    }

    void journalDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("grid format") << QStringLiteral("03/14/2025 4:05 PM") << QDateTime(QDate(2025, 3, 14), QTime(16, 5));
        QTest::newRow("with seconds") << QStringLiteral("03/14/2025 4:05:09 PM") << QDateTime(QDate(2025, 3, 14), QTime(16, 5, 9));
        QTest::newRow("date alone") << QStringLiteral("03/14/2025") << QDateTime(QDate(2025, 3, 14), QTime(0, 0));
        QTest::newRow("one-digit month, dashes") << QStringLiteral("3-4-2025") << QDateTime(QDate(2025, 3, 4), QTime(0, 0));
        QTest::newRow("year first") << QStringLiteral("2025-03-14") << QDateTime(QDate(2025, 3, 14), QTime(0, 0));
        QTest::newRow("month named") << QStringLiteral("March 14, 2025") << QDateTime(QDate(2025, 3, 14), QTime(0, 0));
        QTest::newRow("not a date") << QStringLiteral("next Tuesday") << QDateTime();
        QTest::newRow("no such day") << QStringLiteral("02/30/2025 1:00 PM") << QDateTime();
        QTest::newRow("blank") << QStringLiteral(" ") << QDateTime();
    }
    void journalDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto value = EventTexts::ParseJournalDate(text, QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AMPM"));
        QCOMPARE(value.has_value(), expected.isValid());
        if (value)
            QCOMPARE(*value, expected);
    }

    void journalOrder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("order");
        const QString start = QStringLiteral("ORDER BY EntryDate ASC");
        QTest::newRow("date descending") << QStringLiteral("EntryDate") << false << QStringLiteral("ORDER BY EntryDate DESC");
        QTest::newRow("entry ascending") << QStringLiteral("Entry") << true << QStringLiteral("ORDER BY Entry ASC");
        QTest::newRow("entry descending") << QStringLiteral("Entry") << false << QStringLiteral("ORDER BY Entry DESC");
        QTest::newRow("other column") << QStringLiteral("EntryID") << false << start;
    }
    void journalOrder()
    {
        QFETCH(QString, key);
        QFETCH(bool, ascending);
        QFETCH(QString, order);
        QCOMPARE(EventTexts::JournalOrder(key, ascending, QStringLiteral("ORDER BY EntryDate ASC")), order);
    }

    void journalEntries()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        const qint32 id = testsupport::addEvent(c, QStringLiteral("A"));
        const QDateTime now(QDate(2025, 5, 2), QTime(9, 15, 30, 250));
        EventStore store(c);
        const qint32 first = store.addJournalEntry(id, now);
        const qint32 second = store.addJournalEntry(id, now.addDays(-1));
        store.setJournalEntry(first, QStringLiteral("Called the florist"));
        const QList<JournalEntry> rs = store.journal(id);
        QCOMPARE(rs.size(), 2);
        QCOMPARE(rs[0].EntryID, second);
        QCOMPARE(rs[1].EntryDate, QDateTime(QDate(2025, 5, 2), QTime(9, 15, 30)));
        QCOMPARE(rs[1].Entry, QStringLiteral("Called the florist"));
        store.deleteJournalEntry(second);
        QCOMPARE(store.journal(id).size(), 1);
    }
};

CELEBRIX_TEST_CLASS(EventStoreTest)
#include "tst_EventStore.moc"
