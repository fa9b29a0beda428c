/*
 * Turns system date and time patterns into the forms used by the program, and finds the currency
 * sign and its side from the text of a zero amount.
 */
#include "MainFormats.h"

namespace MainFormats {

QString DateFormatFrom(const QString &shortDatePattern)
{
    QString pattern = shortDatePattern;
    // The tests keep full parts from being doubled: M/d/yy becomes MM/dd/yyyy, while yyyy stays as
    // it is.
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    if (!pattern.contains(QStringLiteral("MM")))
        pattern.replace(QStringLiteral("M"), QStringLiteral("MM"));
    if (!pattern.contains(QStringLiteral("dd")))
        pattern.replace(QStringLiteral("d"), QStringLiteral("dd"));
    return pattern;
}

QString TimeFormatFrom(const QString &timePattern)
{
    QString pattern = timePattern;
    // Turns h:mm:ss tt into h:nn AP in the end; a capital M is left alone.
    pattern.replace(u'm', u'n');
    pattern.replace(QStringLiteral("tt"), QStringLiteral("AP"));
    pattern.remove(QStringLiteral(":ss"));
    return pattern;
}

QString GridTimeFormatFrom(const QString &timePattern)
{
    QString pattern = timePattern;
    pattern.replace(QStringLiteral("tt"), QStringLiteral("AMPM"));
    pattern.remove(QStringLiteral(":ss"));
    return pattern;
}

QString CurrencyTextOfZero(const QLocale &locale)
{
    // No decimals, so that removing the zeros leaves no decimal point beside the symbol.
    return locale.toCurrencyString(0.0, locale.currencySymbol(QLocale::CurrencySymbol), 0);
}

QString CurrencySymbolOf(const QString &currencyTextOfZero)
{
    return QString(currencyTextOfZero).remove(u'0').trimmed();
}

int CurrencySymbolPosOf(const QString &currencyTextOfZero)
{
    const QString symbol = CurrencySymbolOf(currencyTextOfZero);
    // Positions counted from 1; an absent symbol stands at 0, an empty one at 1.
    const qsizetype symbolPosition = symbol.isEmpty() ? 1 : currencyTextOfZero.indexOf(symbol) + 1;
    const qsizetype zeroPosition = currencyTextOfZero.indexOf(u'0') + 1;
    // 0 puts the symbol before the number, 1 after it: "$0" compares 1 with 2 and gives 0, "0 €"
    // compares 3 with 1 and gives 1.
    return symbolPosition < zeroPosition ? 0 : 1;
}

QString ThousandsSeparator(const QLocale &locale)
{
    return locale.groupSeparator();
}

} // namespace MainFormats
