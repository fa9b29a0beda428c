/*
 * Holds the SQL behind the checklist pages and their defaults, and turns the result rows into
 * plain structs and lists. The routines work on the caller's connection and keep no state between
 * calls. ItemsStatement only builds text, which Items then runs, so the page can list and print
 * from one statement. Sub-event 0 stands for the whole event or event type, and flags are written
 * as -1 or 0. Values are bound as parameters except in ItemsStatement, and a new row's id is read
 * straight after its insert.
 */
#include "CheckListStore.h"

#include "ado/Connection.h"
#include "ado/Error.h"
#include "ado/Transaction.h"
#include "reportslib/ReportFilter.h"

namespace CheckListStore {

namespace {

ado::Error typeMismatch()
{
    return ado::Error(TypeMismatch, QStringLiteral("Type mismatch"), QStringLiteral("Celebrix"));
}

// Reads by position, so a statement passed in must select the id first and the name second.
QList<Entry> entries(ado::Connection &db, const QString &sql, const QVariantList &params = {})
{
    QList<Entry> list;
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        list.append({rs.field(0).toLongLong(), rs.field(1).toString()});
    return list;
}

// The statement is also the printed report's record source, so its values
// go in as literals, through the one helper for report filters.
QString dateLiteral(const QDate &date)
{
    return ReportFilter::Date(date);
}

// An invalid date becomes an empty QVariant, the form used here for Null, which lets a task stay
// undated.
QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant timeOrNull(const QTime &time)
{
    return time.isValid() ? QVariant(time) : QVariant();
}

} // namespace

// Gives one row per checklist, so an event without checklists does not appear. The sub-event and
// the default are left joins because a checklist of the whole event has no sub-event and its
// default may be gone.
QList<TreeRow> TreeRows(ado::Connection &db, bool mine, qint32 eventID)
{
    QString sql = QStringLiteral(
        "SELECT EventTypes.EventTypeID, EventTypes.EventType, Events.EventID, Events.EventName, "
        "SubEvents.SubEventID, SubEvents.SubEventName, CheckLists.CheckListID, CheckLists.CheckListName "
        "FROM Events INNER JOIN CheckLists ON Events.EventID = CheckLists.EventID "
        "INNER JOIN EventTypes ON EventTypes.EventTypeID = Events.EventTypeID "
        "LEFT JOIN SubEvents ON SubEvents.SubEventID = CheckLists.SubEventID "
        "LEFT JOIN DefCheckLists ON CheckLists.DefCheckListID = DefCheckLists.DefCheckListID ");
    QVariantList params;
    if (mine) {
        // The user's own checklists are gathered over all events with status 1 or 2, and eventID
        // is ignored. The other branch takes a single event whatever its status.
        sql += QStringLiteral("WHERE Events.EventStatusID IN (1, 2) AND CheckLists.MyCheckList <> 0 ");
    } else {
        sql += QStringLiteral("WHERE Events.EventID = ? ");
        params.append(eventID);
    }
    // Sorts from the outermost level of the tree inwards. Checklists are placed by the name of
    // their default, not by their own, and the id settles ties.
    sql += QStringLiteral("ORDER BY EventTypes.EventType, Events.EventName, SubEvents.SubEventName, "
                          "DefCheckLists.CheckListName, CheckLists.CheckListID");
    QList<TreeRow> rows;
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext()) {
        TreeRow row;
        row.EventTypeID = rs["EventTypeID"].toInt();
        row.EventType = rs["EventType"].toString();
        row.EventID = rs["EventID"].toInt();
        row.EventName = rs["EventName"].toString();
        row.SubEventID = rs["SubEventID"].toInt();
        row.SubEventName = rs["SubEventName"].toString();
        row.CheckListID = rs["CheckListID"].toLongLong();
        row.CheckListName = rs["CheckListName"].toString();
        rows.append(row);
    }
    return rows;
}

