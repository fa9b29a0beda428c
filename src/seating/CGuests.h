#pragma once

#include "CGuest.h"
#include "KeyedCollection.h"
#include "SeatingStore.h"
#include "core/CDBConnection.h"

#include <QVariant>

#include <optional>

// The attending invitees of the seating shown, keyed "GST" + GuestID.
class CGuests
{
public:
    // Built-in mode: the party's attending invitees with their tables and seats.
    void Load(qint64 PartyID);
    // Room-layout mode: the party's attending invitees who sit in none of its
    // rooms, and every guest who sits in this room.
    void LoadRoom(qint64 PartyID, qint64 RoomID);
    // Built-in mode: every guest's table and seat written to the party's
    // invitations, as one unit; room-layout mode: nothing.
    void Unload(qint64 PartyID);

    CGuest &Add(qint64 GroupID, const QString &GroupName, qint64 GuestID, const QString &GuestName, qint64 TableID,
                const QString &TableName, const QString &Seat, const QString &Category, const QString &sKey);
    CGuest &Item(const QVariant &indexKey) const { return m_guests.Item(indexKey); }
    int Count() const { return m_guests.Count(); }
    bool Contains(const QString &key) const { return m_guests.Contains(key); }
    void Remove(const QVariant &indexKey) { m_guests.Remove(indexKey); }
    template <typename F>
    void forEach(F &&f) const { m_guests.forEach(std::forward<F>(f)); }

    bool roomMode() const { return m_roomMode; }
    // The built-in assignments as the write-back stores them.
    QList<SeatingAssignment> assignments() const;

    static QString GuestKey(qint64 GuestID) { return QStringLiteral("GST%1").arg(GuestID); }

private:
    void addLoaded(const QList<SeatingInvitee> &rows);

    seating::KeyedCollection<CGuest> m_guests;
    bool m_roomMode = false;
    std::optional<CDBConnection> m_db;
};
