#include "KeyedTree.h"

#include "ControlError.h"

#include <QKeyEvent>

namespace controls {

namespace {
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int SortedRole = Qt::UserRole + 2;
constexpr int UnavailableRole = Qt::UserRole + 3;

[[noreturn]] void elementNotFound()
{
    throw ControlError(ControlErrorNumber::ElementNotFound, QStringLiteral("Element not found"));
}
} // namespace

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemClicked, this, &KeyedTree::choose);
}

void KeyedTree::addImage(const QString &key, const QIcon &icon)
{
    m_images.append({key, icon});
}

QIcon KeyedTree::image(const QVariant &keyOrIndex) const
{
    if (!keyOrIndex.isValid() || keyOrIndex.isNull())
        return {};
    if (keyOrIndex.typeId() == QMetaType::QString) {
        for (const auto &[key, icon] : m_images)
            if (key == keyOrIndex.toString())
                return icon;
        return {};
    }
    const int index = keyOrIndex.toInt();
    return index >= 1 && index <= m_images.size() ? m_images.at(index - 1).second : QIcon();
}

QTreeWidgetItem *KeyedTree::addNode(const QString &parentKey, const QString &key, const QString &text, const QVariant &image)
{
    if (key.isEmpty())
        throw ControlError(ControlErrorNumber::InvalidKey, QStringLiteral("Invalid key"));
    if (m_nodes.contains(key))
        throw ControlError(ControlErrorNumber::KeyNotUnique, QStringLiteral("Key is not unique in collection"));
    QTreeWidgetItem *parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = m_nodes.value(parentKey);
        if (!parent)
            elementNotFound();
    }
    auto *item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, KeyRole, key);
    item->setIcon(0, this->image(image));
    if (parent && parent->data(0, SortedRole).toBool())
        placeSorted(parent, item);
    else if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    m_nodes.insert(key, item);
    return item;
}

void KeyedTree::placeSorted(QTreeWidgetItem *parent, QTreeWidgetItem *child)
{
    int at = 0;
    while (at < parent->childCount() && parent->child(at)->text(0).compare(child->text(0), Qt::CaseInsensitive) <= 0)
        ++at;
    parent->insertChild(at, child);
}

void KeyedTree::forget(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_nodes.remove(keyOf(item));
}

void KeyedTree::removeNode(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    forget(item);
    delete item;
}

void KeyedTree::removeChildren(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    while (item->childCount() > 0)
        removeNode(keyOf(item->child(0)));
}

void KeyedTree::clearNodes()
{
    m_nodes.clear();
    clear();
}

QTreeWidgetItem *KeyedTree::node(const QString &key) const
{
    QTreeWidgetItem *item = m_nodes.value(key);
    if (!item)
        elementNotFound();
    return item;
}

QString KeyedTree::keyOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString KeyedTree::nodeText(const QString &key) const
{
    return node(key)->text(0);
}

void KeyedTree::setNodeText(const QString &key, const QString &text)
{
    QTreeWidgetItem *item = node(key);
    item->setText(0, text);
    if (QTreeWidgetItem *parent = item->parent(); parent && parent->data(0, SortedRole).toBool()) {
        const bool wasCurrent = currentItem() == item;
        parent->removeChild(item);
        placeSorted(parent, item);
        if (wasCurrent) {
            const QSignalBlocker block(this);
            setCurrentItem(item);
        }
    }
}

void KeyedTree::setNodeImage(const QString &key, const QVariant &image)
{
    node(key)->setIcon(0, this->image(image));
}

void KeyedTree::setBold(const QString &key, bool bold)
{
    QTreeWidgetItem *item = node(key);
    QFont f = item->font(0);
    f.setBold(bold);
    item->setFont(0, f);
}

QString KeyedTree::parentKey(const QString &key) const
{
    return keyOf(node(key)->parent());
}

QString KeyedTree::rootKey(const QString &key) const
{
    QTreeWidgetItem *item = node(key);
    while (item->parent())
        item = item->parent();
    return keyOf(item);
}

QStringList KeyedTree::childKeys(const QString &key) const
{
    QStringList keys;
    QTreeWidgetItem *item = node(key);
    for (int i = 0; i < item->childCount(); ++i)
        keys << keyOf(item->child(i));
    return keys;
}

QStringList KeyedTree::rootKeys() const
{
    QStringList keys;
    for (int i = 0; i < topLevelItemCount(); ++i)
        keys << keyOf(topLevelItem(i));
    return keys;
}

void KeyedTree::setSortedChildren(const QString &key, bool sorted)
{
    QTreeWidgetItem *item = node(key);
    item->setData(0, SortedRole, sorted);
    if (!sorted)
        return;
    QTreeWidgetItem *current = currentItem();
    QList<QTreeWidgetItem *> children = item->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    item->addChildren(children);
    if (current && children.contains(current)) {
        const QSignalBlocker block(this);
        setCurrentItem(current);
    }
}

void KeyedTree::setNodeEnabled(const QString &key, bool enabled)
{
    QTreeWidgetItem *item = node(key);
    if (item->data(0, UnavailableRole).toBool() == !enabled)
        return;
    item->setData(0, UnavailableRole, !enabled);
    item->setForeground(0, enabled ? QBrush() : palette().brush(QPalette::Disabled, QPalette::Text));
}

bool KeyedTree::isNodeEnabled(const QString &key) const
{
    return !node(key)->data(0, UnavailableRole).toBool();
}

void KeyedTree::choose(QTreeWidgetItem *item)
{
    if (item && !item->data(0, UnavailableRole).toBool())
        emit nodeClick(item);
}

void KeyedTree::expandNode(const QString &key)
{
    node(key)->setExpanded(true);
}

void KeyedTree::collapseNode(const QString &key)
{
    node(key)->setExpanded(false);
}

void KeyedTree::selectNode(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
}

QString KeyedTree::selectedKey() const
{
    return keyOf(currentItem());
}

void KeyedTree::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (QTreeWidgetItem *item = currentItem()) {
            choose(item);
            return;
        }
        break;
    default: break;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace controls
