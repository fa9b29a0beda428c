
#include "ado/Catalog.h"
#include "RowBuilders.h"

#include <QStringList>

namespace testsupport {

qint64 addRow(ado::Connection &db, const QString &table, const Columns &columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto &[name, value] : std::as_const(columns)) {
        names << ado::quoteName(name);
        marks << QStringLiteral("?");
        values << value;
    }
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(ado::quoteName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
    return db.LastInsertID();
}

qint32 addEvent(ado::Connection &db, const QString &name, const QVariant &statusID, const QVariant &typeID, const Columns &more)
{
    return qint32(addRow(db, QStringLiteral("Events"),
                         Columns{{QStringLiteral("EventName"), name},
                                 {QStringLiteral("EventTypeID"), typeID},
                                 {QStringLiteral("EventStatusID"), statusID}} +
                             more));
}

qint32 addParty(ado::Connection &db, qint32 eventID, qint32 subEventID, const Columns &more)
{
    return qint32(addRow(db, QStringLiteral("Parties"),
                         Columns{{QStringLiteral("EventID"), eventID}, {QStringLiteral("SubEventID"), subEventID}} + more));
}

qint64 addFamily(ado::Connection &db, qint32 eventID, const Columns &more)
{
    return addRow(db, QStringLiteral("GroupIDs"), Columns{{QStringLiteral("EventID"), eventID}} + more);
}

qint64 addGuest(ado::Connection &db, qint64 groupID, const QString &firstName, const QString &lastName, int type, const Columns &more)
{
    return addRow(db, QStringLiteral("GuestNames"),
                  Columns{{QStringLiteral("GroupID"), groupID},
                          {QStringLiteral("GFName"), firstName},
                          {QStringLiteral("GLName"), lastName},
                          {QStringLiteral("Type"), type}} +
                      more);
}

} // namespace testsupport
