#pragma once

#include "Seats.h"

#include <QString>

#include <memory>

// A built-in table of a party, or a seating table object of a room.
class CTable
{
public:
    // Made empty the first time it is asked for.
    ::Seats &Seats();

    qint64 ItemNumber = 0;  // room layout: the table's number in its room
    qint16 NumSeats = 0;    // the page changes it; it does not follow the seats by itself
    QString TableName;
    qint64 TableID = 0;     // built-in: the number within the party; room layout: ObjectID

private:
    std::unique_ptr<::Seats> m_seats;
};
