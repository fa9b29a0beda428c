/*
 * Fills the navigation tree with its pictures, its fixed nodes and the database-driven branches
 * for events, invoices and professionals. Each Build function opens its query first, then empties
 * its branch and adds nodes row by row, so a query that fails leaves the old nodes standing. Row
 * helpers swallow ado::Error, while an error in the first query or in stepping the outer recordset
 * reaches the caller. The fixed nodes must exist before a branch is built, since the branch nodes
 * hang under them, and AddImages supplies the pictures that nodes name by key or by position.
 */
#include "MainTreeBranches.h"

#include "controls/KeyedTree.h"
#include "NodeKeys.h"
#include "ShellIcons.h"
#include "ado/Connection.h"

#include <QVariant>

using controls::KeyedTree;

namespace MainTreeBranches {

namespace {

// Adds a node, passing over a failure (an existing key, a missing parent):
// the rows of a branch are built one by one and a bad row costs only itself.
bool tryAdd(KeyedTree &tree, const QString &parent, const QString &key, const QString &text, const QVariant &image)
{
    // Only ado::Error is caught; other exceptions leave the builder. The false result tells
    // callers that the key is not a node they just added, which keeps a duplicate from being
    // remembered.
    try {
        tree.addNode(parent, key, text, image);
        return true;
    } catch (const ado::Error &) {
        return false;
    }
}

// Statuses outside 1 to 4 give an empty value, so the folders of 5 and 6, which shownStatus lets
// through, carry no picture. The names must match those in AddImages letter for letter.
QVariant statusFolderImage(qint64 status)
{
    switch (status) {
    case 1: return QStringLiteral("StatusProspect");
    case 2: return QStringLiteral("StatusActive");
    case 3: return QStringLiteral("StatusComplete");
    case 4: return QStringLiteral("StatusDeclined");
    default: return {};
    }
}

// Event nodes use the Client pictures where status folders use the Status ones; 5 and 6 again get
// an empty value.
QVariant eventImage(qint64 status)
{
    switch (status) {
    case 1: return QStringLiteral("ClientProspect");
    case 2: return QStringLiteral("ClientActive");
    case 3: return QStringLiteral("CleintComplete");
    case 4: return QStringLiteral("ClientDeclined");
    default: return {};
    }
}

// Gates both the status folders and the events, so the two groupings leave out the same statuses.
// 0 fails the test, which is how addEvent drops an event whose status is null.
bool shownStatus(qint64 status)
{
    return status >= 1 && status <= 6;
}

// One event row: its node under parent and, for statuses 1 to 3, its folder.
void addEvent(KeyedTree &tree, const QString &parent, const ado::Recordset &rs, const QString &activeNodeText,
              QString &remembered)
{
    const qint64 status = rs["EventStatusID"].isNull() ? 0 : rs["EventStatusID"].toLongLong();
    if (!shownStatus(status))
        return;
    const qint64 event = rs["EventID"].toLongLong();
    // An event without a type ends in a bare TYP: event 12 gives EVT12TYP, whose type reads back
    // as 0, while with type 3 it gives EVT12TYP3.
    const QString key = rs["EventTypeID"].isNull() ? NodeKeys::EventKeyWithoutType(event)
                                                   : NodeKeys::EventKey(event, rs["EventTypeID"].toLongLong());
    const QString name = rs["EventName"].toString();
    // A node that could not be added is neither remembered nor given a folder.
    if (!tryAdd(tree, parent, key, name, eventImage(status)))
        return;
    // Later matches overwrite earlier ones, so of two events with the same name the one added last
    // is returned.
    if (name == activeNodeText)
        remembered = key;
    // The status is already within 1 to 6 here, so this means 1 to 3. The result is ignored: the
    // event node stays even when its folder fails.
    if (status <= 3)
        tryAdd(tree, key, NodeKeys::FolderKey(event), QStringLiteral("Event Folder"), QStringLiteral("Folder"));
}

// From the first row of a branch on, a row that fails is passed over.
template <typename Step> void passOver(Step step)
{
    // A step that throws halfway keeps the nodes it has already added. Callers move the recordset
    // outside the step, so the loop still advances after a failed row.
    try {
        step();
    } catch (const ado::Error &) {
    }
}

// Empties a branch: collapsed first, then its first child removed until none is left.
void clearBranch(KeyedTree &tree, const QString &key)
{
    tree.collapseNode(key);
    tree.removeChildren(key);
}

} // namespace

void AddImages(KeyedTree &tree)
{
    // The order matters: some nodes give their picture by position counted from 1, so 1 is Client,
    // 11 Calendar, 13 EventCategory, 14 EventPro and 31 Home. Inserting or moving a name shifts
    // those numbers; a new name belongs at the end.
    static const char *keys[] = {
        "Client",
        "ClientProspect",
        "ClientActive",
        "CleintComplete",
        "ClientDeclined",
        "StatusProspect",
        "StatusActive",
        "StatusComplete",
        "StatusDeclined",
        "Folder",
        "Calendar",
        "EventPros",
        "EventCategory",
        "EventPro",
        "MyCompany",
        "SubEvent",
        "Role",
        "Setup",
        "Timeline",
        "Checklist",
        "Options",
        "GuestCategories",
        "StationeryDesign",
        "EventExpenses",
        "Invoice",
        "InvoiceChild",
        "Payments",
        "ClientChecklist",
        "MyChecklistChild",
        "Utilities",
        "Home",
    };
    for (const char *key : keys)
        tree.addImage(QString::fromLatin1(key), ShellIcons::TreeImage(QString::fromLatin1(key)));
}

void AddFixedNodes(KeyedTree &tree)
{
    using namespace NodeKeys;
    struct Fixed
    {
        QString key, text, parent;
        QVariant image;
    };
    // An empty parent key puts a node at the top level.
    const QString none;
    // Parents stand before their children, because a node cannot be added under a missing parent:
    // Setup precedes My Company, and Checklists precedes its two lists. A number picks a picture
    // by position, a string by key.
    const QList<Fixed> nodes{
        {Home, QStringLiteral("Home"), none, 31},
        {Events, QStringLiteral("Events"), none, 1},
        {CalendarOfEvents, QStringLiteral("Calendar of Events"), none, 11},
        {MyChecklists, QStringLiteral("My Checklists"), none, 20},
        {Invoices, QStringLiteral("Invoices"), none, QStringLiteral("Invoice")},
        {EventProfessionals, QStringLiteral("Preferred Event Pros"), none, 12},
        {Setup, QStringLiteral("Setup"), none, QStringLiteral("Setup")},
        {Utilities, QStringLiteral("Utilities"), none, QStringLiteral("Utilities")},
        {MyCompany, QStringLiteral("My Company"), Setup, QStringLiteral("MyCompany")},
        {EventTypes, QStringLiteral("Event Types/Sub-Events"), Setup, QStringLiteral("SubEvent")},
        {Timelines, QStringLiteral("Event Timelines"), Setup, QStringLiteral("Timeline")},
        {EventRoles, QStringLiteral("Event Roles"), Setup, QStringLiteral("Role")},
        {EventExpenses, QStringLiteral("Event Expenses"), Setup, QStringLiteral("EventExpenses")},
        {GuestCategories, QStringLiteral("Guest Categories"), Setup, QStringLiteral("GuestCategories")},
        {Checklists, QStringLiteral("Checklists"), Setup, QStringLiteral("Checklist")},
        {MyDefChecklists, QStringLiteral("My Checklists"), Checklists, QStringLiteral("MyChecklistChild")},
        {ClientDefChecklists, QStringLiteral("Client Checklists"), Checklists, QStringLiteral("ClientChecklist")},
        {Stationery, QStringLiteral("Stationery Design"), Setup, QStringLiteral("StationeryDesign")},
        {StationeryDefaults, QStringLiteral("Stationery Defaults"), Stationery, {}},
        {Payments, QStringLiteral("Payments"), Setup, QStringLiteral("Payments")},
        {Options, QStringLiteral("Options"), Setup, QStringLiteral("Options")},
    };
    // Added without tryAdd, so a failure stops the loop and reaches the caller, unlike a bad row
    // in a database branch.
    for (const Fixed &node : nodes)
        tree.addNode(node.parent, node.key, node.text, node.image);
}

namespace {
// Declared ahead because BuildEvents calls it; the unnamed namespace reopened further down is the
// same one, so the definition there matches.
void addStatus(KeyedTree &tree, ado::Connection &db, const ado::Recordset &rows, const QString &activeNodeText,
               QString &remembered);
} // namespace

// Grouped, the outer rows are statuses and addStatus runs a further query for each; ungrouped, the
// outer rows are the events themselves, placed directly under Events.
QString BuildEvents(KeyedTree &tree, bool groupByStatus, ado::Connection &db, const QString &activeNodeText)
{
    QString remembered;
    const ado::Recordset first =
        groupByStatus
            ? db.Open(QStringLiteral("SELECT EventStatusID, Status FROM EventStatuses Order By EventStatusID"))
            : db.Open(QStringLiteral("SELECT EventID, EventTypeID, EventName, EventStatusID FROM Events Order By EventName"));
    // Filled collapsed, opened once at the end.
    clearBranch(tree, NodeKeys::Events);
    ado::Recordset rows = first;
    for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext()) {
        if (!groupByStatus) {
            passOver([&] { addEvent(tree, NodeKeys::Events, rows, activeNodeText, remembered); });
            continue;
        }
        passOver([&] { addStatus(tree, db, rows, activeNodeText, remembered); });
    }
    tree.expandNode(NodeKeys::Events);
    return remembered;
}

