/*
 * Reads and edits the setup tables: event types and their sub-events, the lists of the setup list
 * editor, and the default expenses. The editor's lists go through one set of methods that take an
 * ObjectType code, and storedColumn translates a grid column into the table, column and key behind
 * it. Changes that take several statements run inside ado::InTransaction, so they stand or fall
 * together. The in-use queries only inform: no delete method calls them, so a caller that wants to
 * warn or refuse has to ask first.
 */
#include "SetupStore.h"

#include "ObjectType.h"
#include "ado/Catalog.h"
#include "ado/Connection.h"
#include "ado/Transaction.h"

#include <QHash>

namespace {

// The alias under which each list query returns its name column; storedColumn turns it back into
// the real column.
const QString KeyValue = QStringLiteral("KeyValue");

// Where a grid column of a list kind is stored.
struct Stored
{
    QString table;
    QString column;
    QString key; // the key column of the table
};

// Gives no value for a column that the list shows but that can't be written. For EventRoles,
// KeyValue leads to EventRoles.Role and NoGuestAllowed to the column of that same name, both keyed
// by RoleID, while EventTypeID leads nowhere.
std::optional<Stored> storedColumn(int objectType, const QString &columnKey)
{
    const bool name = columnKey == KeyValue;
    switch (objectType) {
    case ObjectType::SubEvents:
        if (name)
            return Stored{QStringLiteral("SubEvents"), QStringLiteral("SubEventName"), QStringLiteral("SubEventID")};
        break;
    case ObjectType::EventRoles:
        if (name || columnKey == QStringLiteral("NoGuestAllowed"))
            return Stored{QStringLiteral("EventRoles"), name ? QStringLiteral("Role") : columnKey, QStringLiteral("RoleID")};
        break;
    case ObjectType::GuestCategories:
        if (name)
            return Stored{QStringLiteral("GuestCategories"), QStringLiteral("Category"), QStringLiteral("CategoryID")};
        break;
    case ObjectType::StationeryTypes:
        if (name)
            return Stored{QStringLiteral("StationeryTypes"), QStringLiteral("Description"), QStringLiteral("StationeryTypeID")};
        break;
    // The two columns of this list live in different tables, so the id that goes with an edit
    // depends on the column: a StationeryTypeID for KeyValue, a SubEventID for SubEventName. The
    // name belongs to the stationery type itself, so changing it here changes it for each
    // sub-event linked to that type.
    case ObjectType::SubEventStationery:
        if (name)
            return Stored{QStringLiteral("StationeryTypes"), QStringLiteral("Description"), QStringLiteral("StationeryTypeID")};
        if (columnKey == QStringLiteral("SubEventName"))
            return Stored{QStringLiteral("SubEvents"), columnKey, QStringLiteral("SubEventID")};
        break;
    // As with stationery, the column decides the key: the stage's own id for its name and order,
    // the SubEventID for the sub-event's name.
    case ObjectType::TimelineStages:
        if (name || columnKey == QStringLiteral("StageOrder"))
            return Stored{QStringLiteral("DefSubEventStages"), name ? QStringLiteral("StageOfEvent") : columnKey,
                          QStringLiteral("DefStageOfEventID")};
        if (columnKey == QStringLiteral("SubEventName"))
            return Stored{QStringLiteral("SubEvents"), columnKey, QStringLiteral("SubEventID")};
        break;
    case ObjectType::Payments:
        if (name || columnKey == QStringLiteral("SortOrder") || columnKey == QStringLiteral("Default"))
            return Stored{QStringLiteral("DefPaymentSchedule"), name ? QStringLiteral("PaymentType") : columnKey,
                          QStringLiteral("PaymentTypeID")};
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Yes/No as stored.
int yesNo(bool value)
{
    // True is stored as -1, so SQL here tests a flag against 0 and not against 1.
    return value ? -1 : 0;
}

} // namespace

// ------------------------------------------------------ event types

QList<EventTypeRow> SetupStore::eventTypes() const
{
    // The id breaks ties between equal names, which keeps the order the same from one load to the
    // next.
    QList<EventTypeRow> types;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT EventTypeID, EventType FROM EventTypes ORDER BY EventType, EventTypeID"));
         !rs.EOF_(); rs.MoveNext())
        types.append({rs["EventTypeID"].toInt(), rs["EventType"].toString()});
    return types;
}

QList<SetupSubEvent> SetupStore::subEvents(qint32 EventTypeID) const
{
    QList<SetupSubEvent> subEvents;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT EventTypeID, SubEventID, SysGen, SubEventName FROM SubEvents "
                                                      "WHERE EventTypeID = ? ORDER BY SubEventName, SubEventID"),
                                       {EventTypeID});
         !rs.EOF_(); rs.MoveNext())
        subEvents.append({rs["SubEventID"].toInt(), rs["EventTypeID"].toInt(), rs["SysGen"].toBool(), rs["SubEventName"].toString()});
    return subEvents;
}

