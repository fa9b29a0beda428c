/*
 * Turns the events tables into plain structs and lists, and writes changes back through the one
 * connection the store refers to but does not own; that connection must outlive the store. Reads
 * step through a recordset and copy each row, so results stay usable after the recordset is gone.
 * Column writes check the name against a fixed list before any SQL runs, and updates by key pass
 * their row count to requireChangedRow. Writes of several statements open a transaction and commit
 * as their last database step, so an exception on the way skips the commit.
 */
#include "EventStore.h"

#include "core/CDBConnection.h"
#include "core/Module1.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

namespace {

// EventRecords.cpp holds an equal list for its own writers, so a new editable column must be added
// to both to be writable through either. The key EventID is absent and so cannot be overwritten.
const QStringList &eventColumns()
{
    static const QStringList columns{
        QStringLiteral("EventName"),      QStringLiteral("EventTypeID"),  QStringLiteral("EventStatusID"),
        QStringLiteral("EventStartDate"), QStringLiteral("EventEndDate"), QStringLiteral("Budget"),
        QStringLiteral("PrintJournal"),   QStringLiteral("Source"),
    };
    return columns;
}

// PartyID, EventID and SubEventID are absent, so setPartyColumn cannot move a party to another
// event or change its kind.
const QStringList &partyColumns()
{
    static const QStringList columns{
        QStringLiteral("GivenBy"),    QStringLiteral("Date"),      QStringLiteral("Time"),
        QStringLiteral("Theme"),      QStringLiteral("Address"),   QStringLiteral("City"),
        QStringLiteral("State"),      QStringLiteral("PostalCode"), QStringLiteral("Country"),
        QStringLiteral("EstGuests"),  QStringLiteral("Style"),     QStringLiteral("Colors"),
        QStringLiteral("FoodService"), QStringLiteral("Notes"),
    };
    return columns;
}

// The column's own spelling, so the statement never carries the caller's text.
QString knownColumn(const QStringList &columns, const QString &column, const QString &table)
{
    for (const QString &c : columns) {
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    }
    // The two-argument arg() replaces both places in one pass, so a "%1" inside the caller's
    // column name is shown as it is.
    throw ado::Error(ado::ErrorNumber::ColumnNotFound,
                     QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                    "ordinal: %1.%2")
                         .arg(table, column));
}

// The query must select the key first and the text second, as the fields are read by position.
QList<ListItem> readList(ado::Connection &db, const QString &sql, const QVariantList &params = {})
{
    QList<ListItem> items;
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        items.append({rs.field(0).toInt(), rs.field(1).toString()});
    return items;
}

// The texts of the first column; a missing value as "" once when keepEmpty,
// else left out.
QStringList distinctTexts(ado::Connection &db, const QString &sql, bool keepEmpty)
{
    QStringList values;
    for (ado::Recordset rs = db.Open(sql); !rs.EOF_(); rs.MoveNext()) {
        const QString value = rs.field(0).toString();
        // An empty QString equals a null one, so NULL and "" count as the same missing value. The
        // rows NULL, "", "Web" give "", "Web" with keepEmpty and just "Web" without it.
        if (value.isEmpty() && (!keepEmpty || values.contains(QString())))
            continue;
        values.append(value);
    }
    return values;
}

// The left join keeps events whose type is missing or unknown. The text ends with a space because
// event() and events() append their WHERE or ORDER BY directly.
const QString EventSelect = QStringLiteral(
    "SELECT Events.EventID, Events.EventTypeID, EventTypes.EventType, Events.EventName, Events.Budget, "
    "Events.EventStatusID, Events.EventStartDate, Events.EventEndDate, Events.PrintJournal, Events.Source "
    "FROM Events LEFT JOIN EventTypes ON Events.EventTypeID = EventTypes.EventTypeID ");

