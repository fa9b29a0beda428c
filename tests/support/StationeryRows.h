#pragma once

#include "RowBuilders.h"

#include <QStringList>

// The rows stationery tests start from: invitations with their guests'
// replies, tables and meals, stationery items, their name texts and card
// stocks, and the documents the designer would have stored.
namespace testsupport {

// A PartyDetails row: the family invited to the sub-event.
qint64 addInvitation(ado::Connection &db, qint32 partyID, qint64 groupID, const Columns &more = {});
// An Invitees row: the guest invited (Attending, MenuID, TableID, Seat in more).
void addInvitee(ado::Connection &db, qint32 partyID, qint64 guestID, const Columns &more = {});
qint32 addStationeryType(ado::Connection &db, const QString &description);
// A StationerySetup row of the sub-event with the document (RTF, empty: Null).
qint32 addStationeryItem(ado::Connection &db, qint32 partyID, qint32 typeID, const QString &rtf, const Columns &more = {});
// A StationeryText row; guestIDs are the keys joined by ";".
qint64 addStationeryText(ado::Connection &db, qint32 stationeryID, qint64 partyGroupID, const QString &guestIDs,
                         const QString &lookup, const QString &label, bool print, const Columns &more = {});
// A LabelDefinitions row of a card stock (TentCard set).
qint32 addCardStock(ado::Connection &db, const Columns &more);

// A stationery document of one paragraph per "\n": the pieces are text, and
// each of the four placeholders a merge field as the designer inserts it.
QString stationeryRtf(const QStringList &pieces);

} // namespace testsupport