// Adds the type together with its first sub-event, so that no type is left without one if the
// second insert fails.
qint32 SetupStore::addEventType(const QString &name)
{
    return ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES (?)"), {name});
        // Has to be read before the next insert, which produces an id of its own. If the type gets
        // 7 and the sub-event 31, the method must still return 7.
        const qint32 id = qint32(m_db.LastInsertID());
        m_db.Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, 'Main Event')"), {id});
        return id;
    });
}

qint32 SetupStore::addSubEvent(qint32 EventTypeID, const QString &name)
{
    m_db.Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, ?)"), {EventTypeID, name});
    return qint32(m_db.LastInsertID());
}

// Each branch of the UNION yields its label at most once, so the result has up to four rows and
// one is enough for true. Sub-events are not counted as use: a type made by addEventType has one
// from the start.
bool SetupStore::eventTypeInUse(qint32 EventTypeID) const
{
    return m_db
        .Open(QStringLiteral("SELECT 'Checklists' AS InUse FROM DefCheckLists WHERE EventTypeID = ? "
                             "UNION SELECT 'Expenses' FROM DefExpenseCategories WHERE EventTypeID = ? "
                             "UNION SELECT 'Roles' FROM EventRoles WHERE EventTypeID = ? "
                             "UNION SELECT 'Events' FROM Events WHERE EventTypeID = ?"),
              {EventTypeID, EventTypeID, EventTypeID, EventTypeID})
        .RecordCount() > 0;
}

// These are the events that deleteEventType would remove, so a caller that needs their ids has to
// ask before deleting.
QList<qint32> SetupStore::eventsOfType(qint32 EventTypeID) const
{
    QList<qint32> events;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT EventID FROM Events WHERE EventTypeID = ?"), {EventTypeID}); !rs.EOF_();
         rs.MoveNext())
        events.append(rs.field(0).toInt());
    return events;
}

// Deletes the events of this type too, not just the setup entries. The type's own row goes last,
// after the rows that refer to it.
void SetupStore::deleteEventType(qint32 EventTypeID)
{
    ado::InTransaction(m_db, [&] {
        // A table name can't be a bound parameter, so it is formatted into the SQL from this fixed
        // list; the id is still bound.
        for (const char *table : {"Events", "GuestCategories", "StationeryTypes", "DefCheckLists", "EventTypes"})
            m_db.Execute(QStringLiteral("DELETE FROM %1 WHERE EventTypeID = ?").arg(QLatin1String(table)), {EventTypeID});
        // Runs after the deletes so that it judges the expense category names by the rows that
        // remain. Without a filter it sweeps the names of all event types.
        deleteUnusedCategoryNames();
    });
}

// Wider than subEventHasParties: default checklists and stationery links count here as well. Those
// two are what deleteSubEvent clears by itself, whereas its statements do not name the parties.
bool SetupStore::subEventInUse(qint32 SubEventID) const
{
    return m_db
        .Open(QStringLiteral("SELECT 'Checklists' AS InUse FROM DefCheckLists WHERE SubEventID = ? "
                             "UNION SELECT 'Parties' FROM Parties WHERE SubEventID = ? "
                             "UNION SELECT 'Stationery' FROM SubEventsToStationeryTypes WHERE SubEventID = ?"),
              {SubEventID, SubEventID, SubEventID})
        .RecordCount() > 0;
}

bool SetupStore::subEventHasParties(qint32 SubEventID) const
{
    // The query selects the constant 1, so a null result can only mean that no row matched. The
    // other yes/no queries of this form work the same way.
    return !m_db.Scalar(QStringLiteral("SELECT 1 FROM Parties WHERE SubEventID = ? LIMIT 1"), {SubEventID}).isNull();
}

// Removes the rows that refer to the sub-event before the sub-event itself, all in one
// transaction.
void SetupStore::deleteSubEvent(qint32 SubEventID)
{
    ado::InTransaction(m_db, [&] {
        for (const char *table : {"DefCheckLists", "SubEventsToStationeryTypes", "SubEvents"})
            m_db.Execute(QStringLiteral("DELETE FROM %1 WHERE SubEventID = ?").arg(QLatin1String(table)), {SubEventID});
    });
}

// ------------------------------------------------------ setup list editor