EventRow eventOf(const ado::Recordset &rs)
{
    EventRow row;
    row.EventID = rs["EventID"].toInt();
    row.EventTypeID = rs["EventTypeID"].toInt();
    row.EventType = rs["EventType"].toString();
    row.EventName = rs["EventName"].toString();
    // A null budget leaves the optional empty, which keeps "no budget" apart from a budget of 0.
    if (!rs["Budget"].isNull())
        row.Budget = rs["Budget"].toCurrency();
    row.EventStatusID = rs["EventStatusID"].toInt();
    row.EventStartDate = rs["EventStartDate"].toDate();
    row.EventEndDate = rs["EventEndDate"].toDate();
    row.PrintJournal = rs["PrintJournal"].toBool();
    row.Source = rs["Source"].toString();
    return row;
}

PartyRow partyOf(const ado::Recordset &rs)
{
    PartyRow row;
    row.PartyID = rs["PartyID"].toInt();
    row.EventID = rs["EventID"].toInt();
    row.SubEventID = rs["SubEventID"].toInt();
    row.PartyName = rs["PartyName"].toString();
    row.GivenBy = rs["GivenBy"].toString();
    row.Date = rs["Date"].toDate();
    row.Time = rs["Time"].toTime();
    row.Theme = rs["Theme"].toString();
    row.Address = rs["Address"].toString();
    row.City = rs["City"].toString();
    row.State = rs["State"].toString();
    row.PostalCode = rs["PostalCode"].toString();
    row.Country = rs["Country"].toString();
    row.EstGuests = rs["EstGuests"].toLongLong();
    row.Style = rs["Style"].toString();
    row.Colors = rs["Colors"].toString();
    row.FoodService = rs["FoodService"].toString();
    row.Notes = rs["Notes"].toString();
    return row;
}

} // namespace

// Takes the row count that Execute returns for an UPDATE. The deletes of this class do not call
// it, so deleting a row that is already gone raises no error.
void EventStore::requireChangedRow(qint64 changed)
{
    if (changed == 0) {
        throw ado::Error(RowNotFound, QStringLiteral("Row cannot be located for updating. Some values may have been "
                                                     "changed since it was last read."));
    }
}

// ------------------------------------------------------------------ events

std::optional<EventRow> EventStore::event(qint32 EventID) const
{
    const ado::Recordset rs = m_db.Open(EventSelect + QStringLiteral("WHERE Events.EventID = ?"), {EventID});
    // The recordset stands on its first row after opening, and EventID is the key, so no loop is
    // needed.
    if (rs.isEmpty())
        return std::nullopt;
    return eventOf(rs);
}

QList<EventRow> EventStore::events(qint32 statusFilter) const
{
    QString sql = EventSelect;
    QVariantList params;
    // The parameter is added together with its placeholder so that their numbers agree. A negative
    // filter also gives all events.
    if (statusFilter > 0) {
        sql += QStringLiteral("WHERE Events.EventStatusID = ? ");
        params.append(statusFilter);
    }
    // EventID settles the order of events with equal names, so it stays the same from one load to
    // the next.
    sql += QStringLiteral("ORDER BY Events.EventName, Events.EventID");
    QList<EventRow> rows;
    for (ado::Recordset rs = m_db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        rows.append(eventOf(rs));
    return rows;
}

void EventStore::setEventColumn(qint32 EventID, const QString &column, const QVariant &value)
{
    // This throws for an unknown name before the UPDATE is built. "budget" becomes "Budget" and
    // gives: UPDATE Events SET "Budget" = ? WHERE EventID = ?.
    const QString name = knownColumn(eventColumns(), column, QStringLiteral("Events"));
    requireChangedRow(m_db.Execute(QStringLiteral("UPDATE Events SET \"%1\" = ? WHERE EventID = ?").arg(name), {value, EventID}));
}

void EventStore::deleteEvents(const QList<qint32> &EventIDs)
{
    ado::Transaction transaction(m_db);
    for (qint32 id : EventIDs)
        m_db.Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {id});
    transaction.commit();
}

