/*
 * Builds a value axis from the lowest and highest amounts: the range is widened to include zero, a
 * round step is chosen, both ends move outwards to multiples of it, and each tick gets its text.
 */
#include "ValueScale.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr int TargetSteps = 5;

// 1, 2 or 5 times a power of ten, at least span / TargetSteps.
double roundStep(double span)
{
    // The span must be above zero for the logarithm. A span of 12 gives 2.4 and so a step of 5; 37
    // gives 7.4, which passes 5 and becomes 10. The tolerance keeps a rounding error from skipping
    // a factor that fits exactly.
    const double raw = span / TargetSteps;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= raw * (1 - 1e-9))
            return factor * power;
    return 10 * power;
}

// A step of 0.05 needs 2 decimals, 0.5 needs 1.
int decimalsOf(double step) { return step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9)); }

QString groupedDigits(const QString &digits, const QString &separator)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A separator goes wherever a multiple of three digits remains: "1234567" is split after 1
        // and after 4.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

// A tick as "prefix", grouped digits, the locale's decimal point, "suffix".
QString patternText(double value, int decimals, const QStringList &parts, const QLocale &locale)
{
    QString plain = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : locale.decimalPoint() + plain.mid(point + 1);
    // A tick that rounds to zero gets no minus sign. The sign stands before the prefix, and parts
    // absent from the format count as empty.
    const bool negative = value < 0 && plain.contains(QRegularExpression(QStringLiteral("[1-9]")));
    const QString sign = negative ? locale.negativeSign() : QString();
    return sign + parts.value(0) + groupedDigits(whole, parts.value(1)) + fraction + parts.value(2);
}

} // namespace

ValueScale ValueScale::of(Currency lowest, Currency highest, const QString &axisFormat, const QLocale &locale)
{
    const double low = std::min(lowest.toDouble(), 0.0);
    double high = std::max(highest.toDouble(), 0.0);
    // Happens only when both ends are zero; the axis then runs from 0 to 1 in steps of 0.2.
    if (high - low <= 0)
        high = low + 1;

    ValueScale scale;
    scale.step = roundStep(high - low);
    // For -30 to 170 the step is 50 and the range -50 to 200, which makes six ticks. Each tick is
    // computed from the minimum, so rounding errors don't add up.
    scale.minimum = std::floor(low / scale.step + 1e-9) * scale.step;
    scale.maximum = std::ceil(high / scale.step - 1e-9) * scale.step;
    const int decimals = decimalsOf(scale.step);
    const QStringList parts = axisFormat.split(QLatin1Char('|'));
    const int count = int(std::lround((scale.maximum - scale.minimum) / scale.step));
    for (int i = 0; i <= count; ++i) {
        const double tick = scale.minimum + i * scale.step;
        scale.ticks.append(tick);
        scale.labels.append(axisFormat.isEmpty() ? locale.toString(tick, 'f', decimals)
                                                 : patternText(tick, decimals, parts, locale));
    }
    return scale;
}

} // namespace chart