QString ItemsStatement(const ItemFilter &filter)
{
    QString where;
    // Kept beside each date range so that undated tasks stay listed. It also holds for a checklist
    // without tasks, whose joined task columns are all Null.
    const QString noDate = QStringLiteral("CheckListItems.DueDate IS NULL");
    // Both ends of the range are included, and an invalid date leaves its end open. With only a
    // from date, tasks due on it or later are listed, plus the undated ones. Without either date
    // the condition is 1 = 1, so that each later part can begin with AND.
    if (filter.from.isValid() && filter.to.isValid())
        where = QStringLiteral("WHERE ((CheckListItems.DueDate >= %1 AND CheckListItems.DueDate <= %2) OR %3) ")
                    .arg(dateLiteral(filter.from), dateLiteral(filter.to), noDate);
    else if (filter.from.isValid())
        where = QStringLiteral("WHERE (CheckListItems.DueDate >= %1 OR %2) ").arg(dateLiteral(filter.from), noDate);
    else if (filter.to.isValid())
        where = QStringLiteral("WHERE (CheckListItems.DueDate <= %1 OR %2) ").arg(dateLiteral(filter.to), noDate);
    else
        where = QStringLiteral("WHERE 1 = 1 ");
    // 1 lists open tasks and 2 finished ones; other values list both. Either filter also drops
    // checklists without tasks, because a Null Done satisfies neither comparison.
    if (filter.done == 1)
        where += QStringLiteral("AND CheckListItems.Done = 0 ");
    else if (filter.done == 2)
        where += QStringLiteral("AND CheckListItems.Done <> 0 ");
    if (filter.mine)
        where += QStringLiteral("AND CheckLists.MyCheckList <> 0 ");
    // Event id 0 means no limit to one event.
    if (filter.eventID != 0)
        where += QStringLiteral("AND Events.EventID = %1 ").arg(ReportFilter::Number(filter.eventID));
    QStringList ids;
    for (qint64 id : filter.checkLists)
        ids.append(ReportFilter::Number(id));
    // The left join keeps a checklist without tasks as one row of empty task columns. ParentID is
    // taken from CheckLists for that reason: it is filled even where CheckListItems.CheckListID is
    // Null. The arg call applies to the last literal alone, so the conditions built above are not
    // searched for place markers.
    return QStringLiteral(
               "SELECT Events.EventName, CheckLists.CheckListName AS ChecklistName, CheckLists.EventID, "
               "CheckLists.SubEventID, CheckLists.CheckListID AS ParentID, CheckListItems.CheckListID, "
               "CheckListItems.ItemID, CheckLists.MyCheckList, CheckListItems.Done, CheckListItems.Item, "
               "CheckListItems.DueDate, CheckListItems.Time, CheckListItems.AssignedTo, CheckListItems.SortOrder "
               "FROM Events INNER JOIN (CheckLists LEFT JOIN CheckListItems ON "
               "CheckLists.CheckListID = CheckListItems.CheckListID) ON Events.EventID = CheckLists.EventID ") +
           where +
           QStringLiteral("AND Events.EventStatusID < 3 AND CheckLists.CheckListID IN (%1) "
                          "ORDER BY CheckListItems.DueDate, CheckListItems.Time, CheckListItems.SortOrder, "
                          "CheckListItems.ItemID")
               .arg(ids.join(QLatin1Char(',')));
}

// Expects a statement with the column names of ItemsStatement, since every value is looked up by
// name.
QList<ItemRow> Items(ado::Connection &db, const QString &statement)
{
    QList<ItemRow> rows;
    for (ado::Recordset rs = db.Open(statement); !rs.EOF_(); rs.MoveNext()) {
        ItemRow row;
        row.EventName = rs["EventName"].toString();
        row.CheckListName = rs["ChecklistName"].toString();
        row.EventID = rs["EventID"].toInt();
        row.SubEventID = rs["SubEventID"].toInt();
        row.ParentID = rs["ParentID"].toLongLong();
        row.ItemID = rs["ItemID"].toLongLong();
        row.MyCheckList = rs["MyCheckList"].toBool();
        row.Done = rs["Done"].toBool();
        row.Item = rs["Item"].toString();
        row.DueDate = rs["DueDate"].toDate();
        // A Null time stays an invalid QTime, which keeps a task without a time apart from one at
        // midnight.
        row.Time = rs["Time"].isNull() ? QTime() : rs["Time"].toTime();
        row.AssignedTo = rs["AssignedTo"].toString();
        row.SortOrder = rs["SortOrder"].toInt();
        rows.append(row);
    }
    return rows;
}