namespace {
void addStatus(KeyedTree &tree, ado::Connection &db, const ado::Recordset &rows, const QString &activeNodeText,
               QString &remembered)
{
    const qint64 status = rows["EventStatusID"].toLongLong();
    const QString folder = NodeKeys::StatusKey(status);
    const QString statusName = rows["Status"].toString();
    // The folder is remembered before its events are read, so an event with the same text added
    // afterwards takes its place.
    if (shownStatus(status) && tryAdd(tree, NodeKeys::Events, folder, statusName, statusFolderImage(status)) &&
        statusName == activeNodeText)
        remembered = folder;
    try {
        // This runs even when the folder was not added. For a status outside 1 to 6 the rows come
        // back, but addEvent drops them one by one.
        ado::Recordset events =
            db.Open(QStringLiteral("SELECT Events.EventID, EventTypeID, Events.EventName, Events.EventStatusID "
                                   "FROM Events WHERE Events.EventStatusID = ?"),
                    {status});
        for (; !events.EOF_(); events.MoveNext())
            passOver([&] { addEvent(tree, folder, events, activeNodeText, remembered); });
    } catch (const ado::Error &) {
        // A status whose events cannot be read keeps an empty folder.
    }
}
} // namespace

// Event 12 becomes INV12, a key that cannot clash with its EVT node in the events branch. The
// branch is collapsed by clearBranch and nothing here expands it again, whereas BuildEvents opens
// its own.
void BuildInvoices(KeyedTree &tree, ado::Connection &db)
{
    ado::Recordset rs = db.Open(
        QStringLiteral("SELECT EventID, EventName FROM Events WHERE EventStatusID = 2 OR EventStatusID = 3 Order By EventName"));
    clearBranch(tree, NodeKeys::Invoices);
    for (; !rs.EOF_(); rs.MoveNext())
        passOver([&] {
            tryAdd(tree, NodeKeys::Invoices, NodeKeys::InvoiceKey(rs["EventID"].toLongLong()), rs["EventName"].toString(),
                   QStringLiteral("InvoiceChild"));
        });
}

