#pragma once

#include "controls/Grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStringList>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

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

// The texts of a shown window that its widgets cut off, each as
// "objectName or class: text": a caption wider than its label, check box or
// button; a combo box narrower than its longest entry; a line box that
// cannot show its text whole; a visible column narrower than its caption;
// an item of a list, tree or grid narrower than its text.
inline QStringList clippedTexts(QWidget *window)
{
    QStringList clipped;
    auto report = [&clipped](const QWidget *w, const QString &text) {
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        clipped << name + QStringLiteral(": ") + text;
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->wordWrap() && !label->text().isEmpty() && label->width() < label->minimumSizeHint().width())
                report(w, label->text());
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            // A push button's hint has a least width of its own; what counts
            // is the caption and the picture beside it.
            const QString caption = QString(push->text()).remove(u'&');
            const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
            if (!caption.isEmpty() && push->width() < push->fontMetrics().horizontalAdvance(caption) + icon + 4)
                report(w, push->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
                report(w, button->text());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            const int room = combo->lineEdit() ? combo->lineEdit()->width() : combo->width() - combo->height();
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > room)
                    report(w, combo->itemText(i));
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // A combo box's own box is measured with its entries.
            if (!edit->text().isEmpty() && edit->echoMode() == QLineEdit::Normal && !qobject_cast<QComboBox *>(edit->parentWidget()) &&
                !lineBoxShowsItsText(edit))
                report(w, edit->text());
        } else if (auto *header = qobject_cast<QHeaderView *>(w)) {
            if (header->orientation() != Qt::Horizontal)
                continue;
            for (int section = 0; section < header->count(); ++section) {
                const QString caption = header->model()->headerData(section, Qt::Horizontal).toString();
                if (header->isSectionHidden(section) || caption.isEmpty())
                    continue;
                const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                if (header->sectionSize(section) < header->fontMetrics().horizontalAdvance(caption) + margins)
                    report(w, caption);
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            for (const QString &text : clippedItems(view))
                report(w, text);
        }
    }
    return clipped;
}

} // namespace testsupport
