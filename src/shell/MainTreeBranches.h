#pragma once

#include <QString>

namespace ado {
class Connection;
}
namespace controls {
class KeyedTree;
}

// Building the navigation tree from the database: the fixed nodes, the
// events, the invoices and the preferred event professionals. Each branch
// is rebuilt whole from its query. These build nodes only; opening a node's
// page is the tree form's work.
namespace MainTreeBranches {

// The tree's 31 pictures, by key and in index order.
void AddImages(controls::KeyedTree &tree);
// The fixed nodes, in order.
void AddFixedNodes(controls::KeyedTree &tree);

// The events, in status folders or in one list by name, each event of
// status 1 to 3 with its event folder. Gives the key of the last node added
// whose text is activeNodeText, empty when none. A failing first query
// leaves the branch as it was; from the first row on, a node that cannot be
// added is left out.
QString BuildEvents(controls::KeyedTree &tree, bool groupByStatus, ado::Connection &db, const QString &activeNodeText);
// The active and complete events under "Invoices", by name.
void BuildInvoices(controls::KeyedTree &tree, ado::Connection &db);
// The professionals under "EventProfessionals", by category or in one list.
// Gives the key of the last node added whose text is activeNodeText.
QString BuildEventProfessionals(controls::KeyedTree &tree, bool groupByCategory, ado::Connection &db,
                                const QString &activeNodeText);

// While the tree lists professionals by category: a node for an expense
// category under "EventProfessionals", its siblings kept in name order (a
// node the tree has already stays), or the category's node taken away (when
// the tree has it). Without the grouping nothing changes.
void AddCategory(controls::KeyedTree &tree, bool groupByCategory, qint64 CategoryID, const QString &name);
void RemoveCategory(controls::KeyedTree &tree, bool groupByCategory, qint64 CategoryID);

// After a notice of a changed event the tree keeps a folder selected (a
// status folder, the events list) and otherwise follows the changed event:
// the key to select when the branch is rebuilt.
QString KeyToSelectAfter(const QString &selectedKey, const QString &changedEventKey);
// Opens the node's parents and selects it, when the tree has it.
void Reveal(controls::KeyedTree &tree, const QString &key);

} // namespace MainTreeBranches
