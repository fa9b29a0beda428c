/*
 * Keeps a list widget in alphabetical order with an ID stored on each item; InsertSorted and Sort
 * share one comparison, and InsertSorted needs a list already in that order.
 */
#include "GuestListBox.h"

#include <QListWidget>

#include <algorithm>
#include <vector>

namespace GuestListBox {

namespace {

bool before(const QString &a, const QString &b)
{
    // Case decides only between texts otherwise equal: Anna comes before anna.
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

int InsertSorted(QListWidget *list, const QString &text, qint64 GroupID)
{
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        // An equal text goes after those present: Baker into Adams, Baker, Clark lands at 2.
        if (before(text, list->item(middle)->text()))
            high = middle;
        else
            low = middle + 1;
    }
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, GroupID);
    list->insertItem(low, item);
    return low;
}

void Sort(QListWidget *list)
{
    std::vector<QListWidgetItem *> items;
    items.reserve(size_t(list->count()));
    while (list->count() > 0)
        items.push_back(list->takeItem(list->count() - 1));
    // Items were taken from the end; reversing restores their order, which the stable sort keeps
    // among equals.
    std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(), [](const QListWidgetItem *a, const QListWidgetItem *b) { return before(a->text(), b->text()); });
    for (QListWidgetItem *item : items)
        list->addItem(item);
}

qint64 GroupIDOf(const QListWidget *list, int index)
{
    const QListWidgetItem *item = list->item(index);
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

} // namespace GuestListBox
