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

// Whether a value is Yes/No "ticked": -1 (or any non-zero number) and true;
// Null and 0 are clear.
bool IsTicked(const QVariant &value);

} // namespace reportengine
