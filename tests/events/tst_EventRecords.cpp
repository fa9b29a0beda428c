/*
 * Checks the data functions behind the events list and the client page without opening any window.
 * The first group covers pure text work, such as reading budgets and journal dates or building
 * ORDER BY and WHERE clauses, and runs from tables of rows. The second group writes to a temporary
 * database and reads back sources, events, contacts and journal entries. Failed parsing is
 * expected as an empty optional, which keeps it apart from a valid zero.
 */
#include "CDBConnection.h"
#include "ClientRecords.h"
#include "EventListRecords.h"
#include "Fixtures.h"
#include "TestRegistry.h"

#include <QTest>

using testsupport::TempDatabase;

// The events list's and the client page's record logic below their widgets.
class EventRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // The raw value is the amount times 10,000, so four decimal places fit in a whole number: 1250
    // becomes 12,500,000 and 12,500.50 becomes 125,005,000.
    void budgetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("plain") << QStringLiteral("1250") << QStringLiteral("en_US") << true << qint64(12500000);
        QTest::newRow("with symbol and group") << QStringLiteral("$12,500.50") << QStringLiteral("en_US") << true << qint64(125005000);
        // In German notation the point groups thousands and the comma starts the decimals, so this
        // is the same amount as in the row above.
        QTest::newRow("comma decimals") << QStringLiteral("12.500,50") << QStringLiteral("de_DE") << true << qint64(125005000);
        // The C locale must still accept a dollar sign and a comma as the group separator.
        QTest::newRow("symbol and group, program defaults") << QStringLiteral("$30,000") << QStringLiteral("C") << true << qint64(300000000);
        // Parentheses mean a negative amount: 1,250.50 times 10,000 with the sign turned.
        QTest::newRow("negative in parentheses") << QStringLiteral("($1,250.50)") << QStringLiteral("en_US") << true << qint64(-12505000);
        // Blank text is valid and means 0, whereas the letters below are invalid; a caller can
        // therefore tell an emptied field from a typing mistake.
        QTest::newRow("blank is nothing spent") << QStringLiteral("  ") << QStringLiteral("en_US") << true << qint64(0);
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("en_US") << false << qint64(0);
        // The whole text must be a number. Reading the leading 12 and ignoring the rest would be
        // wrong.
        QTest::newRow("number then letters") << QStringLiteral("12x") << QStringLiteral("en_US") << false << qint64(0);
    }
    void budgetText()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(bool, valid);
        QFETCH(qint64, raw);
        const auto value = EventListRecords::ParseBudget(text, QLocale(locale));
        // The optional is compared first, and its value is read only for valid rows, since an
        // empty one has nothing to read.
        QCOMPARE(value.has_value(), valid);
        if (valid)
            QCOMPARE(value->raw(), raw);
    }

    // Clauses are compared as exact text, including "Desc" against "ASC", so a change in letter
    // case alone makes a row fail.
    void printOrder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QString>("order");
        QTest::newRow("name descending") << QStringLiteral("EventName") << false << QStringLiteral("ORDER BY EventName Desc");
        QTest::newRow("start ascending") << QStringLiteral("EventStartDate") << true << QStringLiteral("ORDER BY EventStartDate ASC");
        // Types sort by the name in EventTypes, not by the number in EventTypeID, so the query
        // that uses this clause has to include that table.
        QTest::newRow("type by its name") << QStringLiteral("EventTypeID") << true << QStringLiteral("ORDER BY EventTypes.EventType ASC");
    }
    void printOrder()
    {
        QFETCH(QString, key);
        QFETCH(bool, ascending);
        QFETCH(QString, order);
        QCOMPARE(EventListRecords::PrintOrder(key, ascending), order);
    }

    // A filter is made only when the list is grouped and the node is a status folder. The number
    // after STA becomes the status ID, so STA2 gives EventStatusID = 2.
    void summaryFilter_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("where");
        // The same node gives no filter here, because the list is not grouped.
        QTest::newRow("not grouped") << false << QStringLiteral("STA2") << QString();
        QTest::newRow("grouped, Events") << true << QStringLiteral("Events") << QString();
        // The space at the end belongs to the expected text, so a clause added after it does not
        // run into the number.
        QTest::newRow("grouped, status folder") << true << QStringLiteral("STA2") << QStringLiteral("WHERE EVENTS.EventStatusID = 2 ");
        QTest::newRow("grouped, an event node") << true << QStringLiteral("EVT3TYP1") << QString();
    }
    void summaryFilter()
    {
        QFETCH(bool, grouped);
        QFETCH(QString, node);
        QFETCH(QString, where);
        const auto filter = EventListRecords::SummaryFilterFor(grouped, node);
        QCOMPARE(filter.SQLWhere, where);
        // oneStatus must be true exactly when there is a WHERE text; the two fields may not
        // disagree.
        QCOMPARE(filter.oneStatus, !where.isEmpty());
    }

    // Follows the combo list through four states of the table: no events, a mix with blanks, only
    // named sources, and only blank sources.
    void sourcesList()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        QCOMPARE(EventListRecords::SourcesComboList(EventListRecords::Sources(c)), QString());
        c.Execute(QStringLiteral("INSERT INTO Events (EventName, Source) VALUES ('A', ''), ('B', NULL), ('C', 'Web'), "
                                 "('D', 'Referral'), ('E', 'Web')"));
        // Five events give three entries: the empty string and NULL fall together into one blank,
        // Web appears once, and the rest is in alphabetical order.
        QCOMPARE(EventListRecords::Sources(c), (QStringList{QString(), QStringLiteral("Referral"), QStringLiteral("Web")}));
        // The entries are joined with bars, so the blank entry in front shows as a leading bar.
        // Without blanks, as in the next step, that bar is gone.
        QCOMPARE(EventListRecords::SourcesComboList(EventListRecords::Sources(c)), QStringLiteral("|Referral|Web"));
        c.Execute(QStringLiteral("DELETE FROM Events WHERE Source IS NULL OR Source = ''"));
        QCOMPARE(EventListRecords::SourcesComboList(EventListRecords::Sources(c)), QStringLiteral("Referral|Web"));
        c.Execute(QStringLiteral("UPDATE Events SET Source = ''"));
        // A list holding nothing but the blank entry gives an empty text, the same as no events at
        // all.
        QCOMPARE(EventListRecords::SourcesComboList(EventListRecords::Sources(c)), QString());
    }

    // The events are inserted as b, A, c, so the expected order cannot come from the order of
    // insertion.
    void eventsByStatusInNameOrder()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        c.Execute(QStringLiteral("INSERT INTO Events (EventName, EventStatusID) VALUES ('b', 2), ('A', 1), ('c', 2)"));
        // Collects the names the query returns for one filter. A filter of 0 means every status;
        // another value keeps only the events with that status.
        auto names = [&](qint32 filter) {
            QStringList n;
            for (ado::Recordset rs = EventListRecords::LoadEvents(c, filter); !rs.EOF_(); rs.MoveNext())
                n.append(rs["EventName"].toString());
            return n;
        };
        QCOMPARE(names(0), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(names(2), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
        // A status without events gives an empty recordset and no error.
        QCOMPARE(names(4), QStringList());
    }

    // EnsureContact returns the existing contact or makes one, so calling it again must not add a
    // second. LoadContact only reads.
    void contactsAreFoundOrMadeOnce()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        c.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('A', 1, 1)"));
        // Read straight after the insert, since a later insert on the same connection would
        // replace the value.
        const auto id = qint32(c.LastInsertID());
        // Looking for the secondary contact before it exists finds nothing and makes nothing; the
        // count of two groups below would otherwise not show who made it.
        QVERIFY(ClientRecords::LoadContact(c, id, ClientRecords::SecondaryContact).isEmpty());
        const qint32 primary = ClientRecords::EnsureContact(c, id, ClientRecords::PrimaryContact);
        QCOMPARE(ClientRecords::EnsureContact(c, id, ClientRecords::PrimaryContact), primary);
        const qint32 secondary = ClientRecords::EnsureContact(c, id, ClientRecords::SecondaryContact);
        QVERIFY(secondary != primary);
        // Three calls to EnsureContact have left two groups, because the second call for the
        // primary contact reused the first one.
        QCOMPARE(c.Scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs")).toInt(), 2);

        ado::Recordset rs = ClientRecords::LoadContact(c, id, ClientRecords::SecondaryContact);
        QCOMPARE(rs["GFName"].toString(), QStringLiteral("Secondary"));
        QCOMPARE(rs["GLName"].toString(), QStringLiteral("Contact"));
        ClientRecords::WriteContactColumn(c, rs["GroupID"].toInt(), rs["GuestID"].toInt(), QStringLiteral("GTitle"),
                                          QStringLiteral("Mr."));
        // The hyphen in E-Mail would be read as a minus sign in plain SQL, so this column also
        // shows that the name is quoted.
        ClientRecords::WriteContactColumn(c, rs["GroupID"].toInt(), rs["GuestID"].toInt(), QStringLiteral("E-Mail"),
                                          QStringLiteral("ann@example.org"));
        // Loaded again, so that the values compared are those now in the database.
        rs = ClientRecords::LoadContact(c, id, ClientRecords::SecondaryContact);
        QCOMPARE(rs["GTitle"].toString(), QStringLiteral("Mr."));
        QCOMPARE(rs["E-Mail"].toString(), QStringLiteral("ann@example.org"));
        // The primary contact belongs to the same event, and its title must still be empty after
        // the write to the secondary one.
        QCOMPARE(ClientRecords::LoadContact(c, id, ClientRecords::PrimaryContact)["GTitle"].toString(), QString());
    }

    // An invalid QDateTime in the expected column marks text that must be refused.
    void journalDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("grid format") << QStringLiteral("03/14/2025 4:05 PM") << QDateTime(QDate(2025, 3, 14), QTime(16, 5));
        QTest::newRow("with seconds") << QStringLiteral("03/14/2025 4:05:09 PM") << QDateTime(QDate(2025, 3, 14), QTime(16, 5, 9));
        QTest::newRow("date alone") << QStringLiteral("03/14/2025") << QDateTime(QDate(2025, 3, 14), QTime(0, 0));
        // The order of the parts follows the month-first pattern: 3-4-2025 is March 4, not April
        // 3.
        QTest::newRow("one-digit month, dashes") << QStringLiteral("3-4-2025") << QDateTime(QDate(2025, 3, 4), QTime(0, 0));
        QTest::newRow("year first") << QStringLiteral("2025-03-14") << QDateTime(QDate(2025, 3, 14), QTime(0, 0));
        QTest::newRow("month named") << QStringLiteral("March 14, 2025") << QDateTime(QDate(2025, 3, 14), QTime(0, 0));
        QTest::newRow("not a date") << QStringLiteral("next Tuesday") << QDateTime();
        // The shape is right but February has no 30th day. The date must be refused and not moved
        // on into March.
        QTest::newRow("no such day") << QStringLiteral("02/30/2025 1:00 PM") << QDateTime();
        QTest::newRow("blank") << QStringLiteral(" ") << QDateTime();
    }
    void journalDates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        // Fixes the default locale so that the outcome does not depend on the settings of the
        // machine running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto value = ClientRecords::ParseJournalDate(text, QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AMPM"));
        // Valid text must give a value and invalid text none; only then is the value itself
        // compared.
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
        // A column that is neither the date nor the entry keeps the order already in use. The
        // result stays ASC although ascending is false here.
        QTest::newRow("other column") << QStringLiteral("EntryID") << false << start;
    }
    void journalOrder()
    {
        QFETCH(QString, key);
        QFETCH(bool, ascending);
        QFETCH(QString, order);
        QCOMPARE(ClientRecords::JournalOrder(key, ascending, QStringLiteral("ORDER BY EntryDate ASC")), order);
    }

    // The second entry is dated a day before the first, so the order by date is the reverse of the
    // order by ID.
    void journalEntries()
    {
        TempDatabase temp;
        CDBConnection db;
        ado::Connection &c = *db.DBConnection();
        c.Execute(QStringLiteral("INSERT INTO Events (EventName) VALUES ('A')"));
        const auto id = qint32(c.LastInsertID());
        // The 250 milliseconds are there to be dropped: the stored time must read 9:15:30 exactly.
        const QDateTime now(QDate(2025, 5, 2), QTime(9, 15, 30, 250));
        const qint32 first = ClientRecords::AddJournalEntry(c, id, now);
        const qint32 second = ClientRecords::AddJournalEntry(c, id, now.addDays(-1));
        ClientRecords::WriteJournalEntry(c, first, QStringLiteral("Called the florist"));
        ado::Recordset rs = ClientRecords::LoadJournal(c, id);
        QCOMPARE(rs.RecordCount(), 2);
        // The older entry comes first, although it was added last.
        QCOMPARE(rs["EntryID"].toInt(), second);
        rs.MoveNext();
        QCOMPARE(rs["EntryDate"].toDateTime(), QDateTime(QDate(2025, 5, 2), QTime(9, 15, 30)));
        QCOMPARE(rs["Entry"].toString(), QStringLiteral("Called the florist"));
        // Only the named entry goes; the one with the florist text remains.
        ClientRecords::DeleteJournalEntry(c, second);
        QCOMPARE(ClientRecords::LoadJournal(c, id).RecordCount(), 1);
    }
};

// The moc include comes last because its generated code needs the complete class above it.
CELEBRIX_TEST_CLASS(EventRecordsTest)
#include "tst_EventRecords.moc"
