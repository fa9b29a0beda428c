#include "DepthItem.h"

#include "ChartCanvas.h"
#include "PieLabels.h"

#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>

namespace chart {

namespace {

// Caps the offset of a bar's shadow or faces, and is also the margin by which paintBars widens its
// clip, so the two must stay together.
constexpr qreal MaxBarDepth = 10;

// A gradient or pattern brush has no single colour to darken, so its depth is drawn in a neutral
// grey.
QColor colorOf(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern ? brush.color() : QColor(150, 150, 150);
}

// Where an exploded slice's centre moves to.
QPointF sliceCenter(const QPieSlice *slice, QPointF center, qreal radius)
{
    if (!slice->isExploded())
        return center;
    // Angles run clockwise from twelve o'clock and y grows downwards, hence sine for x and minus
    // cosine for y: a slice from 0 to 90 has its middle at 45 and moves right and up.
    const qreal middle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
    const qreal distance = slice->explodeDistanceFactor() * radius;
    return center + QPointF(std::sin(middle) * distance, -std::cos(middle) * distance);
}

// The band an arc sweeps when moved down by depth: the visible rim of a slice.
QPainterPath rimOf(const QPieSlice *slice, QPointF center, qreal radius, qreal depth)
{
    const QRectF top(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    const QRectF bottom = top.translated(0, depth);
    // Qt Charts measures clockwise from twelve o'clock, QPainterPath
    // anticlockwise from three.
    const qreal start = 90 - slice->startAngle();
    const qreal sweep = -slice->angleSpan();
    QPainterPath rim;
    rim.arcMoveTo(top, start);
    rim.arcTo(top, start, sweep);
    // An arc of zero sweep only adds the straight line down to the end of the lower arc; the next
    // call then runs back along that arc, and closing the path draws the other side.
    rim.arcTo(bottom, start + sweep, 0);
    rim.arcTo(bottom, start + sweep, -sweep);
    rim.closeSubpath();
    return rim;
}

} // namespace

void DepthItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int mode = canvas()->model().settings.dataShadows;
    if (mode == DataShadows::None)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (canvas()->model().kind == ChartKind::Pie)
        paintPies(painter, mode == DataShadows::ThreeD);
    else
        paintBars(painter, mode == DataShadows::ThreeD);
    painter->restore();
}

void DepthItem::paintPies(QPainter *painter, bool threeD) const
{
    for (const ChartCanvas::Pie &pie : canvas()->pies()) {
        // The depth is a share of the radius, so it keeps its proportion when the chart is
        // resized.
        const qreal depth = pie.radius * (threeD ? PieRimShare : PieShadowShare);
        for (const QPieSlice *slice : pie.series->slices()) {
            const QPointF center = sliceCenter(slice, pie.center, pie.radius);
            if (threeD) {
                painter->setBrush(colorOf(slice->brush()).darker(150));
                painter->drawPath(rimOf(slice, center, pie.radius, depth));
            } else {
                painter->setBrush(canvas()->shadowColor());
                const QRectF shadow(center.x() - pie.radius + depth, center.y() - pie.radius + depth, 2 * pie.radius,
                                    2 * pie.radius);
                // drawPie counts in sixteenths of a degree, anticlockwise from three o'clock: a
                // slice from 0 to 90 becomes start 1440 and span -1440.
                painter->drawPie(shadow, int((90 - slice->startAngle()) * 16), int(-slice->angleSpan() * 16));
            }
        }
    }
}

void DepthItem::paintBars(QPainter *painter, bool threeD) const
{
    const ChartData &data = canvas()->model().data;
    if (!canvas()->showsBars())
        return;
    // Depth leans up and to the right, so the clip is widened on those two sides only.
    painter->setClipRect(canvas()->plotArea().adjusted(0, -MaxBarDepth, MaxBarDepth, 0));
    for (int s = 0; s < data.subsets(); ++s) {
        const QColor color = colorOf(canvas()->subsetBrush(s));
        for (int p = 0; p < data.points(); ++p) {
            const QRectF bar = canvas()->barRect(s, p);
            if (bar.width() <= 0)
                continue;
            // A bar 12 wide gets a depth of 6 in 3-D and 3 as a shadow; one 60 wide gets 10 either
            // way.
            const qreal d = std::min(bar.width() * (threeD ? 0.5 : 0.25), MaxBarDepth);
            const QPointF back(d, -d * 0.7);
            if (!threeD) {
                painter->fillRect(bar.translated(back), canvas()->shadowColor());
                continue;
            }
            painter->setBrush(color.lighter(120));
            painter->drawPolygon(QPolygonF{bar.topLeft(), bar.topRight(), bar.topRight() + back, bar.topLeft() + back});
            painter->setBrush(color.darker(140));
            painter->drawPolygon(QPolygonF{bar.topRight(), bar.bottomRight(), bar.bottomRight() + back, bar.topRight() + back});
        }
    }
}

} // namespace chart
