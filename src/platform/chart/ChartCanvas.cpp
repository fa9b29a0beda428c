/*
 * Turns a chart model into a Qt Charts picture. build() drops the old series and axes, copies the
 * model, makes pies or bars, and sets the legend, margins and label angles before it has the
 * layout done. The plot area that comes out goes to fitToPlotArea(), which lays out the pies and
 * then refreshes the canvas's own items, as these read the finished geometry. A slice label
 * without room forces the pies' legend on, and that costs one more layout pass.
 */
#include "ChartCanvas.h"

#include "ChartPalette.h"
#include "colordialog.h"
#include "DepthItem.h"
#include "DeskItem.h"
#include "FrontItem.h"
#include "PieLegendItem.h"
#include "PieSlices.h"
#include "ValueTableItem.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

#include <algorithm>
#include <array>

namespace chart {

namespace {

// Layers of Qt Charts: title -1, plot area 0, grid 2, axes 3, series 4,
// legend 5. The desk goes under all, depth and shadows under the series,
// captions, front grid lines and the table over them.
constexpr qreal DeskZ = -2;
constexpr qreal DepthZ = 3.5;
constexpr qreal FrontZ = 4.5;

// The share of a category's width that its whole group of bars fills. barRect() divides the same
// number among the subsets, so its rectangles match the bars Qt Charts draws.
constexpr qreal BarWidth = 0.7;
// Given both to Qt Charts and to the label layout, so the labels move out with the slices.
constexpr qreal ExplodeShare = 0.08; // of a pie's radius
constexpr qreal Margin = 10;

enum class TextRole { MainTitle, SubTitle, Label };

int pixelSize(TextRole role, int fontSize)
{
    // Rows follow TextRole, columns the size code from 0 (large) to 2 (small). A subtitle with
    // code 5 is clamped to 2 and gets 12 pixels.
    static constexpr std::array<std::array<int, 3>, 3> Sizes{{{22, 18, 15}, {16, 14, 12}, {13, 11, 10}}};
    return Sizes[size_t(role)][size_t(std::clamp(fontSize, 0, 2))];
}

QFont fontOf(const ChartFont &font, int pixels)
{
    QFont f;
    // Without a name the application's default family stays.
    if (!font.name.isEmpty())
        f.setFamily(font.name);
    f.setPixelSize(pixels);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

QString titleSpan(const QString &text, const ChartFont &font, int pixels)
{
    QString style = QStringLiteral("font-size:%1px;").arg(pixels);
    // The family name stands in single quotes inside a double-quoted attribute, so single quotes
    // are removed from it and the rest is escaped.
    if (!font.name.isEmpty())
        style += QStringLiteral("font-family:'%1';").arg(QString(font.name).remove(QLatin1Char('\'')).toHtmlEscaped());
    // Normal weight is written out too: the title as a whole carries the main title's font, and a
    // subtitle would otherwise inherit its bold.
    style += font.bold ? QStringLiteral("font-weight:bold;") : QStringLiteral("font-weight:normal;");
    if (font.italic)
        style += QStringLiteral("font-style:italic;");
    if (font.underline)
        style += QStringLiteral("text-decoration:underline;");
    // Both places are filled by one arg() call, so a title that itself contains "%1" stays as
    // typed.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
}

// Qt Charts keeps one category per distinct label; a repeated label gets
// zero-width spaces so every point keeps its place on the axis.
QStringList uniqueLabels(const ChartData &data)
{
    QStringList labels;
    for (int p = 0; p < data.points(); ++p) {
        QString label = data.pointLabel(p);
        // Three points named "Food" get no, one and two spaces in turn.
        while (labels.contains(label))
            label += QChar(0x200B);
        labels << label;
    }
    return labels;
}

std::pair<Currency, Currency> valueRange(const ChartData &data)
{
    // Both ends start at a default Currency, not at the first value, so a chart without data still
    // has a range.
    Currency low, high;
    for (int s = 0; s < data.subsets(); ++s)
        for (int p = 0; p < data.points(); ++p) {
            low = std::min(low, data.value(s, p));
            high = std::max(high, data.value(s, p));
        }
    return {low, high};
}

} // namespace

ChartCanvas::ChartCanvas(QGraphicsItem *parent) : QChart(parent)
{
    setBackgroundVisible(false);
    setDropShadowEnabled(false);
    // An animation needs a running event loop to reach its end, while a picture painted right
    // after build() must already show full-size bars and slices.
    setAnimationOptions(QChart::NoAnimation);
    // The items are children of the canvas, which deletes them. They are made once and outlive
    // each build(); those sharing a layer are painted in the order given here.
    m_items << new DeskItem(this, DeskZ) << new DepthItem(this, DepthZ) << new FrontItem(this, FrontZ)
            << new ValueTableItem(this, FrontZ) << new PieLegendItem(this, FrontZ);
    connect(this, &QChart::plotAreaChanged, this, &ChartCanvas::fitToPlotArea);
}

void ChartCanvas::build(const ChartModel &model)
{
    clear();
    // While this is set, fitToPlotArea() only notes that the legend is needed, and build() settles
    // it at the end without the event loop.
    m_building = true;
    m_model = model;
    m_model.settings = model.settings.clamped();
    // Set before anything is built, because axes, legend, margins and pie labels all measure or
    // draw with it.
    m_labelFont = fontOf(m_model.settings.labelFont, pixelSize(TextRole::Label, m_model.settings.fontSize));
    applyBackground();
    applyTitles();
    if (m_model.kind == ChartKind::Pie)
        buildPies();
    else
        buildBars();
    applyLegend();
    // The margins come before the category labels, whose fit is worked out from the width the
    // margins leave.
    updateMargins();
    fitCategoryLabels();
    // Laid out now: a picture drawn for a report has no event loop to wait for.
    if (layout())
        layout()->activate();
    // Called directly as well as by plotAreaChanged, which says nothing when the new chart gets
    // the same plot area as the old one.
    fitToPlotArea();
    m_building = false;
    if (m_legendForced)
        settleLegend();
}

// Lays the chart out again for the legend that labels without room asked for.
void ChartCanvas::settleLegend()
{
    // m_legendForced is already set here, so the margins now include the legend's width, and the
    // fitToPlotArea() below stops at that flag instead of asking for another pass.
    updateMargins();
    if (layout())
        layout()->activate();
    fitToPlotArea();
}

void ChartCanvas::clear()
{
    // This deletes the series, so m_pies and m_bars point at nothing until they are reset below.
    removeAllSeries();
    for (QAbstractAxis *axis : axes()) {
        // removeAxis() hands the axis back to the caller, so it must be deleted here. axes()
        // returned a separate list, which the removal does not disturb.
        removeAxis(axis);
        delete axis;
    }
    m_pies.clear();
    m_pieLayouts.clear();
    m_legendForced = false;
    m_bars = nullptr;
    m_scale = ValueScale();
}

void ChartCanvas::applyBackground()
{
    const ChartSettings &s = m_model.settings;
    setPlotAreaBackgroundVisible(true);
    setPlotAreaBackgroundBrush(chart::backgroundBrush(graphBackColor(), s.bitmapGradientMode));
    setPlotAreaBackgroundPen(Qt::NoPen);
}

void ChartCanvas::applyTitles()
{
    const ChartSettings &s = m_model.settings;
    // Qt Charts has a single title, so both titles are put into it as HTML lines, each with its
    // own font. Without either the title is empty and takes no markup.
    QStringList lines;
    if (!s.mainTitle.isEmpty())
        lines << titleSpan(s.mainTitle, s.mainTitleFont, pixelSize(TextRole::MainTitle, s.fontSize));
    if (!s.subTitle.isEmpty())
        lines << titleSpan(s.subTitle, s.subTitleFont, pixelSize(TextRole::SubTitle, s.fontSize));
    setTitleFont(fontOf(s.mainTitleFont, pixelSize(TextRole::MainTitle, s.fontSize)));
    setTitleBrush(deskTextColor());
    setTitle(lines.isEmpty() ? QString() : QStringLiteral("<div align=\"center\">%1</div>").arg(lines.join(QStringLiteral("<br>"))));
}

void ChartCanvas::buildPies()
{
    const ChartData &data = m_model.data;
    for (int subset = 0; subset < data.subsets(); ++subset) {
        auto *series = new QPieSeries(this);
        series->setName(data.subsetLabel(subset));
        for (const PieSlice &wedge : pieSlices(m_model, subset)) {
            // Qt Charts turns a negative slice value positive, so -30 would show as a slice of 30.
            // Raised to zero it keeps its place in the list but takes no angle.
            auto *slice = series->append(wedge.text, std::max(wedge.value, Currency()).toDouble());
            slice->setBrush(pointBrush(wedge.colorIndex));
            slice->setPen(QPen(graphBackColor(), 1));
            // The labels are drawn by the front item, laid out with the pie.
            slice->setLabelVisible(false);
            slice->setExploded(m_model.pie.autoExplode);
            slice->setExplodeDistanceFactor(ExplodeShare);
        }
        addSeries(series);
        m_pies << series;
    }
}

void ChartCanvas::buildBars()
{
    const ChartData &data = m_model.data;
    // Worked out before the return below, so scale() holds for a table shown alone as well.
    m_scale = ValueScale::of(valueRange(data).first, valueRange(data).second, m_model.bar.axisFormatY);
    // m_bars stays null for a table alone; the legend, the category labels and barRect() all test
    // it.
    if (m_model.settings.graphPlusTable == GraphPlusTable::TableOnly)
        return;
    m_bars = new QBarSeries(this);
    m_bars->setBarWidth(BarWidth);
    for (int subset = 0; subset < data.subsets(); ++subset) {
        auto *set = new QBarSet(data.subsetLabel(subset));
        // A value for each point, in the order of the category labels, which pairs them by
        // position.
        for (int p = 0; p < data.points(); ++p)
            set->append(data.value(subset, p).toDouble());
        set->setBrush(subsetBrush(subset));
        set->setPen(QPen(subsetBrush(subset).color().darker(150), 0.5));
        m_bars->append(set);
    }
    addSeries(m_bars);
    // The bars must already be in the chart when the axes are attached to them.
    addBarAxes();
}

void ChartCanvas::addBarAxes()
{
    auto *categories = new QBarCategoryAxis(this);
    categories->append(uniqueLabels(m_model.data));
    categories->setTitleText(m_model.bar.xAxisLabel);
    categories->setTitleVisible(!m_model.bar.xAxisLabel.isEmpty());
    auto *values = new QCategoryAxis(this);
    values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    values->setRange(m_scale.minimum, m_scale.maximum);
    // A category runs from the end of the one before it to its own tick. Starting a millionth of a
    // step lower gives width to one that ends at the minimum itself: with minimum 0 and step 100
    // it runs from -0.0001 to 0.
    values->setStartValue(m_scale.minimum - m_scale.step * 1e-6);
    for (qsizetype i = 0; i < m_scale.ticks.size(); ++i)
        values->append(m_scale.labels.at(i), m_scale.ticks.at(i));
    values->setTitleText(m_model.bar.yAxisLabel);
    values->setTitleVisible(!m_model.bar.yAxisLabel.isEmpty());

    const int grid = m_model.settings.gridLineControl;
    // With the grid in front, the grid lines of Qt Charts are switched off on both axes, since the
    // canvas's own item draws them over the bars.
    const bool behind = !m_model.settings.gridInFront;
    categories->setGridLineVisible(behind && (grid == GridLineControl::BothAxes || grid == GridLineControl::XAxis));
    values->setGridLineVisible(behind && (grid == GridLineControl::BothAxes || grid == GridLineControl::YAxis));
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(categories), static_cast<QAbstractAxis *>(values)})
        styleAxis(axis);
    // An axis must belong to the chart before a series can be attached to it. The chart owns it
    // from here until clear() takes it back.
    addAxis(categories, Qt::AlignBottom);
    addAxis(values, Qt::AlignLeft);
    m_bars->attachAxis(categories);
    m_bars->attachAxis(values);
}

