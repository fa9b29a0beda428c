/*
 * Finds the event types to offer by first reading the names in the user's database, then asking
 * the template database for the rows whose names are not among them. The two databases are reached
 * through separate connections, so the names travel as bound values instead of a subquery.
 */
#include "EventTypeList.h"

#include <QStringList>

namespace EventTypeList {

QList<TemplateEventType> Missing(const ado::ConnectionPtr &cnnUser, const ado::ConnectionPtr &cnnTemplate)
{
    const QString select = QStringLiteral("SELECT 0, EventTypeID, EventType FROM EventTypes");
    QVariantList names;
    ado::Recordset own = cnnUser->Open(select);
    for (; !own.EOF_(); own.MoveNext())
        names << own[QStringLiteral("EventType")].toString();
    // An empty list would not be valid SQL; one empty name lets every
    // template event type through.
    if (names.isEmpty())
        names << QString();

    QStringList markers;
    // One marker for each name: three names give IN (?, ?, ?).
    for (qsizetype i = 0; i < names.size(); ++i)
        markers << QStringLiteral("?");
    ado::Recordset rs = cnnTemplate->Open(select + QStringLiteral(" WHERE EventType Not IN (") + markers.join(QStringLiteral(", ")) + u')', names);
    QList<TemplateEventType> missing;
    for (; !rs.EOF_(); rs.MoveNext())
        missing.append({rs[QStringLiteral("EventTypeID")].toLongLong(), rs[QStringLiteral("EventType")].toString()});
    return missing;
}

} // namespace EventTypeList
