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
#include <QHelpEvent>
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
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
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

// The room of the window: its main view (the largest view, or the target
// given, whole) and what the other controls cover.
Room measureRoom(QWidget *window, QWidget *target = nullptr)
{
    Room room;
    room.window = window->rect();
    qint64 mainArea = 0;
    const std::function<void(QWidget *)> visit = [&](QWidget *parent) {
        for (QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(window) || w->isWindow() || w->width() <= 0 || w->height() <= 0)
                continue;
            const QRect rect(w->mapTo(window, QPoint(0, 0)), w->size());
            if (w == target) {
                room.main = w;
                room.mainRect = rect;
                continue;
            }
            if (isMainViewCandidate(w)) {
                const QRect used = usedPart(w, rect);
                const qint64 a = qint64(used.width()) * used.height();
                if (!target && a > mainArea) {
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

struct Sides
{
    int left = 0, right = 0, up = 0, down = 0;
};

// The empty room the main view could grow into on each side: the widest
// strip along the whole of that side that no other control covers, up to
// the window's edge.
Sides emptySides(const Room &room)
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
    return {std::max(0, left), std::max(0, right), std::max(0, up), std::max(0, down)};
}

// The areas of those strips, added up.
qint64 roomBeside(const Room &room)
{
    const Sides sides = emptySides(room);
    return qint64(sides.right + sides.left) * room.mainRect.height() + qint64(sides.down + sides.up) * room.mainRect.width();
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

// ------------------------------------------------------------- clipping

namespace {

// Pixels of room that count as none: a view's columns that end that close to
// its edge fill it, and empty room that narrow beside a view is none.
constexpr int Tolerance = 4;

// The room a column has to spare: more than two characters beyond what its
// caption and texts need (a column's own margins stay its own).
int spareOf(const QAbstractItemView *view, int width, int need)
{
    const int spare = width - need;
    return spare > 2 * view->fontMetrics().averageCharWidth() ? spare : 0;
}

const QHeaderView *horizontalHeader(const QAbstractItemView *view)
{
    if (auto *table = qobject_cast<const QTableView *>(view))
        return table->horizontalHeader();
    if (auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->header();
    return nullptr;
}

QString columnName(const QAbstractItemView *view, int column)
{
    const QString caption = view->model()->headerData(column, Qt::Horizontal).toString().replace(u'\n', u' ').simplified();
    return caption.isEmpty() ? QStringLiteral("column %1").arg(column + 1) : caption;
}

// The width the column's caption needs in its header.
int captionNeed(const QHeaderView *header, int section)
{
    if (header->isHidden())
        return 0;
    int need = 0;
    for (const QString &line : header->model()->headerData(section, Qt::Horizontal).toString().split(u'\n'))
        need = std::max(need, header->fontMetrics().horizontalAdvance(line));
    return need == 0 ? 0 : need + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

// The width the column's cells need to show their texts whole, the rows of
// a tree that show included.
int contentNeed(const QAbstractItemView *view, int column)
{
    const QAbstractItemModel *model = view->model();
    auto *tree = qobject_cast<const QTreeView *>(view);
    int need = 0;
    const std::function<void(const QModelIndex &, int)> visit = [&](const QModelIndex &parent, int indent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, column, parent);
            if (!index.data(Qt::DisplayRole).toString().isEmpty() || !index.data(Qt::DecorationRole).isNull() ||
                index.data(Qt::CheckStateRole).isValid())
                need = std::max(need, indent + cellNeed(view, index));
            if (tree && tree->isExpanded(model->index(row, 0, parent)))
                visit(model->index(row, 0, parent), column == 0 ? indent + tree->indentation() : indent);
        }
    };
    visit(QModelIndex(), tree && tree->rootIsDecorated() && column == 0 ? tree->indentation() : 0);
    return need;
}

// Where a view has room to spare: an empty band right of its columns, or a
// column (other than the one given) wider than its caption and cells need.
// Empty when it has none.
QString spareRoom(const QAbstractItemView *view, int except = -1)
{
    const QHeaderView *header = horizontalHeader(view);
    if (!header || !view->model() || header->count() == 0)
        return {};
    const int band = view->viewport()->width() - header->length();
    if (band > Tolerance)
        return QStringLiteral("%1 has %2 px empty right of its columns").arg(describe(view)).arg(band);
    for (int col = 0; col < header->count(); ++col) {
        if (col == except || header->isSectionHidden(col) || header->sectionSize(col) == 0)
            continue;
        // A column of neither caption nor text (a column of row marks) has
        // a width of its own.
        const int need = std::max(captionNeed(header, col), contentNeed(view, col));
        if (const int spare = need == 0 ? 0 : spareOf(view, header->sectionSize(col), need))
            return QStringLiteral("its column %1 is %2 px wider than its texts").arg(columnName(view, col)).arg(spare);
    }
    return {};
}

// Why a view that cuts a name or free text in the column could show more of
// it: room to spare in the view itself, empty room beside it in the window,
// or a view beside it with room to spare. Empty where the room is used up.
QString roomLeftFor(QAbstractItemView *view, int column, QWidget *window)
{
    if (QString spare = spareRoom(view, column); !spare.isEmpty())
        return spare.replace(describe(view), QStringLiteral("it"));
    // Beside the view, more than the margins and spacing of a layout: room
    // for a few characters.
    const Room room = measureRoom(window, view);
    const Sides sides = emptySides(room);
    if (sides.left + sides.right > 4 * view->fontMetrics().averageCharWidth())
        return QStringLiteral("%1 px of empty room beside it").arg(sides.left + sides.right);
    const QRect mine = room.mainRect;
    for (QAbstractItemView *other : window->findChildren<QAbstractItemView *>()) {
        if (other == view || !other->isVisibleTo(window) || isPartOfControl(other, window))
            continue;
        const QRect theirs(other->mapTo(window, QPoint(0, 0)), other->size());
        if (theirs.top() > mine.bottom() || theirs.bottom() < mine.top() || theirs.intersects(mine))
            continue;
        if (const QString spare = spareRoom(other); !spare.isEmpty())
            return QStringLiteral("beside it, ") + spare;
    }
    return {};
}

// The tip the view shows while the pointer rests on the cell, or empty when
// it shows none. The view scrolls the cell into sight for it and back after.
QString tipOf(QAbstractItemView *view, const QModelIndex &index)
{
    const int across = view->horizontalScrollBar()->value(), down = view->verticalScrollBar()->value();
    view->scrollTo(index);
    const QRect cell = view->visualRect(index) & view->viewport()->rect();
    QString tip;
    if (!cell.isEmpty()) {
        // A tip of our own first, so that a view that shows none leaves it.
        const QString probe = QStringLiteral("\u2063no tip");
        const QPoint at = cell.center(), global = view->viewport()->mapToGlobal(at);
        QToolTip::showText(global, probe, view->viewport());
        QHelpEvent help(QEvent::ToolTip, at, global);
        QCoreApplication::sendEvent(view->viewport(), &help);
        tip = QToolTip::text() == probe ? QString() : QToolTip::text();
        QToolTip::hideText();
    }
    view->horizontalScrollBar()->setValue(across);
    view->verticalScrollBar()->setValue(down);
    return tip;
}

// The cut cells of one column of a view, of one kind.
struct CutColumn
{
    QAbstractItemView *view = nullptr;
    int column = 0;
    QString valueKind; // empty for names and free text
    QList<CutItem> items;
};

Fault cutColumnFault(const CutColumn &cut, const QString &check, const QString &detail, const QString &why)
{
    const CutItem &first = cut.items.first();
    return fault(check, cut.view, QString(), detail,
                 QStringLiteral("%1 cell%2 of the %3column %4 cut%5, as \"%6\" (%7 of the %8 px it needs)")
                     .arg(cut.items.size())
                     .arg(cut.items.size() == 1 ? QString() : QStringLiteral("s"))
                     .arg(cut.valueKind.isEmpty() ? QString() : cut.valueKind + u' ')
                     .arg(columnName(cut.view, cut.column), why, first.text)
                     .arg(first.width)
                     .arg(first.need));
}

// A name or free text may be shortened where the room is used up and its
// tip shows it whole; an amount, count, date or time never.
QList<Fault> cutColumnFaults(const CutColumn &cut, QWidget *window)
{
    const QString name = QStringLiteral("column ") + columnName(cut.view, cut.column);
    if (!cut.valueKind.isEmpty())
        return {cutColumnFault(cut, QStringLiteral("clipped value"), name, QString())};
    if (const QString room = roomLeftFor(cut.view, cut.column, window); !room.isEmpty())
        return {cutColumnFault(cut, QStringLiteral("clipped text"), name, QStringLiteral(" although there is room (%1)").arg(room))};
    const CutItem &first = cut.items.first();
    if (const QString tip = tipOf(cut.view, first.index); !tip.contains(first.text))
        return {cutColumnFault(cut, QStringLiteral("clipped text"), name + QStringLiteral(" (no tip)"),
                               QStringLiteral(" where the room is used up, but its tip shows %1")
                                   .arg(tip.isEmpty() ? QStringLiteral("nothing") : u'"' + tip + u'"'))};
    return {};
}

// Why the name or free text a line box or list box cuts is a fault: room
// beside the box in the window, or no tip that shows it whole. Empty where
// the room is used up and the tip shows it.
QString fieldRoomLeft(const CutText &cut, QWidget *window)
{
    const Sides sides = emptySides(measureRoom(window, cut.widget));
    if (sides.left + sides.right > 4 * cut.widget->fontMetrics().averageCharWidth())
        return QStringLiteral(" although there are %1 px of empty room beside it").arg(sides.left + sides.right);
    // A list box's entry has a tip of its own.
    QString tip = cut.widget->toolTip();
    if (auto *combo = qobject_cast<QComboBox *>(cut.widget)) {
        const int entry = combo->findText(cut.text, Qt::MatchExactly);
        if (const QString own = entry < 0 ? QString() : combo->itemData(entry, Qt::ToolTipRole).toString(); !own.isEmpty())
            tip = own;
        else if (entry != combo->currentIndex())
            tip.clear();
    }
    if (tip.contains(cut.text))
        return {};
    return QStringLiteral(" where the room is used up, but its tip shows %1").arg(tip.isEmpty() ? QStringLiteral("nothing") : u'"' + tip + u'"');
}

QString cutKindName(const CutText &cut)
{
    switch (cut.kind) {
    case CutKind::Caption: return QStringLiteral("caption");
    case CutKind::Field: return QStringLiteral("text");
    case CutKind::Value: return cut.valueKind;
    case CutKind::Text: return QStringLiteral("name");
    }
    return {};
}

} // namespace

QList<Fault> clippingFaults(QWidget *window)
{
    QList<Fault> faults;
    QSet<QString> seen;
    onEveryTab(window, [&](const QString &) {
        QList<CutColumn> columns;
        forCutTexts(window, [&](const CutText &cut) {
            if (cut.item.index.isValid()) {
                auto *view = static_cast<QAbstractItemView *>(cut.widget);
                const auto same = std::find_if(columns.begin(), columns.end(), [&](const CutColumn &c) {
                    return c.view == view && c.column == cut.item.index.column() && c.valueKind == cut.valueKind;
                });
                if (same != columns.end())
                    same->items << cut.item;
                else
                    columns.append({view, cut.item.index.column(), cut.valueKind, {cut.item}});
                return;
            }
            // A text cut the same way on several tabs is one fault.
            const QString text = strippedText(cut.text) + (cut.byEdge ? QStringLiteral(" (cut by the edge)") : QString());
            const QString key = describe(cut.widget) + u'\n' + text;
            if (seen.contains(key))
                return;
            QString why;
            if (cut.kind == CutKind::Field && !cut.byEdge) {
                why = fieldRoomLeft(cut, window);
                if (why.isEmpty())
                    return;
            }
            seen.insert(key);
            faults << fault(cut.kind == CutKind::Value ? QStringLiteral("clipped value") : QStringLiteral("clipped"), cut.widget, QString(),
                            text, QStringLiteral("the %1 \"%2\" is cut (%3x%4)%5").arg(cutKindName(cut), text).arg(cut.widget->width()).arg(cut.widget->height()).arg(why));
        });
        for (const CutColumn &column : std::as_const(columns))
            for (const Fault &f : cutColumnFaults(column, window)) {
                if (seen.contains(f.widget + u'\n' + f.detail))
                    continue;
                seen.insert(f.widget + u'\n' + f.detail);
                faults << f;
            }
    });
    return faults;
}

// ------------------------------------------------ sideways scrolling

namespace {

// The least width a column can have: an amount, count, date or time and a
// check box whole, a name or free text as wide as its caption and ten
// characters of it (less where all its texts are shorter).
int leastWidth(const QAbstractItemView *view, const QHeaderView *header, int col)
{
    const int caption = captionNeed(header, col), content = contentNeed(view, col);
    auto *grid = qobject_cast<const controls::Grid *>(view);
    bool whole = grid && (grid->isCheckBoxColumn(col) || !valueKindOfColumn(grid->columnSpec(col)).isEmpty());
    if (!whole) {
        // A column whose every text is a value.
        bool values = false, text = false;
        for (int row = 0; row < view->model()->rowCount() && !text; ++row) {
            const QModelIndex index = view->model()->index(row, col);
            if (index.data(Qt::DisplayRole).toString().isEmpty())
                continue;
            (valueKindOfCell(view, index).isEmpty() ? text : values) = true;
        }
        whole = values && !text;
    }
    if (whole)
        return std::max(caption, content);
    const int tenCharacters = 10 * view->fontMetrics().averageCharWidth() + 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    return std::max(caption, std::min(content, tenCharacters));
}

} // namespace

QList<Fault> sidewaysFaults(QWidget *page)
{
    QList<Fault> faults;
    QSet<QString> seen;
    onEveryTab(page, [&](const QString &where) {
        auto *view = qobject_cast<QAbstractItemView *>(measureRoom(page).main);
        const QHeaderView *header = view ? horizontalHeader(view) : nullptr;
        if (!header || !view->model() || header->length() <= view->viewport()->width() || seen.contains(describe(view)))
            return;
        int least = 0;
        for (int col = 0; col < header->count(); ++col)
            if (!header->isSectionHidden(col) && header->sectionSize(col) > 0)
                least += leastWidth(view, header, col);
        // The room beside the columns (the frame, the row captions, a scroll
        // bar for the rows) stays as it is.
        if (least > view->viewport()->width())
            return;
        seen.insert(describe(view));
        faults << fault(QStringLiteral("sideways"), view, where, QStringLiteral("scrolls sideways"),
                        QStringLiteral("its columns take %1 px of the %2 it shows, though their least widths come to %3 px")
                            .arg(header->length())
                            .arg(view->viewport()->width())
                            .arg(least));
    });
    return faults;
}

QList<Fault> fitFaults(QWidget *page, const QScrollArea *scroller)
{
    if (!scroller || !scroller->horizontalScrollBar()->isVisible())
        return {};
    return {Fault{QStringLiteral("fits"), describe(page), QStringLiteral("wider than the window"),
                  QStringLiteral("the page needs %1 pixels, the window gives it %2")
                      .arg(scroller->widget()->minimumSizeHint().width())
                      .arg(scroller->viewport()->width())}};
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
    // The title whole in the title bar beside its buttons, in a bold font as
    // window managers draw titles; a window manager gives a dialog its menu
    // button and those to minimise, maximise and close whatever it asks for.
    if (const QString title = dialog->windowTitle(); !title.isEmpty()) {
        QStyleOptionTitleBar bar;
        bar.initFrom(dialog);
        bar.text = title;
        bar.icon = dialog->windowIcon();
        bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        bar.rect = QRect(0, 0, frame.width(), dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, dialog));
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const int room = dialog->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, dialog).width();
        const int need = QFontMetrics(font).horizontalAdvance(title);
        if (room < need)
            faults << Fault{QStringLiteral("dialog"), describe(dialog), QStringLiteral("title cut"),
                            QStringLiteral("the title \"%1\" needs %2 px, its title bar leaves it %3 of the window's %4")
                                .arg(title)
                                .arg(need)
                                .arg(room)
                                .arg(frame.width())};
    }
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
