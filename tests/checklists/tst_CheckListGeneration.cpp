/*
 * Checks how default checklists become an event's dated checklists, and what happens to them when
 * the date is set, moved, cleared or refused. Each database test builds its own Gala, whose
 * constructor fills a temporary database with one type, two sub-events, their default lists and an
 * event. Gala::follow passes a date to FollowDate, and lists, tasks and due then read the outcome
 * from the tables. Questions are answered by script, so an answer has to be set before the call
 * that asks; the texts shown pile up and are compared afterwards. The date arithmetic is tested by
 * itself, without a database.
 */
#include "checklists/CheckListGeneration.h"
#include "Fixtures.h"
#include "checklists/Module1Checklists.h"
#include "TestRegistry.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"
#include "RowBuilders.h"

#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TempDatabase;

namespace {

// Compared character for character with the text shown, so the double spaces, even the one inside
// "of  the event", belong to it.
const QString redateEventQuestion = QStringLiteral(
    "You have changed the start date of  the event.  Celebrix can re-calculate the checklist dates.  "
    "Any changes you have made to the checklists will be lost, and any Checked off items will no longer be "
    "checked.  Do you want Celebrix to re-calculate the checklist dates for this event?");
const QString redateSubEventQuestion = QStringLiteral(
    "You have changed the date of the sub-event.  Celebrix can re-calculate the checklist dates.  "
    "Any changes you have made to the checklists will be lost, and any Checked off items will no longer be "
    "checked.  Do you want Celebrix to re-calculate the checklist dates for this sub-event?");
const QString clearedQuestion = QStringLiteral(
    "You have cleared the date of the event!  Celebrix can remove your checklist(s).  "
    "Do you want to remove the checklists?");
const QString passedMessage = QStringLiteral(
    "Celebrix cannot create your checklists because the date you have indicated as the event date has already passed!");

// An event type of its own with two sub-events, default checklists for the
// whole event (one of each kind) and for the sub-events, and one event.
struct Gala
{
    TempDatabase temp;
    ScriptedDialogs dialogs;
    // Initialised from temp, so it has to stay declared after it.
    ado::ConnectionPtr db = temp.open();
    qint32 typeID = 0, dinner = 0, dance = 0, eventID = 0;
    qint32 clientList = 0, plannerList = 0, dinnerList = 0;

    Gala()
    {
        db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"));
        // Set before the calls below, because subEvent and defaultList both write typeID into
        // their rows.
        typeID = qint32(db->LastInsertID());
        dinner = subEvent(QStringLiteral("Dinner"));
        dance = subEvent(QStringLiteral("Dance"));
        clientList = defaultList(0, QStringLiteral("Gala Checklist"), 0);
        plannerList = defaultList(0, QStringLiteral("Planner's Gala Timeline"), -1);
        dinnerList = defaultList(dinner, QStringLiteral("Dinner Day-Of"), -1);
        // Gets no tasks, so the tests can tell that an empty default list is copied too.
        defaultList(dinner, QStringLiteral("Dinner Extras"), 0);
        const qint32 danceList = defaultList(dance, QStringLiteral("Dance Floor"), 0);
        task(clientList, QStringLiteral("Book the venue"), -2, 0, 0, 1);
        task(clientList, QStringLiteral("Confirm the \"final\" numbers"), 0, -1, 0, 2);
        // Written out in SQL because task() cannot store a null SortOrder. The doubled quote is
        // SQL for one apostrophe in the text.
        db->Execute(QStringLiteral("INSERT INTO DefCheckListItems (DefCheckListID, CheckListItem, Month, Week, Day, SortOrder) "
                                   "VALUES (?, 'Call the client''s mother', 0, 0, 0, NULL)"),
                    {plannerList});
        task(dinnerList, QStringLiteral("Set the tables"), 0, 0, -1, 1);
        task(dinnerList, QStringLiteral("Greet the guests"), 0, 0, 0, 2);
        task(danceList, QStringLiteral("Test the sound"), 0, 0, -2, 1);
        // The event is stored without a start date. The tests hand their dates straight to follow.
        eventID = testsupport::addEvent(*db, QStringLiteral("Ball"), 1, typeID);
    }

