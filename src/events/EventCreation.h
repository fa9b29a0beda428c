#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace ado {
class Connection;
}

// The one way a new event comes into being, shared by the events list and
// the home page: the event row, one party per chosen sub-event kind, the
// primary client contact, the whole event's checklists, the budget set-up of
// the event type and each party's timeline stages and paper set-ups.
//
// The creation is one unit. The rows written on the caller's connection go in
// one transaction; the budget and party set-ups run on connections of their
// own after it is committed, and when the budget set-up refuses or anything
// fails, the event is deleted again (its parties, contact and set-ups go with
// it through the cascading relations), so no half-made event is left.
namespace EventCreation {

struct NewEvent
{
    QString EventName;      // trimmed, not empty
    qint32 EventTypeID = 0;
    QString SubEventIDs;    // "4;9;12" in the order of the add dialog's list
    QDate StartDate;        // today, as the caller sees it
};

// The sub-event kinds of "4;9;12"; a piece that is not a whole number fails
// with ado::ErrorNumber::CommandError before anything is written.
QList<qint32> ParseSubEventIDs(const QString &text);

// Creates the event and gives its EventID; 0 when the budget set-up refused
// (it has told the user why, and nothing of the event is left). Any other
// failure is raised after the event has been removed again.
qint32 CreateEvent(ado::Connection &db, const NewEvent &event);

} // namespace EventCreation
