/*
 * Makes a table's seat collection on first use and keeps it.
 */
#include "CTable.h"

::Seats &CTable::Seats()
{
    if (!m_seats)
        m_seats = std::make_unique<::Seats>();
    return *m_seats;
}