// Writes one edited cell, converting the value to the type its column holds. An empty value clears
// a text, date or time to Null, while Done has no Null and becomes 0. A key outside these five
// columns is ignored without an error.
void StoreItemCell(ado::Connection &db, qint64 itemID, const QString &key, const QVariant &value)
{
    QVariant stored;
    if (key == QLatin1String("Done"))
        stored = value.toBool() ? -1 : 0;
    else if (key == QLatin1String("Item") || key == QLatin1String("AssignedTo"))
        stored = value.isNull() ? QVariant() : QVariant(value.toString());
    else if (key == QLatin1String("DueDate"))
        stored = value.isNull() || !value.isValid() ? QVariant() : QVariant(value.toDate());
    else if (key == QLatin1String("Time"))
        stored = value.isNull() || !value.isValid() ? QVariant() : QVariant(value.toTime());
    else
        return;
    // A column name cannot be bound as a parameter, so the key goes into the text. Only the names
    // tested above get this far, and a new editable column must be added there. The quotes are
    // needed for names such as Time that SQL may read as keywords.
    db.Execute(QStringLiteral("UPDATE CheckListItems SET \"%1\" = ? WHERE ItemID = ?").arg(key), {stored, itemID});
}

void DeleteCheckList(ado::Connection &db, qint64 checkListID)
{
    db.Execute(QStringLiteral("DELETE FROM CheckLists WHERE CheckListID = ?"), {checkListID});
}

void DeleteTask(ado::Connection &db, qint64 itemID)
{
    db.Execute(QStringLiteral("DELETE FROM CheckListItems WHERE ItemID = ?"), {itemID});
}

// Accepts the same two statuses as TreeRows does for the user's own checklists, so both agree on
// which events count.
QList<Entry> OpenEvents(ado::Connection &db)
{
    return entries(db, QStringLiteral("SELECT EventID, EventName FROM Events WHERE EventStatusID = 1 OR EventStatusID = 2 "
                                      "ORDER BY EventName"));
}

// Returns a list of one entry, or an empty one for an unknown event, so that callers can treat it
// like OpenEvents.
QList<Entry> OneEvent(ado::Connection &db, qint32 eventID)
{
    return entries(db, QStringLiteral("SELECT EventID, EventName FROM Events WHERE EventID = ?"), {eventID});
}

qint32 EventTypeOf(ado::Connection &db, qint32 eventID)
{
    return db.Scalar(QStringLiteral("SELECT EventTypeID FROM Events WHERE EventID = ?"), {eventID}).toInt();
}

// Leaves out sub-events whose party has no date, as their tasks would have no date to count from.
// The rows follow the parties in the order of their ids, one row for each dated party.
QList<Entry> DatedSubEvents(ado::Connection &db, qint32 eventID)
{
    return entries(db, QStringLiteral("SELECT SubEvents.SubEventID, SubEvents.SubEventName "
                                      "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                                      "WHERE Parties.EventID = ? AND Parties.\"Date\" IS NOT NULL ORDER BY Parties.PartyID"),
                   {eventID});
}

// The sub-event must match exactly: 0 lists only the checklists of the whole event, not those of
// its sub-events.
QList<Entry> EventCheckLists(ado::Connection &db, qint32 eventID, qint32 subEventID)
{
    return entries(db, QStringLiteral("SELECT CheckListID, CheckListName FROM CheckLists "
                                      "WHERE EventID = ? AND SubEventID = ? ORDER BY CheckListName"),
                   {eventID, subEventID});
}

