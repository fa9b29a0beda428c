#pragma once

#include "ado/Connection.h"

#include <QString>

struct PartyRow;
namespace controls {
class TimeField;
}

// Fields of a sub-event that the sub-events page and the client page both
// show and write alike.
namespace PartyFields {

// The text of one of the party's text columns (GivenBy, Theme, Address,
// City, State, PostalCode, Country, Style, Colors, FoodService, Notes).
QString Text(const PartyRow &party, const QString &column);

// Writes the time of the party from its field; text that is no time is
// refused with the message and the result is false (the focus stays).
bool CommitTime(ado::Connection &db, qint32 partyID, const controls::TimeField &field);

} // namespace PartyFields
