/*
 * Draws a chart through a temporary graphics scene into any painter. Both entry points first work
 * out a layout size in pixels of 96 to the inch, one from the painter's device and one from twips,
 * and then share renderLaidOut(). An empty target draws nothing.
 */
#include "ChartPicture.h"

#include "ChartCanvas.h"

#include <QGraphicsScene>
#include <QPaintDevice>
#include <QPainter>

namespace chart {

namespace {
constexpr qreal ScreenDpi = 96;
constexpr qreal SmallestSide = 40;
} // namespace

QSizeF layoutSizeFor(const QPainter &painter, const QRectF &target)
{
    // A target that maps to 1200 device pixels at 600 dpi is 2 inches, so it is laid out 192
    // pixels wide. Without a device or a usable dpi, device pixels count as screen pixels.
    const QRectF onDevice = painter.worldTransform().mapRect(target);
    const QPaintDevice *device = painter.device();
    const qreal dpiX = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : ScreenDpi;
    const qreal dpiY = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : ScreenDpi;
    return QSizeF(std::max(SmallestSide, onDevice.width() * ScreenDpi / dpiX),
                  std::max(SmallestSide, onDevice.height() * ScreenDpi / dpiY));
}

namespace {

// The chart laid out at size (in screen pixels) and scaled into target.
void renderLaidOut(const ChartModel &model, QPainter &painter, const QRectF &target, const QSizeF &size)
{
    QGraphicsScene scene;
    auto *canvas = new ChartCanvas;
    // The scene owns the canvas from here and deletes it when the function ends.
    scene.addItem(canvas);
    // Sized first, so the layout is decided once, at that size.
    canvas->resize(size);
    canvas->build(model);
    scene.setSceneRect(QRectF(QPointF(), size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, target, scene.sceneRect(), Qt::IgnoreAspectRatio);
    painter.restore();
}

} // namespace

void renderChart(const ChartModel &model, QPainter &painter, const QRectF &target)
{
    if (!target.isEmpty())
        renderLaidOut(model, painter, target, layoutSizeFor(painter, target));
}

void renderChartInTwips(const ChartModel &model, QPainter &painter, const QRectF &twips)
{
    // 1440 / 96 = 15 twips to a pixel, so 2880 twips become 192 pixels whatever the painter's
    // device.
    constexpr qreal TwipsPerPixel = 1440.0 / ScreenDpi;
    if (!twips.isEmpty())
        renderLaidOut(model, painter, twips,
                      QSizeF(std::max(SmallestSide, twips.width() / TwipsPerPixel), std::max(SmallestSide, twips.height() / TwipsPerPixel)));
}

} // namespace chart
