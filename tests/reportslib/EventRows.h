#pragma once

#include "ado/Connection.h"

#include <QDate>
#include <QStringList>
#include <QTime>

// Rows of events, contacts, parties and journal entries for the report tests.
namespace eventrows {

inline qint64 addEvent(ado::Connection &cnn, const QString &name, int status = 2, qint64 budgetUnits = 0, bool printJournal = true)
{
    cnn.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, EventStartDate, EventEndDate, Budget, PrintJournal) "
                               "VALUES (?, 1, ?, '2026-06-20', '2026-06-21', ?, ?)"),
                {name, status, QVariant::fromValue(Currency::fromUnits(budgetUnits)), printJournal ? -1 : 0});
    return cnn.LastInsertID();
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
    auto text = [](const QString &s) { return s.isNull() ? QVariant() : QVariant(s); };
    cnn.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, ContactNumber, Address, City, State, PostalCode, Country, HPhone, WPhone, MPhone, "
                               "FPhone, \"E-Mail\", Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {eventID, contactNumber, text(c.address), text(c.city), text(c.state), text(c.postalCode), text(c.country), text(c.home),
                 text(c.work), text(c.mobile), text(c.fax), text(c.mail), text(c.notes)});
    const qint64 group = cnn.LastInsertID();
    cnn.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName, GSuffix, ContactPic) VALUES (?, 0, ?, ?, ?, ?, ?)"),
                {group, text(c.title), text(c.first), text(c.last), text(c.suffix), c.picture.isNull() ? QVariant() : QVariant(c.picture)});
}

struct Party
{
    int subEventID = 1;
    QDate date;
    QTime time;
    QString address, city, state, postalCode, country;
    QString theme, notes;
};

inline qint64 addParty(ado::Connection &cnn, qint64 eventID, const Party &p)
{
    auto text = [](const QString &s) { return s.isNull() ? QVariant() : QVariant(s); };
    cnn.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, Date, Time, Address, City, State, PostalCode, Country, Theme, Notes) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {eventID, p.subEventID, p.date.isValid() ? QVariant(p.date) : QVariant(), p.time.isValid() ? QVariant(p.time) : QVariant(),
                 text(p.address), text(p.city), text(p.state), text(p.postalCode), text(p.country), text(p.theme), text(p.notes)});
    return cnn.LastInsertID();
}

inline void addJournal(ado::Connection &cnn, qint64 eventID, const QDateTime &when, const QString &entry)
{
    cnn.Execute(QStringLiteral("INSERT INTO Journal (EventID, EntryDate, Entry) VALUES (?, ?, ?)"), {eventID, when, entry});
}

} // namespace eventrows
