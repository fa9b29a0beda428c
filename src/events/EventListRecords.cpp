/*
 * Supplies the events list with its rows, its choice lists, and the sort and filter clauses for
 * printing. The loaders run fixed queries and copy the rows into plain lists, apart from
 * LoadEvents, which hands back the open recordset. The remaining functions touch no database and
 * only convert between grid or tree state, typed text and SQL fragments.
 */
#include "EventListRecords.h"

#include "ado/Connection.h"
#include "controls/TextValue.h"

namespace EventListRecords {

ado::Recordset LoadEvents(ado::Connection &db, qint32 statusFilter)
{
    QString sql = QStringLiteral("SELECT Events.EventID, Events.EventName, Events.EventTypeID, Events.Budget, "
                                 "Events.EventStartDate, Events.EventEndDate, Events.EventStatusID, Events.Source "
                                 "FROM Events ");
    QVariantList params;
    // Zero or a negative filter means events of all statuses. EventID in the ordering keeps events
    // of the same name in a stable order.
    if (statusFilter > 0) {
        sql += QStringLiteral("WHERE EventStatusID = ? ");
        params.append(statusFilter);
    }
    sql += QStringLiteral("ORDER BY EventName, EventID");
    return db.Open(sql, params);
}

namespace {
// Columns are read by name, so the two queries may select them in either order.
QList<ListItem> readList(ado::Connection &db, const QString &sql, const char *idColumn, const char *textColumn)
{
    QList<ListItem> items;
    for (ado::Recordset rs = db.Open(sql); !rs.EOF_(); rs.MoveNext())
        items.append({rs[idColumn].toInt(), rs[textColumn].toString()});
    return items;
}
} // namespace

QList<ListItem> StatusList(ado::Connection &db)
{
    return readList(db, QStringLiteral("SELECT EventStatusID, Status FROM EventStatuses ORDER BY EventStatusID"),
                    "EventStatusID", "Status");
}

QList<ListItem> EventTypeList(ado::Connection &db)
{
    return readList(db, QStringLiteral("SELECT EventType, EventTypeID FROM EventTypes ORDER BY EventType"),
                    "EventTypeID", "EventType");
}

QStringList Sources(ado::Connection &db)
{
    QStringList sources;
    for (ado::Recordset rs = db.Open(QStringLiteral("SELECT DISTINCT Source FROM Events ORDER BY Source"));
         !rs.EOF_(); rs.MoveNext()) {
        const QString source = rs["Source"].toString();
        // A missing source and an empty one are the same entry.
        if (!source.isEmpty() || !sources.contains(QString()))
            sources.append(source);
    }
    return sources;
}

QString SourcesComboList(const QStringList &sources)
{
    // An empty source stays as a blank choice beside others, so "" and "Web" give "|Web". On its
    // own it gives no list at all.
    const QString list = sources.join(u'|');
    return list.isEmpty() || list == QStringLiteral("|") ? QString() : list;
}

std::optional<Currency> ParseBudget(const QString &text, const QLocale &locale)
{
    // Blank input is a budget of zero, not a failed reading.
    if (text.trimmed().isEmpty())
        return Currency();
    // The locale's reading comes first and wins where the invariant form would read the same text
    // differently.
    if (auto value = controls::TextValue::toCurrency(text, locale))
        return value;
    return Currency::fromInvariantText(text.trimmed());
}

QString PrintOrder(const QString &columnKey, bool ascending)
{
    // Event types sort by their name instead of their number, so the query this is added to must
    // include EventTypes. Other keys go into the clause unchanged and have to be valid column
    // names.
    const QString column = columnKey == QStringLiteral("EventTypeID") ? QStringLiteral("EventTypes.EventType") : columnKey;
    return QStringLiteral("ORDER BY ") + column + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" Desc"));
}

SummaryFilter SummaryFilterFor(bool groupedByStatus, const QString &selectedNodeKey)
{
    SummaryFilter filter;
    if (!groupedByStatus || !selectedNodeKey.startsWith(QStringLiteral("STA")))
        return filter;
    bool ok = false;
    // The number follows the three-letter prefix: "STA2" gives status 2. If the rest is not a
    // whole number, the filter stays at its defaults, as it does for nodes of another kind.
    const qint32 status = selectedNodeKey.mid(3).toInt(&ok);
    if (!ok)
        return filter;
    filter.oneStatus = true;
    filter.statusID = status;
    // The closing blank lets further SQL follow directly.
    filter.SQLWhere = QStringLiteral("WHERE EVENTS.EventStatusID = %1 ").arg(status);
    return filter;
}

} // namespace EventListRecords