ado::Recordset SetupStore::list(int objectType, qint32 EventTypeID) const
{
    // Built once, on the first call. The LEFT JOINs of the stationery and timeline lists keep a
    // sub-event that has no entry yet, as a row whose KeyValue is null; a sub-event with two
    // stationery types gives two rows. ID differs between the two: for stationery it is the
    // SubEventID, so it repeats across those rows, while for stages it is the stage's id, null on
    // an empty row, and ID2 holds the sub-event.
    static const QHash<int, QString> queries{
        {ObjectType::SubEvents,
         QStringLiteral("SELECT EventTypeID, SysGen, SubEventID AS ID, SubEventName AS KeyValue FROM SubEvents "
                        "WHERE EventTypeID = ? ORDER BY SubEventName, SubEventID")},
        {ObjectType::EventRoles,
         QStringLiteral("SELECT EventTypeID, RoleID AS ID, Role AS KeyValue, NoGuestAllowed FROM EventRoles "
                        "WHERE EventTypeID = ? ORDER BY Role, RoleID")},
        {ObjectType::GuestCategories,
         QStringLiteral("SELECT EventTypeID, CategoryID AS ID, Category AS KeyValue FROM GuestCategories "
                        "WHERE EventTypeID = ? ORDER BY Category, CategoryID")},
        {ObjectType::StationeryTypes,
         QStringLiteral("SELECT EventTypeID, StationeryTypeID AS ID, Description AS KeyValue FROM StationeryTypes "
                        "WHERE EventTypeID = ? ORDER BY Description, StationeryTypeID")},
        {ObjectType::SubEventStationery,
         QStringLiteral("SELECT SubEvents.SubEventName, StationeryTypes.Description AS KeyValue, SubEvents.SubEventID AS ID, "
                        "StationeryTypes.StationeryTypeID FROM EventTypes "
                        "INNER JOIN SubEvents ON EventTypes.EventTypeID = SubEvents.EventTypeID "
                        "LEFT JOIN SubEventsToStationeryTypes ON SubEvents.SubEventID = SubEventsToStationeryTypes.SubEventID "
                        "LEFT JOIN StationeryTypes ON SubEventsToStationeryTypes.StationeryTypeID = StationeryTypes.StationeryTypeID "
                        "WHERE EventTypes.EventTypeID = ? "
                        "ORDER BY SubEvents.SubEventName, SubEvents.SubEventID, StationeryTypes.Description")},
        {ObjectType::TimelineStages,
         QStringLiteral("SELECT EventTypes.EventType, SubEvents.SubEventName, DefSubEventStages.StageOrder, "
                        "SubEvents.SubEventID AS ID2, DefSubEventStages.SubEventID, DefSubEventStages.DefStageOfEventID AS ID, "
                        "DefSubEventStages.StageOfEvent AS KeyValue FROM EventTypes "
                        "INNER JOIN SubEvents ON EventTypes.EventTypeID = SubEvents.EventTypeID "
                        "LEFT JOIN DefSubEventStages ON SubEvents.SubEventID = DefSubEventStages.SubEventID "
                        "WHERE EventTypes.EventTypeID = ? "
                        "ORDER BY EventTypes.EventType, SubEvents.SubEventName, SubEvents.SubEventID, "
                        "DefSubEventStages.StageOrder, DefSubEventStages.DefStageOfEventID")},
        {ObjectType::Payments,
         QStringLiteral("SELECT PaymentTypeID AS ID, FinalPayment, SortOrder, \"Default\", PaymentType AS KeyValue "
                        "FROM DefPaymentSchedule WHERE ? IS NOT NULL ORDER BY SortOrder, PaymentTypeID")},
    };
    const auto query = queries.constFind(objectType);
    // Reached by codes that have no editor list, such as ObjectType::Events.
    if (query == queries.constEnd())
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("No setup list of kind %1.").arg(objectType));
    // One call serves all the queries because each has exactly one placeholder. Payment types
    // belong to no event type, so their query uses up the parameter in a condition that holds for
    // any id: with 3 it reads 3 IS NOT NULL, and all payment types come back.
    return m_db.Open(*query, {EventTypeID});
}

// The input limit for a list column, or 0 when the column isn't stored or no limit is known.
int SetupStore::definedSize(int objectType, const QString &columnKey) const
{
    const auto stored = storedColumn(objectType, columnKey);
    return stored ? columnSize(stored->table, stored->column) : 0;
}

