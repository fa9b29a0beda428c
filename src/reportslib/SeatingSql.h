#pragma once

#include <QString>

// Pieces of the seating reports' statements.
namespace SeatingSql {

// The party's columns every part starts with, up to and with a comma.
QString PartyColumns();
// SubEvents and Parties, the tables every part joins.
QString PartyTables();
// The party's invitees with their names, groups, categories and meals.
QString GuestsFrom();
// The chairs of the party's rooms that hold the guest.
QString ChairsOfTheGuest();
// The invitee sits on no chair of any room of the party.
QString OnNoChair(qint32 partyID);
// The guest's name, as a column.
QString FullName();

} // namespace SeatingSql
