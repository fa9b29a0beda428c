/*
 * A tree whose nodes are addressed by unique text keys instead of item pointers. The map m_nodes
 * leads from key to item and each item carries its key in a data role, so code that adds or
 * removes items has to keep the two in step. Most methods fetch their item through node(), which
 * throws for an unknown key. Changes made by code run under m_settingChecks or a signal blocker
 * where they must not look like the user's own. Mouse handling adds a drag of its own between
 * trees of one window, driven by the tree where the button was pressed.
 */
#include "KeyedTree.h"

#include "ControlError.h"
#include "LabelledName.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace controls {

namespace {
// The state of a node lives in these roles of column 0, so it travels with the item when sorting
// takes it out and puts it back. Writing one on an item in the tree raises itemChanged, which
// itemChecked has to see through.
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int SortedRole = Qt::UserRole + 2;
constexpr int UnavailableRole = Qt::UserRole + 3;
constexpr int ImageRole = Qt::UserRole + 4;         // the picture's key or index
constexpr int SelectedImageRole = Qt::UserRole + 5; // the picture while selected
constexpr int TreeLastCheckRole = Qt::UserRole + 6;     // the tick as last set or seen

// Marked noreturn, so callers such as node() can go on as if the item were there.
[[noreturn]] void elementNotFound()
{
    throw ControlError(ControlErrorNumber::ElementNotFound, QStringLiteral("Element not found"));
}
} // namespace

// Label edits pass the handlers of the tree, which may refuse them.
class TreeLabelDelegate : public QStyledItemDelegate
{
public:
    explicit TreeLabelDelegate(KeyedTree *tree) : QStyledItemDelegate(tree), m_tree(tree) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        bool cancel = false;
        // The flag is read as soon as the emit returns, so a handler has to be connected directly.
        // Without an editor no edit begins.
        emit m_tree->beforeLabelEdit(KeyedTree::keyOf(m_tree->itemFromIndex(index)), cancel);
        return cancel ? nullptr : QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *line = qobject_cast<QLineEdit *>(editor);
        QTreeWidgetItem *item = m_tree->itemFromIndex(index);
        if (!line || !item)
            return;
        QString text = line->text();
        bool cancel = false;
        // The key is taken before the signal because a handler may remove the node, which would
        // leave item dangling; hasNode then decides whether there is still something to rename.
        // Writing through setNodeText also moves the node to its place in a sorted list.
        const QString key = KeyedTree::keyOf(item);
        emit m_tree->afterLabelEdit(key, text, cancel);
        if (!cancel && m_tree->hasNode(key))
            m_tree->setNodeText(key, text);
    }

private:
    KeyedTree *m_tree;
};

