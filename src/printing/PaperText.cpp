/*
 * Turns lengths in twips into the number and unit that the screens show.
 */
#include "PaperText.h"

#include "paper/Units.h"

#include <QLocale>

namespace PaperText {

QString Length(double twips, int unit, int inchDecimals)
{
    using namespace paper::units;
    // Millimetres get no decimals, which also keeps them out of the trimming below: "100" must not
    // become "1".
    const int decimals = unit == Inches ? inchDecimals : 0;
    const double shown = inchDecimals == 2 ? ShownPaperDimension(twips, unit) : Shown(twips, unit);
    const QLocale locale;
    QString text = locale.toString(shown, 'f', decimals);
    if (decimals > 0) {
        // With two decimals, 12240 twips are 8.5 inches: "8.50" becomes "8.5". For 1440 twips
        // "1.00" loses both zeros, then the decimal point.
        while (text.endsWith(locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(locale.decimalPoint()))
            text.chop(locale.decimalPoint().size());
    }
    return text;
}

QString Unit(int unit)
{
    return unit == paper::units::Inches ? QStringLiteral(" in.") : QStringLiteral(" mm");
}

} // namespace PaperText
