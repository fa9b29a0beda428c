#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QSet>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace testsupport {

// The stop after w in the window's focus chain that Tab can reach: shown,
// enabled and taking the focus by Tab. A widget that keeps Tab for itself (a
// grid moving between its cells) is left this way, as Ctrl+Tab leaves it.
inline QWidget *nextTabStop(QWidget *w)
{
    QWidget *window = w->window();
    for (QWidget *next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
        if (next->window() == window && next != window && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() &&
            next->isEnabled() && !next->focusProxy())
            return next;
    }
    return nullptr;
}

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
        if (QApplication::focusWidget() == focused) {
            if (QWidget *next = nextTabStop(focused)) {
                next->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
            }
        }
    }
    return chain;
}

// Whether any of the widget shows on the screen: itself, or a child over it
// (a scroll area shows through its viewport).
inline bool showsOnScreen(const QWidget *w)
{
    if (!w->isVisible() || w->width() < 4 || w->height() < 4)
        return false;
    if (!w->visibleRegion().isEmpty())
        return true;
    for (const QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (showsOnScreen(child))
            return true;
    return false;
}

// A stop of a Tab chain that breaks the layout's order: one that cannot be
// seen (before is null), or one Tab reaches from before against the layout.
struct TabBreak
{
    const QWidget *stop;
    const QWidget *before;
};

// Where Tab goes against the layout inside the window: back into a group box
// it had left before going through all of it; within one container
// (a tab page, a group box), a stop above the one before it (outside the same
// row) that does not start a column of its own wholly to the right of it (the
// buttons beside a dialog's fields), or a stop left of the one before on the
// same row; anywhere, a stop that cannot be seen (hidden, or without room on
// the screen).
inline QList<TabBreak> tabOrderBreaks(QWidget *window, const QList<QWidget *> &chain)
{
    QList<TabBreak> breaks;
    auto where = [window](const QWidget *w) { return w->mapTo(window, QPoint(0, 0)); };
    // The group boxes Tab has left: it goes through a group's fields at once.
    QSet<const QGroupBox *> left;
    auto groups = [window](const QWidget *w) {
        QSet<const QGroupBox *> in;
        for (const QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget())
            if (auto *group = qobject_cast<const QGroupBox *>(up))
                in.insert(group);
        return in;
    };
    // A grid's cell editor shows while it edits and goes when Tab leaves it.
    auto cellEditor = [window](const QWidget *w) {
        for (const QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget())
            if (qobject_cast<const QAbstractItemView *>(up))
                return true;
        return false;
    };
    for (int i = 0; i < chain.size(); ++i) {
        const QWidget *w = chain[i];
        if (!showsOnScreen(w) && !cellEditor(w))
            breaks.append(TabBreak{w, nullptr});
        if (i == 0)
            continue;
        const QWidget *before = chain[i - 1];
        const QSet<const QGroupBox *> from = groups(before), to = groups(w);
        for (const QGroupBox *group : from)
            if (!to.contains(group))
                left.insert(group);
        bool reentered = false;
        for (const QGroupBox *group : to)
            reentered = reentered || (left.contains(group) && !from.contains(group));
        if (reentered) {
            breaks.append(TabBreak{w, before});
            continue;
        }
        if (before->parentWidget() != w->parentWidget())
            continue;
        const QRect a(where(before), before->size());
        const QRect b(where(w), w->size());
        const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
        const bool nextColumn = b.left() > a.right();
        if ((!sameRow && b.top() < a.top() && !nextColumn) || (sameRow && b.left() < a.left()))
            breaks.append(TabBreak{w, before});
    }
    return breaks;
}

// A widget of the window as "name (x,y)".
inline QString placedName(const QWidget *window, const QWidget *w)
{
    const QString id = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QPoint p = w->mapTo(window, QPoint(0, 0));
    return QStringLiteral("%1 (%2,%3)").arg(id).arg(p.x()).arg(p.y());
}

// tabOrderBreaks, each as "name (x,y) after name (x,y)" or "name (x,y)
// cannot be seen (WxH)".
inline QStringList tabOrderFaults(QWidget *window, const QList<QWidget *> &chain)
{
    QStringList faults;
    for (const TabBreak &b : tabOrderBreaks(window, chain)) {
        if (!b.before)
            faults << placedName(window, b.stop) + QStringLiteral(" cannot be seen (%1x%2%3)")
                                                       .arg(b.stop->width())
                                                       .arg(b.stop->height())
                                                       .arg(b.stop->isVisible() ? QString() : QStringLiteral(", hidden"));
        else
            faults << placedName(window, b.stop) + QStringLiteral(" after ") + placedName(window, b.before);
    }
    return faults;
}

// Runs check over the window as it shows, then over every other tab of each
// tab widget it shows, with the tab's caption ("Notes: ", empty for the
// window as it shows); the tabs shown before are shown again after.
template <typename Check>
void onEveryTab(QWidget *window, Check check)
{
    check(QString());
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tab == shown || !tabs->isTabVisible(tab) || !tabs->isTabEnabled(tab))
                continue;
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            check(tabs->tabText(tab).remove(u'&') + QStringLiteral(": "));
        }
        tabs->setCurrentIndex(shown);
        QCoreApplication::processEvents();
    }
}

// The text boxes of the window, on any of its tabs, that keep Tab: a shown,
// editable multi-line box in which Tab types a tab character or leaves the
// focus where it was, rather than going on to the next field. Each is given
// to found with the tab's caption; the boxes keep their text.
template <typename Found>
void forTextBoxesKeepingTab(QWidget *window, Found found)
{
    onEveryTab(window, [&](const QString &where) {
        for (QWidget *box : window->findChildren<QWidget *>()) {
            auto *plain = qobject_cast<QPlainTextEdit *>(box);
            auto *rich = qobject_cast<QTextEdit *>(box);
            if ((!plain && !rich) || !box->isVisible() || !box->isEnabled() || (plain ? plain->isReadOnly() : rich->isReadOnly()))
                continue;
            const QString before = plain ? plain->toPlainText() : rich->toPlainText();
            box->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClick(box, Qt::Key_Tab);
            QCoreApplication::processEvents();
            const QString after = plain ? plain->toPlainText() : rich->toPlainText();
            if (QApplication::focusWidget() == box || after != before) {
                found(where, box);
                if (plain)
                    plain->setPlainText(before);
                else
                    rich->setPlainText(before);
            }
        }
    });
}

} // namespace testsupport
