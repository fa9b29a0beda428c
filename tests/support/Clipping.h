#pragma once

#include "controls/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStringList>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace testsupport {

// Whether a shown line box shows all of its text: with the cursor at the
// start and then at the end the text lies as far apart as it is wide, unless
// the box has scrolled it for want of room.
inline bool lineBoxShowsItsText(QLineEdit *edit)
{
    const int kept = edit->cursorPosition();
    edit->setCursorPosition(0);
    edit->repaint();
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(int(edit->text().size()));
    edit->repaint();
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(kept);
    return end - start >= edit->fontMetrics().horizontalAdvance(edit->text()) - 1;
}

// Whether a block of merged grid cells shows its text whole: wrapped at
// its words within the block's width, in the block's height.
inline bool mergedBlockShowsItsText(const controls::Grid *grid, const QModelIndex &index, int first, int last)
{
    const QRect block = grid->visualRect(index.siblingAtRow(first)).united(grid->visualRect(index.siblingAtRow(last)));
    // The item's text margins, as the style draws them.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const QRect need = grid->fontMetrics().boundingRect(QRect(0, 0, block.width() - margins, 1 << 20), Qt::TextWordWrap,
                                                          index.data(Qt::DisplayRole).toString());
    return need.width() <= block.width() - margins && need.height() <= block.height();
}

// The items of a list, tree or grid drawn narrower than their text and
// picture need: each as its text; a block of merged grid cells once.
inline QStringList clippedItems(const QAbstractItemView *view)
{
    QStringList clipped;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return clipped;
    QStyleOptionViewItem option;
    option.initFrom(view);
    auto *tree = qobject_cast<const QTreeView *>(view);
    auto *table = qobject_cast<const QTableView *>(view);
    auto *grid = qobject_cast<const controls::Grid *>(view);
    const std::function<void(const QModelIndex &)> visit = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if ((tree && tree->isRowHidden(row, parent)) || (table && table->isRowHidden(row)))
                continue;
            for (int col = 0; col < model->columnCount(parent); ++col) {
                if ((tree && tree->isColumnHidden(col)) || (table && table->isColumnHidden(col)))
                    continue;
                const QModelIndex index = model->index(row, col, parent);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || (table && table->columnSpan(row, col) > 1))
                    continue;
                if (grid && grid->isColumnMerged(col) && grid->mergeMode() != controls::MergeMode::Never) {
                    const auto [first, last] = grid->mergedRows(row, col);
                    if (first < last) {
                        if (first == row && !mergedBlockShowsItsText(grid, index, first, last))
                            clipped << text;
                        continue;
                    }
                }
                const int need = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
                if (view->visualRect(index).width() < need)
                    clipped << text;
            }
            if (tree && tree->isExpanded(model->index(row, 0, parent)))
                visit(model->index(row, 0, parent));
        }
    };
    visit(QModelIndex());
    return clipped;
}

// The tabs of a tab bar that do not show their caption whole: narrower than
// the caption, or scrolled out of the bar for want of room.
inline QStringList clippedTabs(const QTabBar *bar)
{
    QStringList clipped;
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
    for (int tab = 0; tab < bar->count(); ++tab) {
        if (!bar->isTabVisible(tab))
            continue;
        const QString caption = QString(bar->tabText(tab)).remove(u'&');
        const QRect rect = bar->tabRect(tab);
        const int icon = bar->tabIcon(tab).isNull() ? 0 : bar->iconSize().width() + 4;
        const bool across = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth ||
                            bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
        const int room = across ? rect.width() : rect.height();
        if (room < bar->fontMetrics().horizontalAdvance(caption) + icon + padding || !bar->rect().contains(rect))
            clipped << bar->tabText(tab);
    }
    return clipped;
}

