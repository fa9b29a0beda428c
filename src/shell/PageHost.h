#pragma once

#include <QString>

namespace ado {
class Connection;
}
namespace controls {
class KeyedTree;
}

// What the event pages need of the main window that hosts them: its shared
// context, the command bar's page tools and the navigation tree. The main
// window provides it; the pages never reach for the window themselves, so
// they run and are tested without it.
class PageHost
{
public:
    virtual ~PageHost() = default;

    // The shared context.
    virtual QString DateFormat() const = 0;      // "MM/dd/yyyy"
    virtual QString TimeFormat() const = 0;      // "h:nn AP"
    virtual QString GridTimeFormat() const = 0;  // "h:mm AMPM"
    virtual qint32 EventID() const = 0;
    virtual void SetEventID(qint32 eventID) = 0;
    virtual qint32 EventTypeID() const = 0;
    virtual void SetEventTypeID(qint32 eventTypeID) = 0;
    virtual QString EventName() const = 0;
    virtual void SetEventName(const QString &name) = 0;
    virtual QString CurrentParty() const = 0;
    virtual void SetCurrentParty(const QString &party) = 0;
    virtual bool OpenJournal() const = 0;
    virtual QString companyname() const = 0;

    // The page tools of the command bar, by name ("btnAdd") and by mask.
    virtual void EnableTool(const QString &toolName) = 0;
    virtual void DisableTool(const QString &toolName) = 0;
    virtual void SetToolTip(const QString &toolName, const QString &text) = 0;
    virtual void DisplayButtons(int toolbarMask) = 0;
    virtual void RecalcLayout() = 0;

    // The navigation tree. NodeClicked selects the node and runs its dispatch
    // (which may close the calling page: it is deleted later, not at once).
    virtual controls::KeyedTree *tvwMain() = 0;
    virtual void NodeClicked(const QString &nodeKey) = 0;
    virtual void RefreshClients(bool groupByStatus, ado::Connection &db, const QString &activeNodeText) = 0;
    virtual void RefreshInvoices(ado::Connection &db, const QString &activeNodeText) = 0;
};
