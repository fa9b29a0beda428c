#pragma once

#include "Currency.h"
#include "EventRecords.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace ado {
class Connection;
class Recordset;
} // namespace ado

// What the events list reads and how it turns cell edits into column values,
// without the page's widgets.
namespace EventListRecords {

using EventRecords::ListItem;

// The events of the list in name order: all (statusFilter 0) or those of one
// status. Columns EventID, EventName, EventTypeID, Budget, EventStartDate,
// EventEndDate, EventStatusID, Source.
ado::Recordset LoadEvents(ado::Connection &db, qint32 statusFilter);

// The statuses in the order the table gives them, and the event types by name.
QList<ListItem> StatusList(ado::Connection &db);
QList<ListItem> EventTypeList(ado::Connection &db);

// The distinct sources of all events in ascending order; a missing source
// gives an empty entry.
QStringList Sources(ado::Connection &db);
// The source cell's list in the grid's combo syntax: the entries joined by
// "|". It begins with "|" (free typing allowed) while some event has no
// source; when no event has a source it is empty (plain text editing).
QString SourcesComboList(const QStringList &sources);

// A budget as typed in its cell, in the user's or the invariant notation;
// blank is 0. No value when the text is not an amount.
std::optional<Currency> ParseBudget(const QString &text, const QLocale &locale = QLocale());

// The report order after a sort of the grid by the column with that key:
// "ORDER BY EventName ASC", "ORDER BY Budget Desc". The event type column is
// ordered by the type's name, as the grid shows it.
QString PrintOrder(const QString &columnKey, bool ascending);

// The report's filter for the events the tree shows: the status of the
// selected status folder ("STA2") when the tree is grouped, else all events.
struct SummaryFilter
{
    QString SQLWhere;
    bool oneStatus = false;
    qint32 statusID = 0;
};
SummaryFilter SummaryFilterFor(bool groupedByStatus, const QString &selectedNodeKey);

} // namespace EventListRecords