qint32 EventStore::defaultStatusID() const
{
    // Default is quoted because it is an SQL keyword.
    const QVariant id = m_db.Scalar(QStringLiteral("SELECT EventStatusID FROM EventStatuses WHERE \"Default\" = -1"));
    // Without this test toInt() would give 0 for a missing row, and 0 would pass for a status key.
    if (!id.isValid() || id.isNull()) {
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord,
                         QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                        "Requested operation requires a current record."));
    }
    return id.toInt();
}

QList<ListItem> EventStore::statuses() const
{
    return readList(m_db, QStringLiteral("SELECT EventStatusID, Status FROM EventStatuses ORDER BY EventStatusID"));
}

QList<ListItem> EventStore::eventTypes() const
{
    return readList(m_db, QStringLiteral("SELECT EventTypeID, EventType FROM EventTypes ORDER BY EventType"));
}

QStringList EventStore::sources() const
{
    return distinctTexts(m_db, QStringLiteral("SELECT DISTINCT Source FROM Events ORDER BY Source"), true);
}

QStringList EventStore::namedSources() const
{
    return distinctTexts(m_db, QStringLiteral("SELECT DISTINCT Source FROM Events ORDER BY Source"), false);
}

QString EventStore::companyTitle() const
{
    const QString name = m_db.Scalar(QStringLiteral("SELECT CompanyName FROM Vendors WHERE MyCompany = -1")).toString();
    // A missing row gives an empty string and so the fallback too. The name itself is returned
    // untrimmed.
    return name.trimmed().isEmpty() ? QStringLiteral("My Company") : name;
}

// ----------------------------------------------------------------- parties

QList<PartyRow> EventStore::parties(qint32 EventID) const
{
    // The inner join leaves out a party whose SubEventID has no SubEvents row. partyOf reads by
    // column name, so the alias PartyName must stay in the SELECT.
    QList<PartyRow> rows;
    for (ado::Recordset rs = m_db.Open(
             QStringLiteral("SELECT Parties.EventID, Parties.SubEventID, Parties.PartyID, SubEvents.SubEventName AS PartyName, "
                            "Parties.GivenBy, Parties.Date, Parties.Time, Parties.Theme, Parties.Address, Parties.City, "
                            "Parties.State, Parties.PostalCode, Parties.Country, Parties.EstGuests, Parties.Style, "
                            "Parties.Colors, Parties.FoodService, Parties.Notes "
                            "FROM Parties INNER JOIN SubEvents ON Parties.SubEventID = SubEvents.SubEventID "
                            "WHERE Parties.EventID = ? ORDER BY Parties.PartyID"),
             {EventID});
         !rs.EOF_(); rs.MoveNext())
        rows.append(partyOf(rs));
    return rows;
}

void EventStore::setPartyColumn(qint32 PartyID, const QString &column, const QVariant &value)
{
    const QString name = knownColumn(partyColumns(), column, QStringLiteral("Parties"));
    requireChangedRow(m_db.Execute(QStringLiteral("UPDATE Parties SET \"%1\" = ? WHERE PartyID = ?").arg(name), {value, PartyID}));
}

QList<ListItem> EventStore::subEvents(qint32 EventTypeID) const
{
    return readList(m_db, QStringLiteral("SELECT SubEventID, SubEventName FROM SubEvents WHERE EventTypeID = ? ORDER BY SubEventID"),
                    {EventTypeID});
}

QList<ListItem> EventStore::availableSubEvents(qint32 EventID, qint32 EventTypeID) const
{
    // NOT IN is never true once its list holds a NULL, hence the IS NOT NULL. With kinds 1, 2, 3
    // and parties of kind 2 and NULL, the result is 1 and 3; without the condition it would be
    // empty. The bound values follow the placeholders, type before event, which is the reverse of
    // the method's parameters.
    return readList(m_db,
                    QStringLiteral("SELECT SubEventID, SubEventName FROM SubEvents WHERE EventTypeID = ? AND SubEventID NOT IN "
                                   "(SELECT SubEventID FROM Parties WHERE EventID = ? AND SubEventID IS NOT NULL) "
                                   "ORDER BY SubEventID"),
                    {EventTypeID, EventID});
}

