/*
 * Draws a scale over the page of a TextControl and lets the paragraph indents be dragged.
 * Positions are kept in twips from the paper's left edge, and scale() and pageLeft() turn them
 * into ruler pixels and back, so painting, hit testing and dragging agree. The control's signals
 * only ask for a repaint, and painting reads page and paragraph afresh. A press picks a marker,
 * and the release works out the new indent and hands it to the control.
 */
#include "Ruler.h"

#include "LayoutUnits.h"
#include "TextControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace richtext {

Ruler::Ruler(QWidget *parent)
    : QWidget(parent)
{
    // Move events then arrive only while a button is held, which is all that dragging needs.
    setMouseTracking(false);
}

QSize Ruler::sizeHint() const
{
    return {200, 26};
}

// Cuts the old connections first, so setting the same control twice does not double them. Null
// detaches the ruler, which then paints only its background.
void Ruler::setControl(TextControl *control)
{
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    if (control) {
        connect(control, &TextControl::viewChanged, this, qOverload<>(&QWidget::update));
        connect(control, &TextControl::editStateChanged, this, qOverload<>(&QWidget::update));
        connect(control, &TextControl::changed, this, qOverload<>(&QWidget::update));
    }
    update();
}

// At 100 percent and 96 dpi a twip is 96 / 1440 of a pixel, so an inch takes 96 pixels. Without a
// control the result is 1, which keeps the division in twipsAt valid.
qreal Ruler::scale() const
{
    return m_control ? m_control->zoom() / 100.0 * m_control->logicalDpiX() / 1440.0 : 1;
}

// Ruler and control need not be aligned; both origins are mapped to the window to find the
// distance between them, so both must be in the same window.
qreal Ruler::pageLeft() const
{
    if (!m_control)
        return 0;
    const QRectF page = m_control->pageRectInView(1);
    const QPoint offset = m_control->viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    qreal left = page.left() + offset.x();
    // In this mode the left margin is taken off, so that the margin's end, and not the paper's
    // edge, falls on the left of the page rectangle.
    if (m_control->viewMode() == TextControl::ViewMode::Normal)
        left -= m_control->document().pageGeometry().left * scale();
    return left;
}

int Ruler::twipsAt(qreal x) const
{
    return qRound((x - pageLeft()) / scale());
}

// The first-line indent is relative to the left indent: a margin of 1440, a left indent of 720 and
// a text indent of -360 put the markers at 2160 and 1800 twips.
qreal Ruler::markerX(Marker marker) const
{
    if (!m_control)
        return 0;
    const PageGeometry &page = m_control->document().pageGeometry();
    const QTextBlockFormat format = m_control->paragraphFormat();
    const qreal left = LayoutUnits::fromIndent(format.leftMargin());
    switch (marker) {
    case Marker::Left: return pageLeft() + (page.left + left) * scale();
    case Marker::FirstLine: return pageLeft() + (page.left + left + LayoutUnits::fromIndent(format.textIndent())) * scale();
    case Marker::Right: return pageLeft() + (page.width - page.right - LayoutUnits::fromIndent(format.rightMargin())) * scale();
    default: return 0;
    }
}

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_control)
        return;
    const PageGeometry &page = m_control->document().pageGeometry();
    const qreal s = scale();
    const qreal x0 = pageLeft();
    const QRectF paper(x0, 3, page.width * s, height() - 6);
    painter.fillRect(paper, QColor(200, 200, 200));
    painter.fillRect(QRectF(x0 + page.left * s, 3, page.textWidth() * s, height() - 6), Qt::white);
    painter.setPen(palette().color(QPalette::WindowText));
    const bool metric = m_control->measureUnit() == TextControl::MeasureUnit::Metric;
    // Twips in one numbered unit, a centimetre (about 567) or an inch. Numbers count from the
    // paper's edge, not from the margin.
    const qreal major = metric ? 1440 / 2.54 : 1440;
    const int steps = metric ? 4 : 8;
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (int i = 0; i * major / steps <= page.width; ++i) {
        const qreal x = x0 + i * major / steps * s;
        if (i % steps == 0) {
            if (i > 0)
                painter.drawText(QRectF(x - 10, 4, 20, 12), Qt::AlignCenter, QString::number(i / steps));
        } else {
            const qreal tick = i % (steps / 2) == 0 ? 6 : 3;
            painter.drawLine(QPointF(x, height() - 4 - tick), QPointF(x, height() - 4));
        }
    }
    auto triangle = [&](qreal x, bool pointingDown) {
        QPainterPath path;
        const qreal y = pointingDown ? 3 : height() - 3;
        const qreal d = pointingDown ? 6 : -6;
        path.moveTo(x, y + d);
        path.lineTo(x - 5, y);
        path.lineTo(x + 5, y);
        path.closeSubpath();
        painter.fillPath(path, QColor(60, 60, 60));
    };
    triangle(markerX(Marker::FirstLine), true);
    triangle(markerX(Marker::Left), false);
    triangle(markerX(Marker::Right), false);
}

void Ruler::mousePressEvent(QMouseEvent *event)
{
    if (!m_control || m_control->isReadOnly())
        return;
    const qreal x = event->position().x();
    const bool top = event->position().y() < height() / 2.0;
    m_drag = Marker::None;
    for (Marker marker : {Marker::FirstLine, Marker::Left, Marker::Right}) {
        // The left and first-line markers often share one x, so the half of the ruler decides: the
        // upper takes only the first-line marker, the lower the other two.
        if (qAbs(markerX(marker) - x) <= 6 && (marker == Marker::FirstLine) == top) {
            m_drag = marker;
            break;
        }
    }
    m_dragX = x;
}

void Ruler::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag != Marker::None)
        m_dragX = event->position().x();
}

void Ruler::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag == Marker::None || !m_control)
        return;
    const PageGeometry &page = m_control->document().pageGeometry();
    const QTextBlockFormat current = m_control->paragraphFormat();
    const int at = twipsAt(event->position().x());
    // Starts empty, so it carries only the indents set below.
    QTextBlockFormat format;
    const int left = qRound(LayoutUnits::fromIndent(current.leftMargin()));
    switch (m_drag) {
    case Marker::Left: {
        const int first = qRound(LayoutUnits::fromIndent(current.textIndent()));
        const int newLeft = qBound(0, at - page.left, page.textWidth() - 144);
        format.setLeftMargin(LayoutUnits::toIndent(newLeft));
        // Keeps the first line where it stands while the left indent moves: from 720 with -360 to
        // 1440 gives -1080, and the line still starts at 360.
        format.setTextIndent(LayoutUnits::toIndent(left + first - newLeft));
        break;
    }
    case Marker::FirstLine:
        // The lower bound of -left stops the first line at the page margin.
        format.setTextIndent(LayoutUnits::toIndent(qBound(-left, at - page.left - left, page.textWidth() - left)));
        break;
    default:
        format.setRightMargin(LayoutUnits::toIndent(qBound(0, page.width - page.right - at, page.textWidth() - 144)));
        break;
    }
    m_drag = Marker::None;
    m_control->mergeParagraphFormat(format);
    update();
}

} // namespace richtext
