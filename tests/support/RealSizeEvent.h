#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

class CDBConnection;

// A planner's event of real size, for the window checks and the benchmarks:
// what the screens show of it runs to the lengths a planner's data reach.
namespace sampledata {

// The keys and texts of the event the builder made.
struct RealSizeEvent
{
    qint32 eventID = 0;
    qint32 eventTypeID = 1;
    QString eventName;
    qint32 partyID = 0;     // the first sub-event: the reception, seated in rooms
    QString partyName;      // its sub-event's name
    qint32 categoryID = 0;  // the category of the first worksheet
    QString category;       // its name
    qint32 worksheetID = 0; // the event's first worksheet, with items and payments
    qint32 quoteID = 0;     // a professional's quote in that category
    qint32 vendorID = 0;    // the professional of the quote
    qint32 contactID = 0;   // the professional's first contact
    qint32 invoiceID = 0;
    qint32 checkListID = 0; // the client's checklist of 40 tasks
    qint32 envelopeID = 0;
    qint32 stationeryID = 0;
    qint64 roomID = 0;      // the reception's room of 30 tables
    QString roomName;
    QString tableName;      // a table of that room
    QString companyName;    // the planner's own company
    QList<qint32> parties;  // every sub-event, the reception first
};

// How many of each the event holds.
inline constexpr int RealSizeFamilies = 150;
inline constexpr int RealSizeTasks = 40;
inline constexpr int RealSizeSubEvents = 8;
inline constexpr int RealSizeProfessionals = 20;
inline constexpr int RealSizeTables = 30;
// The largest amount a planner enters: 9,999,999.99.
inline constexpr qint64 LargestAmountCents = 999999999;

// The first day from `from` on whose text is the longest the locale's long
// date pattern gives in that year (the longest weekday and month names, a
// day of two digits): a September Wednesday in English.
QDate LongestDate(const QDate &from, const QLocale &locale = QLocale());

// Fills the database the connection holds (a new one, from the shipped rows)
// with a wedding of real size: 150 families with names up to the fields'
// lengths (titles, hyphenated and accented first and last names, couples,
// suffixes, children), invited to 8 sub-events with names of 30 characters,
// replying, with travel, hotel rooms and meals, the reception's guests seated
// in a room of 30 tables; 20 professionals with company names of 40
// characters; the master budget, worksheets, quotes, payments and invoices
// with amounts up to 9,999,999.99; 40 checklist tasks of 80 characters with
// their assignees; a timeline with songs; a menu; stationery; dates in the
// longest form the date pattern gives. Text lengths come from the
// database's own column sizes. One transaction.
RealSizeEvent FillRealSizeEvent(CDBConnection &db, const QLocale &locale = QLocale());

// A new database, the folder's Celebrix5DB.mdb, holding the event of real
// size; SubMain::DatabaseFolder names the folder from then on.
RealSizeEvent NewRealSizeDatabase(const QString &folder, const QLocale &locale = QLocale());

} // namespace sampledata
