/*
 * Builds seat records and puts them into, or takes them out of, a keyed collection, going to the
 * database only where a chair has to be created or deleted there. The stored row is changed before
 * the collection, so a write that throws leaves the collection as it was.
 */
#include "Seats.h"

#include "SeatingStore.h"
#include "core/CDBConnection.h"

::Seat &Seats::Add(qint64 ChairID, qint64 GuestID, const QString &sKey)
{
    auto seat = std::make_unique<::Seat>();
    seat->ChairID = ChairID;
    seat->GuestID = GuestID;
    return m_seats.Add(std::move(seat), sKey);
}

::Seat &Seats::AddExt(qint64 &ChairID, const QVariant &ChairLabel, const QVariant &ChairNumber, qint64 GuestID,
                      qint64 TableID)
{
    if (ChairID == 0) {
        CDBConnection db;
        ChairID = SeatingStore(*db.DBConnection()).addChair(TableID, ChairLabel.toString(), ChairNumber.toLongLong());
    }
    auto seat = std::make_unique<::Seat>();
    seat->ChairID = ChairID;
    seat->ChairNumber = ChairNumber.toLongLong();
    seat->ChairLabel = ChairLabel.toString();
    seat->GuestID = GuestID;
    return m_seats.Add(std::move(seat), ChairKey(ChairID));
}

void Seats::Remove(const QVariant &indexKey, bool useSalonyx5)
{
    if (useSalonyx5) {
        // The id is read while the entry still exists; after the removal below the key would no
        // longer lead to it.
        const qint64 chairID = m_seats.Item(indexKey).ChairID;
        CDBConnection db;
        SeatingStore(*db.DBConnection()).removeChair(chairID);
    }
    m_seats.Remove(indexKey);
}
