#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVector>

namespace ado {
class Connection;
}

// The month of the calendar of events: weeks from Sunday to Saturday, each
// day cell listing the parties held that day.
namespace CalendarMonth {

// Which events the calendar shows; the codes of its "Show:" list.
enum Filter : int { Prospective = 1, Active = 2, ActiveAndProspective = 3 };

// One party of the month as the calendar reads it.
struct Entry
{
    qint32 EventStatusID = 0;
    QString EventInfo; // "event name:sub-event name"; empty when a name is missing
    QTime Time;        // invalid when the party has no time
    QDate Date;
};

// The week row (1 to 6) of a date in its month, weeks starting on Sunday.
int fWeekNum(const QDate &sDate);

// The parties of the month of the given events, in no particular order.
QList<Entry> ReadMonth(ado::Connection &db, int year, int month, int filter);

// The month laid out: cells[week - 1][weekday, Sunday 0]; an empty text
// outside the month.
struct Grid
{
    QVector<QVector<QString>> cells;
    int weeks() const { return int(cells.size()); }
};

// The texts of the day cells: " 7", then per party a line break, "(P)" for a
// prospective client, the names and, with a time, "(7:00 PM)" and another
// line break; times in the grid time format ("h:mm AMPM").
Grid Build(int year, int month, const QList<Entry> &entries, const QString &gridTimeFormat);

// The print job's name: company + " Calendar of Events: " + month + " " + year.
QString PrintJobName(const QString &companyName, const QString &monthName, int year);

} // namespace CalendarMonth
