#pragma once

#include "ColumnSpec.h"
#include "Currency.h"

#include <QLocale>
#include <QString>
#include <QVariant>

// How a grid cell's value shows and how a typed text becomes a value of the
// cell's column: the formats the screens name ("Currency", "Short Date",
// "#,##0", "00", date and time pictures) and the one conversion that every
// editing grid runs before it stores a cell.
namespace controls::CellText {

// The text a value shows in a column of the type and format; empty for Null.
QString show(const QVariant &value, DataType type, const QString &format, const QLocale &locale = QLocale());

// The value of a typed text for the column: Null for blank text (an empty
// text in a Text column), else a QString, bool, qint64, double, Currency,
// QDate, QTime or QDateTime. A text that is not a value of the type throws
// ado::Error 0x80020005 (type mismatch); the database would store anything,
// so this is where a wrong value is refused.
QVariant read(const QString &text, DataType type, const QString &format, const QLocale &locale = QLocale());

// A number in a VB number format: "0" and "#" digit places, "," grouping,
// "." decimals, "%" percent, literal text around them; never a bare
// decimal separator at the end.
QString formatNumber(double value, const QString &format, const QLocale &locale = QLocale());
// Whether the value is a number (money included).
bool isNumber(const QVariant &value);

// Money in the locale's currency format with two decimals.
QString formatCurrency(const Currency &value, const QLocale &locale = QLocale());

} // namespace controls::CellText
