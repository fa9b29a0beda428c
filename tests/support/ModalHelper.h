#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Acts on the next modal dialog as soon as it shows, so a test can drive a
// dialog that a page opens with exec().
inline void onNextModal(std::function<void(QDialog *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

// Acts on the next modal dialog of the given class as soon as it shows, also
// while another modal dialog (the one that opens it) is still up. A dialog
// the action leaves open is cancelled, so no test waits on it for ever.
// The timer that waits for it, gone once the action ran.
template <typename Dialog>
QTimer *whenShown(std::function<void(Dialog &)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start();
    return timer;
}
