/*
 * Builds a main window that tests can drive without real pages or outside programs. The
 * constructor registers recording pages, creates the window and replaces its services with
 * recorders; a test then adds events or options, calls load() and inspects the bars, the active
 * page and the recorded calls. RecordingPage's log and the page registry are shared between
 * fixtures, so the destructor cleans up both.
 */
#pragma once

#include "controls/CommandBar.h"
#include "Fixtures.h"
#include "controls/KeyedTree.h"
#include "RecordingPage.h"
#include "appinfo.h"
#include "shell/frmMDI.h"
#include "RowBuilders.h"
#include "settings.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

// Every page the main window's tools and tree open.
inline const QStringList &AllForms()
{
    static const QStringList forms{
        "frmOverview",
        "frmEventsSummary",
        "frmClientDetails",
        "frmMonthlyCalendar",
        "frmMyChecklists",
        "frmGuests",
        "frmEvents",
        "frmInvite",
        "frmRSVPs",
        "frmTablesAssign",
        "frmMasterBudget",
        "frmWedPros",
        "frmStationery",
        "frmReports",
        "frmEnvelopes",
        "frmLabels",
        "frmBackupAndRestore",
        "frmImport",
        "frmGenericEdit",
        "frmEventTypes",
        "frmEventExpenses",
        "frmDefaultCheckLists",
        "frmPreferedVendors",
        "frmPreferedVendorsSummary",
        "frmEventInvoices",
    };
    return forms;
}

// A main window on a fresh database and settings, with recording pages for
// the given forms, message boxes scripted and the outside world recorded.
struct MainWindowFixture
{
    testsupport::TempDatabase database;
    testsupport::TempSettings settings;
    testsupport::ScriptedDialogs dialogs;
    QStringList forms;
    // Declared after the database, settings and dialogs, so those exist before the window and
    // outlive it.
    std::unique_ptr<frmMDI> window;
    QList<QStringList> started; // program first, then its arguments
    int backups = 0;
    int quits = 0;

    explicit MainWindowFixture(const QStringList &pages = AllForms()) : forms(pages)
    {
        RecordingPage::log().clear();
        // Pages are registered before the window is created. Each factory copies its form name
        // because it outlives the loop.
        for (const QString &form : forms)
            PageRegistry::Register(form, [form] { return new RecordingPage(form); });
        option(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        window = std::make_unique<frmMDI>();
        // These recorders capture this, so the window must not outlive the fixture.
        frmMDI::Services &s = window->services();
        s.backup = [this](QWidget *) { ++backups; };
        s.startProgram = [this](const QString &program, const QStringList &arguments) {
            // One entry per start: program "a" with arguments "b" and "c" gives {"a", "b", "c"}.
            started << (QStringList{program} + arguments);
            return true;
        };
        s.openUrl = [this](QWidget *, const QString &address) { started << QStringList{address}; };
        s.quit = [this] { ++quits; };
    }
    ~MainWindowFixture()
    {
        // The window goes first, then pages awaiting deferred deletion, and only then their
        // factories. Clearing the log last keeps closing entries from the next test.
        window.reset();
        settle();
        for (const QString &form : forms)
            PageRegistry::Unregister(form);
        RecordingPage::log().clear();
    }

    static void option(const QString &key, const QString &value)
    {
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), key, value);
    }
    // Lets pages closed from their own handlers go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    qint64 event(const QString &name, int status, int type = 1)
    {
        return testsupport::addEvent(*database.open(), name, status, type);
    }

    void load()
    {
        // Loading is left to the test so that it can set up data first. The log then holds only
        // what happens afterwards.
        window->Load();
        RecordingPage::log().clear();
    }

    controls::Band *band(const QString &name) const { return window->abrMDI()->band(name); }
    controls::Tool *tool(const QString &name) const { return band(QStringLiteral("bndToolBar"))->tool(name); }
    QString activeForm() const { return window->ActivePage() ? window->ActivePage()->formName() : QString(); }
    // The page tools on show, in their order.
    QStringList visiblePageTools() const
    {
        // The order is that of the names below, not of the bar, and a tool missing from them is
        // not reported.
        QStringList shown;
        for (const char *name : {"btnAdd", "btnDelete", "btnEMail", "btnDetail", "btnInviteAll", "btnUnInviteAll", "btnMenu",
                                 "btnTimeline", "btnPrint", "btnPrintDD", "btnInternet", "btnSummary"})
            if (tool(QString::fromLatin1(name))->isVisible())
                shown << QString::fromLatin1(name);
        return shown;
    }
};
