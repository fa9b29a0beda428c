/*
 * Turns cell values into shown text and typed text into values, guided by the column's type, its
 * format and the locale. Showing sends dates and times to showDate and numbers to formatNumber or
 * namedNumber, and a value that cannot be converted mostly falls back to its own text. A number
 * format is split into sections, and the chosen one is parsed into a NumberPicture before any
 * digits are laid out. Reading goes through TextValue and ends in a type mismatch when the text
 * does not fit the type.
 */
#include "CellText.h"

#include "ControlError.h"
#include "TextValue.h"
#include "userlocale.h"

#include <QDateTime>

#include <cmath>

namespace controls::CellText {

namespace {

// Marked noreturn so that a branch of read can end here without returning a value.
[[noreturn]] void typeMismatch()
{
    throw ControlError(ControlErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

// An empty result has two causes, a number out of range or text that is no amount; show tells them
// apart with isNumber.
std::optional<Currency> moneyOf(const QVariant &value, const QLocale &locale)
{
    // Must come before the isNumber test, which is true for money as well and would send it
    // through a double.
    if (value.userType() == qMetaTypeId<Currency>())
        return value.value<Currency>();
    if (isNumber(value))
        return Currency::fromDoubleInRange(value.toDouble());
    return TextValue::toCurrency(value.toString(), locale);
}

std::optional<double> numberOf(const QVariant &value, const QLocale &locale)
{
    if (value.userType() == qMetaTypeId<Currency>())
        return value.value<Currency>().toDouble();
    // A Bool is let in here although isNumber refuses it; it counts as 1 or 0.
    if (isNumber(value) || value.typeId() == QMetaType::Bool)
        return value.toDouble();
    return TextValue::toNumber(value.toString(), locale);
}

QDate dateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    default: {
        const QString text = value.toString();
        // The first ten characters are enough for an ISO date, so "2024-03-05T14:30:00" gives 5
        // March 2024. Text in any other form gives an invalid date, which callers test for.
        const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
        return iso.isValid() ? iso : QDate();
    }
    }
}

QTime timeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QTime: return value.toTime();
    case QMetaType::QDateTime: return value.toDateTime().time();
    default: {
        // Text longer than ten characters with a T or a blank after the date loses its first
        // eleven: "2024-03-05 14:30:00" leaves "14:30:00". Other text is read as a time as it
        // stands.
        QString text = value.toString();
        if (text.size() > 10 && text.at(10) == u'T')
            text = text.mid(11);
        else if (text.size() > 10 && text.at(10) == u' ')
            text = text.mid(11);
        return QTime::fromString(text, Qt::ISODate);
    }
    }
}

