/*
 * Draws the values of a bar chart as a table, either below the graph or in place of it. paint
 * picks the arrangement from the settings; underGraph or alone then builds a Grid of edges and
 * texts, and paintGrid draws it without knowing which one it got. Below the graph each series is a
 * row, so that the points' columns line up with the bars; alone, each point is a row.
 */
#include "ValueTableItem.h"

#include "ChartCanvas.h"
#include "PieSlices.h"

#include <QFontMetricsF>
#include <QPainter>

namespace chart {

namespace {
constexpr int SmallestTablePixels = 6;
constexpr qreal Padding = 3;
// The headings and values, a row per series or a row per point.
QList<QStringList> textsOf(const ChartData &data, int precision, bool rowPerSeries)
{
    const int rows = rowPerSeries ? data.subsets() : data.points();
    const int columns = rowPerSeries ? data.points() : data.subsets();
    auto rowLabel = [&](int r) { return rowPerSeries ? data.subsetLabel(r) : data.pointLabel(r); };
    auto columnLabel = [&](int c) { return rowPerSeries ? data.pointLabel(c) : data.subsetLabel(c); };
    // The first heading is empty: it fills the corner above the row labels, so that column indexes
    // match between the heading and the value rows.
    QStringList heading{QString()};
    for (int c = 0; c < columns; ++c)
        heading << columnLabel(c);
    QList<QStringList> texts{heading};
    for (int r = 0; r < rows; ++r) {
        QStringList row{rowLabel(r)};
        for (int c = 0; c < columns; ++c)
            row << valueText(rowPerSeries ? data.value(r, c) : data.value(c, r), precision);
        texts << row;
    }
    return texts;
}

} // namespace

// Cells by row and column; row 0 and column 0 are the headings.
struct ValueTableItem::Grid
{
    // Both edge lists hold one entry more than there are cells, so cell c lies between edges c and
    // c + 1.
    QList<qreal> columns; // left edges, then the right edge of the last
    QList<qreal> rows;    // top edges, then the bottom edge of the last
    QList<QStringList> texts;
};

void ValueTableItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ChartModel &model = canvas()->model();
    if (model.kind != ChartKind::Bar || model.settings.graphPlusTable == GraphPlusTable::GraphOnly)
        return;
    painter->save();
    paintGrid(painter, model.settings.graphPlusTable == GraphPlusTable::Both ? underGraph() : alone());
    painter->restore();
}

ValueTableItem::Grid ValueTableItem::underGraph() const
{
    const ChartData &data = canvas()->model().data;
    const int precision = canvas()->model().settings.dataPrecision;
    const QRectF desk = canvas()->deskRect();
    Grid grid;
    // The heading column runs from near the desk's left edge to half a position before the first
    // point. Three points give edges at -0.5, 0.5, 1.5 and 2.5, which centres each value column on
    // its point.
    grid.columns << desk.left() + 10;
    for (int p = 0; p <= data.points(); ++p)
        grid.columns << canvas()->valuePosition(p - 0.5, 0).x();
    const qreal top = desk.bottom() - canvas()->tableHeight();
    // One row for the headings and one per series take two edges more than there are series.
    for (int r = 0; r <= data.subsets() + 1; ++r)
        grid.rows << top + r * canvas()->tableRowHeight();
    grid.texts = textsOf(data, precision, true);
    return grid;
}

ValueTableItem::Grid ValueTableItem::alone() const
{
    const ChartData &data = canvas()->model().data;
    const int precision = canvas()->model().settings.dataPrecision;
    const QRectF area = canvas()->plotArea();
    Grid grid;
    // The point labels get 34 per cent of the width, or all of it without series, when the loop
    // below adds no columns. With a width of 600 and three series that is 204, then 132 for each
    // series.
    const qreal firstColumn = area.width() * (data.subsets() > 0 ? 0.34 : 1.0);
    grid.columns << area.left() << area.left() + firstColumn;
    for (int s = 1; s <= data.subsets(); ++s)
        grid.columns << area.left() + firstColumn + s * (area.width() - firstColumn) / data.subsets();
    // Rows shrink below their usual height when needed, so that the headings and all points fit in
    // the plot area.
    const qreal height = std::min(canvas()->tableRowHeight(), area.height() / (data.points() + 1));
    for (int r = 0; r <= data.points() + 1; ++r)
        grid.rows << area.top() + r * height;
    grid.texts = textsOf(data, precision, false);
    return grid;
}