// Offers the defaults for this event type and sub-event that the event has no checklist from yet.
// The IS NOT NULL is essential: a single Null in the inner list would make NOT IN true for no row,
// and nothing would be offered. The sub-event is bound twice, once for the event's checklists and
// once for the defaults.
QList<Entry> UnusedDefaults(ado::Connection &db, qint32 eventID, qint32 eventTypeID, qint32 subEventID)
{
    return entries(db, QStringLiteral("SELECT DefCheckListID, CheckListName FROM DefCheckLists "
                                      "WHERE DefCheckListID NOT IN (SELECT DefCheckListID FROM CheckLists "
                                      "WHERE EventID = ? AND SubEventID = ? AND DefCheckListID IS NOT NULL) "
                                      "AND EventTypeID = ? AND SubEventID = ? ORDER BY CheckListName"),
                   {eventID, subEventID, eventTypeID, subEventID});
}

// Names come from the contacts of the user's own company for mine, otherwise from the event's
// guests. A guest whose role is not in EventRoles is left out by the inner join.
QStringList AssignableNames(ado::Connection &db, bool mine, qint32 eventID)
{
    const QString sql =
        mine ? QStringLiteral("SELECT TRIM(COALESCE(FirstName, '') || ' ' || COALESCE(LastName, '')) "
                              "FROM VendorContacts INNER JOIN Vendors ON VendorContacts.VendorID = Vendors.VendorID "
                              "WHERE Vendors.MyCompany <> 0 ORDER BY FirstName, LastName")
             : QStringLiteral("SELECT TRIM(COALESCE(GFName, '') || ' ' || COALESCE(GLName, '') || ' ' || "
                              "COALESCE(GSuffix, '')) "
                              "FROM (GuestNames INNER JOIN EventRoles ON GuestNames.RoleID = EventRoles.RoleID) "
                              "INNER JOIN GroupIDs ON GuestNames.GroupID = GroupIDs.GroupID "
                              "WHERE GroupIDs.EventID = ? ORDER BY GLName, GSuffix, GFName");
    QStringList names;
    // TRIM in the statement only cleans the ends. A guest with a first name and a suffix but no
    // last name comes back with two spaces in the middle, which simplified reduces to one.
    for (ado::Recordset rs = db.Open(sql, mine ? QVariantList{} : QVariantList{eventID}); !rs.EOF_(); rs.MoveNext())
        names.append(rs.field(0).toString().simplified());
    return names;
}

// A found task yields its ItemID and no match yields Null, so the Null test answers the question
// without counting.
bool TaskExists(ado::Connection &db, qint64 checkListID, const QString &item)
{
    return !db.Scalar(QStringLiteral("SELECT ItemID FROM CheckListItems WHERE CheckListID = ? AND Item = ?"),
                      {checkListID, item})
                .isNull();
}

// Adds the checklist row only. The returned id can go to CheckListGeneration::AddDefaultTasks,
// which finds the tasks through the DefCheckListID stored here.
qint64 AddCheckList(ado::Connection &db, qint32 eventID, qint32 subEventID, qint64 defCheckListID, const QString &name,
                    bool mine)
{
    db.Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, CheckListName, DefCheckListID, MyCheckList) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {eventID, subEventID, name, defCheckListID, mine ? -1 : 0});
    return db.LastInsertID();
}

