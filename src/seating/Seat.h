#pragma once

#include <QString>

// One seat of a table: a numbered seat of a built-in table, or a chair of a
// room-layout table.
class Seat
{
public:
    qint64 GuestID = 0;   // 0: free
    qint64 ChairID = 0;   // built-in: the seat number; room layout: the chair's id
    QString ChairLabel;   // room layout only
    qint64 ChairNumber = 0;
};
