/*
 * Reads typed text by reducing it to a simpler form before converting it. The three number readers
 * share plainFigure, which strips symbol, sign and separators by locale and leaves digits with a
 * point, or nothing when a character does not fit. toDate tries the field's pattern, then numbers
 * alone, then a month in words, and takes the first valid result; toTime goes from the pattern to
 * a fixed list of forms, then to the same list with the AM and PM markers rewritten. A date typed
 * without a year depends on today's date.
 */
#include "TextValue.h"

#include "userlocale.h"

#include <QRegularExpression>

#include <cmath>

namespace controls::TextValue {

namespace {

bool isCLocale(const QLocale &locale)
{
    return locale.language() == QLocale::C;
}

QStringList currencySymbols(const QLocale &locale)
{
    QStringList symbols;
    for (const QString &s : {locale.currencySymbol(QLocale::CurrencySymbol), locale.currencySymbol(QLocale::CurrencyIsoCode),
                             locale.currencySymbol(QLocale::CurrencyDisplayName)})
        if (!s.isEmpty() && !symbols.contains(s))
            symbols << s;
    if (isCLocale(locale))
        symbols << QStringLiteral("$") << QStringLiteral("USD");
    // Longest first, so that "US$" goes before "$".
    std::sort(symbols.begin(), symbols.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return symbols;
}

bool isBlankLike(QChar c)
{
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The figure of an amount or number as plain text with a point ("-30000.5"):
// symbol, group separators and sign forms taken off; empty when the text is
// not one figure.
QString plainFigure(const QString &input, const QLocale &locale)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    bool negative = false;
    // Parentheses come off before the symbol, so "($5)" is down to "$5" when the symbols are
    // tried.
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    for (const QString &symbol : currencySymbols(locale)) {
        if (text.startsWith(symbol, Qt::CaseInsensitive)) {
            text = text.mid(symbol.size()).trimmed();
            break;
        }
        if (text.endsWith(symbol, Qt::CaseInsensitive)) {
            text.chop(symbol.size());
            text = text.trimmed();
            break;
        }
        // "-$5": the sign before the symbol.
        if ((text.startsWith(u'-') || text.startsWith(u'+')) && text.mid(1).trimmed().startsWith(symbol, Qt::CaseInsensitive)) {
            text = text.left(1) + text.mid(1).trimmed().mid(symbol.size()).trimmed();
            break;
        }
    }
    const QString minus = locale.negativeSign();
    if (text.startsWith(u'-') || (!minus.isEmpty() && text.startsWith(minus))) {
        // Flipped, not set: a minus inside parentheses cancels them, so "(-5)" gives "5".
        negative = !negative;
        text = text.mid(text.startsWith(u'-') ? 1 : minus.size()).trimmed();
    } else if (text.startsWith(u'+')) {
        text = text.mid(1).trimmed();
    } else if (text.endsWith(u'-')) {
        negative = !negative;
        text.chop(1);
        text = text.trimmed();
    }
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    // Where the locale groups with one kind of blank, any blank will do, since a plain space is
    // what a keyboard gives: "30 000,5" with a decimal comma becomes "30000.5".
    const bool blankGroups = group.size() == 1 && isBlankLike(group.at(0));
    QString figure;
    bool seenDecimal = false;
    int digits = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            // Digits of other scripts become 0 to 9 here, as QString's own number conversions
            // expect.
            figure += QChar(u'0' + c.digitValue());
            ++digits;
        } else if (!seenDecimal && text.mid(i, decimal.size()) == decimal) {
            figure += u'.';
            seenDecimal = true;
            i += int(decimal.size()) - 1;
        } else if (!seenDecimal && digits > 0 && (text.mid(i, group.size()) == group || (blankGroups && isBlankLike(c)))) {
            i += int(group.size()) - 1;
        } else {
            return {};
        }
    }
    // A lone decimal point or an empty rest is not a figure, while ".5" and "5." are.
    if (digits == 0)
        return {};
    return negative ? u'-' + figure : figure;
}

// Two-digit years fall in 1930 to 2029, as the program has always read them.
int fullYear(int year, int digits)
{
    // The count of digits typed decides, not the value: "25" is 2025, but "0025" stays year 25.
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

enum class Order { MDY, DMY, YMD };

// The order of day, month and year in a pattern; none for a pattern that
// names the month in words.
std::optional<Order> orderOf(const QString &pattern)
{
    const QString p = userlocale::ToQtPattern(pattern);
    const int d = p.indexOf(u'd'), m = p.indexOf(u'M'), y = p.indexOf(u'y');
    if (d < 0 || m < 0 || p.contains(QStringLiteral("MMM")))
        return std::nullopt;
    // The first place of each letter gives the order: "yyyy-MM-dd" has y at 0, M at 5 and d at 8,
    // so YMD. Without a y, only day and month are compared.
    if (y >= 0 && y < m && y < d)
        return Order::YMD;
    return m < d ? Order::MDY : Order::DMY;
}

// The field's pattern decides first, then the locale's short date; MDY remains for the C locale
// and where the short date gives no order either.
Order userOrder(const QString &pattern, const QLocale &locale)
{
    if (auto order = orderOf(pattern))
        return *order;
    if (isCLocale(locale))
        return Order::MDY;
    return orderOf(userlocale::ShortDatePattern(locale)).value_or(Order::MDY);
}

// yearDigits is the number of digits typed; a caller with a full year passes 4, so fullYear leaves
// it alone.
QDate makeDate(int year, int yearDigits, int month, int day)
{
    const QDate date(fullYear(year, yearDigits), month, day);
    return date.isValid() ? date : QDate();
}

// "6/14/2025", "14.6.25", "2025-06-14", "6/14".
QDate numericDate(const QString &text, Order order)
{
    // The two separators need not match, and a closing dot is allowed, as in "14.6.".
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})\\s*[/.\\- ]\\s*(\\d{1,2})(?:\\s*[/.\\- ]\\s*(\\d{1,4}))?\\.?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    const QString a = match.captured(1), b = match.captured(2), c = match.captured(3);
    if (a.size() > 2) // the year first, whatever the user's order
        return c.isEmpty() ? QDate() : makeDate(a.toInt(), int(a.size()), b.toInt(), c.toInt());
    // Without a year, YMD reads month before day as MDY does, so "6/14" is 14 June in both.
    if (c.isEmpty()) {
        const int year = QDate::currentDate().year();
        return order == Order::DMY ? makeDate(year, 4, b.toInt(), a.toInt()) : makeDate(year, 4, a.toInt(), b.toInt());
    }
    // A year in last place has one, two or four digits; "6/14/5" in MDY order is 2005.
    if (c.size() == 3)
        return {};
    switch (order) {
    case Order::MDY: return makeDate(c.toInt(), int(c.size()), a.toInt(), b.toInt());
    case Order::DMY: return makeDate(c.toInt(), int(c.size()), b.toInt(), a.toInt());
    case Order::YMD: return makeDate(a.toInt(), int(a.size()), b.toInt(), c.toInt());
    }
    return {};
}

