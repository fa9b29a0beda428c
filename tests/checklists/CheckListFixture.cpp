/*
 * Writes the rows that checklist tests start from and reads single values back. Each insert
 * returns the new row's key, and that key feeds the next call: a type leads to its sub-events and
 * events, an event to its parties and checklists, a list to its tasks. All methods share the one
 * connection db.
 */
#include "CheckListFixture.h"

#include "RowBuilders.h"

qint32 CheckListFixture::eventType(const QString &name)
{
    db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES (?)"), {name});
    // The key is the connection's last one, so it has to be read before another insert.
    return qint32(db->LastInsertID());
}

qint32 CheckListFixture::subEvent(qint32 typeID, const QString &name)
{
    db->Execute(QStringLiteral("INSERT INTO SubEvents (EventTypeID, SubEventName) VALUES (?, ?)"), {typeID, name});
    return qint32(db->LastInsertID());
}

qint32 CheckListFixture::event(qint32 typeID, const QString &name, int status, const QDate &start)
{
    // An invalid date is stored as null, so a test can have an event without a start.
    return testsupport::addEvent(*db, name, status, typeID, {{QStringLiteral("EventStartDate"), start.isValid() ? QVariant(start) : QVariant()}});
}

qint32 CheckListFixture::party(qint32 eventID, qint32 subEventID, const QDate &date)
{
    return testsupport::addParty(*db, eventID, subEventID, {{QStringLiteral("Date"), date.isValid() ? QVariant(date) : QVariant()}});
}

qint64 CheckListFixture::defaultList(qint32 typeID, qint32 subEventID, const QString &name, bool mine)
{
    // Yes and no are stored as -1 and 0, here and in the tables below.
    db->Execute(QStringLiteral("INSERT INTO DefCheckLists (EventTypeID, SubEventID, CheckListName, MyCheckList) VALUES (?, ?, ?, ?)"),
                {typeID, subEventID, name, mine ? -1 : 0});
    return db->LastInsertID();
}

qint64 CheckListFixture::defaultTask(qint64 listID, const QString &text, int months, int weeks, int days, int order)
{
    db->Execute(QStringLiteral("INSERT INTO DefCheckListItems (DefCheckListID, CheckListItem, Month, Week, Day, SortOrder) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {listID, text, months, weeks, days, order});
    return db->LastInsertID();
}

qint64 CheckListFixture::checkList(qint32 eventID, qint32 subEventID, const QString &name, bool mine, qint64 defID)
{
    // A defID of 0, the default, marks a checklist that comes from no default list.
    db->Execute(QStringLiteral("INSERT INTO CheckLists (EventID, SubEventID, CheckListName, MyCheckList, DefCheckListID) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {eventID, subEventID, name, mine ? -1 : 0, defID});
    return db->LastInsertID();
}

qint64 CheckListFixture::task(qint64 checkListID, const QString &item, const QDate &due, const QTime &time, bool done,
                              int sortOrder)
{
    // Due date and time become null separately, so a task may have a date without a time.
    db->Execute(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, DueDate, \"Time\", Done, SortOrder) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {checkListID, item, due.isValid() ? QVariant(due) : QVariant(), time.isValid() ? QVariant(time) : QVariant(),
                 done ? -1 : 0, sortOrder});
    return db->LastInsertID();
}

qint64 CheckListFixture::count(const QString &sql, const QVariantList &params) const
{
    // A null result converts to 0, so it cannot be told from a true zero; value() keeps the
    // difference.
    return db->Scalar(sql, params).toLongLong();
}

QVariant CheckListFixture::value(const QString &sql, const QVariantList &params) const
{
    return db->Scalar(sql, params);
}
