#pragma once

#include <QString>

#include <optional>
#include <utility>

// One attending invitee of the seating shown. In room-layout mode setting
// the seat moves the guest in the database at once; in built-in mode, and on
// the first setting after the guest is made, only the value is kept.
class CGuest
{
public:
    QString Category;
    QString GroupName;
    qint64 GroupID = 0;
    QString TableName;
    qint64 TableID = 0;
    QString GuestName;
    qint64 GuestID = 0;

    void setUseSalonyx5(bool roomLayout) { m_useSalonyx5 = roomLayout; }
    bool useSalonyx5() const { return m_useSalonyx5; }

    // Built-in: the seat number at the table; room layout: the chair. 0 is
    // none; -1 until a seat is first given.
    qint64 Seat() const { return m_seat; }
    // Room layout: frees the old chair (while it still holds this guest) and
    // takes the new one as one unit; a failure leaves both chairs and the
    // value as they were.
    void setSeat(qint64 seat);
    // The two guests exchange seats. Room layout: both chairs change in the
    // database as one unit; a failure leaves both guests as they were.
    static void SwapSeats(CGuest &guest, CGuest &other);

private:
    bool m_useSalonyx5 = false;
    qint64 m_seat = -1;
};

namespace seating {
// The guest's display name and the name of the guest's family node, from the
// name parts of the guest (any may be Null).
std::pair<QString, QString> guestNames(const std::optional<QString> &title, const std::optional<QString> &firstName,
                                       const std::optional<QString> &lastName, const std::optional<QString> &suffix);
} // namespace seating
