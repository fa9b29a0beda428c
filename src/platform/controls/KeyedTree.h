#pragma once

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <QVariant>

namespace controls {

// A tree whose nodes are found by a text key unique in the whole tree, as the
// screens address them. Adding a key that exists fails with
// ControlErrorNumber::KeyNotUnique, naming a key that does not with
// ElementNotFound (both ControlError). Nodes keep the order they were added in,
// unless their parent keeps its children sorted.
//
// nodeClick comes for the user's choice of an enabled node only: a mouse
// click on it (also on the node already selected), or Return, Enter or Space
// on the current node. The arrow keys move without choosing, and selecting a node
// from code never emits it.
//
// With check boxes, nodeCheck comes for the user's ticks only; the helpers
// that tick a subtree or set a parent from its children emit nothing.
//
// Drag and drop runs between the trees of one window that allow it, as a
// drag the program starts itself: a press (any button) selects the node and
// raises mouseDown; a move with the left button alone held over a pressed
// node asks dragStarting, which may refuse; while the drag lasts, the pointer
// carries the node's picture and every tree it moves over makes the node
// under it that tree's drop-highlighted node (none over empty space); the
// release over a tree raises nodeDropped on that tree with its highlighted
// node, empty when there is none. A release elsewhere raises dragCancelled.
class KeyedTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit KeyedTree(QWidget *parent = nullptr);
    ~KeyedTree() override;

    // Pictures are named by key or by their 1-based position in adding order.
    void addImage(const QString &key, const QIcon &icon);
    int imageCount() const { return int(m_images.size()); }
    QIcon image(const QVariant &keyOrIndex) const;

    // Adds a node as the last root (empty parentKey) or the last child of
    // parentKey; image is a picture key, a 1-based index or empty, and
    // selectedImage the picture shown while the node is selected.
    QTreeWidgetItem *addNode(const QString &parentKey, const QString &key, const QString &text, const QVariant &image = {},
                             const QVariant &selectedImage = {});
    // Removes the node with its subtree. When it held the selection, the
    // selection goes to its next sibling, else its previous one, else its
    // parent (none in an empty tree), without nodeClick.
    void removeNode(const QString &key);
    // Removes every child of the node (with their subtrees), first to last.
    void removeChildren(const QString &key);
    void clearNodes();

    bool hasNode(const QString &key) const { return m_nodes.contains(key); }
    QTreeWidgetItem *node(const QString &key) const; // fails when absent
    QTreeWidgetItem *findNode(const QString &key) const { return m_nodes.value(key); }
    static QString keyOf(const QTreeWidgetItem *item);
    int nodeCount() const { return int(m_nodes.size()); }

    QString nodeText(const QString &key) const;
    void setNodeText(const QString &key, const QString &text);
    void setNodeImage(const QString &key, const QVariant &image);
    void setNodeSelectedImage(const QString &key, const QVariant &image);
    void setBold(const QString &key, bool bold);
    // A node that is not available shows greyed and gives no nodeClick; its
    // children are not affected.
    void setNodeEnabled(const QString &key, bool enabled);
    bool isNodeEnabled(const QString &key) const;
    QString parentKey(const QString &key) const; // empty for a root
    QString rootKey(const QString &key) const;
    QStringList childKeys(const QString &key) const;
    QStringList rootKeys() const;
    // Every key in tree order: each node before its children, top to bottom.
    QStringList keysInOrder() const;

    // The node's children in alphabetical order of their texts (letter case
    // ignored), now and for children added later.
    void setSortedChildren(const QString &key, bool sorted);
    // The same for the top-level nodes.
    void setSortedRoots(bool sorted);

    void expandNode(const QString &key);
    void collapseNode(const QString &key);
    // Expands the node's ancestors and scrolls it into view; the selection
    // stays where it was.
    void ensureVisible(const QString &key);

    // Selects the node and scrolls to it without emitting nodeClick.
    void selectNode(const QString &key);
    QString selectedKey() const;

    // The key of the node under a point of the tree's viewport; empty over
    // empty space.
    QString nodeAt(const QPoint &viewportPos) const;

