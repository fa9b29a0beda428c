/*
 * Draws a highlight-coloured ring inside the edges of a control that has the focus. attach picks
 * one of two helpers, each owned by the control and fed by an event filter: a scroll area gets a
 * transparent child widget laid over it, other controls get their ring painted at the end of their
 * own paint event.
 */
#include "FocusRing.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

namespace controls::FocusRing {

namespace {

void drawRing(QPainter &painter, const QWidget *control, QRect area)
{
    QPen pen(control->palette().color(QPalette::Active, QPalette::Highlight), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the outline, so the rectangle shrinks by 1 on each side. In
    // a control 100 wide the outline runs from 1 to 99 and the stroke covers 0 to 100, which keeps
    // it from being cut off.
    painter.drawRect(area.adjusted(1, 1, -1, -1));
}

// A scroll area draws into its viewport and its scroll bars: the ring lies
// over all of them, as a child of the area kept on top while it shows.
class FocusRingOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit FocusRingOverlay(QAbstractScrollArea *area) : QWidget(area), m_area(area)
    {
        setObjectName(QStringLiteral("focusRing"));
        // The overlay covers the whole area, so clicks must pass through to what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_area) {
            switch (event->type()) {
            case QEvent::FocusIn:
                // No layout manages the overlay; it takes the area's size when the focus comes and
                // again at each resize.
                setGeometry(m_area->rect());
                raise();
                show();
                break;
            case QEvent::FocusOut:
            case QEvent::Hide: hide(); break;
            case QEvent::Resize: setGeometry(m_area->rect()); break;
            default: break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawRing(painter, m_area, rect());
    }

private:
    QAbstractScrollArea *m_area;
};

// Any other control draws itself first; the ring is drawn over it in the
// same paint event.
class Painter : public QObject
{
public:
    explicit Painter(QWidget *control) : QObject(control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = static_cast<QWidget *>(watched);
        // A focus change need not repaint the control by itself, so the ring's coming and going is
        // asked for here.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            control->update();
        if (event->type() != QEvent::Paint || m_painting || !control->hasFocus())
            return false;
        // The same event is sent again so the control paints itself first. The flag lets that
        // nested event pass this filter, and returning true afterwards stops a second painting
        // over the ring.
        m_painting = true;
        QCoreApplication::sendEvent(control, event);
        m_painting = false;
        QPainter painter(control);
        drawRing(painter, control, control->rect());
        return true;
    }

private:
    bool m_painting = false;
};

} // namespace

void attach(QWidget *control)
{
    // The property marks the control, so a second call adds no second ring.
    if (control->property("focusRing").toBool())
        return;
    control->setProperty("focusRing", true);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        new FocusRingOverlay(area);
    else
        new Painter(control);
}

} // namespace controls::FocusRing

#include "FocusRing.moc"
