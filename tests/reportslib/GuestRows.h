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
    qint64 categoryID = 0;
    QString home, work, mobile, fax, mail;
    QString address, city, state, postalCode, country, notes;
};

inline qint64 addGroup(ado::Connection &cnn, qint64 eventID, const Group &g)
{
    cnn.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, CategoryID, Label, Address, City, State, PostalCode, Country, HPhone, WPhone, MPhone, "
                               "FPhone, \"E-Mail\", Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {eventID, g.categoryID, text(g.label), text(g.address), text(g.city), text(g.state), text(g.postalCode), text(g.country),
                 text(g.home), text(g.work), text(g.mobile), text(g.fax), text(g.mail), text(g.notes)});
    return cnn.LastInsertID();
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
    cnn.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName, GSuffix, Age, RoleID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {groupID, g.type, text(g.title), text(g.first), text(g.last), text(g.suffix), g.age, g.roleID});
    return cnn.LastInsertID();
}

struct Invitation
{
    bool replied = false;
    QString formal, casual, replyNote;
};

// The group invited to the party (its PartyDetails row).
inline qint64 inviteGroup(ado::Connection &cnn, qint64 partyID, qint64 groupID, const Invitation &i = {})
{
    cnn.Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd, FormalLabel, CasualLabel, RSVPNote) VALUES (?, ?, ?, ?, ?, ?)"),
                {partyID, groupID, i.replied ? -1 : 0, text(i.formal), text(i.casual), text(i.replyNote)});
    return cnn.LastInsertID();
}

struct Invitee
{
    bool primary = false;
    bool attending = false;
    QVariant menuID;
    int tableID = 0;
    int seat = 0;
};

inline void invite(ado::Connection &cnn, qint64 partyID, qint64 guestID, const Invitee &i = {})
{
    cnn.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, MenuID, TableID, Seat) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {partyID, guestID, i.primary ? -1 : 0, i.attending ? -1 : 0, i.menuID, i.tableID, i.seat});
}

inline qint64 addGuestCategory(ado::Connection &cnn, const QString &name)
{
    cnn.Execute(QStringLiteral("INSERT INTO GuestCategories (EventTypeID, Category) VALUES (1, ?)"), {name});
    return cnn.LastInsertID();
}

inline qint64 addRole(ado::Connection &cnn, const QString &name)
{
    cnn.Execute(QStringLiteral("INSERT INTO EventRoles (EventTypeID, Role) VALUES (1, ?)"), {name});
    return cnn.LastInsertID();
}

} // namespace guestrows
