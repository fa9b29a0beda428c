#include "Units.h"

#include <cmath>

namespace paper::units {

double RoundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Scaled values such as 4.125 * 1000 are exact enough to round as they
    // stand; nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(value * scale) / scale;
}

namespace {

double shownWith(double twips, int unit, int inchDecimals)
{
    if (unit == Inches)
        return RoundHalfEven(double(float(twips / TwipsPerInch)), inchDecimals);
    return RoundHalfEven(double(float(twips * 10.0 / TwipsPerCentimetre)), 0);
}

} // namespace

double Shown(double twips, int unit) { return shownWith(twips, unit, 3); }

double ShownPaperDimension(double twips, int unit) { return shownWith(twips, unit, 2); }

double ToTwips(double number, int unit)
{
    return unit == Inches ? number * TwipsPerInch : number / 10.0 * TwipsPerCentimetre;
}

double ToWholeTwips(double number, int unit) { return RoundHalfEven(ToTwips(number, unit), 0); }

const char *Label(int unit) { return unit == Inches ? "in." : "mm."; }

} // namespace paper::units