void ChartCanvas::styleAxis(QAbstractAxis *axis) const
{
    QFont title = m_labelFont;
    title.setBold(true);
    axis->setLabelsFont(m_labelFont);
    axis->setTitleFont(title);
    axis->setLabelsBrush(deskTextColor());
    axis->setTitleBrush(deskTextColor());
    axis->setLinePen(QPen(graphForeColor(), 1));
    QColor grid = graphForeColor();
    // About a third opaque, so the grid stays paler than the axis lines of the same colour.
    grid.setAlpha(90);
    axis->setGridLinePen(QPen(grid, 1));
    axis->setShadesVisible(false);
    axis->setMinorGridLineVisible(false);
}

void ChartCanvas::applyLegend()
{
    QLegend *key = legend();
    key->setFont(m_labelFont);
    key->setLabelColor(deskTextColor());
    key->setBackgroundVisible(false);
    if (m_model.kind == ChartKind::Pie) {
        // The pies' legend is our own: Qt Charts would list every slice of
        // every pie.
        key->setVisible(false);
    } else {
        key->setAlignment(Qt::AlignBottom);
        key->setVisible(m_bars != nullptr && m_model.data.subsets() > 0);
    }
}

// Room at the edges for the border's shadow, the pies' legend and the table.
void ChartCanvas::updateMargins()
{
    const qreal border = m_model.settings.borderTypes == BorderType::DropShadow ? DeskItem::ShadowOffset : 0;
    const qreal legendWidth = showsPieLegend() ? PieLegendItem::widthFor(*this, size().height() - border) : 0;
    // Fractions are dropped: 10 plus a legend of 57.6 gives a right margin of 67.
    const QMargins wanted{int(Margin), int(Margin), int(Margin + border + legendWidth), int(Margin + border + tableHeight())};
    if (wanted == margins())
        return;
    setMargins(wanted);
}

