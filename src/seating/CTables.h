#pragma once

#include "CTable.h"
#include "KeyedCollection.h"
#include "SeatingStore.h"
#include "core/CDBConnection.h"

#include <QVariant>

#include <optional>

class CGuests;

// The tables of the seating shown: "TBL" + two-digit number for a party's
// own tables, "TBL" + ObjectID for the tables of a room.
class CTables
{
public:
    // Built-in mode: the party's tables, each with its numbered seats.
    void Load(qint64 PartyID);
    // Room-layout mode: the room's seating tables with their chairs, ordered
    // by "ItemNumber" or "ObjectLabel", "ASC" or "DESC".
    void LoadRoom(qint64 RoomID, const QString &SortBy, const QString &SortByDir);
    // Writes the tables back (nothing when never loaded): built-in, the
    // party's tables replaced; room layout, numbers, labels and chair counts.
    void Unload(qint64 PartyID);

    CTable &Add(qint64 TableID, qint64 ItemNumber, const QString &TableName, qint64 NumSeats, const QString &sKey);
    // No object when the collection is empty.
    CTable *Item(const QVariant &indexKey) const;
    int Count() const { return m_tables.Count(); }
    bool Contains(const QString &key) const { return m_tables.Contains(key); }
    // Deletes the table in the database at once, then drops the entry.
    void Remove(const QVariant &indexKey);
    template <typename F>
    void forEach(F &&f) const { m_tables.forEach(std::forward<F>(f)); }

    bool roomMode() const { return m_roomMode; }
    bool loaded() const { return m_db.has_value(); }

    static QString TableKey(qint64 TableID, bool roomMode);
    static QString SeatKey(qint64 TableID, qint64 seatNumber) { return TableKey(TableID, false) + QStringLiteral("SET%1").arg(seatNumber, 2, 10, QLatin1Char('0')); }

    // The built-in write-back of tables and guests together, as one unit, on
    // the tables' connection: the whole seating stored or none of it.
    static void WriteBack(CTables &tables, CGuests &guests, qint64 PartyID);

private:
    QList<SeatingTableRow> rows() const;

    seating::KeyedCollection<CTable> m_tables;
    bool m_roomMode = false;
    qint64 m_partyID = 0;
    std::optional<CDBConnection> m_db;
};
