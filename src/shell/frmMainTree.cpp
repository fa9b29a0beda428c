/*
 * Runs the navigation tree: it fills the branches from the database and turns the chosen node into
 * an open page with matching page tools. A click, or a call to NodeClicked, ends in dispatch,
 * which closes the open page, hides the slider, finds the node's root branch and passes the key to
 * that branch's own handler. The handlers work through two interfaces: the host takes the tools,
 * bands and current event, while the page area opens the pages. Change notices rebuild branches
 * without opening a page, whereas RefreshEventProfessionals, and RefreshClients when it is given a
 * node to return to, also open one. After each branch rebuild the nodes must be marked again,
 * since their enabled state depends on which pages are registered.
 */
#include "frmMainTree.h"

#include "core/CDBConnection.h"
#include "controls/CommandBar.h"
#include "controls/KeyedTree.h"
#include "MainTreeBranches.h"
#include "NodeKeys.h"
#include "Page.h"
#include "PageArea.h"
#include "PageHost.h"
#include "core/Screen.h"
#include "appinfo.h"
#include "ChangeNotifier.h"
#include "ErrorTrap.h"
#include "msgbox.h"
#include "settings.h"

#include <QVBoxLayout>

namespace {

// The width a page of the event keeps beside the tree and the slider.
constexpr int LeastPageWidth = 800;

// The grouping settings are Yes/No options, No unless set.
bool optionFlag(const QString &key)
{
    return settings::GetFlag(appinfo::SettingsName(), QStringLiteral("Options"), key);
}

struct BusyCursor
{
    // Tied to scope so that the busy state is also cleared when a rebuild throws.
    BusyCursor() { Screen::SetBusy(true); }
    ~BusyCursor() { Screen::SetBusy(false); }
};

} // namespace