// How much of the widget its ancestors up to the window cut off: the part
// of its rectangle outside the panels it lies in. A widget inside a scroll
// area's viewport is never cut this way (it scrolls into sight).
inline QRect partOutOfSight(const QWidget *w, const QWidget *window)
{
    QRect shown = w->rect();
    QPoint offset;
    for (const QWidget *child = w; child != window && child->parentWidget(); child = child->parentWidget()) {
        const QWidget *parent = child->parentWidget();
        offset += child->pos();
        if (qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) &&
            static_cast<const QAbstractScrollArea *>(parent->parentWidget())->viewport() == parent)
            return {};
        shown &= parent->rect().translated(-offset);
    }
    const QRect whole = w->rect();
    if (shown == whole)
        return {};
    return QRegion(whole).subtracted(shown).boundingRect();
}

// The texts of a shown window that its widgets cut off, each given to found
// with the widget: a caption wider than its label, check box, button, tab or
// group box; a word-wrapped label taller than its room; a combo box narrower
// than its longest entry; a line box that cannot show its text whole; a
// visible column narrower than its caption; an item of a list, tree or grid
// narrower than its text; a control with text that the edge of the window or
// of its panel cuts.
template <typename Found>
void forClippedTexts(QWidget *window, Found found)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        QString shownText;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            shownText = label->text();
            if (!label->text().isEmpty() && !label->wordWrap() && label->width() < label->minimumSizeHint().width())
                found(w, label->text());
            else if (!label->text().isEmpty() && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
                found(w, label->text());
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            // A push button's hint has a least width of its own; what counts
            // is the caption and the picture beside it.
            shownText = push->text();
            const QString caption = QString(push->text()).remove(u'&');
            const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
            if (!caption.isEmpty() && push->width() < push->fontMetrics().horizontalAdvance(caption) + icon + 4)
                found(w, push->text());
        } else if (w->inherits("QToolBoxButton")) {
            // A tool box's group title is drawn on a slanted tab that leaves
            // the text the button's width less its height and margins; a
            // longer title is cut short with an ellipsis.
            auto *button = static_cast<QAbstractButton *>(w);
            const int room = button->width() - button->height() - 32 - (button->icon().isNull() ? 0 : button->iconSize().width());
            if (button->fontMetrics().horizontalAdvance(button->text()) > room)
                found(w, button->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            shownText = button->text();
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                found(w, button->text());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            shownText = combo->currentText();
            const int room = combo->lineEdit() ? combo->lineEdit()->width() : combo->width() - combo->height();
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > room)
                    found(w, combo->itemText(i));
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A combo box's own box is measured with its entries.
            if (!edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal && !qobject_cast<QComboBox *>(edit->parentWidget()) &&
                !lineBoxShowsItsText(edit))
                found(w, edit->text());
            shownText = edit->text();
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            const QString title = QString(box->title()).remove(u'&');
            if (!title.isEmpty() && box->width() < box->fontMetrics().horizontalAdvance(title) + 16)
                found(w, box->title());
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (const QString &text : clippedTabs(bar))
                found(w, text);
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            if (header->orientation() != Qt::Horizontal)
                continue;
            for (int section = 0; section < header->count(); ++section) {
                const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
                if (header->isSectionHidden(section) || caption.isEmpty())
                    continue;
                const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                // A caption of several lines needs the width of its longest.
                int need = 0;
                for (const QString &line : caption.split(u'\n'))
                    need = std::max(need, header->fontMetrics().horizontalAdvance(line));
                const int lines = int(caption.count(u'\n')) + 1;
                if (header->sectionSize(section) < need + margins || header->height() < lines * header->fontMetrics().lineSpacing())
                    found(w, caption);
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            for (const QString &text : clippedItems(view))
                found(w, text);
        }
        if (!shownText.isEmpty() && !partOutOfSight(w, window).isEmpty())
            found(w, shownText + QStringLiteral(" (cut by the edge)"));
    }
}

// forClippedTexts, each as "objectName or class: text".
inline QStringList clippedTexts(QWidget *window)
{
    QStringList clipped;
    forClippedTexts(window, [&clipped](const QWidget *w, const QString &text) {
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        clipped << name + QStringLiteral(": ") + text;
    });
    return clipped;
}

} // namespace testsupport
