/*
 * Changes a guest's seat, in room-layout mode in the database as well, and builds display names
 * from name parts. The database is written before the value in memory, so an exception from the
 * store leaves the guest unchanged.
 */
#include "CGuest.h"

#include "SeatingStore.h"
#include "core/CDBConnection.h"

#include <utility>

void CGuest::setSeat(qint64 seat)
{
    // A seat of -1 means none was given yet, so the first call, made while loading, records the
    // seat without writing it back.
    if (m_useSalonyx5 && m_seat != -1) {
        CDBConnection db;
        SeatingStore(*db.DBConnection()).moveGuestToChair(GuestID, m_seat, seat);
    }
    m_seat = seat;
}

void CGuest::SwapSeats(CGuest &guest, CGuest &other)
{
    if (guest.m_useSalonyx5 && guest.m_seat != -1 && other.m_seat != -1) {
        CDBConnection db;
        SeatingStore(*db.DBConnection()).swapGuests(guest.GuestID, guest.m_seat, other.GuestID, other.m_seat);
    }
    std::swap(guest.m_seat, other.m_seat);
}

namespace seating {

// "Mr.", "John", "Smith" and "Jr." give "Mr. John Smith Jr." and "Smith Jr."; a missing part is
// skipped.
std::pair<QString, QString> guestNames(const std::optional<QString> &title, const std::optional<QString> &firstName,
                                       const std::optional<QString> &lastName, const std::optional<QString> &suffix)
{
    QString guestName;
    QString groupName;
    if (title)
        guestName += *title + u' ';
    if (firstName)
        guestName += *firstName + u' ';
    if (lastName) {
        guestName += lastName->trimmed();
        groupName = *lastName;
    }
    if (suffix) {
        guestName = (guestName + u' ' + *suffix).trimmed();
        groupName = (groupName + u' ' + *suffix).trimmed();
    }
    return {guestName, groupName};
}

} // namespace seating