QString BuildEventProfessionals(KeyedTree &tree, bool groupByCategory, ado::Connection &db, const QString &activeNodeText)
{
    // Grouped, the joins give one row for each pairing of category and professional; a category
    // without professionals gives no row and so gets no node here.
    ado::Recordset rs =
        groupByCategory
            ? db.Open(QStringLiteral(
                  "SELECT ExpenseCategories.Category, ExpenseCategories.CategoryID, Vendors.VendorID, Vendors.CompanyName, "
                  "Vendors.System FROM (ExpenseCategories INNER JOIN CategoriesToVendors "
                  "ON ExpenseCategories.CategoryID = CategoriesToVendors.CategoryID) "
                  "INNER JOIN Vendors ON CategoriesToVendors.VendorID = Vendors.VendorID "
                  "ORDER BY ExpenseCategories.Category, Vendors.CompanyName"))
            : db.Open(QStringLiteral("SELECT VendorID, CompanyName FROM Vendors WHERE System = 0 ORDER BY CompanyName"));
    clearBranch(tree, NodeKeys::EventProfessionals);
    QString target;
    // A match counts only when the node was added just now, so the repeated rows of a category
    // leave target alone.
    const auto add = [&](const QString &parent, const QString &key, const QString &text, int image) {
        if (tryAdd(tree, parent, key, text, image) && text == activeNodeText)
            target = key;
    };
    for (; !rs.EOF_(); rs.MoveNext())
        passOver([&] {
            const qint64 vendor = rs["VendorID"].toLongLong();
            const QString company = rs["CompanyName"].toString();
            if (!groupByCategory) {
                add(NodeKeys::EventProfessionals, NodeKeys::VendorKey(vendor), company, 14);
                return;
            }
            const qint64 category = rs["CategoryID"].toLongLong();
            // Every row after a category's first finds its node there already.
            add(NodeKeys::EventProfessionals, NodeKeys::CategoryKey(category), rs["Category"].toString(), 13);
            // A null or non-zero System keeps the professional out, but the category node added
            // above stays. The category id in the key lets one professional stand under several
            // categories: vendor 7 in categories 3 and 5 gives DFC3EVP7 and DFC5EVP7.
            if (!rs["System"].isNull() && rs["System"].toLongLong() == 0)
                add(NodeKeys::CategoryKey(category), NodeKeys::CategoryVendorKey(category, vendor), company, 14);
        });
    return target;
}

