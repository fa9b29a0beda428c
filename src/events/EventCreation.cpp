/*
 * Turns the add dialog's input into a complete event. CreateEvent parses the sub-event list, opens
 * a transaction and lets createRows insert the rows and run the set-ups, which need the event and
 * its parties to exist already. An EventID of 0 carries a refusal back up: CreateEvent then does
 * not commit, and the dialog's callback reports failure.
 */
#include "EventCreation.h"

#include "domain/CNvFunctions.h"
#include "checklists/CheckListGeneration.h"
#include "EventStore.h"
#include "frmAddEvent.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

#include <QStringList>

namespace EventCreation {

namespace {

qint32 insertRows(ado::Connection &db, const NewEvent &event, const QList<qint32> &subEventIDs)
{
    const qint32 statusID = EventStore(db).defaultStatusID();
    // Budget Null: a new event has no budget of its own (the column's
    // default is 0).
    db.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, Source, EventStartDate, Budget) "
                              "VALUES (?, ?, ?, ?, ?, NULL)"),
               {event.EventName, event.EventTypeID, statusID, QString(), event.StartDate});
    // Each insert replaces the connection's last key, so the EventID is taken before the parties
    // and the group are added.
    const auto eventID = qint32(db.LastInsertID());
    for (qint32 subEventID : subEventIDs) {
        db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, ?)"),
                   {eventID, subEventID});
    }
    // Number 1 is ClientRecords' PrimaryContact, and the Type 0 person below makes the group
    // visible to LoadContact. No secondary contact is created here.
    db.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, ContactNumber) VALUES (?, 1)"), {eventID});
    const auto groupID = qint32(db.LastInsertID());
    db.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName, Type) "
                              "VALUES (?, 'Primary', 'Contact', 0)"),
               {groupID});
    return eventID;
}

// Every row of the new event, from the first to the last set-up row; 0 when
// a set-up refused.
qint32 createRows(ado::Connection &db, const NewEvent &event, const QList<qint32> &subEventIDs)
{
    const qint32 eventID = insertRows(db, event, subEventIDs);
    // The whole-event checklists, dated from the start date.
    CheckListGeneration::FollowDate(db, event.StartDate, event.EventTypeID, eventID, 0, QDate::currentDate());
    const CNvFunctions functions;
    if (!functions.InitializeEvent(db, eventID, event.EventTypeID))
        return 0;
    // The parties are read back because their set-up needs each PartyID, which insertRows does not
    // keep. PartyID order follows the order in which they were inserted.
    ado::Recordset parties = db.Open(
        QStringLiteral("SELECT PartyID, SubEventID FROM Parties WHERE EventID = ? ORDER BY PartyID"), {eventID});
    for (; !parties.EOF_(); parties.MoveNext()) {
        // One refused party refuses the whole event: the 0 keeps CreateEvent from committing the
        // rows written so far.
        if (!functions.InitializeSubEvent(db, parties["PartyID"].toInt(), parties["SubEventID"].toInt()))
            return 0;
    }
    return eventID;
}

} // namespace

QList<qint32> ParseSubEventIDs(const QString &text)
{
    QList<qint32> ids;
    // A blank list is valid and gives an event without parties. An empty piece inside a list is
    // not: "4;;9" fails, while "4; 9" passes because pieces are trimmed.
    if (text.trimmed().isEmpty())
        return ids;
    for (const QString &piece : text.split(u';')) {
        bool ok = false;
        const qint32 id = piece.trimmed().toInt(&ok);
        if (!ok) {
            throw ado::Error(ado::ErrorNumber::CommandError,
                             QStringLiteral("Syntax error in the sub-event list: '%1'.").arg(text));
        }
        ids.append(id);
    }
    return ids;
}

qint32 CreateEvent(ado::Connection &db, const NewEvent &event)
{
    const QList<qint32> subEventIDs = ParseSubEventIDs(event.SubEventIDs);
    // One transaction from the first row to the last: a kill or a failure
    // leaves the event whole or absent.
    ado::Transaction transaction(db);
    const qint32 eventID = createRows(db, event, subEventIDs);
    // Without the commit, the transaction is undone when it goes out of scope.
    if (eventID != 0)
        transaction.commit();
    return eventID;
}

qint32 AddThroughDialog(ado::Connection &db, qint32 &EventTypeID, QWidget *parent)
{
    qint32 eventID = 0;
    QString subEventIDs;
    // The callback runs while the dialog is open, and its result tells the dialog whether the
    // event was created. It captures eventID by reference, which is how the new key gets out.
    const QString name = frmAddEvent::Add(EventTypeID, subEventIDs, parent, [&](const QString &EventName, qint32 typeID, const QString &ids) {
        eventID = CreateEvent(db, {EventName, typeID, ids, QDate::currentDate()});
        return eventID != 0;
    });
    return name.isEmpty() ? 0 : eventID;
}

} // namespace EventCreation
