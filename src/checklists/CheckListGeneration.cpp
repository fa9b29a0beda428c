/*
 * Creates, replaces and re-dates an event's checklists from the default ones. FollowDate is the
 * decision point: it weighs the new date and the existing checklists, asks the user where needed,
 * and then deletes, creates or recreates. Creating copies the checklist rows first and afterwards
 * reads the default tasks joined to those copies, which gives each task the id of its new
 * checklist. AddDefaultTasks fills one existing checklist through the same task query and insert
 * loop. Today's date is always passed in, so one call works with a single day throughout.
 */
#include "CheckListGeneration.h"

#include "ado/Connection.h"
#include "ado/Transaction.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"

namespace CheckListGeneration {

namespace {

// The default tasks behind checklists of the event, joined to the checklist
// each goes into, in the order of their offsets.
const QString taskColumns = QStringLiteral(
    "SELECT CheckLists.CheckListID, DefCheckListItems.DefCheckListItemID, "
    "DefCheckListItems.CheckListItem, DefCheckListItems.Month, DefCheckListItems.Week, "
    "DefCheckListItems.Day, DefCheckListItems.SortOrder "
    "FROM (DefCheckLists INNER JOIN DefCheckListItems ON DefCheckLists.DefCheckListID "
    "= DefCheckListItems.DefCheckListID) INNER JOIN CheckLists ON "
    "DefCheckLists.DefCheckListID = CheckLists.DefCheckListID ");
// The two ids at the end settle ties, so the order is the same on each run. That matters to
// insertTasks, which hands out days to pinned tasks in this order. The leading space separates it
// from the condition before it.
const QString taskOrder = QStringLiteral(
    " ORDER BY DefCheckListItems.Month, DefCheckListItems.Week, DefCheckListItems.Day, "
    "DefCheckListItems.SortOrder, CheckLists.CheckListID, DefCheckListItems.DefCheckListItemID");

// A Null offset is raised as an error and not read as 0, which would silently date the task on the
// reference date. Raised inside the callers' transactions, it undoes the whole batch.
int offsetOf(const ado::Recordset &tasks, const char *column)
{
    const ado::Field field = tasks[column];
    if (field.isNull())
        throw ado::Error(InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return field.toInt();
}

// Inserts one task per row; pinned tasks are due today plus spread days,
// counting up per pinned task when spread is set.
void insertTasks(ado::Connection &db, ado::Recordset &tasks, const QDate &reference, const QDate &today, bool spread)
{
    int pinned = 0;
    for (; !tasks.EOF_(); tasks.MoveNext()) {
        const int months = offsetOf(tasks, "Month");
        const int weeks = offsetOf(tasks, "Week");
        const int days = offsetOf(tasks, "Day");
        QDate due = OffsetDate(reference, months, weeks, days);
        // With today 10 June and a reference of 12 June, a task at -5 days falls on 7 June and is
        // pinned. Without spread it becomes due 10 June; with spread the first such task gets 10
        // June, the second 11 June and the third 12 June. Tasks that are not pinned do not advance
        // the count.
        if (IsPinned(due, months, weeks, days, today))
            due = today.addDays(spread ? pinned++ : 0);
        // The loop can insert while its query is still open because that query does not read
        // CheckListItems, so new rows cannot turn up in it.
        db.Execute(QStringLiteral("INSERT INTO CheckListItems (CheckListID, DefCheckListItemID, Item, DueDate, SortOrder) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {tasks["CheckListID"].toLongLong(), tasks["DefCheckListItemID"].toLongLong(),
                    tasks["CheckListItem"].toString(), due, tasks["SortOrder"].toInt()});
    }
}

// Expects no checklists for this event and sub-event yet. The task query matches on event and
// default ids, not on the rows just inserted, so checklists already there would receive their
// tasks a second time.
void insertCheckLists(ado::Connection &db, qint32 eventTypeID, qint32 eventID, qint32 subEventID, const QDate &reference,
                      const QDate &today)
{
    db.Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, DefCheckListID, CheckListName, MyCheckList, "
                              "AddEventDate) "
                              "SELECT ?, DefCheckLists.SubEventID, DefCheckLists.DefCheckListID, "
                              "DefCheckLists.CheckListName, DefCheckLists.MyCheckList, DefCheckLists.AddEventDate "
                              "FROM DefCheckLists WHERE EventTypeID = ? AND SubEventID = ?"),
               {eventID, eventTypeID, subEventID});
    // Has to follow the insert above, since the inner join to CheckLists finds only checklists
    // that exist by now.
    ado::Recordset tasks = db.Open(taskColumns +
                                       QStringLiteral("WHERE DefCheckLists.EventTypeID = ? AND DefCheckLists.SubEventID = ? "
                                                      "AND CheckLists.EventID = ? AND CheckLists.SubEventID = ?") +
                                       taskOrder,
                                   {eventTypeID, subEventID, eventID, subEventID});
    insertTasks(db, tasks, reference, today, false);
}

QString redateQuestion(qint32 subEventID)
{
    const QString middle = QStringLiteral("Celebrix can re-calculate the checklist dates.  "
                                          "Any changes you have made to the checklists will be lost, and any "
                                          "Checked off items will no longer be checked.  Do you want Celebrix to re-calculate "
                                          "the checklist dates for this ");
    if (subEventID == 0)
        return QStringLiteral("You have changed the start date of  the event.  ") + middle + QStringLiteral("event?");
    return QStringLiteral("You have changed the date of the sub-event.  ") + middle + QStringLiteral("sub-event?");
}

} // namespace