// Sets up the widget and its connections only. The tree stays without nodes until Load runs.
frmMainTree::frmMainTree(PageHost &host, PageArea &pages, QWidget *parent) : QWidget(parent), m_host(host), m_pages(pages)
{
    setObjectName(QStringLiteral("frmMainTree"));
    setWindowTitle(appinfo::ApplicationTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    tvwMain = new controls::KeyedTree(this);
    tvwMain->setObjectName(QStringLiteral("tvwMain"));
    tvwMain->setIconSize(QSize(16, 16));
    // A name longer than the pane is wide is scrolled to, not cut.
    tvwMain->setScrollsToLongTexts(true);
    layout->addWidget(tvwMain);
    MainTreeBranches::AddImages(*tvwMain);
    connect(tvwMain, &controls::KeyedTree::nodeClick, this, &frmMainTree::tvwMain_NodeClick);
    listenToChanges();
}

void frmMainTree::listenToChanges()
{
    // Each connection names this tree as its context object, so Qt drops it when the tree is
    // destroyed. A tree that replaces this one therefore does not leave the old handlers running
    // on a dead widget.
    ChangeNotifier &changes = m_host.Changes();
    connect(&changes, &ChangeNotifier::eventRenamed, this, [this](ado::Connection &db, const ChangedEvent &, const QString &) {
        rebuildEvents(db, tvwMain->selectedKey());
    });
    // A status change can move the event to another place in the tree, so the selected key may no
    // longer exist afterwards. The key to select is worked out from the old selection before
    // rebuildEvents starts.
    connect(&changes, &ChangeNotifier::eventStatusChanged, this, [this](ado::Connection &db, const ChangedEvent &event) {
        rebuildEvents(db, MainTreeBranches::KeyToSelectAfter(tvwMain->selectedKey(),
                                                             NodeKeys::EventKey(event.EventID, event.EventTypeID)));
    });
    connect(&changes, &ChangeNotifier::eventsDeleted, this,
            [this](ado::Connection &db, const QList<ChangedEvent> &) { rebuildEvents(db, tvwMain->selectedKey()); });
    connect(&changes, &ChangeNotifier::invoicesChanged, this, [this](ado::Connection &db) {
        ErrorTrap::Run([&] {
            // The page shown may be one event's invoices: its node stays selected.
            const QString selected = tvwMain->selectedKey();
            RefreshInvoices(db, QString());
            MainTreeBranches::Reveal(*tvwMain, selected);
        });
    });
    // Builds the branch directly instead of calling RefreshEventProfessionals, because that method
    // ends in NodeClicked and would close the page the user is working in. The selected key is
    // copied first, as the rebuild replaces nodes.
    connect(&changes, &ChangeNotifier::professionalsChanged, this, [this](ado::Connection &db) {
        ErrorTrap::Run([&] {
            const QString selected = tvwMain->selectedKey();
            MainTreeBranches::BuildEventProfessionals(*tvwMain, m_groupByCategory, db, QString());
            markAvailability();
            MainTreeBranches::Reveal(*tvwMain, selected);
        });
    });
    // A single category is added or removed in place, without rebuilding the branch. The current
    // grouping is passed along because the branch looks different with and without categories.
    connect(&changes, &ChangeNotifier::expenseCategoryListed, this, [this](ado::Connection &, qint32 category, const QString &name) {
        ErrorTrap::Run([&] { MainTreeBranches::AddCategory(*tvwMain, m_groupByCategory, category, name); });
    });
    connect(&changes, &ChangeNotifier::expenseCategoryUnlisted, this, [this](ado::Connection &, qint32 category) {
        ErrorTrap::Run([&] { MainTreeBranches::RemoveCategory(*tvwMain, m_groupByCategory, category); });
    });
}

// The events and the invoices (which show the events' names) rebuilt in the
// tree's grouping, without opening a page.
void frmMainTree::rebuildEvents(ado::Connection &db, const QString &keyToSelect)
{
    // The order matters: both branches are built first, then marked, since new nodes have no
    // availability yet, and the selection comes last because its node must exist by then.
    ErrorTrap::Run([&] {
        MainTreeBranches::BuildEvents(*tvwMain, m_groupByStatus, db, QString());
        MainTreeBranches::BuildInvoices(*tvwMain, db);
        markAvailability();
        MainTreeBranches::Reveal(*tvwMain, keyToSelect);
    });
}

// Fills the whole tree and then opens the start page. The fixed nodes come first because the start
// node is one of them and the later steps work on their branches.
void frmMainTree::Load()
{
    CDBConnection db;
    // The home page is on unless the option says otherwise: a missing setting reads as 1, and a
    // stored 0 starts the planner at the events list.
    const int useOverview =
        settings::GetInt(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("UseOverview"), 1);
    MainTreeBranches::AddFixedNodes(*tvwMain);
    // Without a home page the events list is where a planner starts.
    const bool home = useOverview >= 1 && PageRegistry::Has(QStringLiteral("frmOverview"));
    const QString start = home ? NodeKeys::Home : NodeKeys::Events;
    tvwMain->selectNode(start);
    RefreshClients(optionFlag(QStringLiteral("GroupClientsByStatus")), *db.DBConnection(), QString());
    RefreshInvoices(*db.DBConnection(), QString());
    m_groupByCategory = optionFlag(QStringLiteral("GroupEventProsByCategory"));
    // This call also opens the professionals page, as it always ends in NodeClicked. The final
    // NodeClicked(start) must therefore stay last, or the program would start on the wrong page.
    RefreshEventProfessionals(m_groupByCategory, *db.DBConnection(), QString());
    db.CloseConnection();
    NodeClicked(start);
}

// Rebuilds the events in the given grouping and remembers that grouping for later change notices.
// BuildEvents returns the key of the node to go back to; when it is empty, no page is opened and
// the open one stays.
void frmMainTree::RefreshClients(bool GroupByStatus, ado::Connection &cnnNuptiva, const QString &ActiveNodeText)
{
    m_groupByStatus = GroupByStatus;
    const QString remembered = MainTreeBranches::BuildEvents(*tvwMain, GroupByStatus, cnnNuptiva, ActiveNodeText);
    markAvailability();
    if (remembered.isEmpty())
        return;
    // Only the page opening is covered here. An error in the rebuild itself still reaches the
    // caller.
    try {
        NodeClicked(remembered);
    } catch (const std::exception &) {
        // The rebuild is done; opening the chosen event's page is a courtesy.
    }
}

// The event name is not used: the whole invoice branch is rebuilt whichever event is meant.
// Selecting a node afterwards is left to the caller.
void frmMainTree::RefreshInvoices(ado::Connection &cnnNuptiva, const QString &)
{
    MainTreeBranches::BuildInvoices(*tvwMain, cnnNuptiva);
    markAvailability();
}

// Unlike RefreshClients, this always ends by clicking a node: the one the rebuild returns, or the
// branch's root when it returns none. The page open at the time is closed in either case.
void frmMainTree::RefreshEventProfessionals(bool GroupByCategory, ado::Connection &cnnNuptiva, const QString &ActiveNodeText)
{
    const BusyCursor busy;
    // Later change notices rebuild the branch in the grouping chosen now.
    m_groupByCategory = GroupByCategory;
    const QString target = MainTreeBranches::BuildEventProfessionals(*tvwMain, GroupByCategory, cnnNuptiva, ActiveNodeText);
    markAvailability();
    NodeClicked(target.isEmpty() ? NodeKeys::EventProfessionals : target);
}

// The way in for code that wants a node opened as if it had been clicked. Exceptions pass to the
// caller, which RefreshClients relies on to ignore a page that fails to open.
void frmMainTree::NodeClicked(const QString &NodeKey)
{
    tvwMain->node(NodeKey);
    tvwMain->selectNode(NodeKey);
    dispatch(NodeKey);
}

void frmMainTree::tvwMain_NodeClick(QTreeWidgetItem *node)
{
    // Qt does not support exceptions leaving a slot, so the work runs inside the error trap.
    ErrorTrap::Run([&] { dispatch(controls::KeyedTree::keyOf(node)); });
}

// The common path of every node. The old page is unloaded before the event, tools or bands change,
// so it does not see another event's context while it commits its last input. The slider is hidden
// each time, and only an event's folder node shows it again.
void frmMainTree::dispatch(const QString &key)
{
    const QString root = tvwMain->rootKey(key);
    m_pages.UnloadActivePage();
    m_host.Band(QStringLiteral("bndSlider"))->setVisible(false);
    m_host.RecalcLayout();
    // A node whose page the program lacks opens nothing and offers no page tools.
    if (const QString page = PageOfNode(root, key); !page.isEmpty() && !PageRegistry::Has(page)) {
        m_host.DisplayButtons(0);
        return;
    }
    // Root nodes are told apart by comparing the key with its own root, so the branch handlers
    // below receive child keys only.
    if (key == root)
        dispatchRoot(key);
    else if (root == NodeKeys::Events)
        dispatchEvents(key);
    else if (root == NodeKeys::Invoices)
        dispatchInvoice(key);
    else if (root == NodeKeys::EventProfessionals)
        dispatchProfessional(key);
    else if (root == NodeKeys::Setup)
        dispatchSetup(key);
    // The node may be gone when its page rebuilt the branch.
    if (QTreeWidgetItem *node = tvwMain->findNode(key); node && node->childCount() > 0)
        node->setExpanded(true);
}

// The mask is a sum of bits, for example 130 = 128 + 2 and 522 = 512 + 8 + 2. Every call in this
// class that passes add and delete tips uses a mask containing the 2. An empty tip leaves the
// button's present tip as it is, so a node that needs its own wording must pass it.
void frmMainTree::tools(int mask, const QString &addTip, const QString &deleteTip)
{
    m_host.DisplayButtons(mask);
    if (!addTip.isEmpty())
        m_host.SetToolTip(QStringLiteral("btnAdd"), addTip);
    if (!deleteTip.isEmpty())
        m_host.SetToolTip(QStringLiteral("btnDelete"), deleteTip);
}

// Opens the page of a top-level node. Where a child node passes the id from its key, the root
// passes 0 to the same page, as with the events summary, the invoices and the professionals
// summary.
void frmMainTree::dispatchRoot(const QString &key)
{
    using namespace NodeKeys;
    controls::Band *toolBar = m_host.Band(QStringLiteral("bndToolBar"));
    if (key == Home) {
        tools(512);
        // The print button is shared, so its drop-down has to be pointed at the right band here
        // and again for the professionals below. Other roots leave it on the band last set.
        toolBar->tool(QStringLiteral("btnPrintDD"))->setDropDownBand(QStringLiteral("subBndPrintEvents"));
        m_pages.ShowPage(QStringLiteral("frmOverview"));
    } else if (key == Events) {
        tools(130, QStringLiteral("Add an Event"), QStringLiteral("Delete an Event"));
        m_pages.ShowPage(QStringLiteral("frmEventsSummary"), {0});
    } else if (key == CalendarOfEvents) {
        tools(128);
        m_pages.ShowPage(QStringLiteral("frmMonthlyCalendar"));
    } else if (key == MyChecklists) {
        tools(130, QStringLiteral("Add a Checklist or Task"), QStringLiteral("Delete a Checklist or Task"));
        m_pages.ShowPage(QStringLiteral("frmMyChecklists"), {true, 0});
    } else if (key == Invoices) {
        tools(136);
        m_pages.ShowPage(QStringLiteral("frmEventInvoices"), {0, QString()});
    } else if (key == EventProfessionals) {
        tools(522, QStringLiteral("Add a Preferred Event Professional"), QStringLiteral("Delete a Preferred Event Professional"));
        m_host.SetToolTip(QStringLiteral("btnPrint"), QStringLiteral("Print"));
        toolBar->tool(QStringLiteral("btnPrintDD"))->setDropDownBand(QStringLiteral("subBndPrintVendor"));
        m_pages.ShowPage(QStringLiteral("frmPreferedVendorsSummary"), {0});
    } else if (key == Setup) {
        // Showing the tree's pane and checking its view tool belong together: the tool has to
        // reflect whether the pane is visible.
        m_host.Band(QStringLiteral("bndMain"))->setVisible(true);
        toolBar->tool(QStringLiteral("btnCelebrixView"))->setChecked(true);
        m_host.RecalcLayout();
        // Setup has no page of its own, so the selection moves to the company node and that node's
        // page opens, with the same arguments dispatchSetup uses for it.
        tvwMain->selectNode(MyCompany);
        m_pages.ShowPage(QStringLiteral("frmPreferedVendors"), {0, true});
    } else if (key == Utilities) {
        tools(0);
        m_pages.ShowPage(QStringLiteral("frmBackupAndRestore"));
    }
}

// Children of the events branch are told apart by key prefix: STA lists the events of one status,
// EVT opens one event, and FLD opens that event's slider pages.
void frmMainTree::dispatchEvents(const QString &key)
{
    const QString prefix = NodeKeys::Prefix(key);
    if (prefix == QStringLiteral("STA")) {
        tools(130, QStringLiteral("Add an Event"), QStringLiteral("Delete an Event"));
        m_pages.ShowPage(QStringLiteral("frmEventsSummary"), {NodeKeys::IdAfterPrefix(key)});
    } else if (prefix == QStringLiteral("EVT")) {
        tools(132);
        // The type comes out of the event key itself, with no database query. The event id is not
        // set in the shared context here; it travels as the page's argument.
        m_host.SetEventTypeID(qint32(NodeKeys::TypeOfEventKey(key)));
        m_pages.ShowPage(QStringLiteral("frmClientDetails"), {NodeKeys::EventOfEventKey(key)});
    } else if (prefix == QStringLiteral("FLD")) {
        openEventFolder(key);
    }
}

// Opens an event in the slider. The folder node supplies only the event id; the name and type are
// read from its parent, the event node, so a folder must sit directly beneath its event.
void frmMainTree::openEventFolder(const QString &key)
{
    const QString eventKey = tvwMain->parentKey(key);
    const QString eventName = tvwMain->nodeText(eventKey);
    if (settings::GetInt(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Auto Hide Celebrix View"), 1) == 1) {
        m_host.Band(QStringLiteral("bndMain"))->setVisible(false);
        // The view tool shows the pane's state, so one click brings the tree back.
        m_host.Tool(QStringLiteral("bndToolBar"), QStringLiteral("btnCelebrixView"))->setChecked(false);
    }
    controls::Band *slider = m_host.Band(QStringLiteral("bndSlider"));
    slider->setCaption(eventName);
    controls::Band *pane = m_host.Band(QStringLiteral("bndMain"));
    // Measured before the slider appears, since showing it takes room from the tree. A hidden pane
    // gives 0 and is not resized. Take a pane of 300 and a slider needing at least 200: a window
    // of 1400 leaves 400, so the pane keeps 300, while a window of 1200 leaves 200 and the pane
    // shrinks to that.
    const int paneWidth = pane->isVisible() && !slider->isVisible() ? pane->width() : 0;
    slider->setVisible(true);
    m_host.RecalcLayout();
    // The slider takes its room beside the tree rather than out of it, while
    // the page keeps the room its fields need on a small screen.
    if (paneWidth > 0)
        pane->setWidth(std::min(paneWidth, window()->width() - slider->widget()->minimumSizeHint().width() - LeastPageWidth));
    // The event's id, name and type must all be set before ClickSlider, which opens its page for
    // the current event.
    m_host.SetEventID(qint32(NodeKeys::IdAfterPrefix(key)));
    m_host.SetEventName(eventName);
    m_host.SetEventTypeID(qint32(NodeKeys::TypeOfEventKey(eventKey)));
    // The slider's tag names the tool to open, so a new event can start on the same tool as the
    // one before. An empty tag falls back to btnFamilyandFriends.
    const QString last = slider->tag();
    m_pages.ClickSlider(last.isEmpty() ? QStringLiteral("btnFamilyandFriends") : last);
}

void frmMainTree::dispatchInvoice(const QString &key)
{
    if (NodeKeys::Prefix(key) != QStringLiteral("INV"))
        return;
    // The number in an invoice node's key is an event id, and the node's text serves as the event
    // name. Both are stored in the shared context first and then read back as the page's
    // arguments.
    m_host.SetEventID(qint32(NodeKeys::IdAfterPrefix(key)));
    m_host.SetEventName(tvwMain->nodeText(key));
    m_pages.ShowPage(QStringLiteral("frmEventInvoices"), {m_host.EventID(), m_host.EventName()});
}

void frmMainTree::dispatchProfessional(const QString &key)
{
    const QString prefix = NodeKeys::Prefix(key);
    // A professional listed beneath a category has a different key form, and its id needs its own
    // extraction. This test comes before the prefixes, in the same order as in PageOfNode.
    if (NodeKeys::IsCategoryVendorKey(key)) {
        m_pages.ShowPage(QStringLiteral("frmPreferedVendors"), {NodeKeys::VendorOfCategoryVendorKey(key), false});
    } else if (prefix == QStringLiteral("DFC")) {
        tools(2, QStringLiteral("Add an Event Professional"), QStringLiteral("Delete an Event Professional"));
        m_host.SetToolTip(QStringLiteral("btnSummary"), QStringLiteral("View List of Event Professionals"));
        m_pages.ShowPage(QStringLiteral("frmPreferedVendorsSummary"), {NodeKeys::IdAfterPrefix(key)});
    } else if (prefix == QStringLiteral("EVP")) {
        m_pages.ShowPage(QStringLiteral("frmPreferedVendors"), {NodeKeys::IdAfterPrefix(key), false});
    }
}

// Opens the setup pages. Several nodes share the generic edit page and differ only in their tools,
// tips and object type.
void frmMainTree::dispatchSetup(const QString &key)
{
    using namespace NodeKeys;
    const QString text = tvwMain->nodeText(key);
    // The object type tells the generic page which list to edit, and the node's own text goes with
    // it, so the page is given the same wording the tree shows.
    const auto setupList = [&](int mask, const QString &addTip, const QString &deleteTip, int objectType) {
        tools(mask, addTip, deleteTip);
        m_pages.ShowPage(QStringLiteral("frmGenericEdit"), {objectType, text, 0});
    };
    const auto defaultChecklists = [&](bool mine) {
        tools(2, QStringLiteral("Add a Checklist"), QStringLiteral("Delete a Checklist"));
        m_pages.ShowPage(QStringLiteral("frmDefaultCheckLists"), {mine});
    };
    if (key == MyCompany) {
        m_pages.ShowPage(QStringLiteral("frmPreferedVendors"), {0, true});
    } else if (key == EventTypes) {
        tools(2, QStringLiteral("Add an Event Type or Sub-Event"), QStringLiteral("Delete an Event Type or Sub-Event"));
        m_pages.ShowPage(QStringLiteral("frmEventTypes"));
    } else if (key == EventExpenses) {
        tools(2, QStringLiteral("Add an Expense Category"), QStringLiteral("Delete an Expense Category"));
        m_pages.ShowPage(QStringLiteral("frmEventExpenses"));
    } else if (key == EventRoles) {
        setupList(2, QStringLiteral("Add a Role"), QStringLiteral("Delete a role"), 4);
    } else if (key == GuestCategories) {
        setupList(2, QStringLiteral("Add a Guest Category"), QStringLiteral("Delete a Guest Category"), 0x20);
    } else if (key == Checklists) {
        // The checklists heading has no page of its own: the selection moves to the planner's
        // default checklists and their page opens. dispatch still expands the heading, as it keeps
        // working with the original key.
        tvwMain->selectNode(MyDefChecklists);
        defaultChecklists(true);
    } else if (key == MyDefChecklists) {
        defaultChecklists(true);
    } else if (key == ClientDefChecklists) {
        defaultChecklists(false);
    } else if (key == Stationery) {
        setupList(10, QStringLiteral("Add Stationery Type"), QStringLiteral("Delete Stationery Type"), 0x800);
    } else if (key == StationeryDefaults) {
        setupList(10, QStringLiteral("Add Stationery"), QStringLiteral("Delete Stationery"), 0x1000);
    } else if (key == Timelines) {
        setupList(10, QStringLiteral("Add an Event Stage"), QStringLiteral("Delete an Event Stage"), 0x2000);
    } else if (key == Payments) {
        setupList(2, QStringLiteral("Add a Payment"), QStringLiteral("Delete a Payment"), 0x80);
    } else if (key == Options) {
        tools(0);
        m_pages.ShowPage(QStringLiteral("frmOptions"));
    }
}

// Names the page a node will open, so that dispatch and markAvailability can test for it
// beforehand. It must agree with the dispatch methods: when a node there opens another form,
// change it here too, or the wrong page is tested. An empty result means there is no page to test
// for, so the node stays enabled and is dispatched.
QString frmMainTree::PageOfNode(const QString &rootKey, const QString &key)
{
    using namespace NodeKeys;
    if (key == rootKey) {
        static const QHash<QString, QString> roots{
            {Home, QStringLiteral("frmOverview")},
            {Events, QStringLiteral("frmEventsSummary")},
            {CalendarOfEvents, QStringLiteral("frmMonthlyCalendar")},
            {MyChecklists, QStringLiteral("frmMyChecklists")},
            {Invoices, QStringLiteral("frmEventInvoices")},
            {EventProfessionals, QStringLiteral("frmPreferedVendorsSummary")},
            {Setup, QStringLiteral("frmPreferedVendors")},
            {Utilities, QStringLiteral("frmBackupAndRestore")},
        };
        // A key missing from the table gives an empty string, which counts as no page to check.
        return roots.value(key);
    }
    const QString prefix = Prefix(key);
    // A folder node (FLD) falls through to the empty string, since its page depends on the slider
    // tool chosen when it opens.
    if (rootKey == Events)
        return prefix == QStringLiteral("STA")   ? QStringLiteral("frmEventsSummary")
               : prefix == QStringLiteral("EVT") ? QStringLiteral("frmClientDetails")
                                                 : QString();
    if (rootKey == Invoices)
        return prefix == QStringLiteral("INV") ? QStringLiteral("frmEventInvoices") : QString();
    if (rootKey == EventProfessionals)
        return IsCategoryVendorKey(key) || prefix == QStringLiteral("EVP") ? QStringLiteral("frmPreferedVendors")
               : prefix == QStringLiteral("DFC")                           ? QStringLiteral("frmPreferedVendorsSummary")
                                                                           : QString();
    if (rootKey == Setup) {
        static const QHash<QString, QString> setup{
            {MyCompany, QStringLiteral("frmPreferedVendors")},
            {EventTypes, QStringLiteral("frmEventTypes")},
            {EventExpenses, QStringLiteral("frmEventExpenses")},
            {EventRoles, QStringLiteral("frmGenericEdit")},
            {GuestCategories, QStringLiteral("frmGenericEdit")},
            {Checklists, QStringLiteral("frmDefaultCheckLists")},
            {MyDefChecklists, QStringLiteral("frmDefaultCheckLists")},
            {ClientDefChecklists, QStringLiteral("frmDefaultCheckLists")},
            {Stationery, QStringLiteral("frmGenericEdit")},
            {StationeryDefaults, QStringLiteral("frmGenericEdit")},
            {Timelines, QStringLiteral("frmGenericEdit")},
            {Payments, QStringLiteral("frmGenericEdit")},
            {Options, QStringLiteral("frmOptions")},
        };
        return setup.value(key);
    }
    return {};
}

// Enables or disables each node by whether its page is registered. Rebuilt branches contain fresh
// nodes, so this has to run after every rebuild.
void frmMainTree::markAvailability()
{
    // Walks the whole tree: a few thousand nodes at most.
    std::function<void(QTreeWidgetItem *, const QString &)> mark = [&](QTreeWidgetItem *item, const QString &root) {
        // The root key is handed down through the recursion, which spares a search up to the root
        // for each node.
        const QString key = controls::KeyedTree::keyOf(item);
        const QString page = PageOfNode(root, key);
        tvwMain->setNodeEnabled(key, page.isEmpty() || PageRegistry::Has(page));
        for (int i = 0; i < item->childCount(); ++i)
            mark(item->child(i), root);
    };
    // Each top-level node is passed as its own root, so PageOfNode looks it up among the root
    // pages and its descendants by their branch's rules.
    for (int i = 0; i < tvwMain->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = tvwMain->topLevelItem(i);
        mark(root, controls::KeyedTree::keyOf(root));
    }
}
