#include "WindowChecks.h"

#include "Clipping.h"
#include "TabOrder.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace testsupport {

QString describe(const QWidget *w)
{
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        return QStringLiteral("%1 (%2)").arg(w->objectName(), cls);
    // An unnamed widget by its class and its place among the widgets of its
    // class under the nearest named ancestor (the window at most): "QLineEdit
    // 2 in frmGuests" is the second line box made there.
    const QWidget *up = w->parentWidget();
    while (up && !up->isWindow() && (up->objectName().isEmpty() || up->objectName().startsWith(QStringLiteral("qt_"))))
        up = up->parentWidget();
    if (!up)
        return cls;
    int place = 0, of = 0;
    for (const QObject *other : up->findChildren<QWidget *>()) {
        if (other->metaObject() != w->metaObject())
            continue;
        ++of;
        if (other == w)
            place = of;
    }
    const QString where = up->objectName().isEmpty() ? QString::fromLatin1(up->metaObject()->className()) : up->objectName();
    return of > 1 ? QStringLiteral("%1 %2 in %3").arg(cls).arg(place).arg(where) : QStringLiteral("%1 in %2").arg(cls, where);
}

namespace {

// A detail as one line of the list of known faults: no line breaks, no
// column separator, at most 100 characters, "-" for none.
QString oneLine(QString text)
{
    text = text.replace(u'\n', QStringLiteral("\\n")).replace(QStringLiteral(" | "), QStringLiteral(" / ")).trimmed();
    if (text.isEmpty())
        return QStringLiteral("-");
    return text.size() > 100 ? text.left(97) + QStringLiteral("...") : text;
}

Fault fault(const QString &check, const QWidget *w, const QString &where, const QString &detail, const QString &message)
{
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return {check, describe(w), oneLine(where + detail),
            where + message + QStringLiteral(" [at %1,%2, %3x%4]").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height())};
}

// A part of a compound control (a combo box's line box, a spin box's, a
// scroll bar, a header, a view's viewport or cell editor): checked with the
// control, not on its own.
bool isPartOfControl(const QWidget *w, const QWidget *window)
{
    // Qt's own helpers (a tool bar's extension button, a dock's title buttons).
    if (qobject_cast<const QScrollBar *>(w) || qobject_cast<const QHeaderView *>(w) || w->objectName().startsWith(QStringLiteral("qt_")))
        return true;
    for (const QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QLineEdit *>(up) ||
            qobject_cast<const QAbstractItemView *>(up) || qobject_cast<const QTabBar *>(up) || qobject_cast<const QCalendarWidget *>(up))
            return true;
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(up); area && !qobject_cast<const QScrollArea *>(up))
            return true;
    }
    return false;
}

QString strippedText(QString text)
{
    return text.remove(u'&');
}

} // namespace

// ------------------------------------------------------------- clipping

QList<Fault> clippingFaults(QWidget *window)
{
    QList<Fault> faults;
    QSet<QString> seen;
    onEveryTab(window, [&](const QString &where) {
        forClippedTexts(window, [&](const QWidget *w, const QString &text) {
            // A text cut the same way on several tabs is one fault.
            const QString key = describe(w) + u'\n' + text;
            if (seen.contains(key))
                return;
            seen.insert(key);
            faults << fault(QStringLiteral("clipped"), w, QString(), strippedText(text),
                            QStringLiteral("\"%1\" is cut (%2x%3)").arg(strippedText(text)).arg(w->width()).arg(w->height()));
        });
    });
    return faults;
}

// ------------------------------------------------------------ tab order

