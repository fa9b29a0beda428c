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

// That layout size: the target's physical size at 96 pixels an inch.
QSizeF layoutSizeFor(const QPainter &painter, const QRectF &target);

} // namespace chart
