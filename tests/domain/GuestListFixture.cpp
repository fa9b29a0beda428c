/*
 * Builds guest list test data from the event down: the ID that one step returns goes into the
 * next, from event to party and group, from group to guest, and from those to invite() and
 * setAttending(). Events, parties, groups and guests go through the testsupport builders, while
 * invitations and attendance are written with SQL here. All of it uses one connection, which must
 * not be null.
 */
#include "GuestListFixture.h"
#include "RowBuilders.h"

GuestListFixture::GuestListFixture(ado::ConnectionPtr db) : m_db(std::move(db)) {}

qint64 GuestListFixture::event(const QString &name)
{
    return testsupport::addEvent(*m_db, name);
}

// The sub-event number runs 1, 2, 3, 4, 5 and then 1 again. The counter belongs to the fixture and
// not to the event, so only five calls in a row are sure to differ.
qint64 GuestListFixture::party(qint64 eventID, const QString &separator, const QString &children)
{
    // An event holds each sub-event once; the wedding's five serve the tests.
    return testsupport::addParty(*m_db, qint32(eventID), m_parties++ % 5 + 1,
                                 {{QStringLiteral("Separator"), separator}, {QStringLiteral("ShowChildNamesAs"), children}});
}

qint64 GuestListFixture::group(qint64 eventID, bool childFlag, const Address &a, qint64 categoryID)
{
    return testsupport::addFamily(*m_db, qint32(eventID),
                                  {{QStringLiteral("CategoryID"), categoryID}, {QStringLiteral("Address"), a.street},
                                   {QStringLiteral("City"), a.city}, {QStringLiteral("State"), a.state},
                                   {QStringLiteral("PostalCode"), a.postalCode}, {QStringLiteral("Country"), a.country},
                                   {QStringLiteral("ChildFlag"), childFlag ? -1 : 0}});
}

qint64 GuestListFixture::guest(qint64 groupID, const Person &p)
{
    return testsupport::addGuest(*m_db, groupID, p.first, p.last, p.type,
                                 {{QStringLiteral("GTitle"), p.title}, {QStringLiteral("GCName"), p.casual},
                                  {QStringLiteral("GSuffix"), p.suffix}, {QStringLiteral("Age"), p.age},
                                  {QStringLiteral("GuestOf"), p.guestOf}});
}

qint64 GuestListFixture::invite(qint64 partyID, qint64 groupID, const QList<qint64> &guests, bool replied)
{
    m_db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (?, ?, ?)"), {partyID, groupID, replied});
    // Read before the Invitees inserts, which would move the last inserted ID away from the
    // PartyDetails row.
    const qint64 partyGroupID = m_db->LastInsertID();
    // Index 0 is stored as primary and the rest are not, so list order matters. An empty list
    // leaves the group invited with no people.
    for (qsizetype i = 0; i < guests.size(); ++i)
        m_db->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)"), {partyID, guests[i], i == 0});
    return partyGroupID;
}

// Changes a row that invite() wrote; for a guest without one it matches nothing and adds nothing.
void GuestListFixture::setAttending(qint64 partyID, qint64 guestID, bool attending)
{
    m_db->Execute(QStringLiteral("UPDATE Invitees SET Attending = ? WHERE PartyID = ? AND GuestID = ?"), {attending, partyID, guestID});
}

// Without Bob his ID stays 0. John, the primary guest, is written last, so plain insertion order
// would not put him first.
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
