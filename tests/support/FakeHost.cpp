/*
 * Stands in for the main window when pages are tested. The constructor seeds the tree with its
 * Events node and ties the change notices to the refresh calls, so the tree follows what a page
 * announces. Event notices rebuild the branch from the database through rebuildEvents, while
 * expense category notices go to MainTreeBranches. Refresh calls are counted or listed in public
 * fields that tests read, and those made by notices are recorded along with the pages' own.
 */
#include "FakeHost.h"

#include "controls/CommandBar.h"
#include "shell/CommandBarLayout.h"
#include "shell/MainTreeBranches.h"
#include "shell/NodeKeys.h"
#include "ado/Connection.h"
#include "appinfo.h"
#include "settings.h"

FakeHost::FakeHost()
{
    tree.addNode({}, QStringLiteral("Events"), QStringLiteral("Events"));
    // The lambdas capture this without a context object; changes is a member, so the connections
    // end with the host.
    QObject::connect(&changes, &ChangeNotifier::eventRenamed, [this](ado::Connection &db, const ChangedEvent &, const QString &) {
        rebuildEvents(db, tree.selectedKey());
    });
    QObject::connect(&changes, &ChangeNotifier::eventStatusChanged, [this](ado::Connection &db, const ChangedEvent &event) {
        rebuildEvents(db, MainTreeBranches::KeyToSelectAfter(tree.selectedKey(), NodeKeys::EventKey(event.EventID, event.EventTypeID)));
    });
    QObject::connect(&changes, &ChangeNotifier::eventsDeleted,
                     [this](ado::Connection &db, const QList<ChangedEvent> &) { rebuildEvents(db, tree.selectedKey()); });
    QObject::connect(&changes, &ChangeNotifier::invoicesChanged, [this](ado::Connection &db) { RefreshInvoices(db, QString()); });
    QObject::connect(&changes, &ChangeNotifier::professionalsChanged,
                     [this](ado::Connection &db) { RefreshEventProfessionals(false, db, QString()); });
    // In the grouping the planner's setting gives.
    QObject::connect(&changes, &ChangeNotifier::expenseCategoryListed, [this](ado::Connection &, qint32 category, const QString &name) {
        MainTreeBranches::AddCategory(tree, groupedByCategory(), category, name);
    });
    QObject::connect(&changes, &ChangeNotifier::expenseCategoryUnlisted, [this](ado::Connection &, qint32 category) {
        MainTreeBranches::RemoveCategory(tree, groupedByCategory(), category);
    });
}

FakeHost::~FakeHost() = default;

bool FakeHost::groupedByCategory()
{
    return settings::GetFlag(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupEventProsByCategory"));
}

controls::Band *FakeHost::Band(const QString &bandName)
{
    if (!m_bar) {
        m_window = std::make_unique<QMainWindow>();
        // The window owns the bar as its Qt parent, so m_bar stays a plain pointer and must not be
        // deleted here.
        m_bar = new controls::CommandBar(m_window.get());
        CommandBarLayout::Build(*m_bar);
    }
    return m_bar->band(bandName);
}

controls::Tool *FakeHost::Tool(const QString &bandName, const QString &toolName)
{
    return Band(bandName)->tool(toolName);
}

void FakeHost::NodeClicked(const QString &key)
{
    tree.node(key); // an absent key fails, as the real tree does
    tree.selectNode(key);
    clicked.append(key);
}

// As the main window's tree answers a notice: the events and the invoices
// rebuilt in the tree's grouping, and the chosen node selected again.
void FakeHost::rebuildEvents(ado::Connection &db, const QString &keyToSelect)
{
    RefreshClients(grouped, db, QString());
    RefreshInvoices(db, QString());
    // Comes after the rebuild, because RefreshClients removes the event nodes and adds new ones.
    MainTreeBranches::Reveal(tree, keyToSelect);
}

void FakeHost::RefreshClients(bool grouped, ado::Connection &db, const QString &activeNodeText)
{
    this->grouped = grouped;
    refreshes.append(grouped);
    tree.removeChildren(QStringLiteral("Events"));
    if (grouped) {
        // Status nodes go in before the events, which name them as parents.
        for (ado::Recordset rs = db.Open(QStringLiteral("SELECT EventStatusID, Status FROM EventStatuses ORDER BY 1"));
             !rs.EOF_(); rs.MoveNext())
            tree.addNode(QStringLiteral("Events"), QStringLiteral("STA%1").arg(rs.field(0).toInt()), rs.field(1).toString());
    }
    for (ado::Recordset rs = db.Open(QStringLiteral("SELECT EventID, EventTypeID, EventName, EventStatusID FROM Events "
                                                    "ORDER BY EventName"));
         !rs.EOF_(); rs.MoveNext()) {
        // Event 7 of type 2 in status 3 gets the key EVT7TYP2, under STA3 when grouped and
        // directly under Events otherwise.
        const QString key = QStringLiteral("EVT%1TYP%2").arg(rs.field(0).toInt()).arg(rs.field(1).toInt());
        const QString parent = grouped ? QStringLiteral("STA%1").arg(rs.field(3).toInt()) : QStringLiteral("Events");
        tree.addNode(parent, key, rs.field(2).toString());
        // Statuses up to 3 get a folder child: event 7 gets FLD7 in status 3 and none in status 4.
        if (rs.field(3).toInt() <= 3)
            tree.addNode(key, QStringLiteral("FLD%1").arg(rs.field(0).toInt()), QStringLiteral("Event Folder"));
        // Recorded without NodeClicked, so the node is not selected here; two events of the same
        // name are both recorded.
        if (!activeNodeText.isEmpty() && rs.field(2).toString() == activeNodeText)
            clicked.append(key);
    }
}