QString EventStore::subEventName(qint32 SubEventID) const
{
    return m_db.Scalar(QStringLiteral("SELECT SubEventName FROM SubEvents WHERE SubEventID = ?"), {SubEventID}).toString();
}

QStringList EventStore::partyCities() const
{
    // NULL is filtered out in the SQL, but a stored "" still gives one empty entry. The query has
    // no ORDER BY, so callers cannot rely on an order.
    return distinctTexts(m_db, QStringLiteral("SELECT DISTINCT City FROM Parties WHERE City IS NOT NULL"), true);
}

QStringList EventStore::partyStates() const
{
    return distinctTexts(m_db, QStringLiteral("SELECT DISTINCT State FROM Parties WHERE State IS NOT NULL"), true);
}

qint32 EventStore::addParty(CDBConnection &connection, qint32 EventID, qint32 SubEventID)
{
    ado::Transaction transaction(m_db);
    m_db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, ?)"), {EventID, SubEventID});
    // The ID must be read before the next INSERT, which would replace it with a StageOfEvents key.
    const auto partyID = qint32(m_db.LastInsertID());
    // Copies the kind's default stages in a single statement; the first placeholder is a constant
    // that puts the new PartyID into every copied row. A kind without default stages adds none.
    m_db.Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, DefStageOfEventID, StageOfEvent, EventOrder) "
                                "SELECT ?, DefStageOfEventID, StageOfEvent, StageOrder FROM DefSubEventStages "
                                "WHERE SubEventID = ? ORDER BY StageOrder, DefStageOfEventID"),
                 {partyID, SubEventID});
    // This runs before the commit, so the party and its set-ups are stored together. It works
    // through the other connection object, which must share this transaction to see the
    // uncommitted party.
    Module1::ResyncStationerySetup(partyID, SubEventID, connection);
    transaction.commit();
    return partyID;
}

void EventStore::deleteParty(qint32 EventID, qint32 SubEventID, qint32 PartyID)
{
    ado::Transaction transaction(m_db);
    // These checklists are found by event and kind, not by PartyID, so they need a DELETE of their
    // own beside that of the party.
    m_db.Execute(QStringLiteral("DELETE FROM CheckLists WHERE SubEventID = ? AND EventID = ?"), {SubEventID, EventID});
    m_db.Execute(QStringLiteral("DELETE FROM Parties WHERE PartyID = ?"), {PartyID});
    transaction.commit();
}

// ----------------------------------------------------------------- journal

QList<JournalEntry> EventStore::journal(qint32 EventID) const
{
    QList<JournalEntry> entries;
    // Entry times are stored to the second, so two entries can carry the same one; EntryID then
    // keeps them in adding order.
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT EventID, EntryID, EntryDate, Entry FROM Journal "
                                                      "WHERE Journal.EventID = ? ORDER BY EntryDate, EntryID"),
                                       {EventID});
         !rs.EOF_(); rs.MoveNext())
        entries.append({rs["EntryID"].toInt(), rs["EventID"].toInt(), rs["EntryDate"].toDateTime(), rs["Entry"].toString()});
    return entries;
}

