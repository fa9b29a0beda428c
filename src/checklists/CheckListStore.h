#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <cstdint>

namespace ado {
class Connection;
}

// The rows behind the checklist pages: the dated checklists of events with
// their tasks, and the default checklists of event types with theirs. Typed
// rows in and out, bound values, every statement on the caller's connection.
namespace CheckListStore {

// A value that its column cannot take by type (letters in an offset).
constexpr std::int32_t TypeMismatch = std::int32_t(0x80020005u);

// A key and the name shown for it in a list.
struct Entry
{
    qint64 id = 0;
    QString name;
};

// ---- The checklists page

// One checklist of the page's tree, with the event type, event and (when it
// has one) sub-event it hangs under.
struct TreeRow
{
    qint32 EventTypeID = 0;
    QString EventType;
    qint32 EventID = 0;
    QString EventName;
    qint32 SubEventID = 0; // 0: under the event itself
    QString SubEventName;
    qint64 CheckListID = 0;
    QString CheckListName;
};

// The planner's own checklists of prospective and active events (mine), or
// every checklist of one event; by event type, event, sub-event (the whole
// event's first) and the name of the default each was made from.
QList<TreeRow> TreeRows(ado::Connection &db, bool mine, qint32 eventID);

// What the items grid lists.
struct ItemFilter
{
    QDate from;          // invalid: no lower bound
    QDate to;            // invalid: open end
    int done = 0;        // 0 all, 1 to do, 2 completed
    bool mine = false;   // the planner's own checklists only
    qint32 eventID = 0;  // 0: every event
    QList<qint64> checkLists;
};

// The whole statement of the grid's rows, values written as literals (dates
// and keys only, never typed text), so that the printed report runs it as it
// stands. Tasks without a due date pass any window; a ticked checklist
// without tasks gives one row with empty task columns.
QString ItemsStatement(const ItemFilter &filter);

struct ItemRow
{
    QString EventName;
    QString CheckListName;
    qint32 EventID = 0;
    qint32 SubEventID = 0;
    qint64 ParentID = 0;   // the checklist
    qint64 ItemID = 0;     // 0: a checklist without tasks
    bool MyCheckList = false;
    bool Done = false;
    QString Item;
    QDate DueDate;
    QTime Time;
    QString AssignedTo;
    qint32 SortOrder = 0;
};

QList<ItemRow> Items(ado::Connection &db, const QString &statement);

// Writes one cell of a task by its key: Done (a flag), Item and AssignedTo
// (texts), DueDate (a date or Null), Time (a time or Null). Other columns
// are not written.
void StoreItemCell(ado::Connection &db, qint64 itemID, const QString &key, const QVariant &value);

void DeleteCheckList(ado::Connection &db, qint64 checkListID);
void DeleteTask(ado::Connection &db, qint64 itemID);

// ---- The add-or-delete dialog of the checklists page

// Prospective and active events by name; or the one event.
QList<Entry> OpenEvents(ado::Connection &db);
QList<Entry> OneEvent(ado::Connection &db, qint32 eventID);
qint32 EventTypeOf(ado::Connection &db, qint32 eventID);
// The sub-events of the event's parties that have a date.
QList<Entry> DatedSubEvents(ado::Connection &db, qint32 eventID);
// The event's checklists for the sub-event, of both kinds, by name.
QList<Entry> EventCheckLists(ado::Connection &db, qint32 eventID, qint32 subEventID);
// The default checklists of the type and sub-event the event lacks there.
QList<Entry> UnusedDefaults(ado::Connection &db, qint32 eventID, qint32 eventTypeID, qint32 subEventID);
// Who a task can be assigned to: the planner's own company's contacts
// (mine), else the event's guests who have a role.
QStringList AssignableNames(ado::Connection &db, bool mine, qint32 eventID);
// Whether the checklist has a task of that text.
bool TaskExists(ado::Connection &db, qint64 checkListID, const QString &item);

qint64 AddCheckList(ado::Connection &db, qint32 eventID, qint32 subEventID, qint64 defCheckListID,
                    const QString &name, bool mine);
// Date and time invalid: stored as Null.
qint64 AddTask(ado::Connection &db, qint64 checkListID, const QString &item, const QDate &dueDate, const QTime &time,
               const QString &assignedTo);

// The date a new checklist's tasks are dated from: the event's start date
// (sub-event 0) or the date of its party for the sub-event; invalid when
// there is none.
struct ReferenceDate
{
    QString EventName;
    QString SubEventName;
    QDate date;
};
ReferenceDate ReferenceOf(ado::Connection &db, qint32 eventID, qint32 subEventID);

// ---- The default checklists page

QList<Entry> EventTypes(ado::Connection &db);

// An event type with one of its sub-events (SubEventID 0 for a type that has
// none), by type name and sub-event name.
struct TypeRow
{
    qint32 EventTypeID = 0;
    QString EventType;
    qint32 SubEventID = 0;
    QString SubEventName;
};
// eventTypeID 0: every event type.
QList<TypeRow> EventTypeTree(ado::Connection &db, qint32 eventTypeID);

struct DefaultRow
{
    qint32 EventTypeID = 0;
    qint32 SubEventID = 0;
    qint64 DefCheckListID = 0;
    QString CheckListName;
};
// The default checklists of the kind (of one event type unless 0), by event
// type and name.
QList<DefaultRow> Defaults(ado::Connection &db, bool mine, qint32 eventTypeID);
// Whether the event type, and the sub-event of that type when it is not 0,
// still exist.
bool PlaceExists(ado::Connection &db, qint32 eventTypeID, qint32 subEventID);

qint64 AddDefault(ado::Connection &db, qint32 eventTypeID, qint32 subEventID, const QString &name, bool mine);
void RenameDefault(ado::Connection &db, qint64 defCheckListID, const QString &name);
// The names of the events with a checklist made from the default, one per
// such checklist.
QStringList EventsUsingDefault(ado::Connection &db, qint64 defCheckListID);
// Deletes the default with its tasks and the events' checklists made from
// it, as one unit.
void DeleteDefault(ado::Connection &db, qint64 defCheckListID);
// Copies the default with its name, flags and tasks to another place, as one
// unit; gives the copy's key. A place holding that name already refuses it
// (ado::ErrorNumber::DuplicateKey) and nothing is stored.
qint64 PasteDefault(ado::Connection &db, qint64 defCheckListID, qint32 eventTypeID, qint32 subEventID);

struct DefaultItem
{
    qint64 DefCheckListID = 0;
    qint64 DefCheckListItemID = 0;
    QString CheckListItem;
    qint32 Month = 0;
    qint32 Week = 0;
    qint32 Day = 0;
    QVariant SortOrder; // Null when none
};
// By months, weeks, days and order, each on its own, ascending or descending.
QList<DefaultItem> DefaultItems(ado::Connection &db, qint64 defCheckListID, bool descending);
qint64 AddDefaultItem(ado::Connection &db, qint64 defCheckListID, const QString &text);
void DeleteDefaultItem(ado::Connection &db, qint64 defCheckListItemID);
// Writes one cell as typed: CheckListItem the text; Month, Week and Day a
// whole number (blank or anything else is TypeMismatch, since generation
// needs a value in each); SortOrder a whole number or blank for none.
void StoreDefaultItemCell(ado::Connection &db, qint64 defCheckListItemID, const QString &key, const QString &text);

} // namespace CheckListStore