void ChartCanvas::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    // Margins and label angles are settled for the new size before the base class lays the chart
    // out with them.
    updateMargins();
    fitCategoryLabels();
    QChart::resizeEvent(event);
    // The items span the whole canvas, so they need this even when the plot area, and with it
    // plotAreaChanged, stays the same.
    for (CanvasItem *item : m_items)
        item->refresh();
}

void ChartCanvas::fitToPlotArea()
{
    // The pies go first, because the items draw from the layouts made here.
    fitPies();
    for (CanvasItem *item : m_items)
        item->refresh();
    if (m_legendForced || !labelsNeedLegend())
        return;
    // Once shown for want of room the legend stays until the chart is built
    // again; it takes room from the plot, so the pies are laid out anew.
    m_legendForced = true;
    // This can run from inside a layout pass, where new margins would start another one, so the
    // second pass waits for the event loop. If build() runs before it, the queued call merely lays
    // out the new chart once more.
    if (!m_building)
        QMetaObject::invokeMethod(this, &ChartCanvas::settleLegend, Qt::QueuedConnection);
}

// The pies and their labels laid out in the plot, and Qt Charts told where
// the pies go.
void ChartCanvas::fitPies()
{
    // Emptied first, so a bar chart or a plot without area keeps no old layout. pieLayouts() can
    // therefore be empty while pies() is not.
    m_pieLayouts.clear();
    const QRectF plot = plotArea();
    const qreal shortest = std::min(plot.width(), plot.height());
    if (m_pies.isEmpty() || shortest <= 0)
        return;
    PieStyle style;
    style.labelFont = m_labelFont;
    style.captionFont = m_labelFont;
    style.captionFont.setBold(true);
    style.explode = m_model.pie.autoExplode ? ExplodeShare : 0;
    // Depth asks for room below the pie for a 3-D rim, or below and to the right for a shadow.
    if (m_model.settings.dataShadows == DataShadows::ThreeD)
        style.depth = QPointF(0, PieRimShare);
    else if (m_model.settings.dataShadows == DataShadows::Shadows)
        style.depth = QPointF(PieShadowShare, PieShadowShare);
    QList<PieInput> inputs;
    for (QPieSeries *series : m_pies) {
        PieInput input{series->name(), {}};
        // The angles are those Qt Charts worked out from the values, so labels and drawn slices
        // agree.
        for (const QPieSlice *slice : series->slices())
            input.slices.append({slice->startAngle(), slice->angleSpan(), slice->value(), slice->label()});
        inputs << input;
    }
    m_pieLayouts = layoutPies(inputs, plot, style);
    for (qsizetype i = 0; i < m_pies.size(); ++i) {
        const PieLayout &layout = m_pieLayouts.at(i);
        // Qt Charts wants the centre as a share of the plot: x 150 in a plot that starts at 50 and
        // is 400 wide gives 0.25.
        m_pies.at(i)->setHorizontalPosition((layout.center.x() - plot.left()) / plot.width());
        m_pies.at(i)->setVerticalPosition((layout.center.y() - plot.top()) / plot.height());
        // The size is the diameter as a share of the plot's shorter side, at most 1. Radius 60 in
        // a plot of 400 by 200 gives 0.6.
        m_pies.at(i)->setPieSize(std::min(1.0, 2 * layout.radius / shortest));
    }
}