qint32 EventStore::addJournalEntry(qint32 EventID, const QDateTime &now)
{
    // Drops the milliseconds: 14:05:09.730 is stored as 14:05:09. The new value is in local time
    // whatever time zone the argument had, with the same clock reading. The entry's text is left
    // unset until setJournalEntry writes it.
    const QDateTime stamp(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    m_db.Execute(QStringLiteral("INSERT INTO Journal (EventID, EntryDate) VALUES (?, ?)"), {EventID, stamp});
    return qint32(m_db.LastInsertID());
}

void EventStore::deleteJournalEntry(qint32 EntryID)
{
    m_db.Execute(QStringLiteral("DELETE FROM Journal WHERE EntryID = ?"), {EntryID});
}

void EventStore::setJournalEntry(qint32 EntryID, const QString &text)
{
    requireChangedRow(m_db.Execute(QStringLiteral("UPDATE Journal SET Entry = ? WHERE EntryID = ?"), {text, EntryID}));
}

void EventStore::setJournalDate(qint32 EntryID, const QDateTime &entryDate)
{
    requireChangedRow(m_db.Execute(QStringLiteral("UPDATE Journal SET EntryDate = ? WHERE EntryID = ?"), {entryDate, EntryID}));
}

// ---------------------------------------------------------------- contacts

std::optional<ContactRow> EventStore::contact(qint32 EventID, int contactNumber) const
{
    // "E-Mail" is quoted because its hyphen would otherwise read as a minus sign. If several
    // groups or persons match, the ordering makes the one with the lowest GroupID, then the lowest
    // GuestID, the contact.
    const ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT GroupIDs.GroupID, GuestNames.GuestID, GuestNames.ContactPic, GuestNames.GTitle, "
                       "GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GCName, "
                       "GuestNames.RoleID, GroupIDs.Address, GroupIDs.City, GroupIDs.State, "
                       "GroupIDs.PostalCode, GroupIDs.Country, GroupIDs.HPhone, GroupIDs.WPhone, GroupIDs.MPhone, "
                       "GroupIDs.FPhone, GroupIDs.\"E-Mail\", GroupIDs.Notes "
                       "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                       "WHERE GroupIDs.EventID = ? AND GroupIDs.ContactNumber = ? AND GuestNames.Type = 0 "
                       "ORDER BY GroupIDs.GroupID, GuestNames.GuestID"),
        {EventID, contactNumber});
    if (rs.isEmpty())
        return std::nullopt;
    ContactRow row;
    row.GroupID = rs["GroupID"].toInt();
    row.GuestID = rs["GuestID"].toInt();
    row.ContactPic = rs["ContactPic"].toByteArray();
    row.GTitle = rs["GTitle"].toString();
    row.GFName = rs["GFName"].toString();
    row.GLName = rs["GLName"].toString();
    row.GSuffix = rs["GSuffix"].toString();
    row.GCName = rs["GCName"].toString();
    row.RoleID = rs["RoleID"].toInt();
    row.Address = rs["Address"].toString();
    row.City = rs["City"].toString();
    row.State = rs["State"].toString();
    row.PostalCode = rs["PostalCode"].toString();
    row.Country = rs["Country"].toString();
    row.EMail = rs["E-Mail"].toString();
    row.HPhone = rs["HPhone"].toString();
    row.WPhone = rs["WPhone"].toString();
    row.MPhone = rs["MPhone"].toString();
    row.FPhone = rs["FPhone"].toString();
    row.Notes = rs["Notes"].toString();
    return row;
}

qint32 EventStore::ensureContact(qint32 EventID, int contactNumber)
{
    // An existing contact is returned unchanged, so repeated calls give the same GroupID and add
    // no rows.
    if (const std::optional<ContactRow> existing = contact(EventID, contactNumber))
        return existing->GroupID;
    // Any number other than PrimaryContact gets the name "Secondary".
    const QString firstName = contactNumber == PrimaryContact ? QStringLiteral("Primary") : QStringLiteral("Secondary");
    ado::Transaction transaction(m_db);
    m_db.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, ContactNumber) VALUES (?, ?)"), {EventID, contactNumber});
    const auto groupID = qint32(m_db.LastInsertID());
    // Type 0 is what contact() filters on, so the new person is found by the next read. For event
    // 7 and number 2, the group (7, 2) gets the person "Secondary" "Contact".
    m_db.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName, Type) VALUES (?, ?, 'Contact', 0)"),
                 {groupID, firstName});
    transaction.commit();
    return groupID;
}

QStringList EventStore::groupCities() const
{
    // Unlike partyCities, this query lets NULL through, and distinctTexts merges it with "" into
    // one empty entry.
    return distinctTexts(m_db, QStringLiteral("SELECT DISTINCT City FROM GroupIDs ORDER BY City"), true);
}

QStringList EventStore::groupStates() const
{
    return distinctTexts(m_db, QStringLiteral("SELECT DISTINCT State FROM GroupIDs ORDER BY State"), true);
}
