#pragma once

#include "shell/ChangeNotifier.h"
#include "controls/KeyedTree.h"
#include "shell/PageHost.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include <memory>

namespace controls {
class CommandBar;
}

// A main window for the pages under test: it keeps the context, records what
// the pages ask of the command bar and the tree, holds a real tree with the
// events branch as the main window builds it, and answers the pages' change
// notices as the main window's tree does.
class FakeHost : public PageHost
{
public:
    FakeHost();
    ~FakeHost() override;

    QString DateFormat() const override { return dateFormat; }
    QString TimeFormat() const override { return QStringLiteral("h:nn AP"); }
    QString GridTimeFormat() const override { return QStringLiteral("h:mm AMPM"); }
    qint32 EventID() const override { return eventID; }
    void SetEventID(qint32 id) override { eventID = id; }
    qint32 EventTypeID() const override { return eventTypeID; }
    void SetEventTypeID(qint32 id) override { eventTypeID = id; }
    QString EventName() const override { return eventName; }
    void SetEventName(const QString &name) override { eventName = name; }
    QString CurrentParty() const override { return currentParty; }
    void SetCurrentParty(const QString &party) override { currentParty = party; }
    QString SetupEventType() const override { return setupEventType; }
    void SetSetupEventType(const QString &type) override { setupEventType = type; }
    bool OpenJournal() const override { return openJournal; }
    void SetOpenJournal(bool open) override { openJournal = open; }
    QString companyname() const override { return companyName; }

    void EnableTool(const QString &tool) override { disabled.remove(tool); }
    void DisableTool(const QString &tool) override { disabled.insert(tool); }
    void SetToolTip(const QString &tool, const QString &text) override { toolTips.insert(tool, text); }
    void DisplayButtons(int mask) override { masks.append(mask); }
    void RecalcLayout() override {}
    // The main window's command bar, built on first use.
    controls::Band *Band(const QString &bandName) override;
    controls::Tool *Tool(const QString &bandName, const QString &toolName) override;

    controls::KeyedTree *tvwMain() override { return &tree; }
    void NodeClicked(const QString &key) override;
    bool GroupByEventStatus() const override { return grouped; }
    void RefreshClients(bool grouped, ado::Connection &db, const QString &activeNodeText) override;
    void RefreshInvoices(ado::Connection &, const QString &) override { ++invoiceRefreshes; }
    void RefreshEventProfessionals(bool, ado::Connection &, const QString &activeNodeText) override
    {
        ++professionalRefreshes;
        professionalTargets << activeNodeText;
    }
    ChangeNotifier &Changes() override { return changes; }

    QString ChooseDatabaseFolder() override { return chosenFolder; }
    void RehostTree() override { ++rehostings; }

    bool isEnabled(const QString &tool) const { return !disabled.contains(tool); }

    QString dateFormat = QStringLiteral("MM/dd/yyyy");
    QString companyName = QStringLiteral("Bright Day Events");
    qint32 eventID = 0;
    qint32 eventTypeID = 0;
    QString eventName;
    QString currentParty;
    QString setupEventType;
    bool openJournal = false;
    bool grouped = false; // the grouping of the last RefreshClients
    QSet<QString> disabled;
    QHash<QString, QString> toolTips;
    QList<int> masks;
    QStringList clicked;
    QList<bool> refreshes; // the grouping of each RefreshClients
    int invoiceRefreshes = 0;
    int professionalRefreshes = 0;
    QStringList professionalTargets; // the node text each rebuild was to open
    int rehostings = 0;
    QString chosenFolder;
    controls::KeyedTree tree;
    ChangeNotifier changes;

private:
    static bool groupedByCategory();
    void rebuildEvents(ado::Connection &db, const QString &keyToSelect);

    std::unique_ptr<QMainWindow> m_window;
    controls::CommandBar *m_bar = nullptr;
};