// The date or time picture a named format stands for; the format itself
// when it is a picture already.
QString pictureOf(const QString &format, DataType type, const QLocale &locale)
{
    if (format.compare(QStringLiteral("Short Date"), Qt::CaseInsensitive) == 0)
        return userlocale::ShortDatePattern(locale);
    if (format.compare(QStringLiteral("Long Date"), Qt::CaseInsensitive) == 0)
        return locale.dateFormat(QLocale::LongFormat);
    if (format.compare(QStringLiteral("Short Time"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("HH:mm");
    if (format.compare(QStringLiteral("Medium Time"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("hh:mm AMPM");
    if (format.compare(QStringLiteral("Long Time"), Qt::CaseInsensitive) == 0)
        return userlocale::TimePattern(locale);
    // Text that is none of the names above is handed on as a picture, without a check.
    if (!format.isEmpty())
        return format;
    // Reached for an empty format, where the column's type picks the default picture.
    switch (type) {
    case DataType::Time: return userlocale::TimePattern(locale);
    case DataType::DateTime: return userlocale::ShortDatePattern(locale) + u' ' + userlocale::TimePattern(locale);
    default: return userlocale::ShortDatePattern(locale);
    }
}

bool isNamedNumberFormat(const QString &format)
{
    for (const char *name : {"Currency", "Fixed", "Standard", "Percent", "General Number"})
        if (format.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A single digit place is enough, so "#,##0" and "00" pass while "MM/dd/yyyy" does not. show
// relies on this to keep number formats apart from date pictures.
bool looksLikeNumberFormat(const QString &format)
{
    if (isNamedNumberFormat(format))
        return true;
    for (const QChar c : format)
        if (c == u'#' || c == u'0')
            return true;
    return false;
}

// Fixed, Standard and Percent become digit pictures and go back to formatNumber. That call cannot
// loop, because none of the pictures is itself a name. With Percent, 0.125 becomes 12.50 and a
// percent sign.
QString namedNumber(double value, const QString &format, const QLocale &locale)
{
    if (format.compare(QStringLiteral("Currency"), Qt::CaseInsensitive) == 0) {
        const std::optional<Currency> money = Currency::fromDoubleInRange(value);
        return money ? formatCurrency(*money, locale) : CurrencyOverflow::ShownText();
    }
    if (format.compare(QStringLiteral("Fixed"), Qt::CaseInsensitive) == 0)
        return formatNumber(value, QStringLiteral("0.00"), locale);
    if (format.compare(QStringLiteral("Standard"), Qt::CaseInsensitive) == 0)
        return formatNumber(value, QStringLiteral("#,##0.00"), locale);
    if (format.compare(QStringLiteral("Percent"), Qt::CaseInsensitive) == 0)
        return formatNumber(value, QStringLiteral("0.00%"), locale);
    // General Number and the empty format end here. Fifteen significant digits hide the noise of
    // binary fractions, so 0.1 + 0.2 shows as 0.3.
    QLocale plain(locale);
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

QString showDate(const QVariant &value, DataType type, const QString &format, const QLocale &locale)
{
    // The picture follows the column's type, not the value's: a QDateTime in a Date column without
    // a format shows its date alone.
    const QString picture = pictureOf(format, type, locale);
    if (type == DataType::Time || value.typeId() == QMetaType::QTime) {
        const QTime time = timeOf(value);
        return time.isValid() ? userlocale::Format(time, picture, locale) : value.toString();
    }
    if (type == DataType::DateTime || value.typeId() == QMetaType::QDateTime) {
        // A value without a readable time counts as midnight, but one without a date makes the
        // whole invalid and shows its own text.
        const QDateTime dateTime(dateOf(value), timeOf(value).isValid() ? timeOf(value) : QTime(0, 0));
        return dateTime.isValid() ? userlocale::Format(dateTime, picture, locale) : value.toString();
    }
    const QDate date = dateOf(value);
    return date.isValid() ? userlocale::Format(date, picture, locale) : value.toString();
}

// The pieces of one section of a number format.
struct NumberPicture
{
    // Literal text before the first digit place; suffix holds all that follows the last one.
    QString prefix;
    QString suffix;
    bool grouping = false;
    bool percent = false;
    // The count of "0" places before the decimal point, to which short numbers are padded.
    int minInteger = 0;
    // The "0" places after the point are always shown, while maxDecimals counts "#" places too and
    // sets the rounding. "0.0#" gives 1 and 2, so 1.5 stays 1.5 and 1.256 becomes 1.26.
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Reads the section once from left to right. Text goes to the prefix until a digit place is met,
// and the first literal after that closes the number, so later digits are plain suffix text.
// "$#,##0.0#" gives the prefix "$", grouping, one integer place, and one to two decimals.
NumberPicture pictureOfSection(const QString &section)
{
    NumberPicture p;
    bool inNumber = false, afterNumber = false, inDecimals = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        QString literal;
        if (c == u'"') {
            // A quote that is not closed runs to the end of the section. Quoted and escaped
            // characters skip the tests below, so a percent sign among them does not scale the
            // number.
            const int end = int(section.indexOf(u'"', i + 1));
            literal = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? int(section.size()) : end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            literal = section.at(++i);
        } else if (!afterNumber && (c == u'0' || c == u'#' || (inNumber && (c == u',' || c == u'.')) || c == u'.')) {
            // A point may open the number, as in ".00", but a comma counts as grouping after the
            // first place and is literal text before it.
            inNumber = true;
            if (c == u'.')
                inDecimals = true;
            else if (c == u',')
                p.grouping = true;
            else if (inDecimals) {
                ++p.maxDecimals;
                if (c == u'0')
                    ++p.minDecimals;
            } else if (c == u'0') {
                ++p.minInteger;
            }
            continue;
        } else {
            // The sign stays in the shown text and also makes formatNumber multiply by 100.
            if (c == u'%')
                p.percent = true;
            literal = c;
        }
        if (inNumber)
            afterNumber = true;
        (afterNumber ? p.suffix : p.prefix) += literal;
    }
    return p;
}

// Expects bare digits without sign or decimals. A separator goes in wherever the digits still to
// come are a multiple of three: in 1234567 that is before the 2 (six left) and before the 5 (three
// left).
QString grouped(const QString &digits, const QLocale &locale)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += locale.groupSeparator();
        out += digits.at(i);
    }
    return out;
}

} // namespace

// Bool and text made of digits are not numbers here; numberOf handles those itself.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long: return true;
    default: return value.userType() == qMetaTypeId<Currency>();
    }
}

QString formatCurrency(const Currency &value, const QLocale &locale)
{
    return currencyText(value, locale);
}

// Works on the absolute value and adds the sign at the end. Sections are parted by semicolons: the
// first for positive numbers, the second for negative ones, the third for zero.
QString formatNumber(double value, const QString &format, const QLocale &locale)
{
    if (format.isEmpty() || isNamedNumberFormat(format))
        return namedNumber(value, format, locale);
    const QStringList sections = format.split(u';');
    const bool negative = value < 0;
    QString section = sections.first();
    bool signInSection = false;
    // A section for negatives brings its own mark: under "0.00;(0.00)" the value -5 shows as
    // (5.00) with no minus. An empty second section falls back to the first, with the locale's
    // sign.
    if (negative && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        signInSection = true;
    }
    const NumberPicture p = pictureOfSection(section);
    double magnitude = std::fabs(value) * (p.percent ? 100.0 : 1.0);
    QString digits = QString::number(magnitude, 'f', p.maxDecimals);
    // Zero is judged after rounding, so 0.004 with two decimals counts as zero. Under
    // "0.00;-0.00;none" it shows "none".
    if (sections.size() > 2 && !sections.at(2).isEmpty() && digits.toDouble() == 0.0)
        return pictureOfSection(sections.at(2)).prefix + pictureOfSection(sections.at(2)).suffix;
    QString whole = digits.section(u'.', 0, 0);
    QString fraction = digits.section(u'.', 1, 1);
    // Drops zeros that "#" places do not need, down to minDecimals. Under "#.##" the value 2 loses
    // its whole fraction, and the decimal point is then left out too.
    while (fraction.size() > p.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Clearing a lone zero leaves the padding below in sole charge of leading zeros: under "00"
    // the value 7 becomes 07.
    if (whole == QStringLiteral("0"))
        whole.clear();
    // A number never shows without a digit before its decimal separator.
    const int minInteger = std::max(p.minInteger, 1);
    while (whole.size() < minInteger)
        whole.prepend(u'0');
    QString text = p.grouping ? grouped(whole, locale) : whole;
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    // Also judged after rounding, so -0.004 with two decimals shows 0.00 and not -0.00. The sign
    // goes before the prefix, as in -$5.
    const bool showsZero = digits.toDouble() == 0.0;
    const QString sign = negative && !signInSection && !showsZero ? locale.negativeSign() : QString();
    return sign + p.prefix + text + p.suffix;
}

// The tests run from special to general, and their order matters: dates come before money, money
// before number formats, and plain text last.
QString show(const QVariant &value, DataType type, const QString &format, const QLocale &locale)
{
    if (!value.isValid() || value.isNull())
        return {};
    // The tick stands for the value, so the cell has no text of its own.
    if (type == DataType::Boolean)
        return {};
    const bool dateType = type == DataType::Date || type == DataType::Time || type == DataType::DateTime;
    const bool dateValue = value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QTime ||
                           value.typeId() == QMetaType::QDateTime;
    // A Text column joins the dates if its format is no number format and the value starts with an
    // ISO date, so "2024-03-05" can follow "Short Date".
    if (dateType || dateValue || (!format.isEmpty() && !looksLikeNumberFormat(format) && type == DataType::Text &&
                                  dateOf(value).isValid()))
        return showDate(value, type, format, locale);
    if (format.compare(QStringLiteral("Currency"), Qt::CaseInsensitive) == 0 || type == DataType::Currency) {
        if (const auto money = moneyOf(value, locale)) {
            // Without a format, money shows as a plain number, 12.50 as 12.5; the named format
            // gives it the currency layout.
            if (format.isEmpty() || format.compare(QStringLiteral("Currency"), Qt::CaseInsensitive) == 0)
                return format.isEmpty() ? namedNumber(money->toDouble(), {}, locale) : formatCurrency(*money, locale);
            return formatNumber(money->toDouble(), format, locale);
        }
        // A number past the range of money is no amount.
        return isNumber(value) ? CurrencyOverflow::ShownText() : value.toString();
    }
    if (!format.isEmpty() && looksLikeNumberFormat(format)) {
        if (const auto number = numberOf(value, locale))
            return formatNumber(*number, format, locale);
        return value.toString();
    }
    // Converts numeric text in these columns too; text that is no number falls through and shows
    // unchanged.
    if (type == DataType::Single || type == DataType::Double) {
        if (const auto number = numberOf(value, locale))
            return namedNumber(*number, {}, locale);
    }
    // Covers floating values in columns of other types, so they get the same 15 digits.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return namedNumber(value.toDouble(), {}, locale);
    return value.toString();
}

// The counterpart of show. Blank text gives a null QVariant in all but Text columns, and text that
// does not fit the type throws.
QVariant read(const QString &text, DataType type, const QString &format, const QLocale &locale)
{
    // Returned before the trimming below, so the blanks a user types into a Text column are kept.
    if (type == DataType::Text)
        return text;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    switch (type) {
    case DataType::Text: return text;
    case DataType::Boolean: {
        // These words are compared without regard to case and are the same in any locale.
        for (const char *yes : {"True", "Yes", "On", "-1", "1"})
            if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
                return true;
        for (const char *no : {"False", "No", "Off", "0"})
            if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                return false;
        typeMismatch();
    }
    case DataType::Integer:
    case DataType::Long: {
        const auto n = TextValue::toWholeNumber(t, locale);
        // One limit serves both ends: 32767 also allows values down to -32768.
        const qint64 limit = type == DataType::Integer ? 32767 : 2147483647;
        if (!n || *n > limit || *n < -limit - 1)
            typeMismatch();
        return *n;
    }
    case DataType::Single:
    case DataType::Double: {
        const auto n = TextValue::toNumber(t, locale);
        if (!n)
            typeMismatch();
        return *n;
    }
    case DataType::Currency: {
        const auto money = TextValue::toCurrency(t, locale);
        if (!money)
            typeMismatch();
        return QVariant::fromValue(*money);
    }
    case DataType::Date: {
        // Uses the same picture as show, so a date is read back in the form the column displays.
        const QDate date = TextValue::toDate(t, pictureOf(format, type, locale), locale);
        if (!date.isValid())
            typeMismatch();
        return date;
    }
    case DataType::Time: {
        const QTime time = TextValue::toTime(t, pictureOf(format, type, locale), locale);
        if (!time.isValid())
            typeMismatch();
        return time;
    }
    case DataType::DateTime: {
        const QString datePicture = userlocale::ShortDatePattern(locale);
        // The whole text is tried first, because a date may contain blanks itself; a date alone
        // gets midnight.
        if (const QDate date = TextValue::toDate(t, datePicture, locale); date.isValid())
            return QDateTime(date, QTime(0, 0));
        // The date, then the time after the first blank that leaves a date.
        for (int blank = int(t.indexOf(u' ')); blank > 0; blank = int(t.indexOf(u' ', blank + 1))) {
            // "3/5/2024 2:30 PM" is cut at its first blank into "3/5/2024" and "2:30 PM". If
            // either half fails, the next blank is tried.
            const QDate date = TextValue::toDate(t.left(blank), datePicture, locale);
            const QTime time = TextValue::toTime(t.mid(blank + 1), QString(), locale);
            if (date.isValid() && time.isValid())
                return QDateTime(date, time);
        }
        typeMismatch();
    }
    }
    typeMismatch();
}

} // namespace controls::CellText
