/*
 * Reads and writes single values of events and parties with SQL on a connection the caller passes
 * in; nothing is kept between calls except the constant column lists. A column write first passes
 * through knownColumn, which throws before any SQL runs, and then through updateOne, which throws
 * when no row was changed. Both failures are ado::Error and differ by number, so a caller can tell
 * an unknown column from a vanished row.
 */
#include "EventRecords.h"

#include "ado/Connection.h"
#include "ado/Transaction.h"
#include "userlocale.h"

#include <QStringList>

namespace EventRecords {

namespace {

// Built on the first call and shared afterwards. EventID is not in the list, so the key cannot be
// changed through WriteEventColumn.
const QStringList &eventColumns()
{
    static const QStringList columns{
        QStringLiteral("EventName"),      QStringLiteral("EventTypeID"),  QStringLiteral("EventStatusID"),
        QStringLiteral("EventStartDate"), QStringLiteral("EventEndDate"), QStringLiteral("Budget"),
        QStringLiteral("PrintJournal"),   QStringLiteral("Source"),
    };
    return columns;
}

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
    // Letter case is ignored: "eventname" finds "EventName", and that listed spelling goes into
    // the SQL.
    for (const QString &c : columns) {
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    }
    throw ado::Error(ado::ErrorNumber::ColumnNotFound,
                     QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                    "ordinal: %1.%2")
                         .arg(table, column));
}

void updateOne(ado::Connection &db, const QString &table, const QString &keyColumn, qint32 key,
               const QString &column, const QVariant &value)
{
    // Identifiers cannot be bound, so they are put into the text, quoted because party columns
    // such as Date and Time are also SQL words. The placeholders are positional: the value comes
    // first, then the key.
    const QString sql = QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE \"%3\" = ?").arg(table, column, keyColumn);
    if (db.Execute(sql, {value, key}) == 0) {
        throw ado::Error(RowNotFound, QStringLiteral("Row cannot be located for updating. Some values may have been "
                                                     "changed since it was last read."));
    }
}

} // namespace

void WriteEventColumn(ado::Connection &db, qint32 eventID, const QString &column, const QVariant &value)
{
    updateOne(db, QStringLiteral("Events"), QStringLiteral("EventID"), eventID,
              knownColumn(eventColumns(), column, QStringLiteral("Events")), value);
}

void WritePartyColumn(ado::Connection &db, qint32 partyID, const QString &column, const QVariant &value)
{
    updateOne(db, QStringLiteral("Parties"), QStringLiteral("PartyID"), partyID,
              knownColumn(partyColumns(), column, QStringLiteral("Parties")), value);
}

qint32 DefaultStatusID(ado::Connection &db)
{
    const QVariant id = db.Scalar(QStringLiteral("SELECT EventStatusID FROM EventStatuses WHERE \"Default\" = -1"));
    // toInt() would turn an invalid or null result into 0, and a new event would get that as its
    // status key.
    if (!id.isValid() || id.isNull()) {
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord,
                         QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                        "Requested operation requires a current record."));
    }
    return id.toInt();
}

void DeleteEvents(ado::Connection &db, const QList<qint32> &eventIDs)
{
    ado::Transaction transaction(db);
    // The number of deleted rows is not checked, so an ID that is already gone or listed twice
    // does no harm.
    for (qint32 id : eventIDs)
        db.Execute(QStringLiteral("DELETE FROM Events WHERE EventID = ?"), {id});
    transaction.commit();
}

QString CompanyTitle(ado::Connection &db)
{
    const QString name = db.Scalar(QStringLiteral("SELECT CompanyName FROM Vendors WHERE MyCompany = -1")).toString();
    // Trimming serves the test only: "   " gives "My Company", while " Acme " is returned with its
    // spaces.
    return name.trimmed().isEmpty() ? QStringLiteral("My Company") : name;
}

QString DateText(const QDate &date, const QString &displayFormat)
{
    return date.isValid() ? userlocale::Format(date, displayFormat) : QString();
}

} // namespace EventRecords
