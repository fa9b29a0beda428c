#pragma once

#include "ChartModel.h"

#include <QRectF>
#include <QSizeF>

class QPainter;

namespace chart {

// Draws the chart of a model into a rectangle of any painter (an image, a
// printer, a report page), as a window shows it. The chart is laid out at
// the rectangle's size in screen pixels, so texts keep their size against
// the chart whatever the device's resolution, and then scaled to fit.
void renderChart(const ChartModel &model, QPainter &painter, const QRectF &target);

// The same into a rectangle given in twips, for a painter that works in
// twips (a report page's display list): the chart is laid out at the
// rectangle's physical size.
void renderChartInTwips(const ChartModel &model, QPainter &painter, const QRectF &twips);

// That layout size: the target's physical size at 96 pixels an inch.
QSizeF layoutSizeFor(const QPainter &painter, const QRectF &target);

} // namespace chart