QList<Fault> tabOrderFaults(QWidget *window)
{
    QList<Fault> faults;
    onEveryTab(window, [&](const QString &where) {
        QWidget *first = nextTabStop(window);
        if (!first) {
            if (where.isEmpty())
                faults << Fault{QStringLiteral("tab order"), describe(window), QStringLiteral("no stop"),
                                QStringLiteral("no stop that Tab can reach")};
            return;
        }
        for (const TabBreak &b : tabOrderBreaks(window, tabChain(first))) {
            if (!b.before)
                faults << fault(QStringLiteral("tab order"), b.stop, where, QStringLiteral("cannot be seen"),
                                placedName(window, b.stop) + QStringLiteral(" is a stop that cannot be seen (%1x%2%3)")
                                                                 .arg(b.stop->width())
                                                                 .arg(b.stop->height())
                                                                 .arg(b.stop->isVisible() ? QString() : QStringLiteral(", hidden")));
            else
                faults << fault(QStringLiteral("tab order"), b.stop, where, QStringLiteral("after ") + describe(b.before),
                                placedName(window, b.stop) + QStringLiteral(" comes after ") + placedName(window, b.before));
        }
    });
    forTextBoxesKeepingTab(window, [&](const QString &where, QWidget *box) {
        faults << fault(QStringLiteral("tab order"), box, where, QStringLiteral("keeps Tab"),
                        placedName(window, box) + QStringLiteral(" keeps Tab instead of going on to the next field"));
    });
    return faults;
}

// ------------------------------------------------------------ main view

namespace {

bool isMainViewCandidate(const QWidget *w)
{
    if (qobject_cast<const QHeaderView *>(w))
        return false;
    if (qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QGraphicsView *>(w) || qobject_cast<const QTextEdit *>(w) ||
        qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QCalendarWidget *>(w) || w->inherits("chart::ChartControl") ||
        w->inherits("richtext::TextControl"))
        return true;
    // A scroll area showing one picture or page rather than a form.
    if (auto *area = qobject_cast<const QScrollArea *>(w))
        return area->widget() && area->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
    return false;
}

// A widget that shows nothing of its own where no child covers it.
bool isBareContainer(const QWidget *w)
{
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text().isEmpty() && label->pixmap().isNull();
    if (auto *frame = qobject_cast<const QFrame *>(w); frame && w->metaObject() == &QFrame::staticMetaObject)
        return frame->frameShape() == QFrame::NoFrame;
    return w->metaObject() == &QWidget::staticMetaObject;
}

// The part of a view its content can use: a grid or tree whose columns
// end short of its right edge leaves the rest of its width empty.
QRect usedPart(const QWidget *w, QRect rect)
{
    const QHeaderView *header = nullptr;
    int before = 0;
    if (auto *table = qobject_cast<const QTableView *>(w)) {
        header = table->horizontalHeader();
        before = table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0;
    } else if (auto *tree = qobject_cast<const QTreeView *>(w)) {
        header = tree->header();
    }
    if (!header || header->count() == 0)
        return rect;
    const auto *view = static_cast<const QAbstractScrollArea *>(w);
    const int used = view->viewport()->mapTo(w, QPoint(0, 0)).x() + before + header->length() + view->frameWidth();
    if (used < rect.width())
        rect.setWidth(used);
    return rect;
}

struct Room
{
    QWidget *main = nullptr;
    QRect mainRect;
    QRegion covered; // by every other control
    QRect window;
};

Room measureRoom(QWidget *window)
{
    Room room;
    room.window = window->rect();
    qint64 mainArea = 0;
    const std::function<void(QWidget *)> visit = [&](QWidget *parent) {
        for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(window) || w->isWindow() || w->width() <= 0 || w->height() <= 0)
                continue;
            const QRect rect(w->mapTo(window, QPoint(0, 0)), w->size());
            if (isMainViewCandidate(w)) {
                const QRect used = usedPart(w, rect);
                const qint64 a = qint64(used.width()) * used.height();
                if (a > mainArea) {
                    room.main = w;
                    room.mainRect = used;
                    mainArea = a;
                }
                room.covered += used;
                continue;
            }
            const bool leaf = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
            // Compound controls count whole; containers by what they hold.
            if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractButton *>(w) ||
                qobject_cast<QTabBar *>(w) || qobject_cast<QLineEdit *>(w) || (leaf && !isBareContainer(w)))
                room.covered += rect;
            else
                visit(w);
        }
    };
    visit(window);
    room.covered -= room.mainRect;
    return room;
}