KeyedTree::KeyedTree(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    nameAfterLabel(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    setUniformRowHeights(true);
    setItemDelegate(new TreeLabelDelegate(this));
    // A further connection to one of the tree's own slots belongs in this list too, since the
    // destructor cuts only what is kept here.
    m_ownConnections = {
        connect(this, &QTreeWidget::itemClicked, this, &KeyedTree::choose),
        connect(this, &QTreeWidget::itemChanged, this, &KeyedTree::itemChecked),
        // Followed always; they count only in a tree that scrolls to long texts.
        connect(model(), &QAbstractItemModel::rowsInserted, this, &KeyedTree::scheduleTextFit),
        connect(model(), &QAbstractItemModel::rowsRemoved, this, &KeyedTree::scheduleTextFit),
        connect(model(), &QAbstractItemModel::dataChanged, this, &KeyedTree::scheduleTextFit),
        connect(model(), &QAbstractItemModel::modelReset, this, &KeyedTree::scheduleTextFit),
        connect(model(), &QAbstractItemModel::layoutChanged, this, &KeyedTree::scheduleTextFit),
        connect(this, &QTreeWidget::itemExpanded, this, &KeyedTree::scheduleTextFit),
        connect(this, &QTreeWidget::itemCollapsed, this, &KeyedTree::scheduleTextFit),
    };
}

KeyedTree::~KeyedTree()
{
    // The base destructor deletes the items and their model, which signal
    // rows removed and a reset on the way: none of that may reach this
    // tree's own slots once this part of the tree is gone.
    for (const QMetaObject::Connection &connection : std::as_const(m_ownConnections))
        disconnect(connection);
    // The override cursor is a stack shared by the whole application; a tree destroyed in mid-drag
    // has to take off the one beginDrag put on.
    if (m_dragging)
        QApplication::restoreOverrideCursor();
}

void KeyedTree::setScrollsToLongTexts(bool scrolls)
{
    if (scrolls == m_scrollsToLongTexts)
        return;
    m_scrollsToLongTexts = scrolls;
    // A stretched last column is held to the width of the view. Letting it go allows the column to
    // grow past the view, which brings the horizontal scroll bar.
    header()->setStretchLastSection(!scrolls);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    scheduleTextFit();
}

void KeyedTree::setWidthHintFromTexts(bool fromTexts)
{
    if (fromTexts == m_widthHintFromTexts)
        return;
    m_widthHintFromTexts = fromTexts;
    scheduleTextFit();
    // The hint changes its source at once, while the texts are measured later by the scheduled
    // fit, which tells the layout again if the width differs.
    updateGeometry();
}

QSize KeyedTree::sizeHint() const
{
    QSize hint = QTreeWidget::sizeHint();
    if (m_widthHintFromTexts)
        hint.setWidth(std::max(m_textsWidth, minimumSizeHint().width()));
    return hint;
}

// Gathers a burst of changes into one measurement: a hundred added nodes set the flag once and
// start one timer, which fires when control is back in the event loop. With both text options off
// nothing is scheduled.
void KeyedTree::scheduleTextFit()
{
    if ((!m_scrollsToLongTexts && !m_widthHintFromTexts) || m_textFitPending)
        return;
    m_textFitPending = true;
    QTimer::singleShot(0, this, &KeyedTree::fitColumnToTexts);
}

void KeyedTree::fitColumnToTexts()
{
    // Cleared first, so that a change caused by the fit itself can schedule another one.
    m_textFitPending = false;
    // A negative answer, given when there is nothing to measure, counts as 0.
    const int texts = std::max(sizeHintForColumn(0), 0);
    if (m_widthHintFromTexts) {
        // The scroll bar for the rows counts only while it shows, which the
        // tree's height decides, not its width.
        const int bar = verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->sizeHint().width() : 0;
        // Texts of 180 with a frame of 1 and a scroll bar of 16 give 180 + 2 + 16 = 198.
        const int width = texts + 2 * frameWidth() + bar;
        // A new geometry can resize the tree, and resizeEvent schedules this fit again; telling
        // the layout only of a real change lets that circle come to rest.
        if (width != m_textsWidth) {
            m_textsWidth = width;
            updateGeometry();
        }
    }
    if (!m_scrollsToLongTexts)
        return;
    // Texts of 300 in a view of 200 make the column 300 wide and scrollable; texts of 120 leave it
    // at 200, filling the view.
    const int wanted = std::max(texts, viewport()->width());
    if (columnWidth(0) != wanted)
        setColumnWidth(0, wanted);
}

bool KeyedTree::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // A node narrower than its text shows the text whole in its tip.
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && index.data(Qt::ToolTipRole).toString().isEmpty()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect cell = visualRect(index);
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            // Only the part of the cell inside the view counts, so a node scrolled partly out of
            // sight gets the tip too. A tip set on the node itself takes precedence and is left to
            // the base class.
            const int shown = (cell & viewport()->rect()).width();
            if (!text.isEmpty() && shown < itemDelegateForIndex(index)->sizeHint(option, index).width()) {
                QToolTip::showText(help->globalPos(), text, viewport(), cell);
                return true;
            }
        }
    }
    return QTreeWidget::viewportEvent(event);
}

void KeyedTree::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    // The width of the view is one of the inputs of the fit.
    scheduleTextFit();
}

void KeyedTree::addImage(const QString &key, const QIcon &icon)
{
    m_images.append({key, icon});
}

// A string is looked up as a key, even one such as "2"; among equal keys the first added wins.
// Other values are read as a position counted from 1, so 1 gives the first picture, while 0 or a
// number past the end gives an empty icon.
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

