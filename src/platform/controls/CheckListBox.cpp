/*
 * Adds check boxes to a list and reports the ticks a user changes. Each entry stores its last
 * known state, which the itemChanged handler compares with the current one. Changes made by code
 * run under m_quiet and update the stored state as well.
 */
#include "CheckListBox.h"

#include "LabelledName.h"

namespace controls {

namespace {
// Kept clear of Qt::UserRole, which holds the caller's data.
constexpr int LastCheckRole = Qt::UserRole + 50;
}

CheckListBox::CheckListBox(QWidget *parent) : QListWidget(parent)
{
    nameAfterLabel(this);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const bool checked = item->checkState() == Qt::Checked;
        // itemChanged also comes for other changes, such as a new text, where the two states
        // agree.
        if (m_quiet || item->data(LastCheckRole).toBool() == checked)
            return;
        // This fires itemChanged again; the states are equal by then, so the nested call returns
        // at once.
        item->setData(LastCheckRole, checked);
        emit itemCheck(row(item), checked);
    });
}

int CheckListBox::addEntry(const QString &text, const QVariant &data)
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    m_quiet = true;
    item->setCheckState(Qt::Unchecked);
    item->setData(LastCheckRole, false);
    addItem(item);
    m_quiet = false;
    return count() - 1;
}

QVariant CheckListBox::entryData(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->data(Qt::UserRole) : QVariant();
}

bool CheckListBox::isChecked(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int index, bool checked)
{
    QListWidgetItem *entry = item(index);
    if (!entry)
        return;
    m_quiet = true;
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    entry->setData(LastCheckRole, checked);
    m_quiet = false;
}

QList<int> CheckListBox::checkedIndexes() const
{
    QList<int> ticked;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            ticked << i;
    return ticked;
}

} // namespace controls
