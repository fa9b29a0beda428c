#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace ado {
class Connection;
}

// Reads and writes of single event and party columns, shared by the events
// list, the sub-events page and the client details page. Every write is one
// UPDATE of one row by its key; a row that another connection deleted in the
// meantime fails the write instead of passing silently.
namespace EventRecords {

// An entry of a display list: the text shown and the key behind it.
struct ListItem
{
    qint32 id = 0;
    QString text;
};

// Error number of a write whose row is no longer there.
constexpr qint32 RowNotFound = qint32(0x80040E38u);

// Writes one of the columns the pages edit (EventName, EventTypeID,
// EventStatusID, EventStartDate, EventEndDate, Budget, PrintJournal, Source);
// any other name fails with ado::ErrorNumber::ColumnNotFound.
void WriteEventColumn(ado::Connection &db, qint32 eventID, const QString &column, const QVariant &value);

// The same for the party columns the pages edit (GivenBy, Date, Time, Theme,
// Address, City, State, PostalCode, Country, EstGuests, Style, Colors,
// FoodService, Notes).
void WritePartyColumn(ado::Connection &db, qint32 partyID, const QString &column, const QVariant &value);

// The key of the status a new event gets (the EventStatuses row marked
// Default); fails with ado::ErrorNumber::NoCurrentRecord when none is marked.
qint32 DefaultStatusID(ado::Connection &db);

// Deletes the events in one transaction; their parties, contacts, journal,
// budget and checklists go with them through the cascading relations. On a
// failure nothing is deleted and the error reaches the caller.
void DeleteEvents(ado::Connection &db, const QList<qint32> &eventIDs);

// The planner's company name for report titles: the CompanyName of the
// Vendors row marked MyCompany, "My Company" when there is none or it is blank.
QString CompanyTitle(ado::Connection &db);

// A stored date as its field shows it; empty for no date.
QString DateText(const QDate &date, const QString &displayFormat);

} // namespace EventRecords