    qint32 subEvent(const QString &name)
    {
        db->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, ?)"), {typeID, name});
        return qint32(db->LastInsertID());
    }
    // A subEventID of 0 makes the list one for the whole event. mine is -1 or 0 as the table
    // stores it.
    qint32 defaultList(qint32 subEventID, const QString &name, int mine)
    {
        db->Execute(QStringLiteral("INSERT INTO DefCheckLists (EventTypeID, SubEventID, CheckListName, MyCheckList, AddEventDate) "
                                   "VALUES (?, ?, ?, ?, -1)"),
                    {typeID, subEventID, name, mine});
        return qint32(db->LastInsertID());
    }
    // Offsets count from the event's date, and negative ones fall before it: -2, 0, 0 is two
    // months ahead of the event.
    void task(qint32 listID, const QString &text, int months, int weeks, int days, int order)
    {
        db->Execute(QStringLiteral("INSERT INTO DefCheckListItems (DefCheckListID, CheckListItem, Month, Week, Day, SortOrder) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {listID, text, months, weeks, days, order});
    }
    qint64 count(const QString &sql, const QVariantList &params = {}) const { return db->Scalar(sql, params).toLongLong(); }
    qint64 lists(qint32 subEventID) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM CheckLists WHERE EventID = ? AND SubEventID = ?"), {eventID, subEventID});
    }
    // Tasks carry no event of their own, so they are counted through the checklist they belong to.
    qint64 tasks(qint32 subEventID) const
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems i INNER JOIN CheckLists c ON c.CheckListID = i.CheckListID "
                                    "WHERE c.EventID = ? AND c.SubEventID = ?"),
                     {eventID, subEventID});
    }
    // Finds a task by its text alone, in whatever checklist it is, so it suits texts that only one
    // task has at that moment.
    QDate due(const QString &item) const
    {
        return db->Open(QStringLiteral("SELECT DueDate FROM CheckListItems WHERE Item = ?"), {item})["DueDate"].toDate();
    }
    // Returns FollowDate's own result, 0 or DateRefused. A test that depends on tasks being
    // overdue passes a fixed today, so its expected dates can be written down.
    int follow(const QDate &date, qint32 subEventID, const QDate &today = QDate::currentDate())
    {
        return CheckListGeneration::FollowDate(*db, date, typeID, eventID, subEventID, today);
    }
};

} // namespace

class CheckListGenerationTest : public QObject
{
    Q_OBJECT

private slots:
    void offsetDate_data()
    {
        QTest::addColumn<QDate>("reference");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("weeks");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("no offset") << QDate(2026, 6, 15) << 0 << 0 << 0 << QDate(2026, 6, 15);
        // February has no 31st, so the day falls back to the month's last: the 28th in 2027, the
        // 29th in the leap year 2028 below.
        QTest::newRow("31 Jan + 1 month") << QDate(2027, 1, 31) << 1 << 0 << 0 << QDate(2027, 2, 28);
        QTest::newRow("31 Jan + 1 month, leap year") << QDate(2028, 1, 31) << 1 << 0 << 0 << QDate(2028, 2, 29);
        QTest::newRow("31 Mar + 1 month") << QDate(2027, 3, 31) << 1 << 0 << 0 << QDate(2027, 4, 30);
        QTest::newRow("31 Mar - 1 month") << QDate(2027, 3, 31) << -1 << 0 << 0 << QDate(2027, 2, 28);
        QTest::newRow("a year before") << QDate(2027, 6, 15) << -12 << 0 << 0 << QDate(2026, 6, 15);
        // Weeks and days simply add up: 15 June less 14 days is 1 June, and three days on is 4
        // June.
        QTest::newRow("weeks back, days on") << QDate(2027, 6, 15) << 0 << -2 << 3 << QDate(2027, 6, 4);
        // The month is clamped before the week is added, not after.
        QTest::newRow("months before weeks") << QDate(2027, 1, 31) << 1 << 1 << 0 << QDate(2027, 3, 7);
        // Two months back from 31 May is 31 March, and three days on crosses into April.
        QTest::newRow("months back, days on") << QDate(2027, 5, 31) << -2 << 0 << 3 << QDate(2027, 4, 3);
    }
    void offsetDate()
    {
        QFETCH(QDate, reference);
        QFETCH(int, months);
        QFETCH(int, weeks);
        QFETCH(int, days);
        QFETCH(QDate, expected);
        QCOMPARE(CheckListGeneration::OffsetDate(reference, months, weeks, days), expected);
    }