QIcon KeyedTree::iconFor(const QVariant &image, const QVariant &selectedImage) const
{
    // The parameter hides the method of the same name, hence the explicit this.
    const QIcon normal = this->image(image);
    const QIcon selected = this->image(selectedImage);
    if (selected.isNull())
        return normal;
    // Two pictures can share one icon only as pixmaps of a fixed size, which is 16 by 16 while the
    // view has no icon size set.
    const QSize size = iconSize().isValid() ? iconSize() : QSize(16, 16);
    QIcon icon;
    icon.addPixmap(normal.pixmap(size), QIcon::Normal);
    icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    return icon;
}

// Adds the node under parentKey, or as a root when that is empty. The checks come before the item
// is created, so a refused call throws and leaves the tree as it was. Text, roles, icon and flags
// are set while the item is still outside the tree, where they raise no itemChanged.
QTreeWidgetItem *KeyedTree::addNode(const QString &parentKey, const QString &key, const QString &text, const QVariant &image,
                                    const QVariant &selectedImage)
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
    item->setData(0, ImageRole, image);
    item->setData(0, SelectedImageRole, selectedImage);
    item->setIcon(0, iconFor(image, selectedImage));
    // The edit triggers record whether setLabelEditing is on, so later nodes follow the same
    // setting.
    if (editTriggers() != QAbstractItemView::NoEditTriggers)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (m_checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        setCheckQuietly(item, false);
    }
    // The old value is kept and put back, so a guard raised by a caller stays up afterwards.
    const bool quiet = m_settingChecks;
    m_settingChecks = true;
    if (parent && parent->data(0, SortedRole).toBool())
        placeSorted(parent, item);
    else if (parent)
        parent->addChild(item);
    else if (m_sortedRoots)
        placeSortedRoot(item);
    else
        addTopLevelItem(item);
    m_settingChecks = quiet;
    // A slot that runs on the insertion does not find the key yet.
    m_nodes.insert(key, item);
    return item;
}

// Relies on the children being in order already. Ties go after the nodes present: in "alpha",
// "Beta" a new "beta" passes both and lands at 2.
void KeyedTree::placeSorted(QTreeWidgetItem *parent, QTreeWidgetItem *child)
{
    int at = 0;
    while (at < parent->childCount() && parent->child(at)->text(0).compare(child->text(0), Qt::CaseInsensitive) <= 0)
        ++at;
    parent->insertChild(at, child);
}

// The same rule for roots, which have no parent item to carry SortedRole; m_sortedRoots stands in
// for it.
void KeyedTree::placeSortedRoot(QTreeWidgetItem *item)
{
    int at = 0;
    while (at < topLevelItemCount() && topLevelItem(at)->text(0).compare(item->text(0), Qt::CaseInsensitive) <= 0)
        ++at;
    insertTopLevelItem(at, item);
}

// Takes the node and everything below it out of the map. It reads the keys from the items, so it
// has to run before they are deleted.
void KeyedTree::forget(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_nodes.remove(keyOf(item));
}

// Picks the next sibling, else the previous one, else the parent, which is null for the last root.
// It works from the item's position, so the item must still be in the tree.
QTreeWidgetItem *KeyedTree::successorAfterRemoval(QTreeWidgetItem *item) const
{
    QTreeWidgetItem *parent = item->parent();
    const int at = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    const auto sibling = [&](int i) { return parent ? parent->child(i) : topLevelItem(i); };
    if (at + 1 < count)
        return sibling(at + 1);
    if (at > 0)
        return sibling(at - 1);
    return parent;
}

void KeyedTree::removeNode(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    bool heldSelection = false;
    // The selection counts as held when the current node is this one or lies anywhere below it,
    // since the whole branch goes.
    for (QTreeWidgetItem *c = currentItem(); c; c = c->parent())
        heldSelection = heldSelection || c == item;
    QTreeWidgetItem *next = heldSelection ? successorAfterRemoval(item) : nullptr;
    if (m_dropHighlight.isValid() && itemFromIndex(m_dropHighlight) == item)
        m_dropHighlight = QPersistentModelIndex();
    forget(item);
    // Silences the tree's own signals, such as a change of the current item. The model still
    // signals its rows, so the view and the text fit keep up.
    const QSignalBlocker block(this);
    delete item;
    if (heldSelection) {
        setCurrentItem(next);
        if (!next)
            clearSelection();
    }
}

