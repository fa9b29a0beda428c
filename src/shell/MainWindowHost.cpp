/*
 * Passes each request of a page on to the open main window. The window is looked up anew on every
 * call and no pointer to it is kept, so the host itself holds no state and can exist before the
 * window does. A call made while no window is open ends in an ado::Error instead of a null
 * dereference. Most methods forward one to one; the band and tool lookups go through the window's
 * command bar, and the folder choice through its services.
 */
#include "MainWindowHost.h"

#include "controls/CommandBar.h"
#include "ado/Error.h"
#include "frmMDI.h"

namespace {

// Every forwarding method goes through here, so the check for a missing window stands in one place
// and callers can use the reference without testing it.
frmMDI &window()
{
    frmMDI *mdi = frmMDI::instance();
    if (!mdi)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The main window is not open."));
    return *mdi;
}

} // namespace

PageHost &MainWindowHost::instance()
{
    // Built on the first call and kept until the program ends, so references handed to pages stay
    // valid even when the main window is gone; only calls made through them then fail.
    static MainWindowHost mainWindow;
    return mainWindow;
}

QString MainWindowHost::DateFormat() const { return window().DateFormat(); }
QString MainWindowHost::TimeFormat() const { return window().TimeFormat(); }
QString MainWindowHost::GridTimeFormat() const { return window().GridTimeFormat(); }
qint32 MainWindowHost::EventID() const { return window().EventID(); }
void MainWindowHost::SetEventID(qint32 eventID) { window().SetEventID(eventID); }
qint32 MainWindowHost::EventTypeID() const { return window().EventTypeID(); }
void MainWindowHost::SetEventTypeID(qint32 eventTypeID) { window().SetEventTypeID(eventTypeID); }
QString MainWindowHost::EventName() const { return window().EventName(); }
void MainWindowHost::SetEventName(const QString &name) { window().SetEventName(name); }
QString MainWindowHost::CurrentParty() const { return window().CurrentParty(); }
void MainWindowHost::SetCurrentParty(const QString &party) { window().SetCurrentParty(party); }
QString MainWindowHost::SetupEventType() const { return window().SetupEventType(); }
void MainWindowHost::SetSetupEventType(const QString &eventType) { window().SetSetupEventType(eventType); }
bool MainWindowHost::OpenJournal() const { return window().OpenJournal(); }
void MainWindowHost::SetOpenJournal(bool openJournal) { window().SetOpenJournal(openJournal); }
QString MainWindowHost::companyname() const { return window().companyname(); }

void MainWindowHost::EnableTool(const QString &toolName) { window().EnableTool(toolName); }
void MainWindowHost::DisableTool(const QString &toolName) { window().DisableTool(toolName); }
void MainWindowHost::SetToolTip(const QString &toolName, const QString &text) { window().SetToolTip(toolName, text); }
void MainWindowHost::DisplayButtons(int toolbarMask) { window().DisplayButtons(toolbarMask); }
void MainWindowHost::RecalcLayout() { window().RecalcLayout(); }
controls::Band *MainWindowHost::Band(const QString &bandName) { return window().abrMDI()->band(bandName); }

controls::Tool *MainWindowHost::Tool(const QString &bandName, const QString &toolName)
{
    // The band is found first and then the tool within it, so the same tool name can be asked for
    // in different bands. The chain has no null check: it relies on an unknown name throwing, as
    // PageHost states.
    return window().abrMDI()->band(bandName)->tool(toolName);
}

controls::KeyedTree *MainWindowHost::tvwMain() { return window().tvwMain(); }
// The calling page may be closed by this, so it should do little after the call returns.
void MainWindowHost::NodeClicked(const QString &nodeKey) { window().NodeClicked(nodeKey); }

void MainWindowHost::RefreshClients(bool groupByStatus, ado::Connection &db, const QString &activeNodeText)
{
    // The connection stays the caller's; it is handed on by reference for the rebuild.
    window().RefreshClients(groupByStatus, db, activeNodeText);
}

bool MainWindowHost::GroupByEventStatus() const { return window().GroupByEventStatus(); }

void MainWindowHost::RefreshInvoices(ado::Connection &db, const QString &activeNodeText)
{
    window().RefreshInvoices(db, activeNodeText);
}

void MainWindowHost::RefreshEventProfessionals(bool groupByCategory, ado::Connection &db, const QString &activeNodeText)
{
    window().RefreshEventProfessionals(groupByCategory, db, activeNodeText);
}

ChangeNotifier &MainWindowHost::Changes() { return window().Changes(); }

QString MainWindowHost::ChooseDatabaseFolder()
{
    frmMDI &mdi = window();
    // The chooser is an optional callback. When none is set the result is an empty string, the
    // same answer as when no folder is chosen, so callers need only one test. The window is passed
    // to the callback as its argument.
    return mdi.services().chooseDatabaseFolder ? mdi.services().chooseDatabaseFolder(&mdi) : QString();
}

void MainWindowHost::RehostTree() { window().RehostTree(); }