// Looks the column up in the database's catalog, ignoring case. A declared size wins: 50 gives 50.
// An integer column without one gives 4, and other columns without one, or a name that isn't in
// the table, give 0.
int SetupStore::columnSize(const QString &table, const QString &name) const
{
    // The catalog takes shared ownership of the connection, so the connection must itself be held
    // by a shared_ptr; otherwise shared_from_this throws.
    const ado::Catalog catalog(m_db.shared_from_this());
    for (const ado::ColumnInfo &column : catalog.Columns(table)) {
        if (column.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (column.definedSize > 0)
            return column.definedSize;
        // A long integer's byte width, as the editor limits a number.
        return column.declaredType.startsWith(QStringLiteral("INT"), Qt::CaseInsensitive) ? 4 : 0;
    }
    return 0;
}

// Writes one edited cell. The id must be a key of the table that storedColumn picks for this
// column, which in the stationery and timeline lists is not the same for each column.
void SetupStore::setListValue(int objectType, qint64 id, const QString &columnKey, const QVariant &value)
{
    const auto stored = storedColumn(objectType, columnKey);
    if (!stored)
        throw ado::Error(ado::ErrorNumber::ItemNotFound, QStringLiteral("The column %1 is not stored.").arg(columnKey));
    // Only a real bool is converted to -1 or 0; a flag passed in as a number is written as it
    // stands.
    const QVariant written = value.typeId() == QMetaType::Bool ? QVariant(yesNo(value.toBool())) : value;
    // The names are quoted because one of the columns, Default, is an SQL keyword.
    const qint64 changed = m_db.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                            .arg(ado::quoteName(stored->table), ado::quoteName(stored->column),
                                                 ado::quoteName(stored->key)),
                                        {written, id});
    // No row has this id any more, for instance because the entry was deleted after the list was
    // loaded. Throwing keeps the edit from being lost unnoticed.
    if (changed == 0)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The entry is no longer there."));
}

// Returns the id that identifies the new entry. Only stationery links and timeline stages use
// parentID, as their sub-event; the lists that belong to an event type use EventTypeID, and
// payment types use neither.
qint64 SetupStore::addListEntry(int objectType, qint32 EventTypeID, const QString &text, qint64 parentID)
{
    switch (objectType) {
    case ObjectType::SubEvents:
        return addSubEvent(EventTypeID, text);
    case ObjectType::EventRoles:
        m_db.Execute(QStringLiteral("INSERT INTO EventRoles (EventTypeID, Role) VALUES (?, ?)"), {EventTypeID, text});
        return m_db.LastInsertID();
    case ObjectType::GuestCategories:
        m_db.Execute(QStringLiteral("INSERT INTO GuestCategories (EventTypeID, Category) VALUES (?, ?)"), {EventTypeID, text});
        return m_db.LastInsertID();
    case ObjectType::StationeryTypes:
        // A new type gets its default template, named Custom, in the same transaction, so a type
        // never appears here without one. The type's id is read before the template insert
        // replaces the last inserted id.
        return ado::InTransaction(m_db, [&] {
            m_db.Execute(QStringLiteral("INSERT INTO StationeryTypes (EventTypeID, Description) VALUES (?, ?)"), {EventTypeID, text});
            const qint64 id = m_db.LastInsertID();
            m_db.Execute(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style, \"Default\") VALUES (?, 'Custom', -1)"),
                         {id});
            return id;
        });
    // Links an existing type instead of creating one, so text must hold the type's id in digits:
    // "12" links type 12 and returns 12. The link row's own id is not reported.
    case ObjectType::SubEventStationery: {
        const qint64 type = text.toLongLong();
        m_db.Execute(QStringLiteral("INSERT INTO SubEventsToStationeryTypes (SubEventID, StationeryTypeID) VALUES (?, ?)"),
                     {parentID, type});
        return type;
    }
    // Only the sub-event and the name are set; a StageOrder has to follow through setListValue.
    case ObjectType::TimelineStages:
        m_db.Execute(QStringLiteral("INSERT INTO DefSubEventStages (SubEventID, StageOfEvent) VALUES (?, ?)"), {parentID, text});
        return m_db.LastInsertID();
    case ObjectType::Payments:
        // The count already includes the new row: with five types before, it is now six, and the
        // final payment moves to SortOrder 6. If several rows are marked final, only the first in
        // order moves; if none is, the inner query finds no id and the update changes nothing.
        return ado::InTransaction(m_db, [&] {
            m_db.Execute(QStringLiteral("INSERT INTO DefPaymentSchedule (PaymentType) VALUES (?)"), {text});
            const qint64 id = m_db.LastInsertID();
            // The final payment stays after every other payment type.
            m_db.Execute(QStringLiteral("UPDATE DefPaymentSchedule SET SortOrder = (SELECT COUNT(*) FROM DefPaymentSchedule) "
                                        "WHERE PaymentTypeID = (SELECT PaymentTypeID FROM DefPaymentSchedule "
                                        "WHERE FinalPayment <> 0 ORDER BY SortOrder, PaymentTypeID LIMIT 1)"));
            return id;
        });
    default:
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("No setup list of kind %1.").arg(objectType));
    }
}