bool ChartCanvas::labelsNeedLegend() const
{
    return std::any_of(m_pieLayouts.begin(), m_pieLayouts.end(), [](const PieLayout &layout) { return !layout.unlabelled.isEmpty(); });
}

bool ChartCanvas::showsPieLegend() const { return m_model.kind == ChartKind::Pie && (m_model.pie.showLegend || m_legendForced); }

// Category names turn upright when they do not fit side by side. Decided
// from the canvas's size before Qt Charts lays it out, since a turn made
// while it lays out leaves the plot's background behind.
void ChartCanvas::fitCategoryLabels()
{
    if (!m_bars || m_model.data.points() == 0 || size().isEmpty())
        return;
    const QList<QAbstractAxis *> horizontal = axes(Qt::Horizontal);
    if (horizontal.isEmpty())
        return;
    const QFontMetricsF metrics(m_labelFont);
    qreal widest = 0;
    for (int p = 0; p < m_model.data.points(); ++p)
        widest = std::max(widest, metrics.horizontalAdvance(m_model.data.pointLabel(p)));
    qreal valueLabels = 0;
    for (const QString &label : m_scale.labels)
        valueLabels = std::max(valueLabels, metrics.horizontalAdvance(label));
    // An estimate, since the real plot is not laid out yet; the widest value label is taken off
    // because the value axis stands beside the plot.
    const qreal plotWidth = size().width() - margins().left() - margins().right() - valueLabels - 2.5 * metrics.height();
    // Each name has an equal part of the width and needs 6 pixels to spare. With 12 points on 720
    // pixels each has 60, so a name 60 wide needs 66 and all turn upright.
    const bool fits = widest + 6 <= plotWidth / m_model.data.points();
    // The cast holds because addBarAxes() puts only the category axis at the bottom.
    auto *axis = static_cast<QBarCategoryAxis *>(horizontal.first());
    if (axis->labelsAngle() == (fits ? 0 : -90))
        return;
    axis->setLabelsAngle(fits ? 0 : -90);
    // Upright names are not cut short: the plot gives them the height.
    axis->setTruncateLabels(fits);
    // Qt Charts leaves labels turned back level out of line; new ones are not.
    const QStringList labels = axis->categories();
    axis->clear();
    axis->append(labels);
}

