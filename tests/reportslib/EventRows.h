/*
 * Inserts the events, contacts, parties and journal entries that report tests print. The event
 * goes in first, since the other functions take the ID it returns. A contact becomes two rows, a
 * group holding the address and phones and a guest in that group holding the names and picture.
 * Texts, dates and pictures left unset in the structs are stored as Null, so a test fills in just
 * what it wants to see.
 */
#pragma once

#include "ado/Connection.h"
#include "RowBuilders.h"

#include <QDate>
#include <QStringList>
#include <QTime>

// Rows of events, contacts, parties and journal entries for the report tests.
namespace eventrows {

// The start and end days are fixed, so the texts a test expects do not depend on the day it runs.
// The flag is stored as -1 for true and 0 for false.
inline qint64 addEvent(ado::Connection &cnn, const QString &name, int status = 2, qint64 budgetUnits = 0, bool printJournal = true)
{
    return testsupport::addEvent(cnn, name, status, 1,
                                 {{QStringLiteral("EventStartDate"), QStringLiteral("2026-06-20")},
                                  {QStringLiteral("EventEndDate"), QStringLiteral("2026-06-21")},
                                  {QStringLiteral("Budget"), QVariant::fromValue(Currency::fromUnits(budgetUnits))},
                                  {QStringLiteral("PrintJournal"), printJournal ? -1 : 0}});
}

struct Contact
{
    QString title, first, last, suffix;
    QString home, work, mobile, fax, mail;
    QString address, city, state, postalCode, country, notes;
    QByteArray picture;
};

inline void addContact(ado::Connection &cnn, qint64 eventID, int contactNumber, const Contact &c)
{
    // An unset QString is null and becomes Null; a text that is empty but not null, such as
    // QStringLiteral(""), is stored as empty text.
    auto text = [](const QString &s) { return s.isNull() ? QVariant() : QVariant(s); };
    // The ID is narrowed to 32 bits for addFamily, so an event's ID has to fit that range. The
    // returned group ID ties the guest row below to this address.
    const qint64 group = testsupport::addFamily(
        cnn, qint32(eventID),
        {{QStringLiteral("ContactNumber"), contactNumber}, {QStringLiteral("Address"), text(c.address)}, {QStringLiteral("City"), text(c.city)},
         {QStringLiteral("State"), text(c.state)}, {QStringLiteral("PostalCode"), text(c.postalCode)}, {QStringLiteral("Country"), text(c.country)},
         {QStringLiteral("HPhone"), text(c.home)}, {QStringLiteral("WPhone"), text(c.work)}, {QStringLiteral("MPhone"), text(c.mobile)},
         {QStringLiteral("FPhone"), text(c.fax)}, {QStringLiteral("E-Mail"), text(c.mail)}, {QStringLiteral("Notes"), text(c.notes)}});
    // Names left out are Null, so they come as columns of their own.
    testsupport::addGuest(cnn, group, QString(), QString(), 0,
                          {{QStringLiteral("GTitle"), text(c.title)}, {QStringLiteral("GFName"), text(c.first)},
                           {QStringLiteral("GLName"), text(c.last)}, {QStringLiteral("GSuffix"), text(c.suffix)},
                           {QStringLiteral("ContactPic"), c.picture.isNull() ? QVariant() : QVariant(c.picture)}});
}

struct Party
{
    int subEventID = 1;
    // A default QDate or QTime is invalid, and addParty stores an invalid one as Null, so a party
    // without a time differs from one at midnight.
    QDate date;
    QTime time;
    QString address, city, state, postalCode, country;
    QString theme, notes;
};

inline qint64 addParty(ado::Connection &cnn, qint64 eventID, const Party &p)
{
    auto text = [](const QString &s) { return s.isNull() ? QVariant() : QVariant(s); };
    return testsupport::addParty(
        cnn, qint32(eventID), p.subEventID,
        {{QStringLiteral("Date"), p.date.isValid() ? QVariant(p.date) : QVariant()},
         {QStringLiteral("Time"), p.time.isValid() ? QVariant(p.time) : QVariant()}, {QStringLiteral("Address"), text(p.address)},
         {QStringLiteral("City"), text(p.city)}, {QStringLiteral("State"), text(p.state)}, {QStringLiteral("PostalCode"), text(p.postalCode)},
         {QStringLiteral("Country"), text(p.country)}, {QStringLiteral("Theme"), text(p.theme)}, {QStringLiteral("Notes"), text(p.notes)}});
}

inline void addJournal(ado::Connection &cnn, qint64 eventID, const QDateTime &when, const QString &entry)
{
    cnn.Execute(QStringLiteral("INSERT INTO Journal (EventID, EntryDate, Entry) VALUES (?, ?, ?)"), {eventID, when, entry});
}

} // namespace eventrows
