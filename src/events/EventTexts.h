#pragma once

#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The texts the event pages show and read, without the database: dates,
// budgets, the orders and filter handed to the reports, and questions.
namespace EventTexts {

// A stored date as its field shows it; empty for no date.
QString DateText(const QDate &date, const QString &displayFormat);

// Reads a journal date as typed: the grid's date and time format, the date
// format alone, with seconds, or the stored form. No value when it is not a
// date.
std::optional<QDateTime> ParseJournalDate(const QString &text, const QString &dateFormat,
                                          const QString &gridTimeFormat);
// The journal's order in the event report after the grid was sorted by the
// column with that key; other columns keep the current order.
QString JournalOrder(const QString &columnKey, bool ascending, const QString &current);
// The text of the journal's date cells: date format, a blank, grid time format.
QString JournalDateFormat(const QString &dateFormat, const QString &gridTimeFormat);

// The source cell's list in the grid's combo syntax: the entries joined by
// "|". It begins with "|" (free typing allowed) while some event has no
// source; when no event has a source it is empty (plain text editing).
QString SourcesComboList(const QStringList &sources);

// A budget as typed in its cell, in the user's or the invariant notation;
// blank is 0. No value when the text is not an amount.
std::optional<Currency> ParseBudget(const QString &text, const QLocale &locale = QLocale());

// The report order after a sort of the events list by the column with that
// key: "ORDER BY EventName ASC", "ORDER BY Budget Desc". The event type
// column is ordered by the type's name, as the grid shows it.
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

// The question asked before a party is deleted.
QString DeleteQuestion(const QString &partyName);

} // namespace EventTexts
