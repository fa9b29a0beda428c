/*
 * Chooses the brushes and the text colour for a chart. A slice or series number picks its entry by
 * remainder, so any count of items gets a brush, though entries repeat in the end. In colour the
 * palette or the chosen colour is used; the other styles share one path through greys and hatches.
 */
#include "ChartPalette.h"

#include "ChartSettings.h"

#include <QLinearGradient>

#include <array>

namespace chart {

namespace {

constexpr std::array<QRgb, 16> Colors{
    0x4E79A7, 0xF28E2B, 0xE15759, 0x76B7B2, 0x59A14F, 0xEDC948, 0xB07AA1, 0xFF9DA7,
    0x9C755F, 0xBAB0AC, 0x1F77B4, 0xAEC7E8, 0x8C564B, 0xC49C94, 0x17BECF, 0xBCBD22,
};
// Dark and light alternate, so that neighbours differ; number 6 starts again at 64.
constexpr std::array<int, 6> Greys{64, 208, 112, 240, 160, 32};
constexpr std::array<Qt::BrushStyle, 7> Hatches{Qt::SolidPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::FDiagPattern,
                                                Qt::HorPattern, Qt::DiagCrossPattern, Qt::VerPattern};

QColor greyOf(int index) { return QColor::fromHsv(0, 0, Greys[size_t(index) % Greys.size()]); }

// A colour repeated after the palette runs out gets a darker or lighter tone,
// so neighbouring slices of a long list still differ.
QColor paletteColor(int index)
{
    const QColor base = QColor::fromRgb(Colors[size_t(index) % Colors.size()]);
    // Number 16 is the first colour darker, 32 the same colour lighter, and 48 the plain colour
    // again.
    switch ((index / int(Colors.size())) % 3) {
    case 1:
        return base.darker(135);
    case 2:
        return base.lighter(125);
    default:
        return base;
    }
}

QBrush monochromeBrush(int index, int viewingStyle)
{
    if (viewingStyle == ViewingStyle::Monochrome)
        return QBrush(greyOf(index));
    // A hatch needs contrast: dark lines on the lighter greys.
    const Qt::BrushStyle hatch = Hatches[size_t(index) % Hatches.size()];
    // The brush colour paints the hatch lines alone, hence black. Numbers 0, 7 and 14 are solid,
    // in greys 64, 208 and 112.
    return QBrush(hatch == Qt::SolidPattern ? greyOf(index) : QColor(Qt::black), hatch);
}

} // namespace

QColor textColorOn(const QColor &background)
{
    return background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

QBrush seriesBrush(int index, int viewingStyle)
{
    if (viewingStyle == ViewingStyle::Color)
        return QBrush(paletteColor(index));
    return monochromeBrush(index, viewingStyle);
}

QBrush seriesBrush(int index, int viewingStyle, const QColor &chosen)
{
    if (viewingStyle == ViewingStyle::Color)
        return QBrush(chosen);
    return monochromeBrush(index, viewingStyle);
}

QBrush backgroundBrush(const QColor &color, bool gradient)
{
    if (!gradient)
        return QBrush(color);
    QLinearGradient fade(0, 0, 0, 1);
    // Makes 0 to 1 span the filled shape; in plain coordinates the whole fade would be one unit
    // high.
    fade.setCoordinateMode(QGradient::ObjectBoundingMode);
    fade.setColorAt(0, color.lighter(130));
    fade.setColorAt(1, color);
    return QBrush(fade);
}

} // namespace chart