int monthNamed(const QString &word, const QLocale &locale)
{
    const QString w = word.toCaseFolded();
    for (const QLocale &l : {locale, QLocale::c()}) {
        for (int month = 1; month <= 12; ++month) {
            for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                QString name = l.monthName(month, format).toCaseFolded();
                // Tokens from namedMonthDate hold no dots, so an abbreviated name such as "Jan."
                // must lose its own to match.
                if (name.endsWith(u'.'))
                    name.chop(1);
                if (!name.isEmpty() && w == name)
                    return month;
                if (l.standaloneMonthName(month, format).toCaseFolded() == w)
                    return month;
            }
        }
    }
    return 0;
}

bool isDayName(const QString &word, const QLocale &locale)
{
    const QString w = word.toCaseFolded();
    for (const QLocale &l : {locale, QLocale::c()})
        for (int day = 1; day <= 7; ++day)
            for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat})
                if (l.dayName(day, format).toCaseFolded().remove(u'.') == w)
                    return true;
    return false;
}

// "June 14, 2025", "14 Jun 2025", "14-Jun-25", "Saturday, June 14".
QDate namedMonthDate(const QString &text, const QLocale &locale)
{
    // Letters and digits split even without a separator: "14th" becomes "14" and "th", and "th"
    // makes the text no date.
    static const QRegularExpression tokens(QStringLiteral("(\\d+|[^\\d\\s,./\\-]+)"));
    int month = 0;
    QList<QString> numbers;
    for (auto it = tokens.globalMatch(text); it.hasNext();) {
        const QString token = it.next().captured(1);
        if (token.at(0).isDigit()) {
            numbers << token;
            continue;
        }
        // Only the first month word is taken; a second one goes on to the check below and, unless
        // it is also a day name, ends the reading.
        if (const int m = monthNamed(token, locale); m > 0 && month == 0) {
            month = m;
            continue;
        }
        if (!isDayName(token, locale) && token.compare(QStringLiteral("of"), Qt::CaseInsensitive) != 0)
            return {};
    }
    if (month == 0 || numbers.isEmpty() || numbers.size() > 2)
        return {};
    // A single number is a day of this year; "June 2025" has a year but no day and is refused.
    if (numbers.size() == 1)
        return numbers[0].size() > 2 ? QDate() : makeDate(QDate::currentDate().year(), 4, month, numbers[0].toInt());
    // A four-digit number, or one above 31, is the year wherever it stands.
    const bool yearFirst = numbers[0].size() > 2 || numbers[0].toInt() > 31;
    const QString &day = yearFirst ? numbers[1] : numbers[0];
    const QString &year = yearFirst ? numbers[0] : numbers[1];
    if (day.size() > 2)
        return {};
    return makeDate(year.toInt(), int(year.size()), month, day.toInt());
}

} // namespace