// An invalid date or time is stored as Null. SortOrder is not given, so it takes whatever default
// the table has.
qint64 AddTask(ado::Connection &db, qint64 checkListID, const QString &item, const QDate &dueDate, const QTime &time,
               const QString &assignedTo)
{
    db.Execute(QStringLiteral("INSERT INTO CheckListItems (Item, CheckListID, DueDate, \"Time\", AssignedTo) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {item, checkListID, dateOrNull(dueDate), timeOrNull(time), assignedTo});
    return db.LastInsertID();
}

// Fetches the date that tasks are counted from, with the names to show beside it. When no row
// matches, the result goes back as constructed, so callers should check that the date is valid
// before using it.
ReferenceDate ReferenceOf(ado::Connection &db, qint32 eventID, qint32 subEventID)
{
    ReferenceDate reference;
    if (subEventID == 0) {
        ado::Recordset rs =
            db.Open(QStringLiteral("SELECT EventName, EventStartDate FROM Events WHERE EventID = ?"), {eventID});
        if (!rs.EOF_()) {
            reference.EventName = rs["EventName"].toString();
            reference.date = rs["EventStartDate"].toDate();
        }
        return reference;
    }
    // A sub-event has no date of its own for an event; the date lies in the party that links the
    // two. Should several parties match, only the first row is read.
    ado::Recordset rs = db.Open(QStringLiteral("SELECT Events.EventName, SubEvents.SubEventName, Parties.\"Date\" "
                                               "FROM SubEvents INNER JOIN (Events INNER JOIN Parties ON Events.EventID "
                                               "= Parties.EventID) ON SubEvents.SubEventID = Parties.SubEventID "
                                               "WHERE Parties.EventID = ? AND Parties.SubEventID = ?"),
                                {eventID, subEventID});
    if (!rs.EOF_()) {
        reference.EventName = rs["EventName"].toString();
        reference.SubEventName = rs["SubEventName"].toString();
        reference.date = rs["Date"].toDate();
    }
    return reference;
}

QList<Entry> EventTypes(ado::Connection &db)
{
    return entries(db, QStringLiteral("SELECT EventTypeID, EventType FROM EventTypes ORDER BY EventType"));
}

// Lists event types with their sub-events, one row per pair. The left join keeps a type without
// sub-events as a single row whose sub-event columns are Null. Event type 0 lists every type.
QList<TypeRow> EventTypeTree(ado::Connection &db, qint32 eventTypeID)
{
    QString sql = QStringLiteral("SELECT EventTypes.EventTypeID, EventTypes.EventType, SubEvents.SubEventID, "
                                 "SubEvents.SubEventName FROM EventTypes LEFT JOIN SubEvents ON "
                                 "EventTypes.EventTypeID = SubEvents.EventTypeID ");
    QVariantList params;
    if (eventTypeID != 0) {
        sql += QStringLiteral("WHERE EventTypes.EventTypeID = ? ");
        params.append(eventTypeID);
    }
    // The type's id follows its name so that two types of the same name do not have their
    // sub-events mixed together.
    sql += QStringLiteral("ORDER BY EventTypes.EventType, EventTypes.EventTypeID, SubEvents.SubEventName");
    QList<TypeRow> rows;
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        rows.append({rs["EventTypeID"].toInt(), rs["EventType"].toString(), rs["SubEventID"].toInt(),
                     rs["SubEventName"].toString()});
    return rows;
}

// The flag is compared for equality, so this finds a user's own defaults only when they are stored
// as -1, as AddDefault writes them. Event type 0 lists the defaults of all types.
QList<DefaultRow> Defaults(ado::Connection &db, bool mine, qint32 eventTypeID)
{
    QString sql = QStringLiteral("SELECT EventTypeID, SubEventID, DefCheckListID, CheckListName FROM DefCheckLists "
                                 "WHERE MyCheckList = ? ");
    QVariantList params{mine ? -1 : 0};
    if (eventTypeID != 0) {
        sql += QStringLiteral("AND EventTypeID = ? ");
        params.append(eventTypeID);
    }
    sql += QStringLiteral("ORDER BY EventTypeID, CheckListName");
    QList<DefaultRow> rows;
    for (ado::Recordset rs = db.Open(sql, params); !rs.EOF_(); rs.MoveNext())
        rows.append({rs["EventTypeID"].toInt(), rs["SubEventID"].toInt(), rs["DefCheckListID"].toLongLong(),
                     rs["CheckListName"].toString()});
    return rows;
}

// Tells whether a default checklist can still be put at this spot. Sub-event 0 needs only the
// event type to exist; any other sub-event must exist and also belong to that type.
bool PlaceExists(ado::Connection &db, qint32 eventTypeID, qint32 subEventID)
{
    if (subEventID == 0)
        return !db.Scalar(QStringLiteral("SELECT EventTypeID FROM EventTypes WHERE EventTypeID = ?"), {eventTypeID}).isNull();
    return !db.Scalar(QStringLiteral("SELECT SubEventID FROM SubEvents WHERE SubEventID = ? AND EventTypeID = ?"),
                      {subEventID, eventTypeID})
                .isNull();
}

qint64 AddDefault(ado::Connection &db, qint32 eventTypeID, qint32 subEventID, const QString &name, bool mine)
{
    db.Execute(QStringLiteral("INSERT INTO DefCheckLists (EventTypeID, SubEventID, MyCheckList, CheckListName) "
                              "VALUES (?, ?, ?, ?)"),
               {eventTypeID, subEventID, mine ? -1 : 0, name});
    return db.LastInsertID();
}

void RenameDefault(ado::Connection &db, qint64 defCheckListID, const QString &name)
{
    db.Execute(QStringLiteral("UPDATE DefCheckLists SET CheckListName = ? WHERE DefCheckListID = ?"),
               {name, defCheckListID});
}

// Gives one name per checklist made from the default, in the order of the checklists' ids, so an
// event with two such checklists is named twice.
QStringList EventsUsingDefault(ado::Connection &db, qint64 defCheckListID)
{
    QStringList names;
    for (ado::Recordset rs = db.Open(QStringLiteral("SELECT EventName FROM Events INNER JOIN CheckLists ON "
                                                    "Events.EventID = CheckLists.EventID WHERE DefCheckListID = ? "
                                                    "ORDER BY CheckLists.CheckListID"),
                                     {defCheckListID});
         !rs.EOF_(); rs.MoveNext())
        names.append(rs["EventName"].toString());
    return names;
}

// Removes the default together with the checklists made from it in every event, so
// EventsUsingDefault is worth asking first. Both deletions share one commit, which keeps
// checklists from being left behind without their default.
void DeleteDefault(ado::Connection &db, qint64 defCheckListID)
{
    ado::Transaction transaction(db);
    db.Execute(QStringLiteral("DELETE FROM DefCheckLists WHERE DefCheckListID = ?"), {defCheckListID});
    db.Execute(QStringLiteral("DELETE FROM CheckLists WHERE DefCheckListID = ?"), {defCheckListID});
    transaction.commit();
}

// Copies a default checklist with its tasks to another event type or sub-event and returns the id
// of the copy. The original stays as it is. The copy keeps the name, so pasting onto the
// original's own place gives two defaults of the same name.
qint64 PasteDefault(ado::Connection &db, qint64 defCheckListID, qint32 eventTypeID, qint32 subEventID)
{
    ado::Transaction transaction(db);
    db.Execute(QStringLiteral("INSERT INTO DefCheckLists (EventTypeID, SubEventID, CheckListName, AddEventDate, "
                              "MyCheckList, \"Default\") SELECT ?, ?, CheckListName, AddEventDate, MyCheckList, "
                              "\"Default\" FROM DefCheckLists WHERE DefCheckListID = ?"),
               {eventTypeID, subEventID, defCheckListID});
    // Must be read before the tasks are inserted, because those inserts would replace the last id.
    const qint64 copy = db.LastInsertID();
    // The tasks are copied in the order of their ids, as DefaultItems falls back on the id when
    // offsets and sort order are equal.
    db.Execute(QStringLiteral("INSERT INTO DefCheckListItems (DefCheckListID, CheckListItem, \"Month\", \"Week\", "
                              "\"Day\", SortOrder) SELECT ?, CheckListItem, \"Month\", \"Week\", \"Day\", SortOrder "
                              "FROM DefCheckListItems WHERE DefCheckListID = ? ORDER BY DefCheckListItemID"),
               {copy, defCheckListID});
    transaction.commit();
    return copy;
}

// The direction is put in for every sort key, including the id that settles ties, so descending is
// the exact reverse of ascending. The arg call replaces each occurrence of the same marker.
QList<DefaultItem> DefaultItems(ado::Connection &db, qint64 defCheckListID, bool descending)
{
    const QString direction = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString sql = QStringLiteral("SELECT DefCheckListID, DefCheckListItemID, CheckListItem, \"Month\", \"Week\", "
                                       "\"Day\", SortOrder FROM DefCheckListItems WHERE DefCheckListID = ? "
                                       "ORDER BY \"Month\" %1, \"Week\" %1, \"Day\" %1, SortOrder %1, "
                                       "DefCheckListItemID %1")
                            .arg(direction);
    QList<DefaultItem> items;
    for (ado::Recordset rs = db.Open(sql, {defCheckListID}); !rs.EOF_(); rs.MoveNext()) {
        DefaultItem item;
        item.DefCheckListID = rs["DefCheckListID"].toLongLong();
        item.DefCheckListItemID = rs["DefCheckListItemID"].toLongLong();
        item.CheckListItem = rs["CheckListItem"].toString();
        item.Month = rs["Month"].toInt();
        item.Week = rs["Week"].toInt();
        item.Day = rs["Day"].toInt();
        // Null is kept apart from 0 here because a sort order may be blank, as
        // StoreDefaultItemCell allows.
        item.SortOrder = rs["SortOrder"].isNull() ? QVariant() : QVariant(rs["SortOrder"].toInt());
        items.append(item);
    }
    return items;
}

// Stores only the text; the offsets and the sort order start with the table's defaults and are
// filled in later cell by cell.
qint64 AddDefaultItem(ado::Connection &db, qint64 defCheckListID, const QString &text)
{
    db.Execute(QStringLiteral("INSERT INTO DefCheckListItems (DefCheckListID, CheckListItem) VALUES (?, ?)"),
               {defCheckListID, text});
    return db.LastInsertID();
}

void DeleteDefaultItem(ado::Connection &db, qint64 defCheckListItemID)
{
    db.Execute(QStringLiteral("DELETE FROM DefCheckListItems WHERE DefCheckListItemID = ?"), {defCheckListItemID});
}

// Stores one edited cell from the text typed into it. The numeric columns take whole numbers only,
// and anything else raises a type mismatch before the row is touched. An unknown key returns
// without writing.
void StoreDefaultItemCell(ado::Connection &db, qint64 defCheckListItemID, const QString &key, const QString &text)
{
    QVariant value;
    if (key == QLatin1String("CheckListItem")) {
        value = text;
    } else if (key == QLatin1String("Month") || key == QLatin1String("Week") || key == QLatin1String("Day") ||
               key == QLatin1String("SortOrder")) {
        const QString number = text.trimmed();
        // Only the sort order may be cleared. A blank month, week or day goes on to the conversion
        // below and fails there, which keeps Null offsets out; CheckListGeneration raises an error
        // on those.
        if (number.isEmpty() && key == QLatin1String("SortOrder")) {
            value = QVariant();
        } else {
            bool ok = false;
            // Surrounding spaces were already trimmed, so " 3 " is stored as 3, while "1.5" and
            // "two" leave ok false.
            const int n = number.toInt(&ok);
            if (!ok)
                throw typeMismatch();
            value = n;
        }
    } else {
        return;
    }
    // The column name is inserted as text, which the fixed list of keys above makes possible; the
    // value and the id are bound.
    db.Execute(QStringLiteral("UPDATE DefCheckListItems SET \"%1\" = ? WHERE DefCheckListItemID = ?").arg(key),
               {value, defCheckListItemID});
}

} // namespace CheckListStore
