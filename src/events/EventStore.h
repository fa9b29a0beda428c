#pragma once

#include "Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <optional>

class CDBConnection;
namespace ado {
class Connection;
}

// An entry of a display list: the text shown and the key behind it.
struct ListItem
{
    qint32 id = 0;
    QString text;
};

// An Events row with its type's name.
struct EventRow
{
    qint32 EventID = 0;
    qint32 EventTypeID = 0;
    QString EventType;
    QString EventName;
    std::optional<Currency> Budget; // none: the event has no budget of its own
    qint32 EventStatusID = 0;
    QDate EventStartDate;
    QDate EventEndDate;
    bool PrintJournal = false;
    QString Source;
};

// A Parties row (a sub-event of an event) with its kind's name.
struct PartyRow
{
    qint32 PartyID = 0;
    qint32 EventID = 0;
    qint32 SubEventID = 0;
    QString PartyName; // the sub-event kind's SubEventName
    QString GivenBy;
    QDate Date;
    QTime Time;
    QString Theme, Address, City, State, PostalCode, Country;
    qint64 EstGuests = 0;
    QString Style, Colors, FoodService, Notes;
};

struct JournalEntry
{
    qint32 EntryID = 0;
    qint32 EventID = 0;
    QDateTime EntryDate;
    QString Entry;
};

// A client contact of an event: a guest group with ContactNumber 1 or 2
// holding one person (Type 0).
struct ContactRow
{
    qint32 GroupID = 0;
    qint32 GuestID = 0;
    QByteArray ContactPic;
    QString GTitle, GFName, GLName, GSuffix, GCName;
    qint32 RoleID = 0;
    QString Address, City, State, PostalCode, Country, EMail;
    QString HPhone, WPhone, MPhone, FPhone, Notes;
};

// The reads and writes of the events tables (Events, Parties, Journal, the
// statuses and types, the client contacts) on one connection, by key and
// with bound values. Every write changes one row by its key: a row another
// connection deleted meanwhile fails the write (RowNotFound) instead of
// passing silently. Several writes that belong together run as one
// transaction. Failures reach the caller as ado::Error.
class EventStore
{
public:
    enum ContactNumber : int { PrimaryContact = 1, SecondaryContact = 2 };
    // Error number of a write whose row is no longer there.
    static constexpr qint32 RowNotFound = qint32(0x80040E38u);

    explicit EventStore(ado::Connection &db) : m_db(db) {}

    // --- Events --------------------------------------------------------------
    std::optional<EventRow> event(qint32 EventID) const;
    // The events of the list in name order: all (statusFilter 0) or those of
    // one status.
    QList<EventRow> events(qint32 statusFilter) const;
    // Writes one of the columns the pages edit (EventName, EventTypeID,
    // EventStatusID, EventStartDate, EventEndDate, Budget, PrintJournal,
    // Source; letter case ignored); any other name fails with
    // ado::ErrorNumber::ColumnNotFound.
    void setEventColumn(qint32 EventID, const QString &column, const QVariant &value);
    // Deletes the events in one transaction; their parties, contacts,
    // journal, budget and checklists go with them through the cascading
    // relations. On a failure nothing is deleted.
    void deleteEvents(const QList<qint32> &EventIDs);
    // The status a new event gets (the one marked Default); fails with
    // ado::ErrorNumber::NoCurrentRecord when none is marked.
    qint32 defaultStatusID() const;
    // The statuses in key order, the event types by name.
    QList<ListItem> statuses() const;
    QList<ListItem> eventTypes() const;
    // The distinct sources of all events in ascending order; a missing
    // source gives one empty entry.
    QStringList sources() const;
    // The same without the empty entry.
    QStringList namedSources() const;
    // The planner's company name for report titles: the CompanyName of the
    // Vendors row marked MyCompany, "My Company" when there is none or it is blank.
    QString companyTitle() const;

    // --- Parties -------------------------------------------------------------
    // The event's parties in adding order.
    QList<PartyRow> parties(qint32 EventID) const;
    // The party columns the pages edit (GivenBy, Date, Time, Theme, Address,
    // City, State, PostalCode, Country, EstGuests, Style, Colors,
    // FoodService, Notes), as setEventColumn.
    void setPartyColumn(qint32 PartyID, const QString &column, const QVariant &value);
    // The sub-event kinds of the event type in key order.
    QList<ListItem> subEvents(qint32 EventTypeID) const;
    // The sub-event kinds of the event type that the event does not hold yet.
    QList<ListItem> availableSubEvents(qint32 EventID, qint32 EventTypeID) const;
    QString subEventName(qint32 SubEventID) const;
    // The distinct cities (or states) of all parties, for the pick lists.
    QStringList partyCities() const;
    QStringList partyStates() const;
    // Adds a party of that kind with its default timeline stages and paper
    // set-ups in one transaction, and gives its PartyID. The connection is
    // the store's, as the paper set-ups are written through it.
    qint32 addParty(CDBConnection &connection, qint32 EventID, qint32 SubEventID);
    // Deletes the party and the event's checklists of its kind in one
    // transaction; its invitations, seating and set-ups go through the
    // cascading relations.
    void deleteParty(qint32 EventID, qint32 SubEventID, qint32 PartyID);

    // --- Journal -------------------------------------------------------------
    // By date.
    QList<JournalEntry> journal(qint32 EventID) const;
    // Adds an entry stamped with the time given (to the second); gives EntryID.
    qint32 addJournalEntry(qint32 EventID, const QDateTime &now);
    void deleteJournalEntry(qint32 EntryID);
    void setJournalEntry(qint32 EntryID, const QString &text);
    void setJournalDate(qint32 EntryID, const QDateTime &entryDate);

    // --- Client contacts -----------------------------------------------------
    std::optional<ContactRow> contact(qint32 EventID, int contactNumber) const;
    // Creates the contact in one transaction (a GroupIDs row with the number
    // and a person "Primary" "Contact" or "Secondary" "Contact", Type 0)
    // unless the event has it; gives its GroupID.
    qint32 ensureContact(qint32 EventID, int contactNumber);
    // Distinct cities or states of all guest groups, a missing value as "".
    QStringList groupCities() const;
    QStringList groupStates() const;

    // Fails with RowNotFound when a write by key changed no row.
    static void requireChangedRow(qint64 changed);

private:
    ado::Connection &m_db;
};