// Collects the first column of each row, so a query passed in must select the wanted text first. A
// null there becomes an empty string.
QStringList SetupStore::names(const QString &sql, const QVariantList &params) const
{
    QStringList names;
    for (ado::Recordset rs = m_db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        names.append(rs.field(0).toString());
    return names;
}

// Looks at guests only. A role that merely pays for expense items counts as unused here, though
// deleteRole resets those items too.
bool SetupStore::roleInUse(qint32 RoleID) const
{
    return !m_db.Scalar(QStringLiteral("SELECT 1 FROM GuestNames WHERE RoleID = ? LIMIT 1"), {RoleID}).isNull();
}

void SetupStore::deleteRole(qint32 RoleID)
{
    // Guests and expense items outlive the role. Their references are set to 0, meaning no role,
    // before the role goes, so that none is left pointing at a missing id.
    ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("UPDATE GuestNames SET RoleID = 0 WHERE RoleID = ?"), {RoleID});
        m_db.Execute(QStringLiteral("UPDATE Items SET PaidBy = 0 WHERE PaidBy = ?"), {RoleID});
        m_db.Execute(QStringLiteral("UPDATE DefExpenseItems SET PaidBy = 0 WHERE PaidBy = ?"), {RoleID});
        m_db.Execute(QStringLiteral("DELETE FROM EventRoles WHERE RoleID = ?"), {RoleID});
    });
}

// DISTINCT works on the name: an event with three groups in the category is listed once, but two
// events that share a name are also listed as one.
QStringList SetupStore::eventsUsingGuestCategory(qint32 CategoryID) const
{
    return names(QStringLiteral("SELECT DISTINCT Events.EventName FROM Events INNER JOIN GroupIDs ON Events.EventID = GroupIDs.EventID "
                                "WHERE GroupIDs.CategoryID = ?"),
                 {CategoryID});
}

void SetupStore::deleteGuestCategory(qint32 CategoryID)
{
    // The groups stay and fall back to category 0. The transaction keeps a failed update from
    // leaving them with the id of a deleted category.
    ado::InTransaction(m_db, [&] {
        m_db.Execute(QStringLiteral("DELETE FROM GuestCategories WHERE CategoryID = ?"), {CategoryID});
        m_db.Execute(QStringLiteral("UPDATE GroupIDs SET CategoryID = 0 WHERE CategoryID = ?"), {CategoryID});
    });
}

// Already true for a type just added through addListEntry, because of its Custom template.
bool SetupStore::stationeryTypeHasTemplates(qint32 StationeryTypeID) const
{
    return !m_db.Scalar(QStringLiteral("SELECT 1 FROM StationeryTemplates WHERE StationeryTypeID = ? LIMIT 1"), {StationeryTypeID})
                .isNull();
}

void SetupStore::deleteStationeryType(qint32 StationeryTypeID)
{
    // Its templates and sub-event links go by the database's relations; the
    // stationery items of parties stay.
    m_db.Execute(QStringLiteral("DELETE FROM StationeryTypes WHERE StationeryTypeID = ?"), {StationeryTypeID});
}

// An event is listed only if one of its parties belongs to this sub-event and has stationery of
// this type set up. The "Event: " prefix is part of each returned text.
QStringList SetupStore::eventsUsingStationeryLink(qint32 SubEventID, qint32 StationeryTypeID) const
{
    return names(QStringLiteral("SELECT DISTINCT 'Event: ' || Events.EventName FROM (Events "
                                "INNER JOIN Parties ON Events.EventID = Parties.EventID) "
                                "INNER JOIN StationerySetup ON Parties.PartyID = StationerySetup.PartyID "
                                "WHERE Parties.SubEventID = ? AND StationerySetup.StationeryTypeID = ?"),
                 {SubEventID, StationeryTypeID});
}

// Breaks the link only; the stationery type stays for other sub-events. The parameters are bound
// in the order of the SQL, type first, which is the reverse of the method's own.
void SetupStore::deleteStationeryLink(qint32 SubEventID, qint32 StationeryTypeID)
{
    m_db.Execute(QStringLiteral("DELETE FROM SubEventsToStationeryTypes WHERE StationeryTypeID = ? AND SubEventID = ?"),
                 {StationeryTypeID, SubEventID});
}