    // A text longer than the tree is wide is scrolled to sideways, not cut:
    // the column is fitted to the shown nodes' texts (and is at least as wide
    // as the tree) once the changes of an event-loop turn are done, so a fill
    // of thousands of nodes measures them once.
    void setScrollsToLongTexts(bool scrolls);
    // The tree asks a layout for the width its shown nodes' texts need whole
    // (its size hint, refitted as they change); where it is given less, a
    // cut text shows whole in its tip.
    void setWidthHintFromTexts(bool fromTexts);
    QSize sizeHint() const override;

    // ---- Check boxes
    void setCheckBoxes(bool shown);
    bool hasCheckBoxes() const { return m_checkBoxes; }
    bool isChecked(const QString &key) const;
    void setChecked(const QString &key, bool checked);
    // Ticks or clears the node's descendants.
    void setSubtreeChecked(const QString &key, bool checked);
    // Ticks or clears the node, its siblings and all their descendants.
    void setSiblingsChecked(const QString &key, bool checked);
    // From the node's parent up to the top: a parent is ticked exactly when
    // all of its children are.
    void updateParentCheck(const QString &key);
    // The ticked nodes in tree order.
    QStringList checkedKeys() const;

    // ---- Label editing: F2 or a click on the selected node's text.
    void setLabelEditing(bool enabled);
    void startLabelEdit(const QString &key);
    bool isEditingLabel() const { return state() == QAbstractItemView::EditingState; }

    // ---- Drag and drop between the trees of one window
    void setDragAndDrop(bool enabled);
    QString dropHighlight() const;
    void setDropHighlight(const QString &key); // empty clears it
    bool isDragging() const { return m_dragging; }
    QString draggedKey() const { return m_dragKey; }

signals:
    void nodeClick(QTreeWidgetItem *node);
    void nodeCheck(const QString &key, bool checked);
    void nodeRightClick(const QString &key, const QPoint &globalPos); // key empty over empty space
    void beforeLabelEdit(const QString &key, bool &cancel);
    // newText may be changed; cancel keeps the old text.
    void afterLabelEdit(const QString &key, QString &newText, bool &cancel);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &viewportPos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &viewportPos);
    void dragStarting(const QString &key, bool &cancel);
    void dragOver(controls::KeyedTree *source, const QString &targetKey);
    void nodeDropped(controls::KeyedTree *source, const QString &sourceKey, const QString &targetKey);
    void dragCancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    friend class TreeLabelDelegate;
    void forget(QTreeWidgetItem *item);
    void placeSorted(QTreeWidgetItem *parent, QTreeWidgetItem *child);
    void placeSortedRoot(QTreeWidgetItem *item);
    void choose(QTreeWidgetItem *item);
    QIcon iconFor(const QVariant &image, const QVariant &selectedImage) const;
    void setCheckQuietly(QTreeWidgetItem *item, bool checked);
    void setTreeChecked(QTreeWidgetItem *item, bool checked);
    void itemChecked(QTreeWidgetItem *item, int column);
    QTreeWidgetItem *successorAfterRemoval(QTreeWidgetItem *item) const;
    void beginDrag();
    void dragMovedTo(const QPoint &globalPos);
    void leaveDropTarget(KeyedTree *next);
    void endDrag(const QPoint &globalPos);
    static KeyedTree *treeAt(const QPoint &globalPos, const QWidget *window);
    void scheduleTextFit();
    void fitColumnToTexts();

    // The tree's connections to its own signals and its model's, cut when the tree goes.
    QList<QMetaObject::Connection> m_ownConnections;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    QList<QPair<QString, QIcon>> m_images;
    bool m_checkBoxes = false;
    bool m_scrollsToLongTexts = false;
    bool m_textFitPending = false;
    bool m_widthHintFromTexts = false;
    int m_textsWidth = 0; // the width the shown texts need, with the frame and scroll bar
    bool m_settingChecks = false;
    bool m_sortedRoots = false;
    bool m_dragAndDrop = false;
    bool m_dragging = false;
    QString m_pressedKey;
    QString m_dragKey;
    QPersistentModelIndex m_dropHighlight;
    // While this tree's node is dragged: the tree the pointer was over last.
    QPointer<KeyedTree> m_lastOver;
};

} // namespace controls
