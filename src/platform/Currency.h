#pragma once

#include "ado/Error.h"

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

class QLocale;

// An amount past the range of money (about 922 trillion either way): the
// error 6 ("Overflow") of the Windows editions' money arithmetic, in the
// planner's words. Every operation of Currency that would leave the range
// fails with it, so a sum is never wrong.
class CurrencyOverflow : public ado::Error
{
public:
    static constexpr std::int32_t Number = 6;
    CurrencyOverflow();
    // What a sum or an amount that cannot be held shows in its place.
    static QString ShownText() { return QStringLiteral("Overflow"); }
};

// Money as the database keeps it: a signed 64-bit count of ten-thousandths,
// so sums over many rows never pick up binary floating-point error.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    static constexpr Currency fromUnits(std::int64_t units)
    {
        std::int64_t raw = 0;
        refuseIf(__builtin_mul_overflow(units, Scale, &raw));
        return fromRaw(raw);
    }
    // Rounds to four decimal places, halves to the even neighbour; a value
    // past the range of money (or NaN) fails with CurrencyOverflow.
    static Currency fromDouble(double value);
    // The same, with no amount for such a value: for showing one.
    static std::optional<Currency> fromDoubleInRange(double value);
    // Reads "1234.5", "-0.05" with a point, whatever the locale.
    static std::optional<Currency> fromInvariantText(const QString &text);
    // Reads an amount as the user types it: the locale's decimal and group
    // separators, an optional currency symbol, a leading minus or parentheses.
    static std::optional<Currency> parse(const QString &text, const QLocale &locale);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }

    // Rounds to the given number of decimals (0 to 4), halves to even:
    // 10.125 -> 10.12, 10.135 -> 10.14.
    Currency rounded(int decimals = 2) const;
    // Whether the amount can be rounded to decimals (all but the last few
    // ten-thousandths at either end of the range can).
    bool canRound(int decimals = 2) const;

    // Text with a point and the given decimals, no grouping ("1234.50").
    QString toInvariantText(int decimals = 4) const;

    // Each fails with CurrencyOverflow past the range of money.
    constexpr Currency operator+(Currency o) const
    {
        std::int64_t sum = 0;
        refuseIf(__builtin_add_overflow(m_raw, o.m_raw, &sum));
        return fromRaw(sum);
    }
    constexpr Currency operator-(Currency o) const
    {
        std::int64_t difference = 0;
        refuseIf(__builtin_sub_overflow(m_raw, o.m_raw, &difference));
        return fromRaw(difference);
    }
    constexpr Currency operator-() const { return Currency() - *this; }
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    // An amount times a quantity or a rate, rounded back to four decimals.
    Currency operator*(double factor) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    static constexpr void refuseIf(bool overflowed)
    {
        if (overflowed)
            throw CurrencyOverflow();
    }

    std::int64_t m_raw = 0;
};

// An amount in the locale's currency format with two decimals ("$1,234.50");
// one too near the end of the range to be rounded shows
// CurrencyOverflow::ShownText().
QString currencyText(Currency value, const QLocale &locale);

// Integer division of a by b, rounding halves to the even quotient.
std::int64_t divideRoundHalfEven(std::int64_t a, std::int64_t b);

Q_DECLARE_METATYPE(Currency)
