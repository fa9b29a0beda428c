/*
 * Makes a label act on the keyboard by putting an event filter on it that runs a stored callback
 * on a plain activation key and passes other events on.
 */
#include "LinkLabel.h"

#include "FocusRing.h"

#include <QKeyEvent>
#include <QLabel>

namespace controls::LinkLabel {

namespace {

class Keys : public QObject
{
public:
    Keys(QLabel *label, std::function<void()> action) : QObject(label), m_action(std::move(action)) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool acts = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        // Keypad Enter carries KeypadModifier, so that flag is masked out; with Ctrl, Shift or Alt
        // held the key goes on to the label.
        if (!acts || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A copy: the action may close the page that holds the label.
        const std::function<void()> action = m_action;
        action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void acceptKeys(QLabel *label, std::function<void()> action)
{
    // A policy that already takes Tab is kept as it is.
    if (!(label->focusPolicy() & Qt::TabFocus))
        label->setFocusPolicy(Qt::StrongFocus);
    FocusRing::attach(label);
    new Keys(label, std::move(action));
}

} // namespace controls::LinkLabel