std::optional<Currency> toCurrency(const QString &text, const QLocale &locale)
{
    const QString figure = plainFigure(text, locale);
    if (figure.isEmpty())
        return std::nullopt;
    return Currency::fromInvariantText(figure);
}

std::optional<double> toNumber(const QString &text, const QLocale &locale)
{
    const QString figure = plainFigure(text, locale);
    if (figure.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = figure.toDouble(&ok);
    // A figure too large for a double is refused, not returned as infinity.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> toWholeNumber(const QString &text, const QLocale &locale)
{
    QString figure = plainFigure(text, locale);
    // "7.0" is cut to "7"; "7.5" is refused rather than rounded.
    if (const int point = int(figure.indexOf(u'.')); point >= 0) {
        for (int i = point + 1; i < figure.size(); ++i)
            if (figure.at(i) != u'0')
                return std::nullopt;
        figure.truncate(point);
    }
    bool ok = false;
    // An empty figure, from unreadable text or from ".0" once cut, fails here, as does one beyond
    // 64 bits.
    const qint64 value = figure.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QDate toDate(const QString &input, const QString &pattern, const QLocale &locale)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    if (!pattern.isEmpty())
        if (const QDate date = userlocale::ParseDate(text, pattern, locale); date.isValid())
            return date;
    // The pattern still sets the order of the numbers when the text did not fit it exactly.
    if (const QDate date = numericDate(text, userOrder(pattern, locale)); date.isValid())
        return date;
    return namedMonthDate(text, locale);
}

QTime toTime(const QString &input, const QString &pattern, const QLocale &locale)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    if (!pattern.isEmpty())
        if (const QTime exact = userlocale::ParseTime(text, pattern, locale); exact.isValid())
            return exact;
    // An hour alone needs a marker: "7 PM" fits a form, a bare "7" fits none.
    static const QStringList forms{
        QStringLiteral("h:mm AP"), QStringLiteral("h:mmAP"), QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm:ssAP"),
        QStringLiteral("h AP"),    QStringLiteral("hAP"),    QStringLiteral("H:mm"),       QStringLiteral("H:mm:ss"),
        QStringLiteral("h:mm ap"), QStringLiteral("h:mmap"), QStringLiteral("h ap"),       QStringLiteral("hap"),
        QStringLiteral("h:mm:ss ap"), QStringLiteral("h:mm:ssap"), QStringLiteral("H.mm"),
    };
    // The C locale reads AM and PM in English whatever the user's language.
    const QLocale c = QLocale::c();
    for (const QString &form : forms)
        if (const QTime time = c.toTime(text, form); time.isValid())
            return time;
    // "7:30 p.m." and the locale's own markers.
    QString marked = text;
    // The forms know no dotted markers: "7:30 p.m." turns into "7:30 PM", which "h:mm AP" reads as
    // 19:30.
    marked.replace(QStringLiteral("a.m."), QStringLiteral("AM"), Qt::CaseInsensitive)
        .replace(QStringLiteral("p.m."), QStringLiteral("PM"), Qt::CaseInsensitive);
    if (!locale.amText().isEmpty())
        marked.replace(locale.amText(), QStringLiteral("AM"), Qt::CaseInsensitive);
    if (!locale.pmText().isEmpty())
        marked.replace(locale.pmText(), QStringLiteral("PM"), Qt::CaseInsensitive);
    // Unchanged text has failed every form already.
    if (marked != text)
        for (const QString &form : forms)
            if (const QTime time = c.toTime(marked, form); time.isValid())
                return time;
    return {};
}

bool isZero(const QDate &date)
{
    // A null date is not equal to this one, so toDate's answer for unreadable text does not count
    // as zero.
    return date == QDate(1899, 12, 30);
}

bool isZero(const QTime &time)
{
    return time == QTime(0, 0);
}

} // namespace controls::TextValue
