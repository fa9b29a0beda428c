#include "GuestListFixture.h"

GuestListFixture::GuestListFixture(ado::ConnectionPtr db) : m_db(std::move(db)) {}

qint64 GuestListFixture::event(const QString &name)
{
    m_db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES (?, 1, 2)"), {name});
    return m_db->LastInsertID();
}

qint64 GuestListFixture::party(qint64 eventID, const QString &separator, const QString &children)
{
    // An event holds each sub-event once; the wedding's five serve the tests.
    m_db->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID, Separator, ShowChildNamesAs) VALUES (?, ?, ?, ?)"),
                  {eventID, m_parties++ % 5 + 1, separator, children});
    return m_db->LastInsertID();
}

qint64 GuestListFixture::group(qint64 eventID, bool childFlag, const Address &a, qint64 categoryID)
{
    m_db->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, CategoryID, Address, City, State, PostalCode, Country, ChildFlag)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {eventID, categoryID, a.street, a.city, a.state, a.postalCode, a.country, childFlag ? -1 : 0});
    return m_db->LastInsertID();
}

qint64 GuestListFixture::guest(qint64 groupID, const Person &p)
{
    m_db->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GCName, GLName, GSuffix, Age, GuestOf)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {groupID, p.type, p.title, p.first, p.casual, p.last, p.suffix, p.age, p.guestOf});
    return m_db->LastInsertID();
}

qint64 GuestListFixture::invite(qint64 partyID, qint64 groupID, const QList<qint64> &guests, bool replied)
{
    m_db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (?, ?, ?)"), {partyID, groupID, replied});
    const qint64 partyGroupID = m_db->LastInsertID();
    for (qsizetype i = 0; i < guests.size(); ++i)
        m_db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)"), {partyID, guests[i], i == 0});
    return partyGroupID;
}

void GuestListFixture::setAttending(qint64 partyID, qint64 guestID, bool attending)
{
    m_db->Execute(QStringLiteral("UPDATE Invitees SET Attending = ? WHERE PartyID = ? AND GuestID = ?"), {attending, partyID, guestID});
}

GuestListFixture::Smiths GuestListFixture::smiths(qint64 eventID, bool withBob, bool childFlag)
{
    Smiths s;
    s.group = group(eventID, childFlag);
    if (withBob)
        s.bob = guest(s.group, {2, {}, QStringLiteral("Bob"), QStringLiteral("Smith"), 5});
    s.ann = guest(s.group, {2, {}, QStringLiteral("Ann"), QStringLiteral("Smith"), 9});
    s.mary = guest(s.group, {1, QStringLiteral("Mrs."), QStringLiteral("Mary"), QStringLiteral("Smith"), 38});
    s.tom = guest(s.group, {2, {}, QStringLiteral("Tom"), QStringLiteral("Smith"), 12});
    s.john = guest(s.group, {0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), 40});
    return s;
}