QList<ChartCanvas::Pie> ChartCanvas::pies() const
{
    QList<Pie> result;
    const QRectF plot = plotArea();
    const qreal shortest = std::min(plot.width(), plot.height());
    for (QPieSeries *series : m_pies) {
        // Undoes the shares set in fitPies(): size 0.6 on a shorter side of 200 is radius 60
        // again.
        const QPointF center(plot.left() + plot.width() * series->horizontalPosition(),
                             plot.top() + plot.height() * series->verticalPosition());
        result.append({series, center, series->pieSize() * shortest / 2});
    }
    return result;
}

// Categories are centred on whole numbers, the first on 0. Without bars the result is the null
// point.
QPointF ChartCanvas::valuePosition(double category, double value) const
{
    // Qt Charts maps only through a non-const chart.
    return m_bars ? const_cast<ChartCanvas *>(this)->mapToPosition(QPointF(category, value), m_bars) : QPointF();
}

QRectF ChartCanvas::barRect(int subset, int point) const
{
    if (!m_bars || m_model.data.subsets() == 0)
        return {};
    // With two subsets a bar is 0.35 wide, so subset 1 of point 3 runs from 3.0 to 3.35.
    const qreal width = BarWidth / m_model.data.subsets();
    const qreal left = point - BarWidth / 2 + subset * width;
    const double value = m_model.data.value(subset, point).toDouble();
    // Bars grow from zero, or from the end of the scale nearest to it when zero lies outside.
    const double base = std::clamp(0.0, m_scale.minimum, m_scale.maximum);
    // A negative value lies below the base and gives a rectangle upside down, which normalized()
    // turns over.
    return QRectF(valuePosition(left, value), valuePosition(left + width, base)).normalized();
}

