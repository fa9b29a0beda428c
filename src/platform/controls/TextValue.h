#pragma once

#include "Currency.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

// Reading what a planner types into a value, the same way in every field and
// grid: amounts with or without the currency symbol and group separators,
// dates in the forms people write them, times with or without AM/PM. Each
// function gives no value (or an invalid date or time) when the text does not
// read as one; blank text is never a value.
namespace controls::TextValue {

// "$30,000", "30000", "(1,250.50)", "-$5", "5 €": the locale's currency symbol
// or code before or after the figure, its group and decimal separators, a
// minus sign before or after, or parentheses for a negative amount. In the
// C locale, which stands for the program's original United States defaults,
// "$" counts as the symbol.
std::optional<Currency> toCurrency(const QString &text, const QLocale &locale = QLocale());
// Any number read as toCurrency reads an amount, with any number of decimals.
std::optional<double> toNumber(const QString &text, const QLocale &locale = QLocale());
// A number without a fractional part ("30,000", "$120", "7.0").
std::optional<qint64> toWholeNumber(const QString &text, const QLocale &locale = QLocale());

// A date typed in the display pattern (also with one-digit day and month or
// a two-digit year); numbers in the user's day-month-year order with "/",
// "-", "." or blanks between them, the year left out for this year; a
// year-first date ("2025-06-14"); or a month named in the user's language or
// in English ("June 14, 2025", "14 Jun 2025", "Sat, 14 June 25"). Two-digit
// years fall in 1930 to 2029.
QDate toDate(const QString &text, const QString &pattern, const QLocale &locale = QLocale());
// A time in the display pattern, or as people type it ("7:30 PM", "7:30pm",
// "19:30", "7 PM", "7:30:15").
QTime toTime(const QString &text, const QString &pattern, const QLocale &locale = QLocale());

// The values that read as zero, which the date and time fields show empty:
// midnight and the zero date of the program's stored files (30 December 1899).
bool isZero(const QDate &date);
bool isZero(const QTime &time);

} // namespace controls::TextValue
