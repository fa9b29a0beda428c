#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>

namespace ado {
class Connection;
}

// One person of a guest group (a GuestNames row).
struct GuestPerson
{
    enum Type { Primary = 0, Other = 1, Child = 2 };

    qint64 GuestID = 0;
    qint64 GroupID = 0;
    int Type = Primary;
    QString GTitle;
    QString GFName;
    QString GLName;
    QString GSuffix;
    QString GCName;
    int Age = 0;
    qint32 RoleID = 0;
    bool GuestOf = false; // a companion placeholder, the unnamed guest of the primary guest
};

// A guest group (a GroupIDs row) with its primary guest.
struct GuestGroup
{
    qint64 GroupID = 0;
    qint32 EventID = 0;
    qint32 CategoryID = 0;
    QString Address, City, State, PostalCode, Country;
    QString HPhone, WPhone, MPhone, FPhone, EMail;
    int ChildFlag = 0; // 0 children as a number, 1 by name
    QString Notes;
    GuestPerson primary;
};

struct GuestRole
{
    qint32 RoleID = 0;
    QString Role;
    bool NoGuestAllowed = false;
};

struct GuestCategory
{
    qint32 CategoryID = 0;
    QString Category;
};

// The name format of an event, as its name texts are generated.
struct EventNameFormat
{
    QVariant DefaultLabelConfiguration;
    QString Separator;
    QString ShowChildNamesAs;
};

// The reads and writes of the guest list on one connection, by key and with
// bound values. Failures reach the caller as ado::Error.
class GuestStore
{
public:
    enum class GroupColumn { CategoryID, Address, City, State, PostalCode, Country, HPhone, WPhone, MPhone, FPhone, EMail, ChildFlag, Notes };
    enum class PersonColumn { GTitle, GFName, GLName, GSuffix, GCName, Age, RoleID, GuestOf, ContactPic };
    using PersonValues = std::initializer_list<std::pair<PersonColumn, QVariant>>;

    explicit GuestStore(ado::Connection &db) : m_db(db) {}

    EventNameFormat eventNameFormat(qint32 EventID) const;
    QList<GuestRole> roles(qint32 EventTypeID) const;
    QList<GuestCategory> categories(qint32 EventTypeID) const;
    // The cities and states of every family of the database, for the lists.
    QStringList distinctCities() const;
    QStringList distinctStates() const;
    // The last names of the event's primary guests, in the order read.
    QStringList lastNamesOfEvent(qint32 EventID) const;

    // The family's entry in the guest list, from its stored names.
    QString familyListText(qint64 GroupID) const;

    std::optional<GuestGroup> group(qint64 GroupID) const;
    std::optional<GuestPerson> secondPerson(qint64 GroupID) const;
    // Ordered by age, then first name.
    QList<GuestPerson> children(qint64 GroupID) const;
    std::optional<GuestPerson> person(qint64 GuestID) const;

    // Each gives the number of rows it changed (0 when the row is gone).
    qint64 setGroupColumn(qint64 GroupID, GroupColumn column, const QVariant &value);
    qint64 setPerson(qint64 GuestID, PersonValues values);
    // Adds a person of the group with the columns given (the others keep
    // their defaults); gives the new GuestID.
    qint64 addPerson(qint64 GroupID, int Type, PersonValues values);
    // Deletes a person and frees the chairs the person held in room layouts;
    // the family's invitations are settled without the person (the next
    // member becomes the primary invitee, or the family is invited no more).
    void deletePerson(qint64 GuestID);
    // Deletes people in one transaction.
    void deletePeople(const QList<qint64> &GuestIDs);

    // The parties the person is invited to as the primary invitee.
    int primaryInvitations(qint64 GuestID) const;

    // Adds a family with its primary guest and second person in one
    // transaction; gives the new GroupID.
    qint64 addFamily(qint32 EventID, qint32 CategoryID, const GuestPerson &primary, const GuestPerson &second);
    // Deletes a family with all its people (and, through the database's
    // relations, their invitations, seats and meals) in one transaction,
    // freeing the chairs they held in room layouts.
    void deleteFamily(qint64 GroupID);

    static QString columnName(GroupColumn column);
    static QString columnName(PersonColumn column);

private:
    ado::Connection &m_db;
};