void ValueTableItem::paintGrid(QPainter *painter, const Grid &grid) const
{
    // Fewer than two edges enclose no cell, and the row height below needs the first two.
    if (grid.columns.size() < 2 || grid.rows.size() < 2)
        return;
    const QRectF whole(QPointF(grid.columns.first(), grid.rows.first()), QPointF(grid.columns.last(), grid.rows.last()));
    painter->fillRect(whole, canvas()->graphBackColor());

    // One font for the whole table: the label font, smaller until the
    // widest value fits its column.
    QFont font = canvas()->labelFont();
    // Only value columns are measured: index 2 is the right edge of the first one. Headings and
    // row labels don't shrink the font; they are cut with an ellipsis instead.
    qreal narrowest = whole.width();
    for (qsizetype c = 2; c < grid.columns.size(); ++c)
        narrowest = std::min(narrowest, grid.columns.at(c) - grid.columns.at(c - 1));
    auto widest = [&](const QFont &f) {
        qreal w = 0;
        for (qsizetype r = 1; r < grid.texts.size(); ++r)
            for (qsizetype c = 1; c < grid.texts.at(r).size(); ++c)
                w = std::max(w, QFontMetricsF(f).horizontalAdvance(grid.texts.at(r).at(c)));
        return w;
    };
    while (font.pixelSize() > SmallestTablePixels && widest(font) + 2 * Padding > narrowest)
        font.setPixelSize(font.pixelSize() - 1);
    // Both arrangements space their rows evenly, so the first row stands for all. If the font is
    // still too tall, it is set to 70 per cent of the row: 8 pixels for a row of 12.
    const qreal rowHeight = grid.rows.at(1) - grid.rows.at(0);
    if (QFontMetricsF(font).height() > rowHeight)
        font.setPixelSize(std::max(SmallestTablePixels, int(rowHeight * 0.7)));
    painter->setFont(font);
    const QFontMetricsF metrics(font);

    painter->setPen(canvas()->graphTextColor());
    // The bounds check texts and edges alike, so a text without a cell to hold it is skipped.
    for (qsizetype r = 0; r < grid.texts.size() && r + 1 < grid.rows.size(); ++r)
        for (qsizetype c = 0; c < grid.texts.at(r).size() && c + 1 < grid.columns.size(); ++c) {
            const QRectF cell(QPointF(grid.columns.at(c), grid.rows.at(r)), QPointF(grid.columns.at(c + 1), grid.rows.at(r + 1)));
            const QRectF inner = cell.adjusted(Padding, 0, -Padding, 0);
            // Values are right-aligned and share one precision, so their decimals line up down a
            // column.
            const Qt::Alignment align = (c == 0 ? Qt::AlignLeft : (r == 0 ? Qt::AlignHCenter : Qt::AlignRight)) | Qt::AlignVCenter;
            painter->drawText(inner, align, metrics.elidedText(grid.texts.at(r).at(c), Qt::ElideRight, inner.width()));
        }

    // The lines come last, so that neither the background nor the texts cover them.
    painter->setPen(QPen(canvas()->graphForeColor(), 1));
    for (qreal x : grid.columns)
        painter->drawLine(QPointF(x, whole.top()), QPointF(x, whole.bottom()));
    for (qreal y : grid.rows)
        painter->drawLine(QPointF(whole.left(), y), QPointF(whole.right(), y));
}

} // namespace chart