// The empty room the main view could grow into on each side: the widest
// strip along the whole of that side that no other control covers, up to
// the window's edge. Their areas, added up.
qint64 roomBeside(const Room &room)
{
    const QRect m = room.mainRect;
    int right = room.window.right() - m.right(), left = m.left() - room.window.left();
    int down = room.window.bottom() - m.bottom(), up = m.top() - room.window.top();
    for (const QRect &r : room.covered) {
        const bool rows = r.top() <= m.bottom() && r.bottom() >= m.top();
        const bool columns = r.left() <= m.right() && r.right() >= m.left();
        if (rows && r.left() > m.right())
            right = std::min(right, r.left() - m.right() - 1);
        if (rows && r.right() < m.left())
            left = std::min(left, m.left() - r.right() - 1);
        if (columns && r.top() > m.bottom())
            down = std::min(down, r.top() - m.bottom() - 1);
        if (columns && r.bottom() < m.top())
            up = std::min(up, m.top() - r.bottom() - 1);
    }
    return qint64(std::max(0, right) + std::max(0, left)) * m.height() + qint64(std::max(0, down) + std::max(0, up)) * m.width();
}

double shareOf(const Room &room, qint64 beside)
{
    const qint64 main = qint64(room.mainRect.width()) * room.mainRect.height();
    return double(main) / double(main + beside);
}

} // namespace

QPair<QString, double> mainViewShare(QWidget *window)
{
    const Room room = measureRoom(window);
    if (!room.main)
        return {QString(), 1.0};
    return {describe(room.main), shareOf(room, roomBeside(room))};
}

QList<Fault> mainViewFaults(QWidget *window)
{
    QList<Fault> faults;
    QSet<QString> seen;
    onEveryTab(window, [&](const QString &where) {
        const Room room = measureRoom(window);
        if (!room.main)
            return;
        const qint64 beside = roomBeside(room);
        const double share = shareOf(room, beside);
        if (share >= LeastMainViewShare || seen.contains(describe(room.main)))
            return;
        seen.insert(describe(room.main));
        faults << fault(QStringLiteral("main view"), room.main, where, QStringLiteral("small"),
                        QStringLiteral("the main view (%1x%2) leaves %3 px² of empty room beside it: it has %4% of the room it could take")
                            .arg(room.main->width())
                            .arg(room.main->height())
                            .arg(beside)
                            .arg(qRound(share * 100)));
    });
    return faults;
}

// ---------------------------------------------------- accessible names

namespace {

bool needsName(const QWidget *w)
{
    if (qobject_cast<const QLabel *>(w) || qobject_cast<const QHeaderView *>(w) || qobject_cast<const QScrollBar *>(w))
        return false;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) || w->inherits("richtext::TextControl") ||
           w->inherits("chart::ChartControl") || qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractSlider *>(w);
}

// The name a screen reader gives the control. A combo box tells its current
// entry as its name here, which names nothing: it counts as named by a name
// of its own or by the labels that label it (a buddy label, its group box).
QString accessibleName(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return w->accessibleName();
    if (!qobject_cast<QComboBox *>(w))
        return iface->text(QAccessible::Name).trimmed();
    QString name = w->accessibleName();
    for (const auto &[label, relation] : iface->relations(QAccessible::Label))
        name += label->text(QAccessible::Name);
    return name.trimmed();
}

// Calls check on every other tab of each tab widget shown within the
// widget, tabs within tabs too, headed by the tabs' captions; each tab
// widget goes back to the tab it showed.
void onEveryNestedTab(QWidget *within, const QString &where, const std::function<void(const QString &)> &check)
{
    for (QTabWidget *tabs : within->findChildren<QTabWidget *>()) {
        bool nested = false;
        for (QWidget *up = tabs->parentWidget(); up && up != within && !nested; up = up->parentWidget())
            nested = qobject_cast<QTabWidget *>(up);
        if (nested || !tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (!tabs->isTabVisible(tab) || !tabs->isTabEnabled(tab))
                continue;
            const QString here = tab == shown ? where : where + tabs->tabText(tab).remove(u'&') + QStringLiteral(": ");
            if (tabs->currentIndex() != tab) {
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
            }
            if (tab != shown)
                check(here);
            onEveryNestedTab(tabs->widget(tab), here, check);
        }
        tabs->setCurrentIndex(shown);
        QCoreApplication::processEvents();
    }
}

