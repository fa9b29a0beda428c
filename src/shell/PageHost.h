#pragma once

#include <QString>

class ChangeNotifier;
namespace ado {
class Connection;
}
namespace controls {
class Band;
class KeyedTree;
class Tool;
} // namespace controls

// What a page needs of the main window that hosts it: its shared context, the
// command bar's bands and tools, the navigation tree and the notices of what
// the page changed. The main window provides it; pages never reach for the
// window themselves, so they run and are tested without it.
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
    // The event type the set-up pages work on.
    virtual QString SetupEventType() const = 0;
    virtual void SetSetupEventType(const QString &eventType) = 0;
    // Whether the client page opens on its journal.
    virtual bool OpenJournal() const = 0;
    virtual void SetOpenJournal(bool openJournal) = 0;
    virtual QString companyname() const = 0;

    // The page tools of the command bar, by name ("btnAdd") and by mask.
    virtual void EnableTool(const QString &toolName) = 0;
    virtual void DisableTool(const QString &toolName) = 0;
    virtual void SetToolTip(const QString &toolName, const QString &text) = 0;
    virtual void DisplayButtons(int toolbarMask) = 0;
    virtual void RecalcLayout() = 0;
    // Any band of the command bar, and a tool of a band, by name; an unknown
    // name fails (ControlError) and changes nothing.
    virtual controls::Band *Band(const QString &bandName) = 0;
    virtual controls::Tool *Tool(const QString &bandName, const QString &toolName) = 0;

    // The navigation tree. NodeClicked selects the node and runs its dispatch
    // (which may close the calling page: it is deleted later, not at once).
    virtual controls::KeyedTree *tvwMain() = 0;
    virtual void NodeClicked(const QString &nodeKey) = 0;
    // Whether the tree shows the events in folders by status.
    virtual bool GroupByEventStatus() const = 0;
    // The branches rebuilt on the caller's connection; the node of that text,
    // when one is found, is opened.
    virtual void RefreshClients(bool groupByStatus, ado::Connection &db, const QString &activeNodeText) = 0;
    virtual void RefreshInvoices(ado::Connection &db, const QString &activeNodeText) = 0;
    virtual void RefreshEventProfessionals(bool groupByCategory, ado::Connection &db, const QString &activeNodeText) = 0;
    // Where pages announce what they changed; the tree rebuilds its nodes.
    virtual ChangeNotifier &Changes() = 0;

    // The database: another folder chosen by the planner (empty when none),
    // and the tree rebuilt on the database now in use.
    virtual QString ChooseDatabaseFolder() = 0;
    virtual void RehostTree() = 0;
};
