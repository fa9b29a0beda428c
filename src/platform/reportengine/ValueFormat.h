#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace reportengine {

// A field's value as the text its output format asks for: the named
// formats ("Currency", "General Date", "Short Date", "Long Date",
// "Short Time", "Long Time", "General Number", "Fixed", "Standard",
// "Yes/No"), number pictures ("#,##0", "00", "0.00") and the user's date and
// time patterns ("MM/dd/yyyy", "h:nn AMPM"). Null gives an empty text; an
// empty format gives the value's plain text.
QString FormatValue(const QVariant &value, const QString &format, const QLocale &locale = QLocale());

// The value that FormatValue's text of a value stands for, as the exports
// that keep types write it: a Currency amount (a Currency value, or any
// number in the "Currency" format), a whole or decimal number, or a QDate,
// QTime or QDateTime (stored ISO text too, under a date or time format).
// Invalid for what FormatValue writes as plain text: texts, Yes/No, Null.
QVariant TypedValue(const QVariant &value, const QString &format);

// Whether a format is the named format, in any letter case ("currency").
bool IsNamedFormat(const QString &format, const char *name);

// Whether a value is Yes/No "ticked": -1 (or any non-zero number) and true;
// Null and 0 are clear.
bool IsTicked(const QVariant &value);

} // namespace reportengine
