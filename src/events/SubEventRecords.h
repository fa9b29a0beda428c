#pragma once

#include "EventRecords.h"

#include <QList>
#include <QString>

class CDBConnection;
namespace ado {
class Connection;
class Recordset;
} // namespace ado

// The sub-events (parties) of one event as the sub-events page and its
// add dialog read and change them.
namespace SubEventRecords {

// Every party of the event with its kind's name as PartyName, and the columns
// EventID, SubEventID, PartyID, GivenBy, Date, Time, Theme, Address, City,
// State, PostalCode, Country, EstGuests, Style, Colors, FoodService, Notes.
ado::Recordset LoadParties(ado::Connection &db, qint32 eventID);

// The sub-event kinds of the event type that the event does not hold yet.
QList<EventRecords::ListItem> AvailableSubEvents(ado::Connection &db, qint32 eventID, qint32 eventTypeID);

// The distinct non-empty cities (or states) of all parties, for the pick lists.
QStringList PartyCities(ado::Connection &db);
QStringList PartyStates(ado::Connection &db);

// Adds a party of that kind to the event with its default timeline stages
// and paper set-ups, in one transaction of the caller's connection, and gives
// its PartyID. On a failure nothing of the party is left.
qint32 AddParty(CDBConnection &db, qint32 eventID, qint32 subEventID);

// Deletes the party and the event's checklists of its kind in one
// transaction; its invitations, seating and set-ups go through the cascading
// relations.
void DeleteParty(ado::Connection &db, qint32 eventID, qint32 subEventID, qint32 partyID);

// The question asked before a party is deleted.
QString DeleteQuestion(const QString &partyName);

} // namespace SubEventRecords
