/*
 * Declares the host that pages get in the running program. It has no fields and adds only the
 * static accessor to the PageHost interface, the work being done by the open main window. The
 * accessor returns the base type, so pages depend on the interface and can be given another host.
 */
#pragma once

#include "PageHost.h"

// The running program's main window as the host of its pages.
class MainWindowHost : public PageHost
{
public:
    // The one host of the running program's pages.
    static PageHost &instance();

    // No copy of the context is kept here: each getter asks the window again, and each setter
    // writes to it.
    QString DateFormat() const override;
    QString TimeFormat() const override;
    QString GridTimeFormat() const override;
    qint32 EventID() const override;
    void SetEventID(qint32 eventID) override;
    qint32 EventTypeID() const override;
    void SetEventTypeID(qint32 eventTypeID) override;
    QString EventName() const override;
    void SetEventName(const QString &name) override;
    QString CurrentParty() const override;
    void SetCurrentParty(const QString &party) override;
    QString SetupEventType() const override;
    void SetSetupEventType(const QString &eventType) override;
    bool OpenJournal() const override;
    void SetOpenJournal(bool openJournal) override;
    QString companyname() const override;

    void EnableTool(const QString &toolName) override;
    void DisableTool(const QString &toolName) override;
    void SetToolTip(const QString &toolName, const QString &text) override;
    void DisplayButtons(int toolbarMask) override;
    void RecalcLayout() override;
    // Both depend on names known to the command bar; for a tool, either the band or the tool name
    // can fail.
    controls::Band *Band(const QString &bandName) override;
    controls::Tool *Tool(const QString &bandName, const QString &toolName) override;

    controls::KeyedTree *tvwMain() override;
    void NodeClicked(const QString &nodeKey) override;
    void RefreshClients(bool groupByStatus, ado::Connection &db, const QString &activeNodeText) override;
    bool GroupByEventStatus() const override;
    void RefreshInvoices(ado::Connection &db, const QString &activeNodeText) override;
    void RefreshEventProfessionals(bool groupByCategory, ado::Connection &db, const QString &activeNodeText) override;
    ChangeNotifier &Changes() override;

    // Gives an empty string also when the window has no folder chooser set.
    QString ChooseDatabaseFolder() override;
    void RehostTree() override;
};
