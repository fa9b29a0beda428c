/*
 * Watches the program's start through an event filter on the application and ends the process by
 * itself. The Show event of a modal dialog leads to a report and an answer from a zero-delay
 * timer. The first Show of the main window's class leads to exitWhenIdle, which picks the exit
 * status from the message boxes counted until then. A timer set in the constructor cuts off a
 * start that takes too long. The application object must exist before the check is made.
 */
#include "StartCheck.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int DefaultSeconds = 120;

void say(const QString &line)
{
    std::fputs(qPrintable(QStringLiteral("start check: ") + line + u'\n'), stdout);
    // Flushed at each line, since std::_Exit on the timeout path writes out no buffers.
    std::fflush(stdout);
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The button Enter presses: the default button, else none.
QPushButton *defaultButton(QDialog *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        return box->defaultButton();
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->isDefault() && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

} // namespace

std::unique_ptr<StartCheck> StartCheck::FromEnvironment(const char *mainWindowClass)
{
    if (qEnvironmentVariableIsEmpty(VariableName()))
        return nullptr;
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue(VariableName(), &ok);
    // "45" gives 45 seconds; "0", "-5" and "abc" all fall back to DefaultSeconds.
    return std::make_unique<StartCheck>(mainWindowClass, ok && seconds > 0 ? seconds : DefaultSeconds);
}

// Keeps the pointer to the class name, not a copy, so the string must outlive the check, as a
// literal does.
StartCheck::StartCheck(const char *mainWindowClass, int seconds) : m_mainWindowClass(mainWindowClass)
{
    m_elapsed.start();
    qApp->installEventFilter(this);
    // A start that hangs (in a window the check cannot answer) must not hold
    // the script up: the program ends at once.
    QTimer::singleShot(seconds * 1000, this, [seconds] {
        say(QStringLiteral("no main window within %1 s").arg(seconds));
        std::_Exit(1);
    });
}

StartCheck::~StartCheck()
{
    // qApp is null once the application object is gone, and then there is no filter to remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

int StartCheck::Ended()
{
    say(QStringLiteral("the program ended without showing its main window"));
    return 1;
}

bool StartCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow()) {
            // The class name must match exactly, and m_shown keeps a second showing from being
            // reported again.
            if (!m_shown && qstrcmp(widget->metaObject()->className(), m_mainWindowClass) == 0)
                mainWindowShown(widget);
            else if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isModal())
                dialogShown(dialog);
        }
    }
    return QObject::eventFilter(watched, event);
}

void StartCheck::mainWindowShown(QWidget *window)
{
    m_shown = true;
    say(QStringLiteral("main window %1 (%2) shown after %3 ms")
            .arg(quoted(window->windowTitle()), QString::fromLatin1(m_mainWindowClass))
            .arg(m_elapsed.elapsed()));
    exitWhenIdle();
}

void StartCheck::dialogShown(QDialog *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        // A box that comes up after the main window does not change the exit status.
        if (!m_shown)
            ++m_messages;
        say(QStringLiteral("message %1: %2").arg(quoted(box->windowTitle()), box->text()));
    } else {
        say(QStringLiteral("dialog %1 (%2)").arg(quoted(dialog->windowTitle()), QString::fromLatin1(dialog->metaObject()->className())));
    }
    // Answered once it runs, from within its own event loop.
    QTimer::singleShot(0, dialog, [dialog = QPointer<QDialog>(dialog)] {
        // The dialog may have been closed or hidden between its Show event and this call.
        if (!dialog || !dialog->isVisible())
            return;
        if (QPushButton *button = defaultButton(dialog)) {
            say(QStringLiteral("answered %1").arg(quoted(button->text().remove(u'&'))));
            button->click();
        } else {
            say(QStringLiteral("closed"));
            dialog->reject();
        }
    });
}

// The program ends from its own event loop, not from a dialog's loop nor from
// events processed before that loop runs.
void StartCheck::exitWhenIdle(int delayMs)
{
    QTimer::singleShot(delayMs, this, [this] {
        // Level 1 is the application's own loop. At 0 exec() has not begun and the exit would be
        // lost; at 2 or more a nested loop still runs. Either way it looks again 20 ms later.
        if (QThread::currentThread()->loopLevel() != 1) {
            exitWhenIdle(20);
            return;
        }
        QCoreApplication::exit(m_messages > 0 ? 2 : 0);
    });
}
