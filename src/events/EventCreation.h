#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

namespace ado {
class Connection;
}

// The one way a new event comes into being, shared by the events list and
// the home page: the event row, one party per chosen sub-event kind, the
// primary client contact, the whole event's checklists, the budget set-up of
// the event type and each party's timeline stages and paper set-ups.
//
// The creation is one unit: every row, the set-ups included, is written on the
// caller's connection in one transaction, so a refusal, a failure or a kill
// leaves no half-made event.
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
// failure is raised after the transaction has been undone.
qint32 CreateEvent(ado::Connection &db, const NewEvent &event);

// The add-event dialog of the events list and the home page: its OK creates
// the event on db, dated today, while the dialog is open, so a refused event
// keeps what was typed. Gives the new EventID with its type in EventTypeID;
// 0 when the planner cancelled.
qint32 AddThroughDialog(ado::Connection &db, qint32 &EventTypeID, QWidget *parent);

} // namespace EventCreation
