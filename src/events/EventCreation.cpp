#include "EventCreation.h"

#include "domain/CNvFunctions.h"
#include "checklists/CheckListGeneration.h"
#include "EventStore.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

#include <QStringList>

namespace EventCreation {

namespace {

qint32 insertRows(ado::Connection &db, const NewEvent &event, const QList<qint32> &subEventIDs)
{
    const qint32 statusID = EventStore(db).defaultStatusID();
    ado::Transaction transaction(db);
    db.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, Source, EventStartDate) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {event.EventName, event.EventTypeID, statusID, QString(), event.StartDate});
    const auto eventID = qint32(db.LastInsertID());
    for (qint32 subEventID : subEventIDs) {
        db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, ?)"),
                   {eventID, subEventID});
    }
    db.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, ContactNumber) VALUES (?, 1)"), {eventID});
    const auto groupID = qint32(db.LastInsertID());
    db.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName, Type) "
                              "VALUES (?, 'Primary', 'Contact', 0)"),
               {groupID});
    transaction.commit();
    return eventID;
}

void removeEvent(ado::Connection &db, qint32 eventID)
{
    db.Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {eventID});
}

} // namespace

QList<qint32> ParseSubEventIDs(const QString &text)
{
    QList<qint32> ids;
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
    const qint32 eventID = insertRows(db, event, subEventIDs);

    try {
        // The whole-event checklists, dated from the start date.
        CheckListGeneration::FollowDate(db, event.StartDate, event.EventTypeID, eventID, 0, QDate::currentDate());
        const CNvFunctions functions;
        if (!functions.InitializeEvent(eventID, event.EventTypeID)) {
            removeEvent(db, eventID);
            return 0;
        }
        ado::Recordset parties = db.Open(
            QStringLiteral("SELECT PartyID, SubEventID FROM Parties WHERE EventID = ? ORDER BY PartyID"), {eventID});
        for (; !parties.EOF_(); parties.MoveNext()) {
            if (!functions.InitializeSubEvent(parties["PartyID"].toInt(), parties["SubEventID"].toInt())) {
                removeEvent(db, eventID);
                return 0;
            }
        }
    } catch (...) {
        removeEvent(db, eventID);
        throw;
    }
    return eventID;
}

} // namespace EventCreation
