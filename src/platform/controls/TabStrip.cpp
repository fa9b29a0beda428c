/*
 * Holds back tab changes the user makes until they are approved. The bar passes mouse, wheel, key
 * and shortcut input, and the widget its own keys, to guarded, which lets Qt move the bar silently
 * and moves it back. If allowSwitch agrees, guarded repeats the move openly and emits afterSwitch.
 */
#include "TabStrip.h"

#include "Validation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

namespace controls {

// The strip's tab bar: every change the user makes on it passes the strip.
class TabStripBar : public QTabBar
{
public:
    explicit TabStripBar(TabStrip *strip) : QTabBar(strip), m_strip(strip) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_strip->guarded([&] { QTabBar::mousePressEvent(event); });
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        m_strip->guarded([&] { QTabBar::keyPressEvent(event); });
    }
    void wheelEvent(QWheelEvent *event) override
    {
        m_strip->guarded([&] { QTabBar::wheelEvent(event); });
    }
    bool event(QEvent *event) override
    {
        // Mnemonics arrive as Shortcut events, which reach none of the handlers above.
        if (event->type() != QEvent::Shortcut)
            return QTabBar::event(event);
        bool handled = false;
        m_strip->guarded([&] { handled = QTabBar::event(event); });
        return handled;
    }

private:
    TabStrip *m_strip;
};

TabStrip::TabStrip(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new TabStripBar(this));
}

void TabStrip::guarded(const std::function<void()> &action)
{
    QTabBar *bar = tabBar();
    const int from = bar->currentIndex();
    {
        // QTabWidget turns the page on the bar's signal, so while it is blocked the old page stays
        // up.
        const QSignalBlocker quiet(bar);
        action();
    }
    const int to = bar->currentIndex();
    if (to == from)
        return;
    {
        // Without this step back, setCurrentIndex(to) below would find no change and leave the old
        // page showing.
        const QSignalBlocker quiet(bar);
        bar->setCurrentIndex(from);
    }
    if (!allowSwitch(from, to))
        return;
    setCurrentIndex(to);
    emit afterSwitch(from, to);
}

bool TabStrip::allowSwitch(int from, int to)
{
    // The field being edited is written before its tab may go away.
    if (!Validation::validateFocused(window()))
        return false;
    bool cancel = false;
    emit beforeSwitch(from, to, cancel);
    return !cancel;
}

void TabStrip::keyPressEvent(QKeyEvent *event)
{
    guarded([&] { QTabWidget::keyPressEvent(event); });
}

} // namespace controls
