/*
 * Paints what must stay readable above the series. For pies it only draws the captions, leaders
 * and label boxes that the layout has already placed. For bars the shine comes before the grid,
 * because its opaque bands would otherwise cover the lines.
 */
#include "FrontItem.h"

#include "ChartCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

namespace chart {

namespace {
// Also the length of the Alphas table in paintShine; the first half of the bands lightens and the
// second half darkens.
constexpr int ShineBands = 8;

// A share of 0 gives base and 1 gives toward; the result is opaque.
QColor blended(const QColor &base, const QColor &toward, qreal share)
{
    return QColor::fromRgbF(base.redF() + (toward.redF() - base.redF()) * share,
                            base.greenF() + (toward.greenF() - base.greenF()) * share,
                            base.blueF() + (toward.blueF() - base.blueF()) * share);
}
} // namespace

void FrontItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    if (canvas()->model().kind == ChartKind::Pie)
        paintPieTexts(painter);
    else {
        paintShine(painter);
        paintGrid(painter);
    }
    painter->restore();
}

void FrontItem::paintPieTexts(QPainter *painter) const
{
    painter->setRenderHint(QPainter::Antialiasing);
    QFont captionFont = canvas()->labelFont();
    captionFont.setBold(true);
    const QColor text = canvas()->graphTextColor();
    QColor leader = text;
    leader.setAlphaF(0.6);
    // Label boxes are laid out as a whole number of label-font lines, so this height has to come
    // from the same font, not the bold caption font.
    const qreal line = QFontMetricsF(canvas()->labelFont()).height();
    for (const PieLayout &pie : canvas()->pieLayouts()) {
        painter->setFont(captionFont);
        painter->setPen(text);
        painter->drawText(pie.caption, Qt::AlignCenter, pie.captionText);
        painter->setFont(canvas()->labelFont());
        for (const SliceLabel &label : pie.labels) {
            painter->setPen(QPen(leader, 0.8));
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(label.leader);
            painter->setPen(text);
            // Text is aligned to the side of the box facing the pie, where its leader ends.
            const Qt::Alignment side = label.right ? Qt::AlignLeft : Qt::AlignRight;
            for (qsizetype i = 0; i < label.lines.size(); ++i)
                painter->drawText(QRectF(label.box.left(), label.box.top() + i * line, label.box.width(), line),
                                  side | Qt::AlignVCenter, label.lines.at(i));
        }
    }
}

// Bands of light fading to shade across each bar, in opaque colours: a
// gradient or a translucent fill per bar costs the raster engine many times
// more.
void FrontItem::paintShine(QPainter *painter) const
{
    if (!canvas()->model().bar.gradientBars || !canvas()->showsBars())
        return;
    static constexpr int Alphas[ShineBands] = {120, 80, 45, 15, 0, 20, 40, 60};
    const ChartData &data = canvas()->model().data;
    painter->setPen(Qt::NoPen);
    for (int s = 0; s < data.subsets(); ++s) {
        const QBrush brush = canvas()->subsetBrush(s);
        // Only a plain colour can be blended into bands; subsets with a pattern keep their look
        // without shine.
        if (brush.style() != Qt::SolidPattern)
            continue;
        QColor bands[ShineBands];
        // A colour component of 100 becomes about 173 in the first band (120/255 of the way to
        // white), stays 100 in the fifth and drops to about 76 in the last.
        for (int b = 0; b < ShineBands; ++b)
            bands[b] = blended(brush.color(), b < ShineBands / 2 ? Qt::white : Qt::black, Alphas[b] / 255.0);
        for (int p = 0; p < data.points(); ++p) {
            const QRectF bar = canvas()->barRect(s, p);
            const qreal band = bar.width() / ShineBands;
            for (int b = 0; b < ShineBands; ++b)
                painter->fillRect(QRectF(bar.left() + b * band, bar.top(), band, bar.height()), bands[b]);
        }
    }
}

void FrontItem::paintGrid(QPainter *painter) const
{
    const ChartSettings &s = canvas()->model().settings;
    if (!s.gridInFront || s.gridLineControl == GridLineControl::None || !canvas()->showsBars())
        return;
    const QRectF plot = canvas()->plotArea();
    // Keeps lines for ticks or edges outside the plot from showing; the restore in paint() lifts
    // the clip again.
    painter->setClipRect(plot);
    painter->setPen(QPen(canvas()->graphForeColor(), 1, Qt::DotLine));
    // XAxis leaves out these horizontal lines and YAxis the vertical ones below; other settings
    // that get this far draw both.
    if (s.gridLineControl != GridLineControl::XAxis)
        for (double tick : canvas()->scale().ticks) {
            const qreal y = canvas()->valuePosition(0, tick).y();
            painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
    if (s.gridLineControl != GridLineControl::YAxis)
        for (int p = 0; p <= canvas()->model().data.points(); ++p) {
            // Points sit at whole numbers, so the lines run between them: three points give lines
            // at -0.5, 0.5, 1.5 and 2.5.
            const qreal x = canvas()->valuePosition(p - 0.5, 0).x();
            painter->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
}

} // namespace chart
