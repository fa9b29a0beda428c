#pragma once

#include "ado/Connection.h"

#include <QList>
#include <QString>

// Writes the rows the name, merge and attendance tests read: an event, its
// parties, guest groups with their people, and invitations.
class GuestListFixture
{
public:
    explicit GuestListFixture(ado::ConnectionPtr db);

    struct Person
    {
        Person(int type, QString title, QString first, QString last, int age = 0, bool guestOf = false, QString casual = {},
               QString suffix = {})
            : type(type), title(std::move(title)), first(std::move(first)), last(std::move(last)), age(age), guestOf(guestOf),
              casual(std::move(casual)), suffix(std::move(suffix))
        {
        }
        int type; // 0 primary guest, 1 partner, 2 child
        QString title, first, last;
        int age;
        bool guestOf;
        QString casual;
        QString suffix;
    };

    struct Address
    {
        QString street = QStringLiteral("12 Elm Street");
        QString city = QStringLiteral("Springfield");
        QString state = QStringLiteral("IL");
        QString postalCode = QStringLiteral("62704");
        QString country;
    };

    qint64 event(const QString &name = QStringLiteral("Smith - Jones Wedding"));
    qint64 party(qint64 eventID, const QString &separator = QStringLiteral("and"), const QString &children = QStringLiteral("Family"));
    qint64 group(qint64 eventID, bool childFlag = true) { return group(eventID, childFlag, Address()); }
    qint64 group(qint64 eventID, bool childFlag, const Address &address, qint64 categoryID = 0);
    qint64 guest(qint64 groupID, const Person &person);
    // Invites the group to the party with the given people; the first one is
    // the primary invitee. Gives the PartyGroupID.
    qint64 invite(qint64 partyID, qint64 groupID, const QList<qint64> &guests, bool replied = false);
    void setAttending(qint64 partyID, qint64 guestID, bool attending);

    // The Smiths of the name examples: Mr. John Smith, Mrs. Mary Smith and
    // three children entered by name, Tom (12), Ann (9) and Bob (5), written
    // youngest first so that reading order is the database's doing.
    struct Smiths
    {
        qint64 group = 0;
        qint64 john = 0, mary = 0, tom = 0, ann = 0, bob = 0;
    };
    Smiths smiths(qint64 eventID, bool withBob = true, bool childFlag = true);

    ado::Connection &db() { return *m_db; }

private:
    ado::ConnectionPtr m_db;
    int m_parties = 0;
};