// Without DISTINCT, an event is named once for each stage taken from this default, so the same
// name can come back several times.
QStringList SetupStore::eventsUsingStage(qint32 DefStageOfEventID) const
{
    return names(QStringLiteral("SELECT Events.EventName FROM (StageOfEvents INNER JOIN Parties ON StageOfEvents.PartyID = Parties.PartyID) "
                                "INNER JOIN Events ON Parties.EventID = Events.EventID "
                                "WHERE StageOfEvents.DefStageOfEventID = ? ORDER BY StageOfEvents.StageOfEventID"),
                 {DefStageOfEventID});
}

// A stage that is already gone is not an error: the statement then matches no row. The other
// single-row deletes behave alike, unlike the updates, which throw.
void SetupStore::deleteStage(qint32 DefStageOfEventID)
{
    m_db.Execute(QStringLiteral("DELETE FROM DefSubEventStages WHERE DefStageOfEventID = ?"), {DefStageOfEventID});
}

// A payment type that no longer exists gives a null, which reads as 0 and so as not final.
bool SetupStore::isFinalPayment(qint32 PaymentTypeID) const
{
    return m_db.Scalar(QStringLiteral("SELECT FinalPayment FROM DefPaymentSchedule WHERE PaymentTypeID = ?"), {PaymentTypeID}).toInt() != 0;
}

// A payment schedule knows its event only through the vendor assignment, hence the two joins.
QStringList SetupStore::eventsUsingPaymentType(qint32 PaymentTypeID) const
{
    return names(QStringLiteral("SELECT DISTINCT Events.EventName FROM (Events "
                                "INNER JOIN VendorAssignments ON Events.EventID = VendorAssignments.EventID) "
                                "INNER JOIN PaymentSchedule ON VendorAssignments.VendorAssignmentID = PaymentSchedule.VendorAssignmentID "
                                "WHERE PaymentSchedule.PaymentTypeID = ?"),
                 {PaymentTypeID});
}

// The condition on FinalPayment keeps the final payment row even when its id is passed in. No
// error is raised then, so a caller that wants to explain the refusal asks isFinalPayment first.
void SetupStore::deletePaymentType(qint32 PaymentTypeID)
{
    m_db.Execute(QStringLiteral("DELETE FROM DefPaymentSchedule WHERE PaymentTypeID = ? AND FinalPayment = 0"), {PaymentTypeID});
}

// ------------------------------------------------------ default expenses

QList<DefaultCategory> SetupStore::categories(qint32 EventTypeID) const
{
    // Each row carries two ids: DefExpCatID is the category's entry for this one event type,
    // CategoryID the name shared between event types. Later calls need the right one of the two. A
    // PercentBgt that was never set reads as 0.
    QList<DefaultCategory> categories;
    for (ado::Recordset rs = m_db.Open(
             QStringLiteral("SELECT DefExpenseCategories.EventTypeID, DefExpCatID, DefExpenseCategories.CategoryID, "
                            "ExpenseCategories.Category, DefExpenseCategories.VendorRequired, DefExpenseCategories.PercentBgt "
                            "FROM DefExpenseCategories INNER JOIN ExpenseCategories "
                            "ON DefExpenseCategories.CategoryID = ExpenseCategories.CategoryID "
                            "WHERE DefExpenseCategories.EventTypeID = ? ORDER BY ExpenseCategories.Category"),
             {EventTypeID});
         !rs.EOF_(); rs.MoveNext())
        categories.append({rs["DefExpCatID"].toInt(), rs["EventTypeID"].toInt(), rs["CategoryID"].toInt(), rs["Category"].toString(),
                           rs["VendorRequired"].toBool(), rs["PercentBgt"].toDouble()});
    return categories;
}

// Ordered by id and not by name, so renaming an item doesn't move it.
QList<DefaultItem> SetupStore::items(qint32 DefExpCatID) const
{
    QList<DefaultItem> items;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT DefExpCatID, ItemID, Item, Tax, Tip, PaidBy FROM DefExpenseItems "
                                                      "WHERE DefExpCatID = ? ORDER BY ItemID"),
                                       {DefExpCatID});
         !rs.EOF_(); rs.MoveNext())
        items.append({rs["ItemID"].toInt(), rs["DefExpCatID"].toInt(), rs["Item"].toString(), rs["Tax"].toBool(), rs["Tip"].toBool(),
                      rs["PaidBy"].toInt()});
    return items;
}

