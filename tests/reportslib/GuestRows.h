/*
 * Inserts guest groups, the people in them and their invitations for the guest reports. A group
 * needs an event's ID, a guest its group's ID and an invitation a party's ID as well, so rows are
 * added from the event downwards. Inviting a group and inviting a person write separate rows, in
 * PartyDetails and in Invitees, and neither function adds the other's row.
 */
#pragma once

#include "EventRows.h"

// Guest groups, their people and their invitations to parties, for the guest
// report tests.
namespace guestrows {

inline QVariant text(const QString &s)
{
    return s.isNull() ? QVariant() : QVariant(s);
}

struct Group
{
    QString label;
    // Left at 0 this is stored as 0, not as Null, unlike the texts beside it.
    qint64 categoryID = 0;
    QString home, work, mobile, fax, mail;
    QString address, city, state, postalCode, country, notes;
};

inline qint64 addGroup(ado::Connection &cnn, qint64 eventID, const Group &g)
{
    return testsupport::addFamily(
        cnn, qint32(eventID),
        {{QStringLiteral("CategoryID"), g.categoryID}, {QStringLiteral("Label"), text(g.label)}, {QStringLiteral("Address"), text(g.address)},
         {QStringLiteral("City"), text(g.city)}, {QStringLiteral("State"), text(g.state)}, {QStringLiteral("PostalCode"), text(g.postalCode)},
         {QStringLiteral("Country"), text(g.country)}, {QStringLiteral("HPhone"), text(g.home)}, {QStringLiteral("WPhone"), text(g.work)},
         {QStringLiteral("MPhone"), text(g.mobile)}, {QStringLiteral("FPhone"), text(g.fax)}, {QStringLiteral("E-Mail"), text(g.mail)},
         {QStringLiteral("Notes"), text(g.notes)}});
}

struct Guest
{
    int type = 0; // 0 primary, 1 companion, 2 child
    QString title, first, last, suffix;
    int age = 0;
    qint64 roleID = 0;
};

inline qint64 addGuest(ado::Connection &cnn, qint64 groupID, const Guest &g)
{
    // Names left out are Null, so they come as columns of their own.
    return testsupport::addGuest(cnn, groupID, QString(), QString(), g.type,
                                 {{QStringLiteral("GTitle"), text(g.title)}, {QStringLiteral("GFName"), text(g.first)},
                                  {QStringLiteral("GLName"), text(g.last)}, {QStringLiteral("GSuffix"), text(g.suffix)},
                                  {QStringLiteral("Age"), g.age}, {QStringLiteral("RoleID"), g.roleID}});
}

struct Invitation
{
    bool replied = false;
    QString formal, casual, replyNote;
};

// The group invited to the party (its PartyDetails row).
inline qint64 inviteGroup(ado::Connection &cnn, qint64 partyID, qint64 groupID, const Invitation &i = {})
{
    // True is written as -1 and false as 0, so a group that has replied gets RSVPd = -1. Labels
    // and note left unset become Null.
    cnn.Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd, FormalLabel, CasualLabel, RSVPNote) VALUES (?, ?, ?, ?, ?, ?)"),
                {partyID, groupID, i.replied ? -1 : 0, text(i.formal), text(i.casual), text(i.replyNote)});
    return cnn.LastInsertID();
}

struct Invitee
{
    bool primary = false;
    bool attending = false;
    // A QVariant, so that an invitee without a menu stores Null; the table and seat below store 0
    // when unset.
    QVariant menuID;
    int tableID = 0;
    int seat = 0;
};

inline void invite(ado::Connection &cnn, qint64 partyID, qint64 guestID, const Invitee &i = {})
{
    // Primary is an SQL keyword, so the column name has to stay in quotes or the statement does
    // not parse.
    cnn.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, MenuID, TableID, Seat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {partyID, guestID, i.primary ? -1 : 0, i.attending ? -1 : 0, i.menuID, i.tableID, i.seat});
}

// The ID returned is the one to put in Group::categoryID.
inline qint64 addGuestCategory(ado::Connection &cnn, const QString &name)
{
    cnn.Execute(QStringLiteral("INSERT INTO GuestCategories (EventTypeID, Category) VALUES (1, ?)"), {name});
    return cnn.LastInsertID();
}

// The ID returned is the one to put in Guest::roleID.
inline qint64 addRole(ado::Connection &cnn, const QString &name)
{
    cnn.Execute(QStringLiteral("INSERT INTO EventRoles (EventTypeID, Role) VALUES (1, ?)"), {name});
    return cnn.LastInsertID();
}

} // namespace guestrows
