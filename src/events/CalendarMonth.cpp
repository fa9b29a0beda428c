/*
 * Reads one month's parties and lays them out as text in a grid of weeks. Build first writes the
 * day numbers and then appends each entry to its day, so entries sharing a day appear in the order
 * given. Both passes find their cell through fWeekNum and weekdayFromSunday, which therefore have
 * to agree on Sunday as the first day.
 */
#include "CalendarMonth.h"

#include "ado/Connection.h"
#include "userlocale.h"

namespace CalendarMonth {

namespace {

// Sunday 0 to Saturday 6.
int weekdayFromSunday(const QDate &date)
{
    // Qt counts Monday 1 to Sunday 7, so the remainder moves Sunday to 0 and leaves the other days
    // as they are.
    return date.dayOfWeek() % 7;
}

// The text starts with AND because ReadMonth appends it to a finished WHERE clause. A filter code
// other than the two single ones selects both statuses.
QString statusCondition(int filter)
{
    switch (filter) {
    case Prospective:
        return QStringLiteral("AND Events.EventStatusID = 1");
    case Active:
        return QStringLiteral("AND Events.EventStatusID = 2");
    default:
        return QStringLiteral("AND (Events.EventStatusID = 1 OR Events.EventStatusID = 2)");
    }
}

} // namespace

int fWeekNum(const QDate &sDate)
{
    const QDate first(sDate.year(), sDate.month(), 1);
    // In a month starting on Saturday (6), day 1 gives 7 and week 1, while day 2 gives 8 and week
    // 2.
    const int n = weekdayFromSunday(first) + 1 + sDate.day() - 1;
    return (n + 6) / 7;
}

QList<Entry> ReadMonth(ado::Connection &db, int year, int month, int filter)
{
    const QDate first(year, month, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    QList<Entry> entries;
    ado::Recordset rs = db.Open(
        QStringLiteral("SELECT Events.EventStatusID, Events.EventName || ':' || SubEvents.SubEventName AS EventInfo, "
                       "Parties.Time, Parties.Date "
                       "FROM SubEvents INNER JOIN (Events INNER JOIN Parties ON Events.EventID = Parties.EventID) "
                       "ON SubEvents.SubEventID = Parties.SubEventID "
                       "WHERE Parties.Date >= ? AND Parties.Date <= ? ") +
            statusCondition(filter),
        {first, last});
    for (; !rs.EOF_(); rs.MoveNext())
        entries.append({rs["EventStatusID"].toInt(), rs["EventInfo"].toString(), rs["Time"].toTime(), rs["Date"].toDate()});
    return entries;
}

Grid Build(int year, int month, const QList<Entry> &entries, const QString &gridTimeFormat)
{
    const QDate first(year, month, 1);
    const int days = first.daysInMonth();
    Grid grid;
    // The last day's week sets the number of rows, from 4 to 6.
    grid.cells.resize(fWeekNum(QDate(year, month, days)));
    for (auto &week : grid.cells)
        week.resize(7);
    for (int day = 1; day <= days; ++day) {
        const QDate date(year, month, day);
        grid.cells[fWeekNum(date) - 1][weekdayFromSunday(date)] = QStringLiteral(" %1").arg(day);
    }
    for (const Entry &entry : entries) {
        // A date of another month could point to a row this grid does not have, and would
        // otherwise land under the wrong day.
        if (!entry.Date.isValid() || entry.Date.year() != year || entry.Date.month() != month)
            continue;
        QString &cell = grid.cells[fWeekNum(entry.Date) - 1][weekdayFromSunday(entry.Date)];
        cell += QStringLiteral("\r\n");
        if (entry.EventStatusID == 1)
            cell += QStringLiteral("(P)");
        cell += entry.EventInfo;
        if (entry.Time.isValid())
            cell += u'(' + userlocale::Format(entry.Time, gridTimeFormat) + QStringLiteral(")\r\n");
    }
    return grid;
}

QString PrintJobName(const QString &companyName, const QString &monthName, int year)
{
    return companyName + QStringLiteral(" Calendar of Events: ") + monthName + u' ' + QString::number(year);
}

} // namespace CalendarMonth
