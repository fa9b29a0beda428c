#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ado {
class Connection;
}

// One attending invitee as the seating loads it, with the table and seat (or
// chair) the guest has in the seating being loaded: 0 for none.
struct SeatingInvitee
{
    qint64 GroupID = 0;
    QString Category; // empty when the family has no category
    qint64 GuestID = 0;
    std::optional<QString> GTitle, GFName, GLName, GSuffix;
    qint64 TableID = 0;   // built-in: the party's table number; room layout: the table object
    QString TableName;    // built-in: Tables.TableName; room layout: the object's label
    qint64 Seat = 0;      // built-in: the seat number; room layout: the chair
};

// A built-in table of a party, or a seating table object of a room.
struct SeatingTableRow
{
    qint64 TableID = 0; // built-in: the number within the party; room layout: ObjectID
    qint64 ItemNumber = 0;
    QString TableName;
    qint64 NumSeats = 0;
};

struct SeatingChairRow
{
    qint64 ChairID = 0;
    qint64 ChairNumber = 0;
    QString ChairLabel;
    qint64 GuestID = 0;
};

// The seats of guests as the built-in write-back stores them.
struct SeatingAssignment
{
    qint64 GuestID = 0;
    qint64 TableID = 0;
    qint64 Seat = 0;
};

// An entry of the page's lists: a party, a room, a guest category or a kind
// of table of the catalogue, with its id.
struct SeatingChoice
{
    qint64 id = 0;
    QString name;
};

// The order of a room's tables: only these columns and directions reach SQL.
enum class RoomTableOrder { ItemNumberAscending, ItemNumberDescending, LabelAscending, LabelDescending };
// The column and direction names the seating page passes ("ItemNumber" or
// "ObjectLabel", "ASC" or "DESC"); anything else orders by number, ascending.
RoomTableOrder roomTableOrder(const QString &sortBy, const QString &sortByDir);

// The sides of a rectangular table, whose counters follow each chair added
// or removed.
enum class TableSide { Top, Right, Bottom, Left };
struct SideCounts
{
    int Top = 0, Right = 0, Bottom = 0, Left = 0;
};
// The side a new chair goes to, and the side a removed chair is taken from,
// so that chairs fill the sides in the turn top, right, bottom, left and are
// taken back in the opposite turn.
TableSide sideForNewChair(const SideCounts &counts);
TableSide sideForRemovedChair(const SideCounts &counts);

// The reads and writes of a party's seating, in either mode, on one
// connection, by key and with bound values. Writes that belong together are
// one transaction each. Failures reach the caller as ado::Error.
class SeatingStore
{
public:
    explicit SeatingStore(ado::Connection &db) : m_db(db) {}

    // Built-in mode: the party's attending invitees, primary guests first,
    // then partners, then children, each by age.
    QList<SeatingInvitee> attendingInvitees(qint64 PartyID) const;
    // Room-layout mode: the party's attending invitees who sit in none of its
    // rooms, and every invited guest who sits in this room.
    QList<SeatingInvitee> roomGuests(qint64 PartyID, qint64 RoomID) const;

    QList<SeatingTableRow> partyTables(qint64 PartyID) const;
    QList<SeatingTableRow> roomTables(qint64 RoomID, RoomTableOrder order) const;
    QList<SeatingChairRow> chairs(qint64 ObjectID) const;

    // The built-in write-back: the party's tables replaced by these, and each
    // guest's table and seat, as one unit.
    void writeBuiltInSeating(qint64 PartyID, const QList<SeatingTableRow> &tables,
                             const QList<SeatingAssignment> &guests);
    void writePartyTables(qint64 PartyID, const QList<SeatingTableRow> &tables);
    void writeGuestSeats(qint64 PartyID, const QList<SeatingAssignment> &guests);
    // Room layout: the numbers, labels and chair counts of the room's tables.
    void writeRoomTables(const QList<SeatingTableRow> &tables);

    // Room layout: a guest moves from one chair to another (0: none). The old
    // chair is freed only while it still holds the guest, so two guests who
    // swap chairs both end up recorded at their new ones.
    void moveGuestToChair(qint64 GuestID, qint64 oldChairID, qint64 newChairID);
    // Room layout: two guests exchange chairs, the first from chairID to
    // otherChairID and the other back, as one unit.
    void swapGuests(qint64 GuestID, qint64 chairID, qint64 otherGuestID, qint64 otherChairID);
    // A new chair at a table object with its side counter raised; gives its id.
    qint64 addChair(qint64 ObjectID, const QString &ChairLabel, qint64 ChairNumber);
    // A chair deleted with its table's side counter lowered.
    void removeChair(qint64 ChairID);

    void removePartyTable(qint64 PartyID, qint64 TableID);
    void removeRoomTable(qint64 ObjectID);

    // The parties of the event by name.
    QList<SeatingChoice> parties(qint64 EventID) const;
    // Whether the party is seated at the tables of its room layouts.
    bool usesRoomLayout(qint64 PartyID) const;
    void switchToRoomLayout(qint64 PartyID);
    // The party's rooms by name.
    QList<SeatingChoice> rooms(qint64 PartyID) const;
    // The guest categories of the party's attending guests, by name.
    QList<SeatingChoice> attendingCategories(qint64 PartyID) const;
    // The room goes with its tables and their chairs.
    void deleteRoom(qint64 RoomID);

    // The catalogue's kinds of table (with at least one chair) by StringID,
    // named "StringID - n Seats".
    QList<SeatingChoice> tableKinds() const;
    // A room of the party of that name, letter case ignored.
    bool hasRoomNamed(qint64 PartyID, const QString &RoomName) const;
    // A new, empty room of the party; gives its id.
    qint64 addRoom(qint64 PartyID, const QString &RoomName);
    // Tables of one kind of the catalogue added to the room, numbered on from
    // the count of its tables, each with its empty chairs "Seat 1" to
    // "Seat n": all of them or none.
    void addTables(qint64 RoomID, qint64 kindObjectID, int quantity);

private:
    void changeSideCounter(qint64 ObjectID, bool raise);

    ado::Connection &m_db;
};