    // A task is pinned when its due date lies before today and none of its offsets is positive.
    // Each of the rows that are not pinned breaks one half of that rule.
    void pinning_data()
    {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("weeks");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("pinned");
        // Has to be the same day that pinning() passes as today, as the due dates here are counted
        // from it.
        const QDate today(2027, 6, 1);
        QTest::newRow("past, all offsets back") << today.addDays(-20) << 0 << 0 << -30 << true;
        QTest::newRow("past, no offsets") << today.addDays(-1) << 0 << 0 << 0 << true;
        // The limit is strict: a task due today is not late yet, even with its offsets pointing
        // back.
        QTest::newRow("today") << today << 0 << 0 << -30 << false;
        QTest::newRow("past, a positive day") << today.addMonths(-1) << -2 << 0 << 3 << false;
        QTest::newRow("past, a positive week") << today.addDays(-3) << -1 << 1 << 0 << false;
        QTest::newRow("future") << today.addDays(5) << -1 << 0 << 0 << false;
    }
    void pinning()
    {
        QFETCH(QDate, due);
        QFETCH(int, months);
        QFETCH(int, weeks);
        QFETCH(int, days);
        QFETCH(bool, pinned);
        QCOMPARE(CheckListGeneration::IsPinned(due, months, weeks, days, QDate(2027, 6, 1)), pinned);
    }

    void newEventAndItsSubEventsGetTheirCheckLists()
    {
        Gala g;
        // A year ahead keeps even the task two months before the event in the future, so that no
        // task is pinned and the plain offsets show.
        const QDate start = QDate::currentDate().addYears(1);
        QCOMPARE(g.follow(start, 0), 0);
        // A first date has no checklists to lose, so nothing is asked.
        QVERIFY(msgbox::script::shown().isEmpty());

        // Sorted by key, so the copies are read in the order they were created, which has to be
        // that of the default lists.
        ado::Recordset lists = g.db->Open(QStringLiteral("SELECT * FROM CheckLists WHERE EventID = ? ORDER BY CheckListID"),
                                          {g.eventID});
        QCOMPARE(lists.RecordCount(), 2);
        QCOMPARE(lists["CheckListName"].toString(), QStringLiteral("Gala Checklist"));
        // The copy remembers its default list. Other tests find an event's copy through this
        // column.
        QCOMPARE(lists["DefCheckListID"].toInt(), g.clientList);
        QCOMPARE(lists["SubEventID"].toInt(), 0);
        QCOMPARE(lists["MyCheckList"].toInt(), 0);
        QCOMPARE(lists["AddEventDate"].toInt(), -1);
        lists.MoveNext();
        QCOMPARE(lists["CheckListName"].toString(), QStringLiteral("Planner's Gala Timeline"));
        QCOMPARE(lists["MyCheckList"].toInt(), -1);

        QCOMPARE(g.tasks(0), 3);
        QCOMPARE(g.due(QStringLiteral("Book the venue")), start.addMonths(-2));
        QCOMPARE(g.due(QStringLiteral("Confirm the \"final\" numbers")), start.addDays(-7));
        // Its default task has no offsets and no sort order, so it falls on the event's day
        // itself.
        ado::Recordset own = g.db->Open(QStringLiteral("SELECT * FROM CheckListItems WHERE Item = 'Call the client''s mother'"));
        QCOMPARE(own.RecordCount(), 1);
        QCOMPARE(own["DueDate"].toDate(), start);
        QCOMPARE(own["SortOrder"].toInt(), 0);
        // toInt gives 0 for null as well, so the line above could not tell a stored 0 from a
        // missing value.
        QVERIFY(!own["SortOrder"].isNull());
        QCOMPARE(own["Done"].toInt(), 0);
        QVERIFY(own["Time"].isNull());
        QVERIFY(own["AssignedTo"].isNull());
        QVERIFY(own["DefCheckListItemID"].toInt() > 0);

        // A party's first date brings its sub-event's checklists, the empty one too.
        const QDate dinnerDate = start.addDays(-1);
        QCOMPARE(g.follow(dinnerDate, g.dinner), 0);
        QCOMPARE(g.lists(g.dinner), 2);
        QCOMPARE(g.tasks(g.dinner), 2);
        QCOMPARE(g.due(QStringLiteral("Set the tables")), dinnerDate.addDays(-1));
        // Dating the dinner must touch neither the dance, which has no date yet, nor the tasks of
        // the event as a whole.
        QCOMPARE(g.lists(g.dance), 0);
        QCOMPARE(g.tasks(0), 3);
        QVERIFY(msgbox::script::shown().isEmpty());
    }

