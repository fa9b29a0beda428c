#pragma once

#include <QBrush>
#include <QColor>

#include <cstdint>

namespace chart {

// Black or white, whichever reads on the given background.
QColor textColorOn(const QColor &background);

// The fill of slice or series number index in a viewing style: colours, grey
// shades, or grey shades with a hatch each.
QBrush seriesBrush(int index, int viewingStyle);
// The same for a colour the page chose (kept in colour, made grey otherwise).
QBrush seriesBrush(int index, int viewingStyle, const QColor &chosen);

// The brush of a background: the colour, or with gradient on, the colour
// fading from a lighter tone at the top.
QBrush backgroundBrush(const QColor &color, bool gradient);

} // namespace chart
