#pragma once

#include <QDate>

namespace ado {
class Connection;
}

// Turns the default checklists of an event type into the dated checklists of
// one event, or of one of its sub-events. A default task is due a number of
// months, then weeks, then days from the reference date: the event's start
// date for the whole event's checklists (SubEventID 0), the party's date for
// a sub-event's.
//
// Each routine that writes is one unit on the caller's connection: when a
// statement fails, nothing it did stays.
namespace CheckListGeneration {

// The answer to a date change that the caller undoes: the user cancelled, or
// the date has already passed.
constexpr int DateRefused = 2;
// Error number of a default task without a month, week or day offset.
constexpr int InvalidUseOfNull = 94;

// The reference date plus the calendar months (the last day of the month
// where the day does not exist there), then the weeks, then the days.
QDate OffsetDate(const QDate &reference, int months, int weeks, int days);

// Whether a task falls before today although none of its offsets is
// positive: such a task is brought forward to today instead.
bool IsPinned(const QDate &due, int months, int weeks, int days, const QDate &today);

// The checklists of the event or sub-event, of both kinds.
qint64 CountCheckLists(ado::Connection &db, qint32 eventID, qint32 subEventID);
// Deletes them; their tasks go with them.
void DeleteCheckLists(ado::Connection &db, qint32 eventID, qint32 subEventID);

// Copies every default checklist of the event type for the sub-event (0: the
// whole event) to the event, with its tasks dated from the reference date.
// Tasks pinned before today are due today.
void CreateCheckLists(ado::Connection &db, qint32 eventTypeID, qint32 eventID, qint32 subEventID,
                      const QDate &reference, const QDate &today);
// Replaces the event's or sub-event's checklists, those added by hand and
// every tick included, with fresh ones from the defaults.
void RecreateCheckLists(ado::Connection &db, qint32 eventTypeID, qint32 eventID, qint32 subEventID,
                        const QDate &reference, const QDate &today);

// Adds the tasks of its default checklist to one checklist, dated from the
// start date, beside any tasks it has. Pinned tasks are spread over today,
// tomorrow and so on, in the order of their offsets.
void AddDefaultTasks(ado::Connection &db, qint32 checkListID, const QDate &startDate, const QDate &today);

// What a new, changed or cleared date means for the event's (subEventID 0) or
// the sub-event's checklists, asking the user where checklists would be
// removed or re-dated. An invalid date is a cleared one. Gives DateRefused
// when the user cancelled or the date lies before today, else 0. Failures
// are raised.
int FollowDate(ado::Connection &db, const QDate &eventDate, qint32 eventTypeID, qint32 eventID, qint32 subEventID,
               const QDate &today);

} // namespace CheckListGeneration
