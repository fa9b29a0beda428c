
/*
 * Inserts rows for tests, with one parameterized INSERT behind every builder. The event, party,
 * family and guest builders each supply a few basic columns, lay the caller's extra columns over
 * them and pass the merged list on to be written. Each returns the new row's key, which the next
 * level down takes as an argument: an event's key goes into its parties and families, a family's
 * key into its guests.
 */
#include "ado/Catalog.h"
#include "RowBuilders.h"

#include <QStringList>

#include <algorithm>

namespace testsupport {

namespace {

// The builder's columns, each replaced by a column of more with its name.
Columns withMoreColumns(Columns columns, const Columns &more)
{
    for (const auto &[name, value] : more) {
        // Names match without regard to case, so an extra "eventname" replaces the value of
        // "EventName" instead of naming the column twice in the INSERT. Appended columns are
        // searched too, so the last of two equal names in more wins.
        const auto same = std::find_if(columns.begin(), columns.end(),
                                       [&name = name](const auto &column) { return column.first.compare(name, Qt::CaseInsensitive) == 0; });
        if (same != columns.end())
            same->second = value;
        else
            columns.append({name, value});
    }
    return columns;
}

qint64 insertBuiltRow(ado::Connection &db, const QString &table, const Columns &builders, const Columns &more)
{
    return addRow(db, table, withMoreColumns(builders, more));
}

} // namespace

qint64 addRow(ado::Connection &db, const QString &table, const Columns &columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    // Names, marks and values grow in step, because each value is bound to its "?" by position
    // alone.
    for (const auto &[name, value] : std::as_const(columns)) {
        names << ado::quoteName(name);
        marks << QStringLiteral("?");
        values << value;
    }
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(ado::quoteName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
    // Read straight after the INSERT on the same connection, before another insert can change it.
    return db.LastInsertID();
}

qint32 addEvent(ado::Connection &db, const QString &name, const QVariant &statusID, const QVariant &typeID, const Columns &more)
{
    return qint32(insertBuiltRow(db, QStringLiteral("Events"),
                                 {{QStringLiteral("EventName"), name}, {QStringLiteral("EventTypeID"), typeID}, {QStringLiteral("EventStatusID"), statusID}},
                                 more));
}

qint32 addParty(ado::Connection &db, qint32 eventID, qint32 subEventID, const Columns &more)
{
    return qint32(insertBuiltRow(db, QStringLiteral("Parties"), {{QStringLiteral("EventID"), eventID}, {QStringLiteral("SubEventID"), subEventID}}, more));
}

qint64 addFamily(ado::Connection &db, qint32 eventID, const Columns &more)
{
    return insertBuiltRow(db, QStringLiteral("GroupIDs"), {{QStringLiteral("EventID"), eventID}}, more);
}

qint64 addGuest(ado::Connection &db, qint64 groupID, const QString &firstName, const QString &lastName, int type, const Columns &more)
{
    return insertBuiltRow(db, QStringLiteral("GuestNames"),
                          {{QStringLiteral("GroupID"), groupID},
                           {QStringLiteral("GFName"), firstName},
                           {QStringLiteral("GLName"), lastName},
                           {QStringLiteral("Type"), type}},
                          more);
}

} // namespace testsupport