    void pinnedTasksAreDueToday()
    {
        Gala g;
        const QDate today(2027, 6, 1);
        // Added to the default list before follow runs, so it is copied along with the others.
        g.task(g.clientList, QStringLiteral("Too late already"), 0, 0, -30, 3);
        // The event is on 11 June. Thirty days earlier is 12 May, already past on 1 June, so the
        // task moves to today; the venue, due on 11 April, moves likewise.
        g.follow(today.addDays(10), 0, today);
        QCOMPARE(g.due(QStringLiteral("Too late already")), today);
        QCOMPARE(g.due(QStringLiteral("Book the venue")), today); // -2 months
        g.task(g.clientList, QStringLiteral("Past but counted forward"), -2, 0, 3, 4);
        // Without checklists the next date counts as a first one again, and no answer has to be
        // scripted.
        g.db->Execute(QStringLiteral("DELETE FROM CheckLists"));
        g.follow(today.addMonths(1), 0, today);
        // From 1 July, two months back and three days on is 4 May. That is past, but the positive
        // day keeps it from being pinned, so the date stands.
        QCOMPARE(g.due(QStringLiteral("Past but counted forward")), today.addMonths(1).addMonths(-2).addDays(3));
    }

    void redatingReplacesTasksAfterYes()
    {
        Gala g;
        const QDate start = QDate::currentDate().addMonths(8);
        g.follow(start, 0);
        g.follow(start, g.dinner);
        // Ticks all five tasks, so that the ticks left later show which checklists were replaced.
        g.db->Execute(QStringLiteral("UPDATE CheckListItems SET Done = -1"));
        const qint64 clientID = g.db->Scalar(QStringLiteral("SELECT CheckListID FROM CheckLists WHERE DefCheckListID = ?"),
                                             {g.clientList}).toLongLong();
        // A task and a checklist added by hand, with no default behind them. Both have to be gone
        // after Yes, which is why two lists and three tasks are expected again and not three and
        // four.
        g.db->Execute(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item) VALUES (?, 'By hand')"), {clientID});
        g.db->Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, CheckListName) VALUES (?, 0, 'Own list')"),
                      {g.eventID});

        msgbox::script::answer(vbYes);
        const QDate later = start.addDays(14);
        QCOMPARE(g.follow(later, 0), 0);
        // One prompt in all also proves that the two first dates above asked nothing.
        QCOMPARE(msgbox::script::prompts(), QStringList{redateEventQuestion});
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNoCancel + vbQuestion);
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
        QCOMPARE(g.lists(0), 2);
        QCOMPARE(g.tasks(0), 3);
        QCOMPARE(g.due(QStringLiteral("Book the venue")), later.addMonths(-2));
        QCOMPARE(g.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE Item = 'By hand'")), 0);
        // The sub-event's checklists keep their ticks.
        QCOMPARE(g.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE Done <> 0")), 2);

        // Each scope is asked about separately: Yes for the event did not settle the dinner.
        msgbox::script::answer(vbYes);
        QCOMPARE(g.follow(later, g.dinner), 0);
        QCOMPARE(msgbox::script::prompts().last(), redateSubEventQuestion);
        QCOMPARE(g.due(QStringLiteral("Greet the guests")), later);
        // The two ticks left belonged to the dinner, whose tasks have now been created anew as
        // well.
        QCOMPARE(g.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE Done <> 0")), 0);
    }

    void redatingAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("No keeps the checklists") << int(vbNo) << 0;
        QTest::newRow("Cancel refuses the date") << int(vbCancel) << CheckListGeneration::DateRefused;
    }
    // No and Cancel both leave the checklists as they were, with old dates and three ticks. They
    // differ only in the result, which tells the caller whether the new date may stand.
    void redatingAnswers()
    {
        QFETCH(int, answer);
        QFETCH(int, result);
        Gala g;
        const QDate start = QDate::currentDate().addMonths(8);
        g.follow(start, 0);
        g.db->Execute(QStringLiteral("UPDATE CheckListItems SET Done = -1"));
        msgbox::script::answer(answer);
        QCOMPARE(g.follow(start.addDays(3), 0), result);
        QCOMPARE(msgbox::script::prompts(), QStringList{redateEventQuestion});
        QCOMPARE(g.due(QStringLiteral("Book the venue")), start.addMonths(-2));
        QCOMPARE(g.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE Done <> 0")), 3);
    }

    void pastDateIsRefusedBeforeAnythingElse()
    {
        Gala g;
        const QDate today = QDate::currentDate();
        // The dance has no checklists yet, so only the date itself can be the reason for the
        // refusal.
        QCOMPARE(g.follow(today.addDays(-1), g.dance), CheckListGeneration::DateRefused);
        QCOMPARE(msgbox::script::prompts(), QStringList{passedMessage});
        QCOMPARE(msgbox::script::shown().first().buttons, vbOKOnly);
        QVERIFY(msgbox::script::shown().first().title.isEmpty());
        QCOMPARE(g.lists(g.dance), 0);

        // Also for a type without any default checklists.
        g.db->Execute(QStringLiteral("DELETE FROM DefCheckLists"));
        QCOMPARE(g.follow(today.addDays(-1), 0), CheckListGeneration::DateRefused);
        // Messages pile up within the test, so 2 means one more for this second refusal.
        QCOMPARE(msgbox::script::shown().size(), 2);

        // Today itself is not past.
        QCOMPARE(g.follow(today, 0), 0);
        QCOMPARE(msgbox::script::shown().size(), 2);
    }

    void clearingADate_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<qint64>("dinnerListsLeft");
        // The dinner has two checklists to begin with, so 0 or 2 shows whether they were removed.
        QTest::newRow("Yes removes") << int(vbYes) << 0 << qint64(0);
        QTest::newRow("No keeps") << int(vbNo) << 0 << qint64(2);
        QTest::newRow("Cancel refuses") << int(vbCancel) << CheckListGeneration::DateRefused << qint64(2);
    }
    void clearingADate()
    {
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(qint64, dinnerListsLeft);
        Gala g;
        const QDate start = QDate::currentDate().addMonths(3);
        g.follow(start, 0);
        g.follow(start, g.dinner);
        msgbox::script::answer(answer);
        // An invalid QDate stands for a cleared date.
        QCOMPARE(g.follow(QDate(), g.dinner), result);
        QCOMPARE(msgbox::script::prompts(), QStringList{clearedQuestion});
        QCOMPARE(msgbox::script::shown().first().buttons, vbYesNoCancel + vbExclamation);
        QCOMPARE(g.lists(g.dinner), dinnerListsLeft);
        QCOMPARE(g.tasks(g.dinner), dinnerListsLeft == 0 ? 0 : 2);
        // Only the dinner's date was cleared, so the event's own two lists stay whatever the
        // answer.
        QCOMPARE(g.lists(0), 2);
    }

    void clearingWithoutCheckListsAsksNothing()
    {
        Gala g;
        QCOMPARE(g.follow(QDate(), g.dance), 0);
        QVERIFY(msgbox::script::shown().isEmpty());
    }

    void failedRedatingLeavesTheOldCheckLists()
    {
        Gala g;
        const QDate start = QDate::currentDate().addMonths(8);
        g.follow(start, 0);
        // A null month makes the date arithmetic fail. It sits in the planner's list, so the
        // failure comes while checklists are being replaced, after Yes was given.
        g.db->Execute(QStringLiteral("INSERT INTO DefCheckListItems (DefCheckListID, CheckListItem, Month, Week, Day) "
                                     "VALUES (?, 'No offset', NULL, 0, 0)"),
                      {g.plannerList});
        msgbox::script::answer(vbYes);
        // Caught by hand because the error's number is looked at too. Without an exception, QFAIL
        // ends the test.
        try {
            g.follow(start.addDays(7), 0);
            QFAIL("no error");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), CheckListGeneration::InvalidUseOfNull);
        }
        // No transaction may be left open after the error, or later writes on this connection
        // would join it. The old lists, tasks and dates below show that the replacement was undone
        // as a whole.
        QCOMPARE(g.db->TransactionLevel(), 0);
        QCOMPARE(g.lists(0), 2);
        QCOMPARE(g.tasks(0), 3);
        QCOMPARE(g.due(QStringLiteral("Book the venue")), start.addMonths(-2));

        // Through the page routine the failure is shown and the date kept.
        msgbox::script::answer(vbYes);
        // The same failure ends differently here: the routine shows the error instead of throwing
        // it and returns 0, as for an accepted date.
        QCOMPARE(Module1::CreateEventChecklists(start.addDays(7), g.typeID, g.eventID, 0, *g.db), 0);
        QCOMPARE(msgbox::script::prompts().last(),
                 msgbox::UnexpectedErrorText(CheckListGeneration::InvalidUseOfNull, QStringLiteral("Invalid use of Null")));
        QCOMPARE(msgbox::script::shown().last().buttons, vbExclamation);
        QCOMPARE(g.tasks(0), 3);
    }

    void failedCreationLeavesNoEmptyCheckLists()
    {
        Gala g;
        // Spoils the second of the dinner's two tasks. Neither the lists nor the task before it
        // may remain, although this is a first date with no older checklists to go back to.
        g.db->Execute(QStringLiteral("UPDATE DefCheckListItems SET Day = NULL WHERE CheckListItem = 'Greet the guests'"));
        QVERIFY_THROWS_EXCEPTION(ado::Error, g.follow(QDate::currentDate().addDays(30), g.dinner));
        QCOMPARE(g.lists(g.dinner), 0);
        QCOMPARE(g.tasks(g.dinner), 0);
        QCOMPARE(g.db->TransactionLevel(), 0);
    }

    void reinitialisingSpreadsPinnedTasks()
    {
        Gala g;
        const QDate today(2027, 6, 1);
        // Three tasks that would each be due on 12 May, thirty days before the reference date of
        // 11 June, and so are all pinned.
        for (const char *text : {"First", "Second", "Third"})
            g.task(g.dinnerList, QString::fromLatin1(text), 0, 0, -30, 3);
        // A checklist without tasks, written directly so that FollowDate takes no part and
        // AddDefaultTasks alone fills it.
        g.db->Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, DefCheckListID, CheckListName, MyCheckList) "
                                     "VALUES (?, ?, ?, 'Dinner Day-Of', -1)"),
                      {g.eventID, g.dinner, g.dinnerList});
        const auto listID = qint32(g.db->LastInsertID());
        CheckListGeneration::AddDefaultTasks(*g.db, listID, today.addDays(10), today);
        // Pinned tasks are spread over successive days from today on, one a day, where
        // pinnedTasksAreDueToday expects FollowDate to put them on today itself.
        QCOMPARE(g.due(QStringLiteral("First")), today);
        QCOMPARE(g.due(QStringLiteral("Second")), today.addDays(1));
        QCOMPARE(g.due(QStringLiteral("Third")), today.addDays(2));
        // Ten days ahead less one is 10 June. A task that is not pinned keeps its date and takes
        // no part in the spreading.
        QCOMPARE(g.due(QStringLiteral("Set the tables")), today.addDays(9));
        QCOMPARE(g.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE CheckListID = ?"), {listID}), 5);

        // A checklist that has tasks is filled again only after Yes.
        msgbox::script::answer(vbNo);
        Module1::ReinitializeChecklist(today, listID, *g.db);
        QCOMPARE(msgbox::script::prompts(),
                 QStringList{QStringLiteral("Are you sure you want to re-initialize the checklist Dinner Day-Of?")});
        QCOMPARE(g.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE CheckListID = ?"), {listID}), 5);
        msgbox::script::answer(vbYes);
        Module1::ReinitializeChecklist(today, listID, *g.db);
        // Filling again adds a second set of five tasks to those already there; it does not
        // replace them.
        QCOMPARE(g.count(QStringLiteral("SELECT COUNT(*) FROM CheckListItems WHERE CheckListID = ?"), {listID}), 10);
    }
};

// The moc output is included after the class, as Q_OBJECT requires for a class defined in a source
// file.
CELEBRIX_TEST_CLASS(CheckListGenerationTest)
#include "tst_CheckListGeneration.moc"
