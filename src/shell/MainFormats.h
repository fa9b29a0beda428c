#pragma once

#include <QLocale>
#include <QString>

// The display formats the main window derives from the user's locale and
// every screen reads from it.
namespace MainFormats {

// The short-date pattern widened: "yy" to "yyyy" unless it has "yyyy", then
// "M" to "MM" unless it has "MM", then "d" to "dd" unless it has "dd".
QString DateFormatFrom(const QString &shortDatePattern);
// For text and reports: minutes as "n", "tt" as "AP", no seconds.
QString TimeFormatFrom(const QString &timePattern);
// For grids and date-time fields: "tt" as "AMPM", no seconds.
QString GridTimeFormatFrom(const QString &timePattern);

// The locale's currency text of 0 without decimals ("$0", "0 €").
QString CurrencyTextOfZero(const QLocale &locale = QLocale());
// The symbol in a currency text of 0: every "0" removed, blanks trimmed.
QString CurrencySymbolOf(const QString &currencyTextOfZero);
// 0 when the symbol stands before the first "0" of the text, else 1.
int CurrencySymbolPosOf(const QString &currencyTextOfZero);
// The digit-group separator of the locale's amounts.
QString ThousandsSeparator(const QLocale &locale = QLocale());

} // namespace MainFormats
