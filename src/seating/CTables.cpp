/*
 * Fills the table collection from the database, changes it and writes it back, in built-in or
 * room-layout mode. A load sets the mode and the connection before it adds rows, because Add
 * chooses by mode between numbering the seats itself and reading stored chairs. Unload and
 * WriteBack hand the entries to SeatingStore as plain rows, while Remove goes to the database
 * straight away.
 */
#include "CTables.h"

#include "CGuests.h"

// Built-in numbers are padded to at least two digits: table 7 gives TBL07 and table 120 gives
// TBL120. In a room, object 7 gives TBL7.
QString CTables::TableKey(qint64 TableID, bool roomMode)
{
    if (roomMode)
        return QStringLiteral("TBL%1").arg(TableID);
    return QStringLiteral("TBL%1").arg(TableID, 2, 10, QLatin1Char('0'));
}

void CTables::Load(qint64 PartyID)
{
    m_roomMode = false;
    m_db.emplace();
    m_partyID = PartyID;
    for (const SeatingTableRow &row : SeatingStore(*m_db->DBConnection()).partyTables(PartyID))
        Add(row.TableID, 0, row.TableName, row.NumSeats, TableKey(row.TableID, false));
}

void CTables::LoadRoom(qint64 RoomID, const QString &SortBy, const QString &SortByDir)
{
    m_roomMode = true;
    m_db.emplace();
    const RoomTableOrder order = roomTableOrder(SortBy, SortByDir);
    for (const SeatingTableRow &row : SeatingStore(*m_db->DBConnection()).roomTables(RoomID, order))
        Add(row.TableID, row.ItemNumber, row.TableName, row.NumSeats, TableKey(row.TableID, true));
}

CTable &CTables::Add(qint64 TableID, qint64 ItemNumber, const QString &TableName, qint64 NumSeats, const QString &sKey)
{
    auto table = std::make_unique<CTable>();
    table->TableID = TableID;
    table->ItemNumber = ItemNumber;
    table->TableName = TableName;
    // A count that does not fit 16 bits throws here, before the table enters the collection.
    table->NumSeats = seating::checkedSeatCount(NumSeats);
    CTable &added = m_tables.Add(std::move(table), sKey);
    if (m_roomMode) {
        // The chairs are read on the collection's own connection when it has
        // one: a room of many tables then opens no connection per table.
        std::optional<CDBConnection> own;
        ado::Connection &db = m_db ? *m_db->DBConnection() : *own.emplace().DBConnection();
        for (const SeatingChairRow &chair : SeatingStore(db).chairs(TableID)) {
            qint64 chairID = chair.ChairID;
            added.Seats().AddExt(chairID, chair.ChairLabel, chair.ChairNumber, chair.GuestID, 0);
        }
    } else {
        // Table 7 with 2 seats gets the keys TBL07SET01 and TBL07SET02; a count of 0 or less gives
        // no seats.
        for (qint64 n = 1; n <= added.NumSeats; ++n)
            added.Seats().Add(n, 0, SeatKey(TableID, n));
    }
    return added;
}

// On a filled collection an unknown key or position throws instead of giving null.
CTable *CTables::Item(const QVariant &indexKey) const
{
    if (m_tables.isEmpty())
        return nullptr;
    return &m_tables.Item(indexKey);
}

QList<SeatingTableRow> CTables::rows() const
{
    QList<SeatingTableRow> result;
    m_tables.forEach([&](const CTable &table) {
        result.append({table.TableID, table.ItemNumber, table.TableName, table.NumSeats});
    });
    return result;
}

void CTables::Unload(qint64 PartyID)
{
    if (!m_db)
        return;
    SeatingStore store(*m_db->DBConnection());
    if (m_roomMode)
        store.writeRoomTables(rows());
    else
        store.writePartyTables(m_partyID, rows());
}

void CTables::WriteBack(CTables &tables, CGuests &guests, qint64 PartyID)
{
    // One side in room mode is enough for each to unload by itself; otherwise both lists go into a
    // single transaction.
    if (tables.m_roomMode || guests.roomMode()) {
        tables.Unload(PartyID);
        guests.Unload(PartyID);
        return;
    }
    CDBConnection db;
    SeatingStore(*db.DBConnection()).writeBuiltInSeating(PartyID, tables.rows(), guests.assignments());
}

void CTables::Remove(const QVariant &indexKey)
{
    // The lookup comes first, so an unknown key throws before anything is deleted. The entry is
    // dropped last, because table refers to it.
    const CTable &table = m_tables.Item(indexKey);
    CDBConnection db;
    SeatingStore store(*db.DBConnection());
    if (m_roomMode)
        store.removeRoomTable(table.TableID);
    else
        store.removePartyTable(m_partyID, table.TableID);
    m_tables.Remove(indexKey);
}