// An input: a control that holds what the planner types or picks.
bool isInput(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// The caption standing just before the input, left of it on its line or
// just above it, in the same parent, that names no other control: the label
// that should have the input as its buddy.
const QLabel *captionBeside(const QWidget *input)
{
    const QWidget *parent = input->parentWidget();
    if (!parent)
        return nullptr;
    const QRect field = input->geometry();
    const int gap = input->fontMetrics().height();
    for (const QObject *child : parent->children()) {
        auto *label = qobject_cast<const QLabel *>(child);
        if (!label || !label->isVisible() || label->buddy() || label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        const QRect caption = label->geometry();
        const bool left = caption.right() <= field.left() && field.left() - caption.right() <= gap &&
                          caption.top() < field.bottom() && field.top() < caption.bottom();
        const bool above = caption.bottom() <= field.top() && field.top() - caption.bottom() <= 2 * gap &&
                           caption.left() < field.right() && field.left() < caption.right() && qAbs(caption.left() - field.left()) <= gap;
        if (left || above)
            return label;
    }
    return nullptr;
}

// Whether the control has a name of its own or a label: one that has it, or
// the box it stands in, as buddy.
bool hasLabel(const QWidget *w, const QWidget *window)
{
    if (!w->accessibleName().isEmpty())
        return true;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy() && (label->buddy() == w || label->buddy() == w->parentWidget()))
            return true;
    return false;
}

} // namespace

QList<Fault> accessibleNameFaults(QWidget *window)
{
    QList<Fault> faults;
    QSet<const QWidget *> seen;
    const auto onEveryPage = [window](const std::function<void(const QString &)> &check) {
        check(QString());
        onEveryNestedTab(window, QString(), check);
    };
    onEveryPage([&](const QString &where) {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (seen.contains(w) || !w->isVisibleTo(window) || !needsName(w) || isPartOfControl(w, window))
                continue;
            seen.insert(w);
            if (auto *bar = qobject_cast<QTabBar *>(w)) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
                for (int tab = 0; iface && tab < iface->childCount(); ++tab) {
                    QAccessibleInterface *child = iface->child(tab);
                    if (child && child->role() == QAccessible::PageTab && child->text(QAccessible::Name).trimmed().isEmpty())
                        faults << fault(QStringLiteral("accessible name"), w, where, QStringLiteral("tab %1").arg(tab),
                                        QStringLiteral("tab %1 has no accessible name").arg(tab));
                }
                continue;
            }
            const QString name = accessibleName(w);
            if (name.isEmpty())
                faults << fault(QStringLiteral("accessible name"), w, where, QString(),
                                QStringLiteral("has no accessible name (no text, no accessible name, no label with it as buddy)"));
            else if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                faults << fault(QStringLiteral("accessible name"), w, where, name,
                                QStringLiteral("is named \"%1\", which says nothing of what it does").arg(name));
            else if (const QLabel *caption = isInput(w) ? captionBeside(w) : nullptr; caption && !hasLabel(w, window))
                faults << fault(QStringLiteral("accessible name"), w, where, strippedText(caption->text()),
                                QStringLiteral("the caption \"%1\" beside it is not its label (no buddy)").arg(strippedText(caption->text())));
        }
    });
    return faults;
}

// ----------------------------------------------------------------- focus

