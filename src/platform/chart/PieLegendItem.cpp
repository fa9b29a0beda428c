/*
 * Draws the pies' legend at the right edge of the desk and reports the width it takes. Both
 * widthFor and paint derive their figures from layoutFor, which builds the entry list and settles
 * font, rows and columns for a given height. Nothing is kept between calls, so the width and the
 * drawing agree as long as the same height is passed and the model is unchanged.
 */
#include "PieLegendItem.h"

#include "ChartCanvas.h"
#include "PieSlices.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace chart {

namespace {
constexpr int SmallestPixels = 7;
constexpr qreal LineSpacing = 1.35;
constexpr qreal Gap = 8;
constexpr qreal MaxShare = 0.4; // of the canvas's width
struct Entry
{
    QString label;
    int colorIndex;
};

// Every point, as the pies share their colours by point, and the grouped
// slice when any pie has one.
QList<Entry> entriesOf(const ChartModel &model)
{
    // Points merged into a grouped slice are still listed, since another pie may draw them on
    // their own. pieSlices puts the grouped slice last with colour index -1, so checking the last
    // slice is enough, and one entry serves all pies.
    QList<Entry> entries;
    for (int p = 0; p < model.data.points(); ++p)
        entries.append({model.data.pointLabel(p), p});
    for (int s = 0; s < model.data.subsets(); ++s) {
        const QList<PieSlice> slices = pieSlices(model, s);
        if (!slices.isEmpty() && slices.last().colorIndex < 0) {
            entries.append({slices.last().pointLabel, -1});
            break;
        }
    }
    return entries;
}

} // namespace

PieLegendItem::Layout PieLegendItem::layoutFor(const ChartCanvas &canvas, qreal height)
{
    Layout layout;
    const ChartModel &model = canvas.model();
    const QList<Entry> all = entriesOf(model);
    const int entries = int(all.size());
    layout.font = canvas.labelFont();
    const qreal room = std::max<qreal>(height - 2 * Gap, 1);
    auto lineOf = [](const QFont &font) { return QFontMetricsF(font).height() * LineSpacing; };
    // The font shrinks a pixel at a time until one column holds every entry, and stops at
    // SmallestPixels; only then do further columns appear.
    while (layout.font.pixelSize() > SmallestPixels && entries * lineOf(layout.font) > room)
        layout.font.setPixelSize(layout.font.pixelSize() - 1);
    layout.lineHeight = lineOf(layout.font);
    // At least one row, because paint divides by it. With room for 20 rows, 45 entries give (45 +
    // 19) / 20 = 3 columns.
    layout.rows = std::max(1, std::min(entries, int(room / layout.lineHeight)));
    layout.columns = entries == 0 ? 0 : (entries + layout.rows - 1) / layout.rows;
    const QFontMetricsF metrics(layout.font);
    qreal widest = 0;
    for (const Entry &entry : all)
        widest = std::max(widest, metrics.horizontalAdvance(entry.label));
    layout.columnWidth = metrics.height() * 1.6 + widest + Gap;
    // Columns share at most 40 per cent of the canvas: on a width of 1000, three columns that need
    // more get 133.3 each, and paint shortens the names.
    const qreal limit = canvas.size().width() * MaxShare;
    if (layout.columns * layout.columnWidth > limit && layout.columns > 0)
        layout.columnWidth = limit / layout.columns;
    return layout;
}

qreal PieLegendItem::widthFor(const ChartCanvas &canvas, qreal height)
{
    const ChartModel &model = canvas.model();
    if (!canvas.showsPieLegend() || model.data.subsets() == 0 || model.data.points() == 0)
        return 0;
    const Layout layout = layoutFor(canvas, height);
    return layout.columns * layout.columnWidth + Gap;
}

void PieLegendItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ChartModel &model = canvas()->model();
    if (!canvas()->showsPieLegend() || model.data.subsets() == 0)
        return;
    const QRectF desk = canvas()->deskRect();
    const Layout layout = layoutFor(*canvas(), desk.height());
    const qreal width = widthFor(*canvas(), desk.height());
    const QList<Entry> entries = entriesOf(model);
    const qreal top = desk.center().y() - layout.rows * layout.lineHeight / 2;
    const QFontMetricsF metrics(layout.font);
    const qreal swatch = metrics.height() * 0.8;

    painter->save();
    painter->setFont(layout.font);
    painter->setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int column = int(i) / layout.rows;
        const int row = int(i) % layout.rows;
        // Entries fill a column downwards before the next one starts. The extra Gap in the width
        // stays free between the last column and the desk's edge.
        const QPointF at(desk.right() - width + column * layout.columnWidth, top + row * layout.lineHeight);
        const QRectF box(at.x(), at.y() + (layout.lineHeight - swatch) / 2, swatch, swatch);
        painter->setPen(QPen(canvas()->deskTextColor(), 0.5));
        painter->setBrush(canvas()->pointBrush(entries.at(i).colorIndex));
        painter->drawRect(box);
        const QRectF text(box.right() + swatch * 0.6, at.y(), layout.columnWidth - swatch * 1.6 - Gap / 2, layout.lineHeight);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(entries.at(i).label, Qt::ElideRight, text.width()));
    }
    painter->restore();
}

} // namespace chart
