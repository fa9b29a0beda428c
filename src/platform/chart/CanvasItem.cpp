/*
 * Base of the items that cover a whole canvas, let mouse presses through and are repainted when it
 * changes.
 */
#include "CanvasItem.h"

#include "ChartCanvas.h"

namespace chart {

CanvasItem::CanvasItem(ChartCanvas *canvas, qreal z) : QGraphicsItem(canvas), m_canvas(canvas)
{
    setZValue(z);
    setAcceptedMouseButtons(Qt::NoButton);
}

QRectF CanvasItem::boundingRect() const { return QRectF(QPointF(), m_canvas->size()); }

void CanvasItem::refresh()
{
    prepareGeometryChange();
    update();
}

} // namespace chart
