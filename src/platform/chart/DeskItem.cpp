/*
 * Paints the desk from back to front: shadow, background, then border. The order matters, since
 * the desk fill covers all of the shadow but a strip along the right and bottom.
 */
#include "DeskItem.h"

#include "ChartCanvas.h"
#include "ChartPalette.h"

#include <QPainter>

namespace chart {

void DeskItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ChartSettings &s = canvas()->model().settings;
    const QRectF desk = canvas()->deskRect();
    painter->save();
    if (s.borderTypes == BorderType::DropShadow) {
        painter->fillRect(desk.translated(ShadowOffset, ShadowOffset), canvas()->shadowColor());
    }
    painter->fillRect(desk, backgroundBrush(canvas()->deskColor(), s.bitmapGradientMode));
    const QColor edge = canvas()->deskColor();
    switch (s.borderTypes) {
    case BorderType::DropShadow:
    case BorderType::SingleLine:
        painter->setPen(QPen(canvas()->graphForeColor(), 1));
        painter->setBrush(Qt::NoBrush);
        // Half a pixel inwards, the one-pixel pen falls on whole pixels and stays within the desk.
        painter->drawRect(desk.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case BorderType::Inset: {
        // Dark along the top and left, light along the bottom and right.
        const QRectF r = desk.adjusted(1, 1, -1, -1);
        // The pen is 2 wide and centred 1 inside the edge, so the stroke just reaches the desk's
        // border.
        painter->setPen(QPen(edge.darker(160), 2));
        painter->drawLine(r.bottomLeft(), r.topLeft());
        painter->drawLine(r.topLeft(), r.topRight());
        // A nearly white desk has hardly any lighter tone left, so white is used outright.
        painter->setPen(QPen(edge.lightness() > 230 ? QColor(Qt::white) : edge.lighter(160), 2));
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomRight(), r.bottomLeft());
        break;
    }
    default:
        break;
    }
    painter->restore();
}

} // namespace chart
