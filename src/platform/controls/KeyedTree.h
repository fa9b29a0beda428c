#pragma once

#include <QHash>
#include <QIcon>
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
class KeyedTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit KeyedTree(QWidget *parent = nullptr);

    // Pictures are named by key or by their 1-based position in adding order.
    void addImage(const QString &key, const QIcon &icon);
    int imageCount() const { return int(m_images.size()); }
    QIcon image(const QVariant &keyOrIndex) const;

    // Adds a node as the last root (empty parentKey) or the last child of
    // parentKey; image is a picture key, a 1-based index or empty.
    QTreeWidgetItem *addNode(const QString &parentKey, const QString &key, const QString &text, const QVariant &image = {});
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
    void setBold(const QString &key, bool bold);
    // A node that is not available shows greyed and gives no nodeClick; its
    // children are not affected.
    void setNodeEnabled(const QString &key, bool enabled);
    bool isNodeEnabled(const QString &key) const;
    QString parentKey(const QString &key) const; // empty for a root
    QString rootKey(const QString &key) const;
    QStringList childKeys(const QString &key) const;
    QStringList rootKeys() const;

    // The node's children in alphabetical order of their texts (letter case
    // ignored), now and for children added later.
    void setSortedChildren(const QString &key, bool sorted);

    void expandNode(const QString &key);
    void collapseNode(const QString &key);

    // Selects the node and scrolls to it without emitting nodeClick.
    void selectNode(const QString &key);
    QString selectedKey() const;

signals:
    void nodeClick(QTreeWidgetItem *node);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void forget(QTreeWidgetItem *item);
    void placeSorted(QTreeWidgetItem *parent, QTreeWidgetItem *child);
    void choose(QTreeWidgetItem *item);

    QHash<QString, QTreeWidgetItem *> m_nodes;
    QList<QPair<QString, QIcon>> m_images;
};

} // namespace controls
