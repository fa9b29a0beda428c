#pragma once

#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

#include "ChangeNotifier.h"
#include "Page.h"
#include "PageArea.h"

class QDockWidget;
class QLabel;
class QStackedLayout;
class frmMainTree;

namespace ado {
class Connection;
}
namespace controls {
class CommandBar;
class KeyedTree;
} // namespace controls

// The program's main window: the command bar with its page tools and the
// tool slider of the current event, the navigation tree in its pane, and one
// page at a time in the work area. It holds what every page reads: the
// current event, the planner's company name and the display formats derived
// from the user's locale. Every tool click comes to OnToolClick, which opens
// the slider's pages, carries out the fixed tools and hands the page tools
// to the open page.
class frmMDI : public QMainWindow, public PageArea
{
    Q_OBJECT
public:
    explicit frmMDI(QWidget *parent = nullptr);
    ~frmMDI() override;

    // The main window of the running program (one at a time), or nullptr.
    static frmMDI *instance();

    // What the window uses of the rest of the program, replaceable where a
    // caller (a test) needs to: the tip of the day, the backup dialog, the
    // About box, the database location dialog, starting an outside program,
    // opening a web address, and ending the program.
    struct Services
    {
        std::function<void(QWidget *)> showTip;
        std::function<void(QWidget *)> backup;
        std::function<void(QWidget *)> about;
        std::function<QString(QWidget *)> chooseDatabaseFolder;
        std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
        std::function<void(QWidget *, const QString &)> openUrl;
        std::function<void()> quit;
    };
    Services &services() { return m_services; }

    // MDIForm_Load: reports its own errors and never throws; a failed step
    // leaves the later ones undone and the window usable. The tip of the day
    // it offers opens over the window once the window shows.
    void Load();

    // --- The shared context -------------------------------------------------
    qint32 EventID() const { return m_eventID; }
    void SetEventID(qint32 eventID);
    qint32 EventTypeID() const { return m_eventTypeID; }
    void SetEventTypeID(qint32 eventTypeID) { m_eventTypeID = eventTypeID; }
    const QString &EventName() const { return m_eventName; }
    void SetEventName(const QString &eventName) { m_eventName = eventName; }
    const QString &CurrentParty() const { return m_currentParty; }
    void SetCurrentParty(const QString &party) { m_currentParty = party; }
    const QString &SetupEventType() const { return m_setupEventType; }
    void SetSetupEventType(const QString &eventType) { m_setupEventType = eventType; }
    bool OpenJournal() const { return m_openJournal; }
    void SetOpenJournal(bool openJournal) { m_openJournal = openJournal; }
    const QString &companyname() const { return m_companyName; }
    void SetCompanyName(const QString &name) { m_companyName = name; }

    // Computed by the load from the user's locale.
    const QString &DateFormat() const { return m_dateFormat; }
    const QString &TimeFormat() const { return m_timeFormat; }
    const QString &GridTimeFormat() const { return m_gridTimeFormat; }
    // Read from the locale at every call.
    QString CurrSymbol() const;
    int CurrSymbolPos() const;
    QString ThousandsSep() const;

    // --- The command bar ----------------------------------------------------
    controls::CommandBar *abrMDI() const { return m_bar; }
    // By name in the tool bar; an unknown name fails (ControlError) and
    // changes nothing.
    void EnableTool(const QString &ToolName);
    void DisableTool(const QString &ToolName);
    void SetToolTip(const QString &ToolName, const QString &ToolTip);
    // Shows the page tools the ToolbarMask names and hides the others.
    void DisplayButtons(int ToolBar);
    void RecalcLayout();
    // Opens the page of a slider tool for the current event.
    void ClickSlider(const QString &strToolName) override;
    // Every tool click: the slider, the fixed tools, the open page's operations.
    void OnToolClick(const QString &toolName);
    void OnBandOpen(const QString &bandName);
    void OnSliderGroupChange(const QString &groupName);
    // True once the room-layout tool asked to start the product on exit.
    bool RunSalonyxOnExit() const { return m_runSalonyxOnExit; }

    // --- The navigation tree ------------------------------------------------
    frmMainTree *MainTree() const { return m_tree; }
    controls::KeyedTree *tvwMain() const;
    void NodeClicked(const QString &nodeKey);
    bool GroupByEventStatus() const;
    // Where the pages announce what they changed; the tree listens.
    ChangeNotifier &Changes() { return m_changes; }
    void RefreshClients(bool groupByStatus, ado::Connection &db, const QString &activeNodeText);
    void RefreshInvoices(ado::Connection &db, const QString &eventName);
    void RefreshEventProfessionals(bool groupByCategory, ado::Connection &db, const QString &activeNodeText);
    // Replaces the tree by a fresh one built from the current database,
    // which opens its start page.
    void RehostTree();

    // --- Pages --------------------------------------------------------------
    using Properties = QList<QPair<QString, QVariant>>;
    Page *ActivePage() const { return m_activePage; }
    // The arguments the open page was displayed with.
    const QVariantList &ActivePageArguments() const { return m_activePageArguments; }
    // Closes the open page, then opens the registered page of that form:
    // its properties set in order, then Display with the arguments. Gives
    // nullptr (and opens nothing) for a page the program does not have.
    Page *OpenPage(const QString &formName, const Properties &properties = {}, const QVariantList &arguments = {});
    // Commits the open page's focused control and closes the page; the page
    // object goes once control is back in the event loop, so a page that
    // closes itself from its own handler stays valid until it returns.
    void UnloadActivePage() override;
    void ShowPage(const QString &formName, const QVariantList &arguments = {}) override;

    // Hidden; holds the default portrait of people and professionals.
    QLabel *szrDefaultPic;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QMenu *createPopupMenu() override { return nullptr; }

private:
    void buildWindow();
    void ReadCompanyName();
    void SetSliderToolCaption(const QString &group, const QString &tool, const QString &caption);
    void updateToolAvailability();
    void hostTree();
    void pageToolClick(const QString &toolName);
    void addPageToolKeys();
    void Unload();
    void showEmptyArea();
    void offerTip();
    void lightSliderTool(const QString &toolName);
    // Whether the current event is one the database holds.
    bool currentEventExists() const;
    void holdPageTools();
    void releasePageTools();
    void showChooseEventNotice(const QString &toolName);
    void keepPaneWidths(QDockWidget *pane, bool shown);

    Services m_services;
    ChangeNotifier m_changes;
    controls::CommandBar *m_bar = nullptr;
    frmMainTree *m_tree = nullptr;
    QWidget *m_pageArea = nullptr;
    QStackedLayout *m_pageLayout = nullptr;
    QLabel *m_emptyArea = nullptr;
    QPointer<Page> m_activePage;
    // The page tools disabled while the work area asks for an event.
    QStringList m_heldTools;
    QVariantList m_activePageArguments;

    qint32 m_eventID = 0;
    qint32 m_eventTypeID = 0;
    QString m_eventName;
    QString m_currentParty;
    QString m_setupEventType;
    bool m_openJournal = false;
    QString m_companyName;
    QString m_dateFormat;
    QString m_timeFormat;
    QString m_gridTimeFormat;
    bool m_runSalonyxOnExit = false;
    bool m_unloaded = false;
    bool m_tipPending = false;
    // The widths the tree's and the slider's panes had when they last hid,
    // which each takes again beside the other.
    int m_treeWidth = 0;
    int m_sliderWidth = 0;
};