// Ordered by id, whereas the role list of the editor is sorted by name.
QList<SetupRole> SetupStore::roles(qint32 EventTypeID) const
{
    QList<SetupRole> roles;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT RoleID, Role FROM EventRoles WHERE EventTypeID = ? ORDER BY RoleID"),
                                       {EventTypeID});
         !rs.EOF_(); rs.MoveNext())
        roles.append({rs["RoleID"].toInt(), rs["Role"].toString()});
    return roles;
}

// Changes the shared name, so the new text shows under each event type and event that uses this
// CategoryID.
void SetupStore::renameCategory(qint32 CategoryID, const QString &name)
{
    if (m_db.Execute(QStringLiteral("UPDATE ExpenseCategories SET Category = ? WHERE CategoryID = ?"), {name, CategoryID}) == 0)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The expense category is no longer there."));
}

// Affects one event type only, since DefExpCatID identifies its own entry. The percentage is a
// QVariant so that it can also be null.
void SetupStore::setPercentBgt(qint32 DefExpCatID, const QVariant &percent)
{
    if (m_db.Execute(QStringLiteral("UPDATE DefExpenseCategories SET PercentBgt = ? WHERE DefExpCatID = ?"), {percent, DefExpCatID}) == 0)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The expense category is no longer there."));
}

// The two ids are of different kinds: DefExpCatID is the event type's entry, unlinkCategoryID the
// shared category whose professionals are to be unlinked. Passing 0 for the latter keeps the
// links.
void SetupStore::setVendorRequired(qint32 DefExpCatID, bool required, qint32 unlinkCategoryID)
{
    ado::InTransaction(m_db, [&] {
        // Throwing inside the transaction stops the work before any link is cut for an entry that
        // isn't there.
        if (m_db.Execute(QStringLiteral("UPDATE DefExpenseCategories SET VendorRequired = ? WHERE DefExpCatID = ?"),
                         {yesNo(required), DefExpCatID}) == 0)
            throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The expense category is no longer there."));
        if (unlinkCategoryID != 0)
            unlinkProfessionals(unlinkCategoryID);
    });
}

// Leaves out vendors marked System. unlinkProfessionals applies the same condition, so this list
// names exactly those whose links it would cut; the two conditions have to change together.
QList<Professional> SetupStore::professionalsOf(qint32 CategoryID) const
{
    QList<Professional> pros;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT Vendors.CompanyName, Vendors.VendorID FROM Vendors "
                                                      "INNER JOIN CategoriesToVendors ON Vendors.VendorID = CategoriesToVendors.VendorID "
                                                      "WHERE CategoriesToVendors.CategoryID = ? AND Vendors.System = 0 "
                                                      "ORDER BY Vendors.CompanyName"),
                                       {CategoryID});
         !rs.EOF_(); rs.MoveNext())
        pros.append({rs["VendorID"].toInt(), rs["CompanyName"].toString()});
    return pros;
}

// Links belong to the shared category, so they are cut for all event types that use it. The
// vendors themselves stay, as do the links of system vendors. It opens no transaction of its own,
// because its callers here already run one.
void SetupStore::unlinkProfessionals(qint32 CategoryID)
{
    m_db.Execute(QStringLiteral("DELETE FROM CategoriesToVendors WHERE CategoryID = ? "
                                "AND VendorID IN (SELECT VendorID FROM Vendors WHERE System = 0)"),
                 {CategoryID});
}

void SetupStore::setItemValue(qint32 ItemID, ItemColumn column, const QVariant &value)
{
    // The column name is formatted into the SQL, so it comes only from this table. A new
    // ItemColumn needs an entry here: without one, value() gives an empty name and the UPDATE
    // can't be parsed.
    static const QHash<ItemColumn, QString> columns{{ItemColumn::Item, QStringLiteral("Item")},
                                                    {ItemColumn::Tax, QStringLiteral("Tax")},
                                                    {ItemColumn::Tip, QStringLiteral("Tip")},
                                                    {ItemColumn::PaidBy, QStringLiteral("PaidBy")}};
    // Tax and Tip arrive as bools and become -1 or 0. PaidBy passes through as a RoleID, with 0
    // for no role.
    const QVariant written = value.typeId() == QMetaType::Bool ? QVariant(yesNo(value.toBool())) : value;
    if (m_db.Execute(QStringLiteral("UPDATE DefExpenseItems SET %1 = ? WHERE ItemID = ?").arg(columns.value(column)), {written, ItemID}) == 0)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The expense item is no longer there."));
}

