#include "Validation.h"

#include "msgbox.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace controls::Validation {

namespace {

// Set while a handler runs, so the focus moves a handler causes (a message
// box, the focus put back) do not start another validation.
bool running = false;

QWidget *focusTarget(QWidget *field)
{
    while (field && field->focusProxy())
        field = field->focusProxy();
    return field;
}

class Filter : public QObject
{
public:
    Filter(QWidget *field, Handler handler) : QObject(field), m_field(field), m_handler(std::move(handler)) {}

    void setHandler(Handler handler) { m_handler = std::move(handler); }

    bool run()
    {
        if (running || !m_handler)
            return true;
        struct Guard
        {
            Guard() { running = true; }
            ~Guard() { running = false; }
        } guard;
        return m_handler();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut || watched != m_field)
            return false;
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
            return false;
        // Hiding or unloading a page moves the focus too; only a move between
        // visible controls of one window is leaving a field.
        QWidget *next = QApplication::focusWidget();
        if (!next || running || next->window() != m_field->window() || !m_field->isVisible() || !next->isVisible())
            return false;
        bool accepted = true;
        try {
            accepted = run();
        } catch (const std::exception &e) {
            // Qt's event delivery must not see an exception: report it here.
            msgbox::ShowUnexpectedError(e);
        }
        if (!accepted) {
            QPointer<QWidget> field = m_field;
            QTimer::singleShot(0, field, [field] {
                if (field)
                    field->setFocus(Qt::OtherFocusReason);
            });
        }
        return false;
    }

private:
    QWidget *m_field;
    Handler m_handler;
};

Filter *filterOf(QWidget *target)
{
    if (!target)
        return nullptr;
    for (QObject *child : target->children())
        if (auto *filter = dynamic_cast<Filter *>(child))
            return filter;
    return nullptr;
}

} // namespace

void attach(QWidget *field, Handler handler)
{
    QWidget *target = focusTarget(field);
    if (Filter *existing = filterOf(target)) {
        existing->setHandler(std::move(handler));
        return;
    }
    auto *filter = new Filter(target, std::move(handler));
    target->installEventFilter(filter);
}

void detach(QWidget *field)
{
    delete filterOf(focusTarget(field));
}

bool validate(QWidget *field)
{
    Filter *filter = filterOf(focusTarget(field));
    return filter ? filter->run() : true;
}

bool validateFocused(QWidget *container)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !container || (focused != container && !container->isAncestorOf(focused)))
        return true;
    // A composite field keeps its handler on the widget that takes the focus,
    // or on one of its parents inside the container.
    for (QWidget *w = focused; w; w = w->parentWidget()) {
        if (Filter *filter = filterOf(w))
            return filter->run();
        if (w == container)
            break;
    }
    return true;
}

} // namespace controls::Validation
