/*
 * Turns a field's raw value into the text a report shows, and into the typed value that the
 * spreadsheet export writes for the same field. FormatValue and TypedValue run the same tests in
 * the same order: null, empty format, Yes/No, dates and times, Currency, then other numbers. A
 * change to one usually needs its match in the other, or a cell's value will differ from the
 * printed text. Both pass a value through asMoment when a format is given, so stored ISO text is
 * treated as a date or time before a number is tried.
 */
#include "ValueFormat.h"

#include "Currency.h"
#include "controls/CellText.h"
#include "userlocale.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace reportengine {

namespace {

// Dates and times may come as stored ISO text (a computed column has no
// declared type).
QVariant asMoment(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    // Qt also reads a bare date as a date and time at midnight, so the T is required here:
    // "2024-03-05" falls through and becomes a QDate.
    if (QDateTime dt = QDateTime::fromString(text, Qt::ISODate); dt.isValid() && text.contains(u'T'))
        return dt;
    if (QDate d = QDate::fromString(text, Qt::ISODate); d.isValid())
        return d;
    // The whole text must match a pattern, so "14:30" fails the first and is read by the second.
    for (const char *pattern : {"HH:mm:ss", "HH:mm"})
        if (QTime t = QTime::fromString(text, QLatin1String(pattern)); t.isValid())
            return t;
    return value;
}

bool isMoment(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime;
}

QString formatMoment(const QVariant &value, const QString &format, const QLocale &locale)
{
    const int id = value.metaType().id();
    if (IsNamedFormat(format, "General Date")) {
        if (id == QMetaType::QDate)
            return userlocale::GeneralDate(QDateTime(value.toDate(), QTime(0, 0)), locale);
        // A time needs some day to form a QDateTime; 30 December 1899 is day zero in the
        // spreadsheet export's day count too.
        if (id == QMetaType::QTime)
            return userlocale::GeneralDate(QDateTime(QDate(1899, 12, 30), value.toTime()), locale);
        return userlocale::GeneralDate(value.toDateTime(), locale);
    }
    // A format that matches none of the names below stays as the pattern, which is how the user's
    // own pictures get through.
    QString pattern = format;
    if (IsNamedFormat(format, "Short Date"))
        pattern = userlocale::ShortDatePattern(locale);
    else if (IsNamedFormat(format, "Long Date"))
        return locale.toString(value.toDate(), QLocale::LongFormat);
    else if (IsNamedFormat(format, "Long Time"))
        pattern = userlocale::TimePattern(locale);
    else if (IsNamedFormat(format, "Short Time"))
        pattern = QStringLiteral("HH:nn");
    if (id == QMetaType::QDate)
        return userlocale::Format(value.toDate(), pattern, locale);
    if (id == QMetaType::QTime)
        return userlocale::Format(value.toTime(), pattern, locale);
    return userlocale::Format(value.toDateTime(), pattern, locale);
}

bool isNumberPicture(const QString &format)
{
    // One 0 or # anywhere is enough, so callers test for dates and times first.
    return !format.isEmpty() && (format.contains(u'0') || format.contains(u'#'));
}

} // namespace

bool IsNamedFormat(const QString &format, const char *name)
{
    return format.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool IsTicked(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    // Text ticks as "true" or "yes" in any case, or as a non-zero number: "-1" ticks, while "0",
    // "no" and empty text do not.
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double n = text.toDouble(&ok);
        return ok && n != 0;
    }
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok && n != 0;
}