void KeyedTree::removeChildren(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    // Goes through removeNode so that the map and the selection stay right. With three children
    // and the first current, the selection moves to the second, the third and at last to the
    // parent.
    while (item->childCount() > 0)
        removeNode(keyOf(item->child(0)));
}

void KeyedTree::clearNodes()
{
    // Emptied before the items are deleted, so a slot that runs during clear() cannot get a
    // dangling item from the map.
    m_nodes.clear();
    m_dropHighlight = QPersistentModelIndex();
    clear();
}

// Never returns null, which is why callers use the result unchecked.
QTreeWidgetItem *KeyedTree::node(const QString &key) const
{
    QTreeWidgetItem *item = m_nodes.value(key);
    if (!item)
        elementNotFound();
    return item;
}

// No item gives an empty key. As addNode refuses empty keys, an empty result always means "no
// node" to the callers of parentKey, selectedKey and nodeAt.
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
    QTreeWidgetItem *parent = item->parent();
    const bool sorted = parent ? parent->data(0, SortedRole).toBool() : m_sortedRoots;
    if (!sorted)
        return;
    // Both are read before the item leaves the tree, because taking it out loses them; they are
    // put back once it has its new place.
    const bool wasCurrent = currentItem() == item;
    const bool expanded = item->isExpanded();
    const QSignalBlocker block(this);
    if (parent) {
        parent->removeChild(item);
        placeSorted(parent, item);
    } else {
        takeTopLevelItem(indexOfTopLevelItem(item));
        placeSortedRoot(item);
    }
    item->setExpanded(expanded);
    if (wasCurrent)
        setCurrentItem(item);
}

// The icon is one object made from both pictures, so changing one rebuilds it with the other as
// remembered in its role.
void KeyedTree::setNodeImage(const QString &key, const QVariant &image)
{
    QTreeWidgetItem *item = node(key);
    item->setData(0, ImageRole, image);
    item->setIcon(0, iconFor(image, item->data(0, SelectedImageRole)));
}

void KeyedTree::setNodeSelectedImage(const QString &key, const QVariant &image)
{
    QTreeWidgetItem *item = node(key);
    item->setData(0, SelectedImageRole, image);
    item->setIcon(0, iconFor(item->data(0, ImageRole), image));
}

void KeyedTree::setBold(const QString &key, bool bold)
{
    QTreeWidgetItem *item = node(key);
    QFont f = item->font(0);
    f.setBold(bold);
    item->setFont(0, f);
}

// Empty for a root.
QString KeyedTree::parentKey(const QString &key) const
{
    return keyOf(node(key)->parent());
}

// A root is its own answer.
QString KeyedTree::rootKey(const QString &key) const
{
    QTreeWidgetItem *item = node(key);
    while (item->parent())
        item = item->parent();
    return keyOf(item);
}

// Direct children only, in the order shown.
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

QStringList KeyedTree::keysInOrder() const
{
    QStringList keys;
    // Lists a node before its children, collapsed branches included: roots A and B with A1 under A
    // give A, A1, B. It is a std::function because the lambda calls itself.
    const std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        keys << keyOf(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i));
    return keys;
}

