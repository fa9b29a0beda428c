/*
 * Loads guests from the seating store, for a whole party or one room, and writes built-in seating
 * back on unload. Both loads set the mode, open a connection that is kept for later, and pass
 * their rows through the same Add method.
 */
#include "CGuests.h"

void CGuests::Load(qint64 PartyID)
{
    // Must be set before the rows are added, because Add copies the mode into each guest.
    m_roomMode = false;
    m_db.emplace();
    addLoaded(SeatingStore(*m_db->DBConnection()).attendingInvitees(PartyID));
}

void CGuests::LoadRoom(qint64 PartyID, qint64 RoomID)
{
    m_roomMode = true;
    m_db.emplace();
    addLoaded(SeatingStore(*m_db->DBConnection()).roomGuests(PartyID, RoomID));
}

void CGuests::addLoaded(const QList<SeatingInvitee> &rows)
{
    for (const SeatingInvitee &row : rows) {
        const auto [guestName, groupName] = seating::guestNames(row.GTitle, row.GFName, row.GLName, row.GSuffix);
        Add(row.GroupID, groupName, row.GuestID, guestName, row.TableID, row.TableName, QString::number(row.Seat),
            row.Category, GuestKey(row.GuestID));
    }
}

void CGuests::Unload(qint64 PartyID)
{
    // In room mode a guest's seat change has already gone to the database, so there is nothing to
    // write; without a connection nothing was loaded.
    if (m_roomMode || !m_db)
        return;
    SeatingStore(*m_db->DBConnection()).writeGuestSeats(PartyID, assignments());
}

QList<SeatingAssignment> CGuests::assignments() const
{
    QList<SeatingAssignment> result;
    m_guests.forEach([&](const CGuest &guest) { result.append({guest.GuestID, guest.TableID, guest.Seat()}); });
    return result;
}

CGuest &CGuests::Add(qint64 GroupID, const QString &GroupName, qint64 GuestID, const QString &GuestName, qint64 TableID,
                     const QString &TableName, const QString &Seat, const QString &Category, const QString &sKey)
{
    // The seat comes as text and is checked before a guest is made, so a bad value leaves the
    // collection unchanged. " 4 " gives 4, while an empty text or "A4" throws.
    bool ok = false;
    const qint64 seat = Seat.trimmed().toLongLong(&ok);
    if (!ok)
        throw ado::Error(seating::CollectionError::TypeMismatch, QStringLiteral("Type mismatch"));
    auto guest = std::make_unique<CGuest>();
    guest->setUseSalonyx5(m_roomMode);
    guest->GroupID = GroupID;
    guest->GroupName = GroupName;
    guest->GuestID = GuestID;
    guest->GuestName = GuestName;
    guest->TableID = TableID;
    guest->TableName = TableName;
    guest->setSeat(seat); // still -1: no database work
    guest->Category = Category;
    return m_guests.Add(std::move(guest), sKey);
}