qreal ChartCanvas::tableRowHeight() const { return QFontMetricsF(m_labelFont).height() * 1.5; }

qreal ChartCanvas::tableHeight() const
{
    if (m_model.kind != ChartKind::Bar || m_model.settings.graphPlusTable != GraphPlusTable::Both)
        return 0;
    // A row for each subset and one more, then the gap: 3 subsets with rows of 24 take 24 * 4 + 10
    // = 106.
    return tableRowHeight() * (m_model.data.subsets() + 1) + Margin;
}

QRectF ChartCanvas::deskRect() const
{
    const qreal shadow = m_model.settings.borderTypes == BorderType::DropShadow ? DeskItem::ShadowOffset : 0;
    return QRectF(QPointF(), size()).adjusted(0, 0, -shadow, -shadow);
}

QColor ChartCanvas::deskColor() const { return colordialog::FromColorNumber(m_model.settings.deskColor); }
QColor ChartCanvas::graphBackColor() const { return colordialog::FromColorNumber(m_model.settings.graphBackColor); }
QColor ChartCanvas::graphForeColor() const { return colordialog::FromColorNumber(m_model.settings.graphForeColor); }
QColor ChartCanvas::shadowColor() const { return colordialog::FromColorNumber(m_model.settings.shadowColor); }
QColor ChartCanvas::deskTextColor() const { return textColorOn(deskColor()); }
QColor ChartCanvas::graphTextColor() const { return textColorOn(graphBackColor()); }

// A negative index marks the grouped slice. The points use 0 up to points() - 1, so points() is
// the first shade none of them has.
QBrush ChartCanvas::pointBrush(int colorIndex) const
{
    const int style = m_model.settings.viewingStyle;
    if (colorIndex >= 0)
        return seriesBrush(colorIndex, style);
    // The grouped slice is grey in colour and the next shade otherwise.
    return seriesBrush(m_model.data.points(), style, QColor(160, 160, 160));
}

QBrush ChartCanvas::subsetBrush(int subset) const
{
    const int style = m_model.settings.viewingStyle;
    // Asks whether a colour is set rather than testing its value, since 0 is a valid colour,
    // black.
    return m_model.bar.subsetColors.contains(subset)
               ? seriesBrush(subset, style, colordialog::FromColorNumber(m_model.bar.subsetColors.value(subset)))
               : seriesBrush(subset, style);
}


} // namespace chart