QString FormatValue(const QVariant &raw, const QString &format, const QLocale &locale)
{
    if (!raw.isValid() || raw.isNull())
        return {};
    // Without a format, text is not searched for dates: a stored "2024-03-05" comes back exactly
    // as it is.
    if (format.isEmpty()) {
        if (raw.metaType() == QMetaType::fromType<Currency>())
            return raw.value<Currency>().toInvariantText(2);
        if (raw.metaType().id() == QMetaType::Bool)
            return raw.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (raw.metaType().id() == QMetaType::QDate)
            return userlocale::Format(raw.toDate(), userlocale::ShortDatePattern(locale), locale);
        if (raw.metaType().id() == QMetaType::QTime)
            return userlocale::Format(raw.toTime(), userlocale::TimePattern(locale), locale);
        if (raw.metaType().id() == QMetaType::QDateTime)
            return userlocale::GeneralDate(raw.toDateTime(), locale);
        if (raw.metaType().id() == QMetaType::Double)
            return controls::CellText::formatNumber(raw.toDouble(), QStringLiteral("0.##############"), locale);
        return raw.toString();
    }
    // Null has already returned empty text, so it does not show as "No".
    if (IsNamedFormat(format, "Yes/No"))
        return IsTicked(raw) ? QStringLiteral("Yes") : QStringLiteral("No");
    const QVariant value = asMoment(raw);
    if (isMoment(value))
        return formatMoment(value, format, locale);
    if (IsNamedFormat(format, "Currency")) {
        if (value.metaType() == QMetaType::fromType<Currency>())
            return controls::CellText::formatCurrency(value.value<Currency>(), locale);
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) {
            const std::optional<Currency> parsed = Currency::parse(value.toString(), locale);
            return parsed ? controls::CellText::formatCurrency(*parsed, locale) : value.toString();
        }
        // An amount outside Currency's range gives no value, and the overflow text is shown in its
        // place.
        const std::optional<Currency> money = Currency::fromDoubleInRange(number);
        return money ? controls::CellText::formatCurrency(*money, locale) : CurrencyOverflow::ShownText();
    }
    if (controls::CellText::isNumber(value) || isNumberPicture(format) || IsNamedFormat(format, "Fixed") || IsNamedFormat(format, "Standard")
        || IsNamedFormat(format, "General Number")) {
        bool ok = false;
        const double number = value.metaType() == QMetaType::fromType<Currency>() ? value.value<Currency>().toDouble() : value.toDouble(&ok);
        // The Currency branch above never sets ok, so without this an amount would return as
        // unformatted text.
        if (value.metaType() == QMetaType::fromType<Currency>())
            ok = true;
        if (!ok)
            return value.toString();
        if (IsNamedFormat(format, "Fixed"))
            return controls::CellText::formatNumber(number, QStringLiteral("0.00"), locale);
        if (IsNamedFormat(format, "Standard"))
            return controls::CellText::formatNumber(number, QStringLiteral("#,##0.00"), locale);
        if (IsNamedFormat(format, "General Number"))
            return controls::CellText::formatNumber(number, QStringLiteral("0.##############"), locale);
        // Whatever format is left is used as the picture itself, for example "00" with the text
        // "7" read as 7.
        return controls::CellText::formatNumber(number, format, locale);
    }
    return value.toString();
}

QVariant TypedValue(const QVariant &raw, const QString &format)
{
    if (!raw.isValid() || raw.isNull() || IsNamedFormat(format, "Yes/No"))
        return {};
    const QMetaType currency = QMetaType::fromType<Currency>();
    // Dates are looked for in text only under a format, as in FormatValue, so unformatted ISO text
    // stays text in the export.
    const QVariant value = format.isEmpty() ? raw : asMoment(raw);
    if (isMoment(value))
        return value;
    if (IsNamedFormat(format, "Currency")) {
        if (value.metaType() == currency)
            return value;
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok) {
            const std::optional<Currency> money = Currency::fromDoubleInRange(number);
            // A number too large for Currency stays a plain double, so the export still gets a
            // number where FormatValue shows the overflow text.
            return money ? QVariant::fromValue(*money) : QVariant(number);
        }
        // No locale is passed in, so the default one is used; this agrees with FormatValue when
        // its caller leaves the locale out.
        const std::optional<Currency> parsed = Currency::parse(value.toString(), QLocale());
        return parsed ? QVariant::fromValue(*parsed) : QVariant();
    }
    // Numbers keep their own type whatever the format says; the export picks the number format
    // separately.
    if (value.metaType() == currency || controls::CellText::isNumber(value))
        return value;
    // A number picture or a named number format reads a text as a number.
    if (value.metaType().id() == QMetaType::QString
        && (isNumberPicture(format) || IsNamedFormat(format, "Fixed") || IsNamedFormat(format, "Standard") || IsNamedFormat(format, "General Number"))) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Text that is no number, such as "n/a", gives an invalid value, and the export then keeps
        // the cell as text.
        return ok ? QVariant(number) : QVariant();
    }
    return {};
}

} // namespace reportengine
