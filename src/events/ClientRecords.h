#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace ado {
class Connection;
class Recordset;
} // namespace ado

// The client details of one event without the page: its two client contacts
// (a guest group with ContactNumber 1 or 2 holding one person), its header
// row, its parties and its journal.
namespace ClientRecords {

enum ContactNumber : int { PrimaryContact = 1, SecondaryContact = 2 };

// The contact's row: GroupIDs joined with its Type 0 person, with the keys
// GroupID and GuestID and the columns the contact tabs show. Empty when the
// event has no such contact.
ado::Recordset LoadContact(ado::Connection &db, qint32 eventID, int contactNumber);

// Creates the contact in one transaction (a GroupIDs row with the number and
// a person "Primary" "Contact" or "Secondary" "Contact", Type 0) unless the
// event has it; gives its GroupID.
qint32 EnsureContact(ado::Connection &db, qint32 eventID, int contactNumber);

// Writes one column of a contact: GTitle, GFName, GLName, GSuffix, GCName,
// RoleID and ContactPic go to the person, Address, City, State, PostalCode,
// Country, E-Mail, HPhone, WPhone, MPhone, FPhone and Notes to the group.
void WriteContactColumn(ado::Connection &db, qint32 groupID, qint32 guestID, const QString &column,
                        const QVariant &value);

// The event's row joined with its type (EventType), for the page's header.
ado::Recordset LoadEvent(ado::Connection &db, qint32 eventID);
// The event's parties with their kind's name (SubEventName), in adding order.
ado::Recordset LoadParties(ado::Connection &db, qint32 eventID);
// Distinct cities or states of all guest groups, a missing value as "".
QStringList GroupCities(ado::Connection &db);
QStringList GroupStates(ado::Connection &db);
// Distinct non-empty sources of all events, ascending.
QStringList EventSources(ado::Connection &db);

// The event's journal (EventID, EntryID, EntryDate, Entry) by date.
ado::Recordset LoadJournal(ado::Connection &db, qint32 eventID);
// Adds an entry stamped with the time given (to the second); gives EntryID.
qint32 AddJournalEntry(ado::Connection &db, qint32 eventID, const QDateTime &now);
void DeleteJournalEntry(ado::Connection &db, qint32 entryID);
// Writes the entry's text, or its date and time.
void WriteJournalEntry(ado::Connection &db, qint32 entryID, const QString &text);
void WriteJournalDate(ado::Connection &db, qint32 entryID, const QDateTime &entryDate);

// Reads a journal date as typed: the grid's date and time format, the date
// format alone, with seconds, or the stored form. No value when it is not a
// date.
std::optional<QDateTime> ParseJournalDate(const QString &text, const QString &dateFormat,
                                          const QString &gridTimeFormat);
// The journal's order in the event report after the grid was sorted by the
// column with that key; other columns keep the current order.
QString JournalOrder(const QString &columnKey, bool ascending, const QString &current);

// The text of the journal's date cells: date format, a blank, grid time format.
QString JournalDateFormat(const QString &dateFormat, const QString &gridTimeFormat);

} // namespace ClientRecords
