#pragma once

#include <QString>
#include <QWidget>

class PageArea;
class PageHost;
struct ChangedEvent;
class QTreeWidgetItem;

namespace ado {
class Connection;
}
namespace controls {
class KeyedTree;
}

// The navigation tree: the program's areas, the events, the invoices of
// running and finished events and the preferred event professionals. A
// click on a node closes the open page and opens the node's page, preparing
// the command bar for it; pages open nodes themselves through NodeClicked.
// Nodes whose page the program does not have show greyed and open nothing.
// The tree reaches the main window only through the host of its pages and
// the window's work area.
class frmMainTree : public QWidget
{
    Q_OBJECT
public:
    frmMainTree(PageHost &host, PageArea &pages, QWidget *parent = nullptr);

    // Builds every branch from the database and the settings and opens the
    // start node's page (the home page, or the events list when
    // Options\UseOverview is below 1).
    void Load();

    // The branches rebuilt on the caller's open connection.
    void RefreshClients(bool GroupByStatus, ado::Connection &cnnNuptiva, const QString &ActiveNodeText);
    void RefreshInvoices(ado::Connection &cnnNuptiva, const QString &EventName);
    void RefreshEventProfessionals(bool GroupByCategory, ado::Connection &cnnNuptiva, const QString &ActiveNodeText);
    bool GroupByEventStatus() const { return m_groupByStatus; }

    // Selects the node and opens its page; a key that names no node fails
    // (ControlError ElementNotFound) before anything happens.
    void NodeClicked(const QString &NodeKey);

    // The form name of the page a node opens; empty for nodes that open the
    // page of a tool (event folders) or no page.
    static QString PageOfNode(const QString &rootKey, const QString &key);

    controls::KeyedTree *tvwMain;

private:
    void tvwMain_NodeClick(QTreeWidgetItem *node);
    void dispatch(const QString &key);
    void dispatchRoot(const QString &key);
    void dispatchEvents(const QString &key);
    void dispatchInvoice(const QString &key);
    void dispatchProfessional(const QString &key);
    void dispatchSetup(const QString &key);
    void openEventFolder(const QString &key);
    void tools(int mask, const QString &addTip = {}, const QString &deleteTip = {});
    void markAvailability();
    // The answers to the pages' change notices.
    void listenToChanges();
    void rebuildEvents(ado::Connection &db, const QString &keyToSelect);

    PageHost &m_host;
    PageArea &m_pages;
    bool m_groupByStatus = false;
    bool m_groupByCategory = false;
};
