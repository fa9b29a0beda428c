#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

class QLocale;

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
    static constexpr Currency fromUnits(std::int64_t units) { return fromRaw(units * Scale); }
    // Rounds to four decimal places, halves to the even neighbour.
    static Currency fromDouble(double value);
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

    // Text with a point and the given decimals, no grouping ("1234.50").
    QString toInvariantText(int decimals = 4) const;

    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // An amount times a quantity or a rate, rounded back to four decimals.
    Currency operator*(double factor) const;

    constexpr auto operator<=>(const Currency &) const = default;

private:
    std::int64_t m_raw = 0;
};

// An amount in the locale's currency format with two decimals ("$1,234.50").
QString currencyText(Currency value, const QLocale &locale);

// Integer division of a by b, rounding halves to the even quotient.
std::int64_t divideRoundHalfEven(std::int64_t a, std::int64_t b);

Q_DECLARE_METATYPE(Currency)