void AddCategory(KeyedTree &tree, bool groupByCategory, qint64 CategoryID, const QString &name)
{
    const QString key = NodeKeys::CategoryKey(CategoryID);
    // The add below is not wrapped in tryAdd, so these checks rule out the two expected failures
    // beforehand: a key that exists and a parent that is missing.
    if (!groupByCategory || tree.hasNode(key) || !tree.hasNode(NodeKeys::EventProfessionals))
        return;
    tree.setSortedChildren(NodeKeys::EventProfessionals, true);
    tree.addNode(NodeKeys::EventProfessionals, key, name, 13);
}

void RemoveCategory(KeyedTree &tree, bool groupByCategory, qint64 CategoryID)
{
    const QString key = NodeKeys::CategoryKey(CategoryID);
    // The check makes a second removal, or one for a category that was not listed, do nothing.
    if (groupByCategory && tree.hasNode(key))
        tree.removeNode(key);
}

QString KeyToSelectAfter(const QString &selectedKey, const QString &changedEventKey)
{
    // The comparison is case-sensitive, so the fixed key Events, with the prefix "Eve", counts as
    // a folder and stays selected, as STA2 does; a selected EVT5TYP2 gives way to the changed
    // event's key.
    return NodeKeys::Prefix(selectedKey) == QStringLiteral("EVT") ? changedEventKey : selectedKey;
}

void Reveal(KeyedTree &tree, const QString &key)
{
    if (key.isEmpty() || !tree.hasNode(key))
        return;
    // Climbs from the direct parent to the top level, where the parent key is empty. For
    // MyDefChecklists it expands Checklists, then Setup, before the node is selected.
    for (QString parent = tree.parentKey(key); !parent.isEmpty(); parent = tree.parentKey(parent))
        tree.expandNode(parent);
    tree.selectNode(key);
}

} // namespace MainTreeBranches
