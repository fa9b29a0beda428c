/*
 * Converts money between a 64-bit count of ten-thousandths, doubles and text, and rounds it. parse
 * strips the locale's marks and hands the rest to fromInvariantText, which fromDoubleInRange also
 * goes through, so typed and computed amounts share one rounding. Text that can't be read gives no
 * value, while fromDouble, and multiplication through it, throws CurrencyOverflow for a result out
 * of range.
 */
#include "Currency.h"

#include <QLocale>

#include <cmath>
#include <limits>

// Division truncates toward zero, so the remainder decides whether to step one further from zero;
// a tie steps only from an odd quotient. 25 / 10 gives 2, 35 / 10 gives 4 and -35 / 10 gives -4. b
// must not be zero.
std::int64_t divideRoundHalfEven(std::int64_t a, std::int64_t b)
{
    if (b < 0) {
        a = -a;
        b = -b;
    }
    std::int64_t q = a / b;
    std::int64_t r = a % b;
    if (r < 0) {
        r = -r;
        const std::int64_t twice = 2 * r;
        if (twice > b || (twice == b && (q % 2 != 0)))
            --q;
        return q;
    }
    const std::int64_t twice = 2 * r;
    if (twice > b || (twice == b && (q % 2 != 0)))
        ++q;
    return q;
}

CurrencyOverflow::CurrencyOverflow()
    : ado::Error(Number, QStringLiteral("The amount is too large: Celebrix works with amounts of up to 922,337,203,685,477 either way."),
                 QStringLiteral("Celebrix"))
{
}

Currency Currency::fromDouble(double value)
{
    if (const std::optional<Currency> amount = fromDoubleInRange(value))
        return *amount;
    throw CurrencyOverflow();
}

std::optional<Currency> Currency::fromDoubleInRange(double value)
{
    // Decide the rounding on the shortest decimal text of the double, so that
    // 10.125 (which is exact in binary) and 0.1 * 3 behave as a person expects.
    // Beyond the range of money (and for NaN) there is no amount: taking the
    // edge instead would make every sum with it wrong.
    const double scaled = value * double(Scale);
    // Tested before llround below, whose result is unspecified for a value that doesn't fit;
    // infinities are caught here too.
    if (std::isnan(scaled) || scaled >= 9223372036854775807.0 || scaled < -9223372036854775808.0)
        return std::nullopt;
    const QString text = QString::number(value, 'f', 8);
    if (auto parsed = fromInvariantText(text))
        return parsed;
    // Reached when fromInvariantText refuses the text, as it does for whole units at the very top
    // of the range that still fit in 64 bits.
    return fromRaw(std::llround(scaled));
}

std::optional<Currency> Currency::fromInvariantText(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int pos = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        pos = 1;
    }
    std::int64_t whole = 0;
    int digits = 0;
    for (; pos < text.size() && text[pos].isDigit(); ++pos, ++digits) {
        whole = whole * 10 + text[pos].digitValue();
        // Stopping one unit short of the limit leaves room for the fraction and its rounding, so
        // whole * Scale below can't overflow.
        if (whole > (INT64_MAX / Scale) - 1)
            return std::nullopt;
    }
    std::int64_t fraction = 0; // in 1e-8 units, then rounded to 1e-4
    int fractionDigits = 0;
    bool stickyBeyond = false;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        for (; pos < text.size() && text[pos].isDigit(); ++pos, ++digits) {
            if (fractionDigits < 8) {
                fraction = fraction * 10 + text[pos].digitValue();
                ++fractionDigits;
            } else if (text[pos] != u'0') {
                stickyBeyond = true;
            }
        }
    }
    // Refuses trailing characters and text without a digit, such as "-" or "."; "5." and ".5"
    // pass.
    if (pos != text.size() || digits == 0)
        return std::nullopt;
    for (; fractionDigits < 8; ++fractionDigits)
        fraction *= 10;
    // fraction is now in 1e-8; round to 1e-4 half to even, with digits past the
    // eighth breaking a tie upwards. The whole units are counted in 1e-4 (in
    // 1e-8 amounts above 92 billion would not fit in 64 bits).
    std::int64_t q = whole * Scale + fraction / 10000;
    // 0.00015 gives q = 1 and r = 5000, a tie on an odd q, so 2; 0.00005 stays at 0, but
    // 0.000050001 sets stickyBeyond and becomes 1.
    const std::int64_t r = fraction % 10000;
    if (r > 5000 || (r == 5000 && (stickyBeyond || q % 2 != 0)))
        ++q;
    return fromRaw(negative ? -q : q);
}

