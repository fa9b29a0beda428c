/*
 * Stands in for the main window so that pages can be built and timed without one. Only the event
 * ID, the event type ID, the tree and the change notifier are real state. The other getters give
 * fixed values and the other setters drop what they are given, so an event name set here reads
 * back empty.
 */
#pragma once

#include "shell/ChangeNotifier.h"
#include "controls/KeyedTree.h"
#include "shell/PageHost.h"

// The main window's part in the timings of pages: the context only, a tree
// and the change notices, no command bar.
class BenchHost : public PageHost
{
public:
    QString DateFormat() const override { return QStringLiteral("MM/dd/yyyy"); }
    QString TimeFormat() const override { return QStringLiteral("h:nn AP"); }
    QString GridTimeFormat() const override { return QStringLiteral("h:mm AMPM"); }
    qint32 EventID() const override { return m_eventID; }
    void SetEventID(qint32 id) override { m_eventID = id; }
    qint32 EventTypeID() const override { return m_eventTypeID; }
    void SetEventTypeID(qint32 id) override { m_eventTypeID = id; }
    QString EventName() const override { return {}; }
    void SetEventName(const QString &) override {}
    QString CurrentParty() const override { return {}; }
    void SetCurrentParty(const QString &) override {}
    QString SetupEventType() const override { return {}; }
    void SetSetupEventType(const QString &) override {}
    bool OpenJournal() const override { return false; }
    void SetOpenJournal(bool) override {}
    QString companyname() const override { return {}; }
    void EnableTool(const QString &) override {}
    void DisableTool(const QString &) override {}
    void SetToolTip(const QString &, const QString &) override {}
    void DisplayButtons(int) override {}
    void RecalcLayout() override {}
    // This lookup and Tool below give null, so code timed with this host has to test the pointer
    // before using it.
    controls::Band *Band(const QString &) override { return nullptr; }
    controls::Tool *Tool(const QString &, const QString &) override { return nullptr; }
    // The tree belongs to the host, as does the notifier behind Changes, so the host must outlive
    // the pages that use them.
    controls::KeyedTree *tvwMain() override { return &m_tree; }
    void NodeClicked(const QString &) override {}
    bool GroupByEventStatus() const override { return false; }
    void RefreshClients(bool, ado::Connection &, const QString &) override {}
    void RefreshInvoices(ado::Connection &, const QString &) override {}
    void RefreshEventProfessionals(bool, ado::Connection &, const QString &) override {}
    ChangeNotifier &Changes() override { return m_changes; }
    QString ChooseDatabaseFolder() override { return {}; }
    void RehostTree() override {}

private:
    // Stays 0 until SetEventID; bench_vendors sets it to the event made by eventWithQuotes before
    // it opens that event's page.
    qint32 m_eventID = 0;
    qint32 m_eventTypeID = 1;
    controls::KeyedTree m_tree;
    ChangeNotifier m_changes;
};
