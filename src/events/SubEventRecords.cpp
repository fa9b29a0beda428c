/*
 * Reads and changes the parties of an event through SQL on a connection that the caller supplies.
 * The add dialog's choice comes from AvailableSubEvents, and AddParty then creates the party with
 * its stages and stationery set-ups; DeleteParty removes it together with its checklists. Both
 * changes span several statements, so each runs in its own transaction that counts only once
 * commit is reached. No state is kept between calls.
 */
#include "SubEventRecords.h"

#include "CDBConnection.h"
#include "Module1.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

namespace SubEventRecords {

// The inner join supplies the party's name, so a party whose SubEventID is NULL or matches no
// SubEvents row does not appear. Sorting by PartyID keeps the order stable between loads.
ado::Recordset LoadParties(ado::Connection &db, qint32 eventID)
{
    return db.Open(QStringLiteral(
                       "SELECT Parties.EventID, Parties.SubEventID, Parties.PartyID, SubEvents.SubEventName AS PartyName, "
                       "Parties.GivenBy, Parties.Date, Parties.Time, Parties.Theme, Parties.Address, Parties.City, "
                       "Parties.State, Parties.PostalCode, Parties.Country, Parties.EstGuests, Parties.Style, "
                       "Parties.Colors, Parties.FoodService, Parties.Notes "
                       "FROM Parties INNER JOIN SubEvents ON Parties.SubEventID = SubEvents.SubEventID "
                       "WHERE Parties.EventID = ? ORDER BY Parties.PartyID"),
                   {eventID});
}

QList<EventRecords::ListItem> AvailableSubEvents(ado::Connection &db, qint32 eventID, qint32 eventTypeID)
{
    QList<EventRecords::ListItem> items;
    // The IS NOT NULL test is essential: with held kinds (2, NULL), "1 NOT IN (2, NULL)" is
    // unknown rather than true, and the query would offer nothing. The arguments follow the order
    // of the question marks, type before event.
    for (ado::Recordset rs = db.Open(QStringLiteral("SELECT SubEventID, SubEventName FROM SubEvents "
                                                    "WHERE EventTypeID = ? AND SubEventID NOT IN "
                                                    "(SELECT SubEventID FROM Parties WHERE EventID = ? "
                                                    "AND SubEventID IS NOT NULL) ORDER BY SubEventID"),
                                     {eventTypeID, eventID});
         !rs.EOF_(); rs.MoveNext()) {
        items.append({rs["SubEventID"].toInt(), rs["SubEventName"].toString()});
    }
    return items;
}

namespace {
QStringList distinctValues(ado::Connection &db, const QString &sql)
{
    QStringList values;
    for (ado::Recordset rs = db.Open(sql); !rs.EOF_(); rs.MoveNext()) {
        // DISTINCT returns NULL as a value of its own when some party has no entry, and a pick
        // list has no use for it. The queries set no order, so sorting is left to whoever shows
        // the values.
        if (!rs.field(0).isNull())
            values.append(rs.field(0).toString());
    }
    return values;
}
} // namespace

QStringList PartyCities(ado::Connection &db)
{
    return distinctValues(db, QStringLiteral("SELECT DISTINCT City FROM Parties"));
}

QStringList PartyStates(ado::Connection &db)
{
    return distinctValues(db, QStringLiteral("SELECT DISTINCT State FROM Parties"));
}

qint32 AddParty(CDBConnection &connection, qint32 eventID, qint32 subEventID)
{
    ado::Connection &db = *connection.DBConnection();
    ado::Transaction transaction(db);
    db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, ?)"), {eventID, subEventID});
    // Must be read before the next INSERT, which may replace the connection's last ID with that of
    // a stage row.
    const auto partyID = qint32(db.LastInsertID());
    // The new PartyID is selected as a constant beside each default stage of the kind, and
    // StageOrder becomes the party's EventOrder. A kind without default stages simply adds no
    // rows.
    db.Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, DefStageOfEventID, StageOfEvent, EventOrder) "
                              "SELECT ?, DefStageOfEventID, StageOfEvent, StageOrder FROM DefSubEventStages "
                              "WHERE SubEventID = ? ORDER BY StageOrder, DefStageOfEventID"),
               {partyID, subEventID});
    // Runs before the commit and on the same connection, so that the set-ups stand or fall with
    // the party.
    Module1::ResyncStationerySetup(partyID, subEventID, connection);
    transaction.commit();
    return partyID;
}

void DeleteParty(ado::Connection &db, qint32 eventID, qint32 subEventID, qint32 partyID)
{
    ado::Transaction transaction(db);
    // Checklists are found by event and kind, not by PartyID, which is why all three IDs are
    // needed.
    db.Execute(QStringLiteral("DELETE FROM CheckLists WHERE SubEventID = ? AND EventID = ?"), {subEventID, eventID});
    db.Execute(QStringLiteral("DELETE FROM Parties WHERE PartyID = ?"), {partyID});
    transaction.commit();
}

// EventTexts::DeleteQuestion holds the same wording, so a change to one belongs in the other too.
QString DeleteQuestion(const QString &partyName)
{
    return QStringLiteral("Are you sure that you want to delete Event \\ Party named ") + partyName +
           QStringLiteral("?  Doing so will also permanently delete all information (i.e. invited guests, RSVPs) ") +
           QStringLiteral(" about the ") + partyName + QStringLiteral(".");
}

} // namespace SubEventRecords