std::optional<Currency> Currency::parse(const QString &input, const QLocale &locale)
{
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    if (!symbol.isEmpty())
        text.remove(symbol);
    // Grouping must go before the decimal mark is turned into a point: where the point groups,
    // "1.234,50" becomes "1234,50" and then "1234.50".
    text.remove(locale.groupSeparator());
    // Where a no-break space groups the digits, an ordinary typed space is accepted as well.
    if (locale.groupSeparator() == QString(QChar(0x00A0)) || locale.groupSeparator() == QString(QChar(0x202F)))
        text.remove(u' ');
    text = text.trimmed();
    if (text.startsWith(u'-')) {
        // Flips the sign instead of setting it, so a minus inside parentheses cancels them: "(-5)"
        // reads as 5.
        negative = !negative;
        text = text.mid(1).trimmed();
    } else if (text.endsWith(u'-')) {
        negative = !negative;
        text.chop(1);
    }
    const QString decimal = locale.decimalPoint();
    if (decimal != QStringLiteral("."))
        text.replace(decimal, QStringLiteral("."));
    auto value = fromInvariantText(text);
    // One minus was taken off above, so a sign still in front means input such as "--5".
    if (!value || text.startsWith(u'-') || text.startsWith(u'+'))
        return std::nullopt;
    return negative ? -*value : *value;
}

namespace {

std::int64_t roundingStep(int decimals)
{
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return step;
}

} // namespace

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    const std::int64_t step = roundingStep(decimals);
    std::int64_t value = 0;
    // Rounding up can leave the 64-bit range: the largest raw value, ending in 5807, goes up to a
    // multiple of 10000 beyond it at 0 decimals. canRound makes the same test without raising an
    // error.
    refuseIf(__builtin_mul_overflow(divideRoundHalfEven(m_raw, step), step, &value));
    return fromRaw(value);
}

bool Currency::canRound(int decimals) const
{
    if (decimals >= 4)
        return true;
    const std::int64_t step = roundingStep(decimals);
    std::int64_t value = 0;
    return !__builtin_mul_overflow(divideRoundHalfEven(m_raw, step), step, &value);
}

QString Currency::toInvariantText(int decimals) const
{
    const Currency r = rounded(decimals);
    const bool negative = r.m_raw < 0;
    // Adding 1 before negating keeps the smallest 64-bit value from overflowing. The sign comes
    // from the rounded amount, so -0.004 at 2 decimals prints "0.00".
    const std::uint64_t magnitude = negative ? std::uint64_t(-(r.m_raw + 1)) + 1 : std::uint64_t(r.m_raw);
    QString text = QString::number(magnitude / Scale);
    if (decimals > 0) {
        // Padding to four digits keeps leading zeros: a remainder of 500 is "0500", cut to "05"
        // for 2 decimals.
        QString fraction = QStringLiteral("%1").arg(magnitude % Scale, 4, 10, QChar(u'0'));
        text += u'.' + fraction.left(decimals);
    }
    return negative ? u'-' + text : text;
}

Currency Currency::operator*(double factor) const
{
    return fromDouble(toDouble() * factor);
}

QString currencyText(Currency value, const QLocale &locale)
{
    if (!value.canRound(2))
        return CurrencyOverflow::ShownText();
    return locale.toCurrencyString(value.rounded(2).toDouble(), QString(), 2);
}