namespace {

// A widget that Tab should reach: a shown, enabled control taking the focus
// by a click or by the keyboard.
bool wantsFocus(const QWidget *w, const QWidget *window)
{
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && !w->focusProxy() && !w->isWindow() &&
           !isPartOfControl(w, window) && !isBareContainer(w) && !qobject_cast<const QScrollArea *>(w) && showsOnScreen(w);
}

// Tab enters a group of exclusive radio buttons at its checked button only
// (the arrow keys move within it): the others are reached through it.
bool reachedThroughItsGroup(const QWidget *w, const QList<QWidget *> &chain)
{
    auto *radio = qobject_cast<const QRadioButton *>(w);
    if (!radio || radio->isChecked() || !radio->autoExclusive())
        return false;
    for (const QWidget *stop : chain)
        if (qobject_cast<const QRadioButton *>(stop) && stop->parentWidget() == w->parentWidget())
            return true;
    // A group without a checked button is entered at its first.
    for (const QRadioButton *sibling : w->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (sibling->isChecked())
            return false;
    return true;
}

// The default button is drawn as the one Enter presses whether or not it
// has the focus; once another button takes the focus the mark goes there.
bool marksItsFocusAsDefault(const QWidget *w)
{
    auto *push = qobject_cast<const QPushButton *>(w);
    return push && push->isDefault();
}

QImage look(QWidget *w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage();
}

} // namespace

QList<Fault> focusFaults(QWidget *window)
{
    QList<Fault> faults;
    QSet<const QWidget *> checked;
    onEveryTab(window, [&](const QString &where) {
        QWidget *first = nextTabStop(window);
        const QList<QWidget *> chain = first ? tabChain(first) : QList<QWidget *>();
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!checked.contains(w) && wantsFocus(w, window) && !chain.contains(w) && !reachedThroughItsGroup(w, chain)) {
                checked.insert(w);
                faults << fault(QStringLiteral("focus"), w, where, QStringLiteral("not reached by Tab"),
                                QStringLiteral("takes the focus but Tab never reaches it"));
            }
        }
        for (int i = 0; i < chain.size(); ++i) {
            QWidget *w = chain[i];
            if (checked.contains(w) || chain.size() < 2 || marksItsFocusAsDefault(w))
                continue;
            checked.insert(w);
            w->setFocus(Qt::TabFocusReason);
            const QImage focused = look(w);
            chain[(i + 1) % chain.size()]->setFocus(Qt::TabFocusReason);
            const QImage unfocused = look(w);
            if (focused == unfocused)
                faults << fault(QStringLiteral("focus"), w, where, QStringLiteral("not shown"),
                                QStringLiteral("looks the same with the focus as without it"));
        }
    });
    return faults;
}

// --------------------------------------------------------------- dialogs

QList<Fault> dialogFaults(QWidget *dialog)
{
    QList<Fault> faults;
    // A window without push buttons (a designer, a preview with its tool
    // bar) has nothing for Enter to press.
    bool hasDefault = false, hasButton = false;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        hasButton = hasButton || button->isVisibleTo(dialog);
        hasDefault = hasDefault || (button->isDefault() && button->isVisibleTo(dialog));
    }
    if (hasButton && !hasDefault)
        faults << Fault{QStringLiteral("dialog"), describe(dialog), QStringLiteral("no default button"),
                        QStringLiteral("no button is the default button (Enter presses nothing)")};
    const QSize screen = dialog->screen()->availableGeometry().size();
    const QSize frame = dialog->frameGeometry().size();
    if (frame.width() > screen.width() || frame.height() > screen.height())
        faults << Fault{QStringLiteral("dialog"), describe(dialog), QStringLiteral("larger than the screen"),
                        QStringLiteral("%1x%2 does not fit the screen's %3x%4")
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(screen.width())
                            .arg(screen.height())};
    // A few pixels less than the layout asks for come out of its margins.
    const QSize least = dialog->minimumSizeHint() - QSize(4, 4);
    if (dialog->width() < least.width() || dialog->height() < least.height())
        faults << Fault{QStringLiteral("dialog"), describe(dialog), QStringLiteral("smaller than its content"),
                        QStringLiteral("%1x%2 is smaller than the %3x%4 its content needs")
                            .arg(dialog->width())
                            .arg(dialog->height())
                            .arg(least.width() + 4)
                            .arg(least.height() + 4)};
    return faults;
}

QList<Fault> escapeFaults(QWidget *window)
{
    // A dialog whose Esc key is not its Cancel button's says so.
    auto *dialog = qobject_cast<QDialog *>(window);
    if (!dialog || dialog->property("keepsEscape").toBool())
        return {};
    if (QWidget *first = nextTabStop(dialog))
        first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    dialog->setResult(-1);
    QWidget *target = QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog ? QApplication::focusWidget()
                                                                                                      : dialog;
    QTest::keyClick(target, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QList<Fault> faults;
    if (dialog->isVisible()) {
        faults << Fault{QStringLiteral("dialog"), describe(dialog), QStringLiteral("Escape does not cancel"),
                        QStringLiteral("Escape in %1 leaves the dialog open").arg(describe(target))};
        dialog->reject();
    } else if (dialog->result() == QDialog::Accepted) {
        faults << Fault{QStringLiteral("dialog"), describe(dialog), QStringLiteral("Escape accepts"),
                        QStringLiteral("Escape closes the dialog as OK does")};
    }
    return faults;
}

} // namespace testsupport