// A negative CategoryID means that the name was typed and not picked. With -1 and a name already
// stored under 12, the result has CategoryID 12 and newName false; an unknown name is inserted
// first and newName is true. With an id of 0 or more, name is not used.
AddedCategory SetupStore::addCategory(qint32 EventTypeID, const QString &name, qint32 CategoryID)
{
    return ado::InTransaction(m_db, [&] {
        AddedCategory added;
        added.CategoryID = CategoryID;
        if (CategoryID < 0) {
            // Reusing a stored name avoids a second row with the same text and keeps its
            // professionals and budgets under one id.
            const QVariant known = m_db.Scalar(QStringLiteral("SELECT CategoryID FROM ExpenseCategories WHERE Category = ?"), {name});
            if (known.isNull()) {
                m_db.Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {name});
                added.CategoryID = qint32(m_db.LastInsertID());
                added.newName = true;
            } else {
                added.CategoryID = known.toInt();
            }
        }
        m_db.Execute(QStringLiteral("INSERT INTO DefExpenseCategories (EventTypeID, CategoryID) VALUES (?, ?)"),
                     {EventTypeID, added.CategoryID});
        // This is the id of the event type's new entry; the id of a new name had to be read before
        // this insert.
        added.DefExpCatID = qint32(m_db.LastInsertID());
        return added;
    });
}

// Tax, Tip and PaidBy are left to the table's defaults.
qint32 SetupStore::addItem(qint32 DefExpCatID, const QString &name)
{
    m_db.Execute(QStringLiteral("INSERT INTO DefExpenseItems (DefExpCatID, Item) VALUES (?, ?)"), {DefExpCatID, name});
    return qint32(m_db.LastInsertID());
}

// Narrower than the category itself: events of other types that use it are not listed.
QStringList SetupStore::eventsUsingCategory(qint32 CategoryID, qint32 EventTypeID) const
{
    return names(QStringLiteral("SELECT Events.EventName FROM Events INNER JOIN SPCategories ON Events.EventID = SPCategories.EventID "
                                "WHERE SPCategories.CategoryID = ? AND Events.EventTypeID = ? ORDER BY Events.EventName"),
                 {CategoryID, EventTypeID});
}

// Returns true when the shared name went too. If event types 1 and 3 both use category 12,
// deleting it from type 1 leaves the name because of type 3's entry and returns false; deleting it
// from type 3 as well removes the name, provided no event uses it, and returns true.
bool SetupStore::deleteCategory(qint32 DefExpCatID, qint32 CategoryID, bool unlinkPros)
{
    return ado::InTransaction(m_db, [&] {
        if (unlinkPros)
            unlinkProfessionals(CategoryID);
        // Has to come before the clean-up of names, which would otherwise still count this entry
        // as a use and keep the name.
        m_db.Execute(QStringLiteral("DELETE FROM DefExpenseCategories WHERE DefExpCatID = ?"), {DefExpCatID});
        deleteUnusedCategoryNames(QStringLiteral("CategoryID = ?"), {CategoryID});
        // Asks the database again, since the clean-up doesn't report whether it removed the name.
        return m_db.Scalar(QStringLiteral("SELECT 1 FROM ExpenseCategories WHERE CategoryID = ?"), {CategoryID}).isNull();
    });
}

void SetupStore::deleteItem(qint32 ItemID)
{
    m_db.Execute(QStringLiteral("DELETE FROM DefExpenseItems WHERE ItemID = ?"), {ItemID});
}

// The condition in only narrows the sweep and params fills its placeholders: "CategoryID = ?"
// becomes "WHERE CategoryID = ? AND CategoryID NOT IN ...". It is inserted as SQL, so values
// belong in params. The IS NOT NULL tests matter: a single null in one of the inner lists would
// keep NOT IN from ever being true, and no name would be deleted.
void SetupStore::deleteUnusedCategoryNames(const QString &only, const QVariantList &params)
{
    // A name still on an event's budget or worksheet stays: deleting it would
    // take those budget lines, worksheets, quotes and payments with it.
    m_db.Execute(QStringLiteral("DELETE FROM ExpenseCategories WHERE %1 "
                                "CategoryID NOT IN (SELECT CategoryID FROM DefExpenseCategories WHERE CategoryID IS NOT NULL) "
                                "AND CategoryID NOT IN (SELECT CategoryID FROM SPCategories WHERE CategoryID IS NOT NULL) "
                                "AND CategoryID NOT IN (SELECT CategoryID FROM VendorAssignments WHERE CategoryID IS NOT NULL)")
                     .arg(only.isEmpty() ? QString() : only + QStringLiteral(" AND")),
                 params);
}
