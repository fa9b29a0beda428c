#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testsupport {

// The widgets Tab visits in a shown, active window, starting from first,
// once round (at most limit presses).
inline QList<QWidget *> tabChain(QWidget *first, int limit = 100)
{
    QList<QWidget *> chain;
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (int press = 0; press < limit; ++press) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || chain.contains(focused))
            break;
        chain << focused;
        QTest::keyClick(focused, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    return chain;
}

// Where Tab goes against the layout inside the window: within one container
// (a tab page, a group box), a stop above the one before it (outside the same
// row) or left of it on the same row; anywhere, a stop that cannot be seen
// (hidden, or without room on the screen). Each as "name (x,y) after name
// (x,y)".
inline QStringList tabOrderFaults(QWidget *window, const QList<QWidget *> &chain)
{
    QStringList faults;
    auto where = [window](const QWidget *w) { return w->mapTo(window, QPoint(0, 0)); };
    auto name = [&](const QWidget *w) {
        const QString id = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        const QPoint p = where(w);
        return QStringLiteral("%1 (%2,%3)").arg(id).arg(p.x()).arg(p.y());
    };
    for (int i = 0; i < chain.size(); ++i) {
        const QWidget *w = chain[i];
        if (!w->isVisible() || w->width() < 4 || w->height() < 4 || w->visibleRegion().isEmpty())
            faults << name(w) + QStringLiteral(" cannot be seen");
        if (i == 0)
            continue;
        const QWidget *before = chain[i - 1];
        if (before->parentWidget() != w->parentWidget())
            continue;
        const QRect a(where(before), before->size());
        const QRect b(where(w), w->size());
        const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
        if ((!sameRow && b.top() < a.top()) || (sameRow && b.left() < a.left()))
            faults << name(w) + QStringLiteral(" after ") + name(before);
    }
    return faults;
}

} // namespace testsupport
