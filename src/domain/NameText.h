#pragma once

#include "NameConfiguration.h"

#include "AddressLines.h"

#include <QList>
#include <QString>

#include <optional>

// The name texts of guest groups, built from the names as read and a name
// configuration, without a database. The database code around them (the
// domain services) reads the people, in order, and stores the texts.
namespace NameText {

inline const QString CrLf = QStringLiteral("\r\n");

// One person of a group as read from GuestNames; a missing column is empty.
struct Person
{
    qint64 GuestID = 0;
    int Type = 0; // 0 primary guest, 1 partner, 2 child
    QString GTitle;
    QString GFName; // formal first name
    QString GCName; // casual first name
    QString GLName;
    QString GSuffix;
    bool GuestOf = false; // comes as the guest of an invitee
};

// A group's postal address: the block "Address CR LF City,  State  PostalCode"
// with the parts that hold no more than blanks (or no value) left out with
// their separators, which has no value when none of its four columns holds
// more than blanks; and the country.
struct PostalAddress
{
    std::optional<QString> block;
    QString country;
};

std::optional<QString> AddressBlock(const std::optional<QString> &address, const std::optional<QString> &city,
                                    const std::optional<QString> &state, const std::optional<QString> &postalCode);

// A group as the family text needs it: its people in reading order (group
// text: by Type, then oldest first; party and merge texts: the primary
// invitee first, then by Type, then oldest first), the ChildFlag (children
// entered by name) and the address.
struct Group
{
    QList<Person> people;
    bool childrenByName = false;
    PostalAddress address;
};

// The two sets of rules the family texts are built by. Group: the group's own
// text (GroupIDs.Label). Party: the texts of the people invited to one
// sub-event (PartyDetails labels and per-family merge-name rows), which use
// the casual first name as stored, put the children text alone on its own
// line and can end with the country.
enum class Rules { Group, Party };

struct FamilyText
{
    QString label;    // the name text, lines separated by CR LF
    QString lookup;   // "Smith, John"
    QString guestIDs; // the GuestIDs of the people read, joined by ";"
};

// The text of one family, or nothing when no person passes the
// configuration's filters (children, companions).
std::optional<FamilyText> Family(const Group &group, const NameConfiguration &configuration, Rules rules);

struct IndividualText
{
    QString label;
    QString lookup; // "Smith , John": last name, suffix, formal first name
};

// The merge-name text of one person (per-guest generation).
IndividualText Individual(const Person &person, const PostalAddress &address, qint32 configuration);

// Removes leading and trailing blanks (the space character only).
using AddressLines::TrimBlanks;

} // namespace NameText
