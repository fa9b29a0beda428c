#pragma once

#include <QGraphicsItem>

namespace chart {

class ChartCanvas;

// An item of our own drawn inside a chart canvas, in the canvas's
// coordinates, over the whole of it.
class CanvasItem : public QGraphicsItem
{
public:
    CanvasItem(ChartCanvas *canvas, qreal z);

    QRectF boundingRect() const override;
    // The canvas changed size or content.
    void refresh();

protected:
    ChartCanvas *canvas() const { return m_canvas; }

private:
    ChartCanvas *m_canvas;
};

} // namespace chart
