#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <functional>

namespace ado {
class Connection;
}

// The filter codes of the invitation and replies pages: a CategoryID, or one
// of these.
namespace GuestFilter {
constexpr qint32 AllGuests = -1;
constexpr qint32 GuestsWithRoles = -2;
} // namespace GuestFilter

struct PartyChoice
{
    qint32 PartyID = 0;
    QString PartyName;
};

struct GuestCategoryChoice
{
    qint32 CategoryID = 0;
    QString Category;
};

// One person of the invitation listing, with whether the person is invited
// to the party shown.
struct ListedGuest
{
    qint64 GroupID = 0;
    qint64 GuestID = 0;
    QString GTitle, GFName, GLName, GSuffix;
    int Type = 0; // 0 primary guest, 1 companion, 2 child
    bool Invited = false;
};

// A member of a family as the invitation page shows it: invited or not.
struct MemberInvitation
{
    qint64 GuestID = 0;
    bool Invited = false;
};

// One invited family of a party in the replies list.
struct RepliedFamily
{
    qint64 PartyGroupID = 0;
    QString ListText; // "Smith Jr., John" or "Smith, John"
};

// One invited person of a family on the replies page.
struct ReplyPerson
{
    qint64 GuestID = 0;
    QString Name;
    bool Attending = false;
    QVariant MenuID; // Null: no choice made
};

struct MenuChoice
{
    qint32 MenuID = 0;
    QString MenuItem;
};

// A family's reply with its travel, hotel and note details (a PartyDetails
// row). Dates and times are invalid where none is stored.
struct ReplyDetails
{
    qint64 PartyGroupID = 0;
    bool RSVPd = false;
    QDate ADate, DDate, CheckInDate, CheckOutDate;
    QTime ATime, DTime;
    QString ALocation, ACarrier, ACarrierNo, DLocation, DCarrier, DCarrierNo, Hotel, AccNote, RSVPNote;
    bool Pickup = false, DropOff = false;
};

struct HotelRoom
{
    qint64 HotelRoomsID = 0;
    QString RoomType = QStringLiteral("King");
    int NumNights = 1;
    bool NonSmoking = true;
};

// The reads and writes of the invitation tables (PartyDetails, Invitees,
// HotelRooms, Menu choices) on one connection, by key and with bound
// values. Failures reach the caller as ado::Error.
//
// A family's PartyDetails row for a party exists exactly while at least one
// of its members has an Invitees row for that party, and exactly one of
// those rows has Primary set: the first invited member in the order primary
// guest, companion, children (by last and first name).
class InvitationStore
{
public:
    enum class ReplyColumn {
        ADate, ATime, ALocation, ACarrier, ACarrierNo, Pickup,
        DDate, DTime, DLocation, DCarrier, DCarrierNo, DropOff,
        Hotel, CheckInDate, CheckOutDate, AccNote, RSVPNote
    };
    enum class RoomColumn { RoomType, NumNights, NonSmoking };

    explicit InvitationStore(ado::Connection &db) : m_db(db) {}

    // The event's parties by name.
    QList<PartyChoice> parties(qint32 EventID) const;
    // The guest categories of the event type, in the order read.
    QList<GuestCategoryChoice> categories(qint32 EventTypeID) const;

    // ---- Invitations

    // The event's people under the filter, a family's people together, each
    // family in the order primary guest, companion, children by name.
    QList<ListedGuest> listing(qint32 EventID, qint32 PartyID, qint32 filter) const;

    // Stores the invitations of a family for the party in one transaction.
    // listed holds the members the page shows (a filter may hide some: their
    // stored invitations count as they are). When the family would lose its
    // last invitation although its reply has been received and askOnReply is
    // set, confirmRemoval decides; false leaves everything as it was and
    // the result is false. Un-invited guests leave the chairs they held in
    // the party's room layouts.
    bool saveFamily(qint32 PartyID, qint64 GroupID, const QList<MemberInvitation> &listed, bool askOnReply,
                    const std::function<bool()> &confirmRemoval);
    // Brings the family's invitations back to the rule above after its
    // Invitees rows changed, in each party it has a PartyDetails row for
    // (or in the one given): Primary on the first invited member alone, and
    // the PartyDetails row deleted where no member is invited any more. Runs
    // in the caller's transaction.
    void settleFamily(qint64 GroupID, qint32 PartyID = 0);
    bool replied(qint32 PartyID, qint64 GroupID) const;
    // The PartyGroupID of the family's invitation, 0 when it is not invited.
    qint64 partyGroupID(qint32 PartyID, qint64 GroupID) const;

    // ---- Replies

    // The party's invited families under the filter, by their primary invitee.
    QList<RepliedFamily> families(qint32 PartyID, qint32 filter) const;
    // The invited people of the family, primary guest, companion, children.
    QList<ReplyPerson> persons(qint64 PartyGroupID) const;
    // Records whether the family's reply has arrived; a reply taken back
    // marks all its people as not attending. One transaction.
    void setReplied(qint64 PartyGroupID, bool received);
    void setAttending(qint32 PartyID, qint64 GuestID, bool attending);
    // Null MenuID: no choice.
    void setMenuChoice(qint32 PartyID, qint64 GuestID, const QVariant &MenuID);
    bool menuSelectionRequired(qint32 PartyID) const;
    // All menu rows of the party, default rows included, by item.
    QList<MenuChoice> menuChoices(qint32 PartyID) const;

    ReplyDetails reply(qint64 PartyGroupID) const;
    // Null clears a date or time; texts are stored as given.
    void setReplyColumn(qint64 PartyGroupID, ReplyColumn column, const QVariant &value);
    // Every location, carrier and hotel stored in the file, each once,
    // blank values left out.
    QStringList locations() const;
    QStringList carriers() const;
    QStringList hotels() const;

    QList<HotelRoom> rooms(qint64 PartyGroupID) const;
    // A "King" room for one night, non-smoking; gives its key.
    qint64 addRoom(qint64 PartyGroupID);
    void setRoomColumn(qint64 HotelRoomsID, RoomColumn column, const QVariant &value);
    void deleteRoom(qint64 HotelRoomsID);

    static QString columnName(ReplyColumn column);
    static QString columnName(RoomColumn column);

private:
    QStringList distinctValues(const QString &sql) const;

    ado::Connection &m_db;
};

// A person's name as the invitation pages show it: title, first and last
// name and suffix joined by single blanks, trimmed.
QString InviteeName(const QString &GTitle, const QString &GFName, const QString &GLName, const QString &GSuffix);

// Frees the chairs a guest holds in the party's room layouts (0: in every
// party's), so the seating sees them free again.
void FreeRoomChairs(ado::Connection &db, qint64 GuestID, qint32 PartyID = 0);