// Switching on sorts the roots present and makes later additions and renames keep the order;
// switching off leaves the roots where they are.
void KeyedTree::setSortedRoots(bool sorted)
{
    m_sortedRoots = sorted;
    if (!sorted)
        return;
    QTreeWidgetItem *current = currentItem();
    QList<QTreeWidgetItem *> roots;
    QSet<QTreeWidgetItem *> expanded;
    // Always taking the first root keeps the old order in the list, and the stable sort then
    // leaves equal texts in that order. Whether a root is expanded is lost when it is taken out,
    // so it is noted first.
    while (topLevelItemCount() > 0) {
        if (topLevelItem(0)->isExpanded())
            expanded.insert(topLevelItem(0));
        roots << takeTopLevelItem(0);
    }
    std::stable_sort(roots.begin(), roots.end(), [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    const QSignalBlocker block(this);
    addTopLevelItems(roots);
    for (QTreeWidgetItem *root : std::as_const(expanded))
        root->setExpanded(true);
    if (current)
        setCurrentItem(current);
}

void KeyedTree::setSortedChildren(const QString &key, bool sorted)
{
    QTreeWidgetItem *item = node(key);
    // addNode and setNodeText read this role from the parent to decide where a node goes.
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
        // Taking the children out moved the current node elsewhere; it is put back without a
        // signal.
        setCurrentItem(current);
    }
}

// An unavailable node is drawn in the disabled colour and choose() ignores it, but Qt's own
// enabled flag is untouched, so it can still become the current node.
void KeyedTree::setNodeEnabled(const QString &key, bool enabled)
{
    QTreeWidgetItem *item = node(key);
    // A node never switched has no value in this role, which reads as false and so as enabled.
    if (item->data(0, UnavailableRole).toBool() == !enabled)
        return;
    item->setData(0, UnavailableRole, !enabled);
    item->setForeground(0, enabled ? QBrush() : palette().brush(QPalette::Disabled, QPalette::Text));
}

bool KeyedTree::isNodeEnabled(const QString &key) const
{
    return !node(key)->data(0, UnavailableRole).toBool();
}

// Clicks and the keyboard both come through here, so this one test keeps nodeClick from
// unavailable nodes.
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

// Opens the ancestors but not the node itself, and leaves the current node alone.
void KeyedTree::ensureVisible(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    scrollToItem(item);
}

// Makes the node current without a nodeClick, which comes only from a click or a key.
void KeyedTree::selectNode(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
}

// This is the current node, which keyboard movement changes as well.
QString KeyedTree::selectedKey() const
{
    return keyOf(currentItem());
}

QString KeyedTree::nodeAt(const QPoint &viewportPos) const
{
    return keyOf(itemAt(viewportPos));
}

// -------------------------------------------------------------- check boxes

void KeyedTree::setCheckQuietly(QTreeWidgetItem *item, bool checked)
{
    // The guard makes itemChecked ignore the change, so no nodeCheck is sent. The old guard value
    // is restored because setCheckBoxes calls this with the guard already up and goes on changing
    // items afterwards.
    const bool quiet = m_settingChecks;
    m_settingChecks = true;
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    // Keeps the remembered tick in step, so the user's next click is compared with the right
    // state.
    item->setData(0, TreeLastCheckRole, checked);
    m_settingChecks = quiet;
}

// Showing the boxes unticks every node, even when they were shown before.
void KeyedTree::setCheckBoxes(bool shown)
{
    m_checkBoxes = shown;
    for (QTreeWidgetItem *item : std::as_const(m_nodes)) {
        const bool quiet = m_settingChecks;
        m_settingChecks = true;
        if (shown) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            setCheckQuietly(item, false);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // The box is drawn while the item has a check state, so the state is removed along
            // with the flag.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
        m_settingChecks = quiet;
    }
}

// The tree reports any change of an item here: text, icon, colour or tick. Comparing with the
// remembered tick leaves only real changes of the tick.
void KeyedTree::itemChecked(QTreeWidgetItem *item, int column)
{
    if (m_settingChecks || column != 0 || !m_checkBoxes)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    if (item->data(0, TreeLastCheckRole).toBool() == checked)
        return;
    // This write raises itemChanged again and re-enters the slot, which returns at the comparison
    // because the role already holds the new value. One tick therefore sends one nodeCheck.
    item->setData(0, TreeLastCheckRole, checked);
    emit nodeCheck(keyOf(item), checked);
}

bool KeyedTree::isChecked(const QString &key) const
{
    return node(key)->checkState(0) == Qt::Checked;
}

void KeyedTree::setChecked(const QString &key, bool checked)
{
    setCheckQuietly(node(key), checked);
}

// Includes the item itself, unlike setSubtreeChecked, which starts from its children.
void KeyedTree::setTreeChecked(QTreeWidgetItem *item, bool checked)
{
    setCheckQuietly(item, checked);
    for (int i = 0; i < item->childCount(); ++i)
        setTreeChecked(item->child(i), checked);
}

void KeyedTree::setSubtreeChecked(const QString &key, bool checked)
{
    QTreeWidgetItem *item = node(key);
    for (int i = 0; i < item->childCount(); ++i)
        setTreeChecked(item->child(i), checked);
}

// Covers the node itself, its siblings and everything below them; for a root the siblings are all
// the roots.
void KeyedTree::setSiblingsChecked(const QString &key, bool checked)
{
    QTreeWidgetItem *item = node(key);
    QTreeWidgetItem *parent = item->parent();
    const int count = parent ? parent->childCount() : topLevelItemCount();
    for (int i = 0; i < count; ++i)
        setTreeChecked(parent ? parent->child(i) : topLevelItem(i), checked);
}

// Ticks each ancestor exactly when all its direct children are ticked. It works upward because
// each level reads the tick just set below it: if B's children are all ticked but its sibling D is
// not, B is ticked and their parent A is not. No nodeCheck is sent.
void KeyedTree::updateParentCheck(const QString &key)
{
    for (QTreeWidgetItem *parent = node(key)->parent(); parent; parent = parent->parent()) {
        bool all = true;
        for (int i = 0; i < parent->childCount() && all; ++i)
            all = parent->child(i)->checkState(0) == Qt::Checked;
        setCheckQuietly(parent, all);
    }
}

QStringList KeyedTree::checkedKeys() const
{
    QStringList ticked;
    // Walking keysInOrder rather than the map gives the keys in the order of the tree.
    for (const QString &key : keysInOrder())
        if (isChecked(key))
            ticked << key;
    return ticked;
}

// ------------------------------------------------------------ label editing

void KeyedTree::setLabelEditing(bool enabled)
{
    // An edit needs both the trigger on the view and the flag on the item, so the two are switched
    // together.
    setEditTriggers(enabled ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                            : QAbstractItemView::NoEditTriggers);
    for (QTreeWidgetItem *item : std::as_const(m_nodes))
        item->setFlags(enabled ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
}

void KeyedTree::startLabelEdit(const QString &key)
{
    QTreeWidgetItem *item = node(key);
    // Does nothing while label editing is off; otherwise beforeLabelEdit can still refuse the
    // edit.
    if (item->flags() & Qt::ItemIsEditable)
        editItem(item);
}

bool KeyedTree::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // No label edit starts during a drag.
    if (m_dragging)
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

// ------------------------------------------------------------ drag and drop

void KeyedTree::setDragAndDrop(bool enabled)
{
    // Governs both sides: whether a drag may start here and whether treeAt accepts this tree as a
    // target.
    m_dragAndDrop = enabled;
}

QString KeyedTree::dropHighlight() const
{
    // The persistent index follows the node when rows shift and turns invalid when its row is
    // removed.
    return m_dropHighlight.isValid() ? keyOf(itemFromIndex(m_dropHighlight)) : QString();
}

void KeyedTree::setDropHighlight(const QString &key)
{
    // The old mark comes off first, so at most one node is marked. An empty key just removes it.
    if (m_dropHighlight.isValid())
        if (QTreeWidgetItem *old = itemFromIndex(m_dropHighlight))
            old->setData(0, Qt::BackgroundRole, QVariant());
    m_dropHighlight = QPersistentModelIndex();
    QTreeWidgetItem *item = key.isEmpty() ? nullptr : findNode(key);
    if (!item)
        return;
    QColor marker = palette().color(QPalette::Highlight);
    // Translucent, 110 of 255, so the row is tinted rather than covered.
    marker.setAlpha(110);
    item->setData(0, Qt::BackgroundRole, QBrush(marker));
    m_dropHighlight = QPersistentModelIndex(indexFromItem(item));
}

// The widget under the pointer is usually a tree's viewport, so the search climbs to the nearest
// tree. That tree counts only if it takes part in dragging and is in the given window; it may be
// the source itself.
KeyedTree *KeyedTree::treeAt(const QPoint &globalPos, const QWidget *window)
{
    for (QWidget *w = QApplication::widgetAt(globalPos); w; w = w->parentWidget())
        if (auto *tree = qobject_cast<KeyedTree *>(w))
            return tree->m_dragAndDrop && tree->window() == window ? tree : nullptr;
    return nullptr;
}

// Puts one override cursor on the stack, which endDrag or the destructor takes off again.
void KeyedTree::beginDrag()
{
    m_dragging = true;
    m_dragKey = m_pressedKey;
    // The pointer carries the picture of the dragged node.
    const QTreeWidgetItem *item = findNode(m_dragKey);
    const QPixmap picture = item ? item->icon(0).pixmap(QSize(16, 16)) : QPixmap();
    QApplication::setOverrideCursor(picture.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(picture, 0, 0));
}

void KeyedTree::dragMovedTo(const QPoint &globalPos)
{
    // While the button is down the mouse events keep coming to the tree where it was pressed, so
    // this tree looks for the target and has it send the signal. The key sent is empty when the
    // pointer is over no node.
    KeyedTree *target = treeAt(globalPos, window());
    leaveDropTarget(target);
    if (!target)
        return;
    target->setDropHighlight(target->nodeAt(target->viewport()->mapFromGlobal(globalPos)));
    emit target->dragOver(this, target->dropHighlight());
}

// The tree the pointer was over last loses its drop highlight once the
// pointer is over another one, or over none.
void KeyedTree::leaveDropTarget(KeyedTree *next)
{
    if (m_lastOver && m_lastOver != next)
        m_lastOver->setDropHighlight({});
    m_lastOver = next;
}

void KeyedTree::endDrag(const QPoint &globalPos)
{
    // All drag state is reset before any signal goes out, so a handler finds the drag over, and
    // destroying the tree from one does not restore the cursor twice.
    m_dragging = false;
    QApplication::restoreOverrideCursor();
    const QString dragged = m_dragKey;
    m_dragKey.clear();
    m_pressedKey.clear();
    KeyedTree *target = treeAt(globalPos, window());
    leaveDropTarget(target);
    // The target keeps its highlight while nodeDropped runs; forgetting the tree here makes the
    // next drag start afresh.
    m_lastOver = nullptr;
    if (target) {
        target->setDropHighlight(target->nodeAt(target->viewport()->mapFromGlobal(globalPos)));
        emit target->nodeDropped(this, dragged, target->dropHighlight());
    } else {
        emit dragCancelled();
    }
}

void KeyedTree::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Noted as a key before the handlers and the base class act on the press; mouseMoveEvent drags
    // this node even if the pointer has since left it.
    m_pressedKey = nodeAt(pos);
    emit mouseDown(event->button(), event->modifiers(), pos);
    QTreeWidget::mousePressEvent(event);
}

void KeyedTree::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit mouseMove(event->buttons(), event->modifiers(), pos);
    if (m_dragging) {
        dragMovedTo(event->globalPosition().toPoint());
        return;
    }
    // The first move with only the left button down starts the drag, without a minimum distance.
    // An empty key means the press was beside the nodes.
    if (m_dragAndDrop && event->buttons() == Qt::LeftButton && !m_pressedKey.isEmpty()) {
        bool cancel = false;
        emit dragStarting(m_pressedKey, cancel);
        if (cancel)
            m_pressedKey.clear();
        else
            beginDrag();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void KeyedTree::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging) {
        endDrag(event->globalPosition().toPoint());
        // The base class does not hear of this release, so a drop does not also count as a click
        // on a node.
        return;
    }
    m_pressedKey.clear();
    QTreeWidget::mouseReleaseEvent(event);
}

void KeyedTree::contextMenuEvent(QContextMenuEvent *event)
{
    // Going through the global position gives viewport coordinates, which nodeAt expects. Beside
    // the nodes the key is empty.
    emit nodeRightClick(nodeAt(viewport()->mapFromGlobal(event->globalPos())), event->globalPos());
    event->accept();
}

void KeyedTree::keyPressEvent(QKeyEvent *event)
{
    // With check boxes, Space ticks the current node instead of choosing it.
    if (m_checkBoxes && event->key() == Qt::Key_Space) {
        // The base class toggles the tick, and itemChecked then reports it like a click on the
        // box.
        QTreeWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (QTreeWidgetItem *item = currentItem()) {
            // The key is used up even when the node is unavailable and no signal follows; without
            // a current node it goes to the base class.
            choose(item);
            return;
        }
        break;
    default: break;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace controls