// Months go first, and the order shows in the result: 31 March with -1 month and -1 week gives 28
// February in a common year and then 21 February, whereas weeks first would give 24 February. The
// weeks are widened to 64 bits before multiplying so that a large count cannot overflow an int.
QDate OffsetDate(const QDate &reference, int months, int weeks, int days)
{
    return reference.addMonths(months).addDays(qint64(weeks) * 7).addDays(days);
}

// One positive offset is enough to rule pinning out: a task at -1 month and +3 days keeps its past
// date. A task due today is not pinned, as it needs no moving.
bool IsPinned(const QDate &due, int months, int weeks, int days, const QDate &today)
{
    return months <= 0 && weeks <= 0 && days <= 0 && due < today;
}

qint64 CountCheckLists(ado::Connection &db, qint32 eventID, qint32 subEventID)
{
    return db.Scalar(QStringLiteral("SELECT Count(1) AS NumRecs FROM CheckLists WHERE EventID = ? AND SubEventID = ?"),
                     {eventID, subEventID})
        .toLongLong();
}

// A single statement, so it opens no transaction of its own; RecreateCheckLists runs it inside the
// one it holds.
void DeleteCheckLists(ado::Connection &db, qint32 eventID, qint32 subEventID)
{
    db.Execute(QStringLiteral("DELETE FROM CheckLists WHERE EventID = ? AND SubEventID = ?"), {eventID, subEventID});
}

// To be used when CountCheckLists gives 0, as FollowDate does; otherwise RecreateCheckLists is the
// one to call.
void CreateCheckLists(ado::Connection &db, qint32 eventTypeID, qint32 eventID, qint32 subEventID, const QDate &reference,
                      const QDate &today)
{
    ado::InTransaction(db, [&] { insertCheckLists(db, eventTypeID, eventID, subEventID, reference, today); });
}

void RecreateCheckLists(ado::Connection &db, qint32 eventTypeID, qint32 eventID, qint32 subEventID,
                        const QDate &reference, const QDate &today)
{
    // The deletion comes first so that the task query cannot match the old checklists. Sharing one
    // transaction means a failure while inserting brings the old ones back.
    ado::InTransaction(db, [&] {
        DeleteCheckLists(db, eventID, subEventID);
        insertCheckLists(db, eventTypeID, eventID, subEventID, reference, today);
    });
}

void AddDefaultTasks(ado::Connection &db, qint32 checkListID, const QDate &startDate, const QDate &today)
{
    ado::InTransaction(db, [&] {
        // The checklist's own DefCheckListID leads to the tasks, so no event type is needed. A
        // checklist whose default no longer exists joins to nothing and gets no tasks.
        ado::Recordset tasks = db.Open(taskColumns + QStringLiteral("WHERE CheckLists.CheckListID = ?") + taskOrder,
                                       {checkListID});
        insertTasks(db, tasks, startDate, today, true);
    });
}

int FollowDate(ado::Connection &db, const QDate &eventDate, qint32 eventTypeID, qint32 eventID, qint32 subEventID,
               const QDate &today)
{
    if (!eventDate.isValid()) {
        // With no checklists there is nothing to lose, so a cleared date is accepted without a
        // question.
        if (CountCheckLists(db, eventID, subEventID) == 0)
            return 0;
        const int answer = MsgBox(QStringLiteral("You have cleared the date of the event!  Celebrix can "
                                                 "remove your checklist(s).  Do you want to remove the checklists?"),
                                  vbYesNoCancel + vbExclamation, appinfo::ProductName());
        if (answer == vbYes)
            DeleteCheckLists(db, eventID, subEventID);
        // No keeps the checklists and still accepts the cleared date; only Cancel makes the caller
        // undo it.
        return answer == vbCancel ? DateRefused : 0;
    }
    // An event dated today is accepted, since only earlier dates are refused. The test comes
    // before any counting, so existing checklists stay untouched.
    if (today > eventDate) {
        MsgBox(QStringLiteral("Celebrix cannot create your checklists because the date you "
                              "have indicated as the event date has already passed!"),
               vbOKOnly);
        return DateRefused;
    }
    if (CountCheckLists(db, eventID, subEventID) > 0) {
        const int answer = MsgBox(redateQuestion(subEventID), vbYesNoCancel + vbQuestion, appinfo::ProductName());
        if (answer == vbCancel)
            return DateRefused;
        // No accepts the new date but leaves the tasks on the due dates worked out from the old
        // one.
        if (answer != vbYes)
            return 0;
        RecreateCheckLists(db, eventTypeID, eventID, subEventID, eventDate, today);
        return 0;
    }
    CreateCheckLists(db, eventTypeID, eventID, subEventID, eventDate, today);
    return 0;
}

} // namespace CheckListGeneration
