/*
 * Tests the CheckListStore functions by writing rows through a fixture, calling one store function
 * and reading the result back, either from the returned rows or with plain SQL. Listing adds a
 * standard set of events, checklists and tasks for the tests of the filtered task list, while the
 * others start from the bare fixture and create what they need. Each test function builds its own
 * fixture, so expected counts cover the rows of that test alone. Refusals are expected as
 * ado::Error exceptions, and the tests then check that the refused call left the stored rows as
 * they were.
 */
#include "CheckListFixture.h"
#include "checklists/CheckListStore.h"
#include "TestRegistry.h"
#include "ado/Error.h"

#include <QTest>

namespace {

// Due dates and filter bounds both go through this function, so the expected lists hold on
// whatever day the tests run. A negative offset lies in the past: -1 is yesterday.
QDate dayFromToday(int offset)
{
    return QDate::currentDate().addDays(offset);
}

// One planner's and one client checklist of an active event, a planner's
// checklist of a completed event, and an empty ticked checklist.
struct Listing : CheckListFixture
{
    // These initialisers insert rows and run in declaration order, after the base class that
    // provides the database. The event type has to come before the events that use it, and the
    // events before their checklists, so the fields can't be reordered freely. The last argument
    // of event() is a status, where 3 marks the completed event.
    qint32 type = eventType(QStringLiteral("Gala"));
    qint32 active = event(type, QStringLiteral("Ball"), 2);
    qint32 done = event(type, QStringLiteral("Old Ball"), 3);
    qint64 mine = checkList(active, 0, QStringLiteral("Planner"), true);
    qint64 client = checkList(active, 0, QStringLiteral("Client"), false);
    qint64 old = checkList(done, 0, QStringLiteral("Planner"), true);
    qint64 empty = checkList(active, 0, QStringLiteral("Empty"), true);

    // The tasks are inserted out of date order, and 18:00 before 9:00, so a result in insertion
    // order can't pass for a sorted one. The final true on the task in ten days marks it as done.
    Listing()
    {
        task(mine, QStringLiteral("no date"), {});
        task(mine, QStringLiteral("yesterday"), dayFromToday(-1));
        task(mine, QStringLiteral("today late"), dayFromToday(0), QTime(18, 0));
        task(mine, QStringLiteral("today early"), dayFromToday(0), QTime(9, 0));
        task(mine, QStringLiteral("in ten days"), dayFromToday(10), {}, true);
        task(client, QStringLiteral("client task"), dayFromToday(2));
        task(old, QStringLiteral("completed event"), dayFromToday(1));
    }

    // Reduces the result to one text per row, in the order returned. A checklist without tasks
    // comes back as a row with ItemID 0 and is written as its name in brackets, so "[Empty]" can't
    // be mistaken for a task.
    QStringList items(const CheckListStore::ItemFilter &filter)
    {
        QStringList texts;
        for (const CheckListStore::ItemRow &row : CheckListStore::Items(*db, CheckListStore::ItemsStatement(filter)))
            texts << (row.ItemID == 0 ? QStringLiteral("[") + row.CheckListName + QLatin1Char(']') : row.Item);
        return texts;
    }
};

} // namespace

class CheckListStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void itemsFollowWindowAndFilter_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // 99: open end
        QTest::addColumn<int>("done");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<QStringList>("expected");
        // The checklist without tasks comes first, then the undated task, then the dated ones by
        // day and time, so 9:00 precedes 18:00. "yesterday" lies before the window. "completed
        // event" is due tomorrow, inside the window, but is left out because its event is
        // completed.
        const QStringList all{"[Empty]", "no date", "today early", "today late", "client task", "in ten days"};
        QTest::newRow("open end from today") << 0 << 99 << 0 << false << all;
        QTest::newRow("today only") << 0 << 0 << 0 << false
                                    << QStringList{"[Empty]", "no date", "today early", "today late"};
        // Both bounds belong to the window: -1 lets in "yesterday" and 2 lets in "client task",
        // which is due exactly two days ahead. The undated task passes whatever the window is.
        QTest::newRow("from yesterday to two days") << -1 << 2 << 0 << false
                                                    << QStringList{"[Empty]", "no date", "yesterday", "today early",
                                                                   "today late", "client task"};
        // A done value of 0 takes tasks in either state, 1 the open ones and 2 the completed ones.
        // With 1 or 2 the row for the empty checklist disappears too, since it has no task that
        // could match.
        QTest::newRow("to do") << 0 << 99 << 1 << false
                               << QStringList{"no date", "today early", "today late", "client task"};
        QTest::newRow("completed") << 0 << 99 << 2 << false << QStringList{"in ten days"};
        // Planner's mode drops the client checklist although it is ticked, so "client task" is
        // missing here.
        QTest::newRow("planner's mode") << 0 << 99 << 0 << true
                                        << QStringList{"[Empty]", "no date", "today early", "today late", "in ten days"};
    }
    void itemsFollowWindowAndFilter()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, done);
        QFETCH(bool, mine);
        QFETCH(QStringList, expected);
        Listing l;
        CheckListStore::ItemFilter filter;
        filter.from = dayFromToday(from);
        // 99 becomes a null date, which the filter takes as no upper bound.
        filter.to = to == 99 ? QDate() : dayFromToday(to);
        filter.done = done;
        filter.mine = mine;
        // The completed event's checklist is ticked as well, so the absence of its task is due to
        // the event's status and not to a missing tick.
        filter.checkLists = {l.mine, l.client, l.old, l.empty};
        QCOMPARE(l.items(filter), expected);
    }

    // Both tasks fall on 1 March and differ in the year alone. Only 2031 lies between 2030-01-01
    // and 2032-12-31, so a comparison that loses or misplaces the year would return the wrong
    // rows.
    void windowsFromLaterYearsAreComparedAsDates()
    {
        Listing l;
        const qint64 far = l.checkList(l.active, 0, QStringLiteral("Far"), true);
        l.task(far, QStringLiteral("2031"), QDate(2031, 3, 1));
        l.task(far, QStringLiteral("1999"), QDate(1999, 3, 1));
        CheckListStore::ItemFilter filter;
        filter.from = QDate(2030, 1, 1);
        filter.to = QDate(2032, 12, 31);
        filter.checkLists = {far};
        QCOMPARE(l.items(filter), QStringList{"2031"});
    }

    void oneEventAndTheCheckListsTicked()
    {
        Listing l;
        const qint32 other = l.event(l.type, QStringLiteral("Other"), 1);
        // This checklist is not ticked in the first filter below. The event matches it but the
        // ticks belong to another event, and the empty result shows that a task has to satisfy
        // both conditions.
        l.task(l.checkList(other, 0, QStringLiteral("Planner"), true), QStringLiteral("other event"), {});
        CheckListStore::ItemFilter filter;
        filter.eventID = other;
        filter.checkLists = {l.mine, l.client};
        QCOMPARE(l.items(filter), QStringList{});
        filter.eventID = l.active;
        filter.checkLists = {l.client};
        filter.from = dayFromToday(0);
        QCOMPARE(l.items(filter), QStringList{"client task"});
    }

    // Writes single cells by column key and reads the row back. The cases cover a boolean, a date,
    // a null and a text with an apostrophe, which would break a statement that pasted the value
    // between quotes.
    void cellsAreWrittenByKey()
    {
        Listing l;
        const qint64 id = l.value(QStringLiteral("SELECT ItemID FROM CheckListItems WHERE Item = 'no date'")).toLongLong();
        CheckListStore::StoreItemCell(*l.db, id, QStringLiteral("Done"), true);
        CheckListStore::StoreItemCell(*l.db, id, QStringLiteral("DueDate"), QDate(2030, 5, 6));
        CheckListStore::StoreItemCell(*l.db, id, QStringLiteral("Time"), QVariant());
        CheckListStore::StoreItemCell(*l.db, id, QStringLiteral("AssignedTo"), QStringLiteral("O'Hara"));
        // EventName belongs to the Events table, not to the task. Storing it must neither throw
        // nor rename the event, which is checked at the end.
        CheckListStore::StoreItemCell(*l.db, id, QStringLiteral("EventName"), QStringLiteral("renamed"));
        ado::Recordset rs = l.db->Open(QStringLiteral("SELECT * FROM CheckListItems WHERE ItemID = ?"), {id});
        // True is stored as -1, so SQL that looks for completed tasks can't compare with 1.
        QCOMPARE(rs["Done"].toInt(), -1);
        QCOMPARE(rs["DueDate"].toDate(), QDate(2030, 5, 6));
        QVERIFY(rs["Time"].isNull());
        QCOMPARE(rs["AssignedTo"].toString(), QStringLiteral("O'Hara"));
        QCOMPARE(l.value(QStringLiteral("SELECT EventName FROM Events WHERE EventID = ?"), {l.active}).toString(),
                 QStringLiteral("Ball"));
    }

    // Types, events and checklists are created in an order that differs from the expected one, so
    // the sorting has to come from TreeRows. Rows go by event type, then event, then the event's
    // own checklists ahead of those of its sub-events, then checklist name.
    void treeRowsComeInTreeOrder()
    {
        CheckListFixture f;
        const qint32 b = f.eventType(QStringLiteral("Bbb"));
        const qint32 a = f.eventType(QStringLiteral("Aaa"));
        const qint32 dinner = f.subEvent(a, QStringLiteral("Dinner"));
        const qint32 zed = f.event(a, QStringLiteral("Zed"), 1);
        const qint32 amy = f.event(a, QStringLiteral("Amy"), 2);
        const qint32 bob = f.event(b, QStringLiteral("Bob"), 2);
        const qint32 gone = f.event(a, QStringLiteral("Gone"), 3);
        const qint64 d1 = f.defaultList(a, 0, QStringLiteral("Beta"), true);
        const qint64 d2 = f.defaultList(a, 0, QStringLiteral("Alpha"), true);
        f.checkList(amy, dinner, QStringLiteral("Dinner list"), true);
        // The last argument ties the checklist to a default. "B list" is stored first and hangs on
        // the default created first, yet "A list" must precede it, because the checklist's own
        // name decides.
        f.checkList(amy, 0, QStringLiteral("B list"), true, d1);
        f.checkList(amy, 0, QStringLiteral("A list"), true, d2);
        f.checkList(zed, 0, QStringLiteral("Zed list"), true);
        f.checkList(zed, 0, QStringLiteral("Client's"), false);
        f.checkList(bob, 0, QStringLiteral("Bob list"), true);
        f.checkList(gone, 0, QStringLiteral("Gone list"), true);
        QStringList order;
        // With true and event 0 the rows cover the planner's checklists of all events that are not
        // completed, so "Client's" and "Gone list" are missing below.
        for (const CheckListStore::TreeRow &row : CheckListStore::TreeRows(*f.db, true, 0))
            order << row.EventType + QLatin1Char('/') + row.EventName + QLatin1Char('/') + row.SubEventName +
                         QLatin1Char('/') + row.CheckListName;
        QCOMPARE(order, (QStringList{"Aaa/Amy//A list", "Aaa/Amy//B list", "Aaa/Amy/Dinner/Dinner list", "Aaa/Zed//Zed list",
                                     "Bbb/Bob//Bob list"}));
        // With false both kinds are returned, here "Zed list" and "Client's". Naming an event also
        // lifts the status condition: the completed event "Gone" still yields its one checklist.
        QCOMPARE(CheckListStore::TreeRows(*f.db, false, zed).size(), 2);
        QCOMPARE(CheckListStore::TreeRows(*f.db, false, gone).size(), 1);
    }

    // A name has to be unique within event type, sub-event and kind together. "Day" is therefore
    // accepted three times: for the type, for its sub-event and for clients. "day" then collides
    // with the first, as letter case makes no difference.
    void defaultsRefuseDuplicatesInOnePlace()
    {
        CheckListFixture f;
        const qint32 type = f.eventType(QStringLiteral("Gala"));
        const qint32 dinner = f.subEvent(type, QStringLiteral("Dinner"));
        CheckListStore::AddDefault(*f.db, type, 0, QStringLiteral("Day"), true);
        CheckListStore::AddDefault(*f.db, type, dinner, QStringLiteral("Day"), true);
        CheckListStore::AddDefault(*f.db, type, 0, QStringLiteral("Day"), false);
        try {
            CheckListStore::AddDefault(*f.db, type, 0, QStringLiteral("day"), true);
            QFAIL("a duplicate name was stored");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::DuplicateKey);
        }
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckLists WHERE EventTypeID = ?"), {type}), 3);
    }

    void pasteCopiesTasksAsOneUnit()
    {
        CheckListFixture f;
        const qint32 type = f.eventType(QStringLiteral("Gala"));
        const qint32 other = f.eventType(QStringLiteral("Other"));
        const qint64 source = f.defaultList(type, 0, QStringLiteral("Day"), true);
        f.defaultTask(source, QStringLiteral("one"), -1, 2, 3, 4);
        // Inserted directly so that SortOrder is really NULL. The copy has to keep it NULL instead
        // of turning it into 0.
        f.db->Execute(QStringLiteral("INSERT INTO DefCheckListItems (DefCheckListID, CheckListItem, SortOrder) VALUES (?, 'two', NULL)"),
                      {source});
        const qint64 copy = CheckListStore::PasteDefault(*f.db, source, other, 0);
        const QList<CheckListStore::DefaultItem> items = CheckListStore::DefaultItems(*f.db, copy, false);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].CheckListItem, QStringLiteral("one"));
        QCOMPARE(items[0].Month, -1);
        QCOMPARE(items[0].Week, 2);
        QCOMPARE(items[0].Day, 3);
        QCOMPARE(items[0].SortOrder.toInt(), 4);
        QVERIFY(items[1].SortOrder.isNull());
        // The first paste already put "Day" into this place, so the second is refused as a
        // duplicate.
        QVERIFY_THROWS_EXCEPTION(ado::Error, CheckListStore::PasteDefault(*f.db, source, other, 0));
        // Four is two source tasks plus two from the first paste. A higher count would mean that
        // the refused paste left tasks behind.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckListItems WHERE DefCheckListID IN (SELECT DefCheckListID "
                                        "FROM DefCheckLists WHERE EventTypeID IN (?, ?))"),
                         {type, other}),
                 4);
        // A level above 0 would mean that the failed paste left its transaction open, and later
        // writes would then hang on it.
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    void deletingADefaultTakesTheEventsChecklists()
    {
        CheckListFixture f;
        const qint32 type = f.eventType(QStringLiteral("Gala"));
        const qint64 def = f.defaultList(type, 0, QStringLiteral("Day"), true);
        f.defaultTask(def, QStringLiteral("task"));
        const qint32 ball = f.event(type, QStringLiteral("Ball"), 2);
        const qint64 list = f.checkList(ball, 0, QStringLiteral("Day"), true, def);
        f.task(list, QStringLiteral("task"), {});
        // A second event with another status uses the same default through a checklist without
        // tasks. It must be both listed and cleared like the first.
        f.checkList(f.event(type, QStringLiteral("Dance"), 1), 0, QStringLiteral("Day"), true, def);
        QCOMPARE(CheckListStore::EventsUsingDefault(*f.db, def), (QStringList{"Ball", "Dance"}));
        CheckListStore::DeleteDefault(*f.db, def);
        // Every event checklist in this test stems from the deleted default, so whole tables can
        // be counted without a condition.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CheckLists")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems")), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DefCheckListItems WHERE DefCheckListID = ?"), {def}), 0);
    }

    void offsetsTakeWholeNumbersOnly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("weeks -2") << "Week" << "-2" << false << QVariant(-2);
        // In refused rows the stored column holds the value from before the edit, an offset of 0,
        // since a refused edit must change nothing.
        QTest::newRow("letters") << "Week" << "abc" << true << QVariant(0);
        QTest::newRow("cleared month") << "Month" << " " << true << QVariant(0);
        QTest::newRow("decimal day") << "Day" << "1.5" << true << QVariant(0);
        // A sort order may be cleared and becomes NULL, whereas a blank offset such as the month
        // above is refused.
        QTest::newRow("cleared order") << "SortOrder" << "" << false << QVariant();
        QTest::newRow("text") << "CheckListItem" << "Call O'Hara" << false << QVariant(QStringLiteral("Call O'Hara"));
    }
    void offsetsTakeWholeNumbersOnly()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QFETCH(QVariant, stored);
        CheckListFixture f;
        const qint64 def = f.defaultList(f.eventType(QStringLiteral("Gala")), 0, QStringLiteral("Day"), true);
        const qint64 task = f.defaultTask(def, QStringLiteral("task"));
        bool threw = false;
        try {
            CheckListStore::StoreDefaultItemCell(*f.db, task, key, text);
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), CheckListStore::TypeMismatch);
            threw = true;
        }
        QCOMPARE(threw, refused);
        // A column name can't be bound as a parameter, so the key is placed into the statement as
        // a quoted identifier. The keys come from the table above.
        const QVariant now = f.value(QStringLiteral("SELECT \"%1\" FROM DefCheckListItems WHERE DefCheckListItemID = ?").arg(key), {task});
        // NULL is tested apart because its text is empty and would equal an empty string. Other
        // values are compared as text, so the numeric type the database returns doesn't matter.
        if (stored.isNull())
            QVERIFY(now.isNull());
        else
            QCOMPARE(now.toString(), stored.toString());
    }

    // Sub-event 0 stands for the event type itself, so the type alone has to exist. Any other
    // sub-event must also belong to the given type: "Dinner" exists, but not under "Other".
    void aPlaceIsGoneOnlyWithItsTypeOrSubEvent()
    {
        CheckListFixture f;
        const qint32 type = f.eventType(QStringLiteral("Gala"));
        const qint32 other = f.eventType(QStringLiteral("Other"));
        const qint32 dinner = f.subEvent(type, QStringLiteral("Dinner"));
        QVERIFY(CheckListStore::PlaceExists(*f.db, type, 0));
        QVERIFY(CheckListStore::PlaceExists(*f.db, type, dinner));
        QVERIFY(!CheckListStore::PlaceExists(*f.db, other, dinner));
        QVERIFY(!CheckListStore::PlaceExists(*f.db, 9999, 0));
    }
};

// The class uses Q_OBJECT inside a source file, so the moc output has to be included after its
// definition.
CELEBRIX_TEST_CLASS(CheckListStoreTest)
#include "tst_CheckListStore.moc"
