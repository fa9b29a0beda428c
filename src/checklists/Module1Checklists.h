#pragma once

#include <QDate>

namespace ado {
class Connection;
}

// The checklist routines the event pages and the checklists page call: they
// show their own questions and failures and work on the caller's connection.
namespace Module1 {

// Follows a new, changed or cleared start date of the event (subEventID 0)
// or date of a sub-event's party (an invalid date: cleared) with the event's
// checklists. Gives 2 when the caller is to put the previous date back (the
// user cancelled, or the date has passed), else 0; a failure is shown and
// gives 0.
int CreateEventChecklists(const QDate &eventDate, qint32 eventTypeID, qint32 eventID, qint32 subEventID,
                          ado::Connection &db);

// Fills a checklist just added from a default checklist with that default's
// tasks, dated from the start date; asks first when it already has tasks.
void ReinitializeChecklist(const QDate &startDate, qint32 checkListID, ado::Connection &db);

} // namespace Module1
