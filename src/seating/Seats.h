#pragma once

#include "KeyedCollection.h"
#include "Seat.h"

#include <QVariant>

// The seats of one table, in the order they were added.
class Seats
{
public:
    // A seat of a built-in table, under the caller's key ("TBL03SET07").
    ::Seat &Add(qint64 ChairID, qint64 GuestID, const QString &sKey);
    // A chair of a room-layout table under "SET" + its id. A ChairID of 0 makes
    // a new chair at the table object TableID in the database first (with
    // the table's side counter) and gives its id back through ChairID.
    ::Seat &AddExt(qint64 &ChairID, const QVariant &ChairLabel, const QVariant &ChairNumber, qint64 GuestID, qint64 TableID);

    ::Seat &Item(const QVariant &indexKey) const { return m_seats.Item(indexKey); }
    int Count() const { return m_seats.Count(); }
    bool Contains(const QString &key) const { return m_seats.Contains(key); }
    const QString &KeyAt(int position) const { return m_seats.KeyAt(position); }
    template <typename F>
    void forEach(F &&f) const { m_seats.forEach(std::forward<F>(f)); }

    // Room layout (useSalonyx5): deletes the chair with its table's side
    // counter lowered, as one unit; built-in: no database work. Then the
    // entry leaves the collection.
    void Remove(const QVariant &indexKey, bool useSalonyx5);

    static QString ChairKey(qint64 ChairID) { return QStringLiteral("SET%1").arg(ChairID); }

private:
    seating::KeyedCollection<::Seat> m_seats;
};
