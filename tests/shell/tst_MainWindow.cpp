/*
 * Tests the assembled main window: its load, tool bar, tree, event slider and the one page shown
 * at a time. Recording pages take the place of the program's pages, so a click on a node or tool
 * can be followed to the log entry it causes: a property set, a Display, an operation or an
 * Unload. Tests that start with f.load() find the log empty, while those that call window->Load()
 * themselves look at what the load did. The layout tests show the window, let pending layout
 * events run and compare widths with a tolerance of 2 pixels.
 */
#include "controls/ControlError.h"
#include "controls/Help.h"
#include "MainWindowFixture.h"
#include "shell/CommandBarLayout.h"
#include "shell/NodeKeys.h"
#include "shell/ShellIcons.h"
#include "shell/SliderPages.h"
#include "TestRegistry.h"
#include "controls/Validation.h"
#include "shell/frmMainTree.h"
#include "msgbox.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QAbstractButton>
#include <QToolBox>
#include <QVBoxLayout>

#include <cstdlib>

using Log = RecordingPage;

namespace {

// The tree's and the slider's panes and the page area of a main window.
struct Panes
{
    // A hidden pane keeps its object, so these pointers can be taken once and read again after
    // each step.
    QDockWidget *tree;
    QDockWidget *slider;
    QWidget *page;
};
Panes panes(MainWindowFixture &f)
{
    return {static_cast<QDockWidget *>(f.band(QStringLiteral("bndMain"))->widget()),
            static_cast<QDockWidget *>(f.band(QStringLiteral("bndSlider"))->widget()), f.window->centralWidget()};
}
// The widths as one line for failure messages, such as "tree 250, slider 0, page 1100". A hidden
// pane counts as 0, because its widget would still report its last width.
QString widths(const Panes &p)
{
    return QStringLiteral("tree %1, slider %2, page %3")
        .arg(p.tree->isVisible() ? p.tree->width() : 0)
        .arg(p.slider->isVisible() ? p.slider->width() : 0)
        .arg(p.page->width());
}
void settleLayout()
{
    // Three rounds, because handling one layout request can post another: a dock that changes size
    // makes the layout around it run again. Widths read before that are not final.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

} // namespace

// Each test builds its own MainWindowFixture, with its own window and database. Options are stored
// before the load when the load is to read them, and after it when a later click reads them.
class MainWindowTest : public QObject
{
    Q_OBJECT

    static void closeMenus()
    {
        // An open popup menu is a top-level window of its own, so it is looked for among those. It
        // has to be closed before a test goes on, or it would stay in front and hold the mouse.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu *>(w) && w->isVisible())
                w->close();
    }

private slots:
    // The mask is a sum of bits, and one bit can stand for more than one tool. The tools are
    // listed in the order of the bar.
    void displayButtonsShowTheToolsOfTheMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QStringList>("shown");
        // 1030 is 1024 + 4 + 2: three bits but four tools, because 2 shows btnAdd and btnDelete
        // together.
        QTest::newRow("1030") << 1030 << QStringList{"btnAdd", "btnDelete", "btnEMail", "btnSummary"};
        QTest::newRow("0") << 0 << QStringList{};
        // The lowest bit belongs to no tool, so a mask of 1 shows as little as 0.
        QTest::newRow("1") << 1 << QStringList{};
        // 2047 sets all eleven low bits and brings up the full set of twelve page tools.
        QTest::newRow("2047") << 2047
                              << QStringList{"btnAdd",  "btnDelete",   "btnEMail", "btnDetail",  "btnInviteAll", "btnUnInviteAll",
                                             "btnMenu", "btnTimeline", "btnPrint", "btnPrintDD", "btnInternet",  "btnSummary"};
        // 1162 is 1024 + 128 + 8 + 2. Compared with 1030 it trades the e-mail tool for btnDetail
        // and btnPrint.
        QTest::newRow("1162") << 1162 << QStringList{"btnAdd", "btnDelete", "btnDetail", "btnPrint", "btnSummary"};
    }
    void displayButtonsShowTheToolsOfTheMask()
    {
        QFETCH(int, mask);
        QFETCH(QStringList, shown);
        MainWindowFixture f;
        // All page tools are shown first, so the mask under test has to hide the others as well as
        // show its own.
        f.window->DisplayButtons(2047);
        f.window->DisplayButtons(mask);
        QCOMPARE(f.visiblePageTools(), shown);
        // The fixed tools stay.
        QVERIFY(f.tool(QStringLiteral("btnHome"))->isVisible());
        QVERIFY(f.tool(QStringLiteral("btnHelp"))->isVisible());
    }

    void toolsByName()
    {
        MainWindowFixture f;
        f.window->DisableTool(QStringLiteral("btnAdd"));
        QVERIFY(!f.tool(QStringLiteral("btnAdd"))->isEnabled());
        f.window->EnableTool(QStringLiteral("btnAdd"));
        QVERIFY(f.tool(QStringLiteral("btnAdd"))->isEnabled());
        f.window->SetToolTip(QStringLiteral("btnDelete"), QStringLiteral("Delete a Table"));
        QCOMPARE(f.tool(QStringLiteral("btnDelete"))->toolTip(), QStringLiteral("Delete a Table"));
        // Slider tools are not tool-bar tools.
        QVERIFY_THROWS_EXCEPTION(controls::ControlError, f.window->EnableTool(QStringLiteral("btnMasterBudget")));
        QVERIFY_THROWS_EXCEPTION(controls::ControlError, f.window->SetToolTip(QStringLiteral("btnNone"), QStringLiteral("x")));
    }

    void theLayoutAtTheEndOfTheLoad()
    {
        MainWindowFixture f;
        // Load() is called directly, so that the state it leaves is seen before anything else
        // touches the window.
        f.window->Load();
        QVERIFY(!f.band(QStringLiteral("bndMain"))->isVisible());
        QVERIFY(!f.tool(QStringLiteral("btnCelebrixView"))->isChecked());
        QVERIFY(!f.band(QStringLiteral("bndSlider"))->isVisible());
        controls::Band *slider = f.band(QStringLiteral("bndSlider"));
        // The captions hold a line break, written as carriage return and line feed, which is part
        // of the comparison.
        QCOMPARE(slider->childBand(QStringLiteral("tbrGuests"))->tool(QStringLiteral("btnInvite"))->caption(),
                 QStringLiteral("InviteGuests\r\nto Sub-Events"));
        QCOMPARE(slider->childBand(QStringLiteral("tbrFinances"))->tool(QStringLiteral("btnWeddingPros"))->caption(),
                 QStringLiteral("Event\r\nProfessionals"));
        QCOMPARE(slider->caption(), QStringLiteral("Tasks"));
        QVERIFY(!f.tool(QStringLiteral("btnSalonyx"))->isEnabled());
        // 0 for both ids and an empty name mean that no event has been chosen yet.
        QCOMPARE(f.window->EventID(), 0);
        QCOMPARE(f.window->EventTypeID(), 0);
        QVERIFY(f.window->EventName().isEmpty());
    }

    // An empty useOverview leaves the setting unstored, and the result must be the same as for 1:
    // the home page. Only 0 starts on the list of events.
    void theStartPage_data()
    {
        QTest::addColumn<QString>("useOverview");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("tools");
        QTest::newRow("absent") << ""
                                << "frmOverview"
                                << "frmOverview.Display()" << QStringList{"btnPrintDD"};
        QTest::newRow("1") << "1"
                           << "frmOverview"
                           << "frmOverview.Display()" << QStringList{"btnPrintDD"};
        QTest::newRow("0") << "0"
                           << "frmEventsSummary"
                           << "frmEventsSummary.Display(0)" << QStringList{"btnAdd", "btnDelete", "btnPrint"};
    }
    void theStartPage()
    {
        QFETCH(QString, useOverview);
        QFETCH(QString, form);
        QFETCH(QString, display);
        QFETCH(QStringList, tools);
        MainWindowFixture f;
        if (!useOverview.isEmpty())
            f.option(QStringLiteral("UseOverview"), useOverview);
        // Uses Load() rather than the fixture's load(), because the log entries made during the
        // load are what this test reads.
        f.window->Load();
        QCOMPARE(f.activeForm(), form);
        QCOMPARE(f.visiblePageTools(), tools);
        // The professionals list the tree's load opens is closed again.
        const QStringList displays = Log::entries(QStringLiteral("Display"));
        // Exactly two pages are displayed during a load, the professionals list first and the
        // start page second. A third one, or the other order, fails.
        QCOMPARE(displays, QStringList({"frmPreferedVendorsSummary.Display(0)", display}));
        QVERIFY(Log::log().contains(QStringLiteral("frmPreferedVendorsSummary.Unload")));
        // The tree's selection has to agree with the page: Events for the list of events, Home for
        // the home page.
        QCOMPARE(f.window->tvwMain()->selectedKey(), useOverview == QStringLiteral("0") ? NodeKeys::Events : NodeKeys::Home);
    }

    // The tool is enabled when the product's setting says yes and its program file exists. Both
    // True and -1 count as yes; a missing setting counts as no even with the program in place.
    void theRoomLayoutToolFollowsTheProduct_data()
    {
        QTest::addColumn<QString>("workWithCelebrix");
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("absent") << "" << true << false;
        QTest::newRow("True") << "True" << true << true;
        QTest::newRow("-1") << "-1" << true << true;
        QTest::newRow("False") << "False" << true << false;
        QTest::newRow("no program") << "True" << false << false;
    }
    void theRoomLayoutToolFollowsTheProduct()
    {
        QFETCH(QString, workWithCelebrix);
        QFETCH(bool, program);
        QFETCH(bool, enabled);
        MainWindowFixture f;
        if (!workWithCelebrix.isEmpty())
            SaveSetting(QStringLiteral("Salonyx5"), QStringLiteral("Options"), QStringLiteral("WorkWithCelebrix"),
                        workWithCelebrix);
        // The install folder is stored in every row, so the rows differ only in the yes/no value
        // and in whether the file is there.
        SaveSetting(QStringLiteral("Salonyx5"), QStringLiteral("Options"), QStringLiteral("EXEInstallDir"), f.database.folder());
        if (program) {
            QFile exe(QDir(f.database.folder()).filePath(QStringLiteral("Corvenna.Salonyx.exe")));
            QVERIFY(exe.open(QIODevice::WriteOnly));
        }
        f.window->Load();
        QCOMPARE(f.tool(QStringLiteral("btnSalonyx"))->isEnabled(), enabled);
    }

    // The room-layout product's own setting: a value that is no Yes/No is
    // read as No, and the rest of the load is done.
    void aSettingThatIsNoTruthValueIsReadAsNo()
    {
        MainWindowFixture f;
        SaveSetting(QStringLiteral("Salonyx5"), QStringLiteral("Options"), QStringLiteral("WorkWithCelebrix"),
                    QStringLiteral("perhaps"));
        f.option(QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
        // Counts the tips shown. The counter is captured by reference and stands for the tip
        // window, which would otherwise open during the test.
        int tips = 0;
        f.window->services().showTip = [&](QWidget *) { ++tips; };
        f.window->Load();
        QCOMPARE(msgbox::script::prompts(), QStringList());
        QVERIFY(!f.tool(QStringLiteral("btnSalonyx"))->isEnabled());
        QCOMPARE(f.activeForm(), QStringLiteral("frmOverview"));
        // The tip belongs to the first showing of the window, so the test waits for the count
        // instead of expecting it straight after show().
        f.window->show();
        QTRY_COMPARE(tips, 1);
    }

    void nodesAndToolsWithoutTheirPageAreOff()
    {
        // Only these two pages are registered as recording pages, which leaves the nodes and tools
        // of the others without a page to open.
        MainWindowFixture f({"frmOverview", "frmGuests"});
        f.window->Load();
        controls::KeyedTree *tree = f.window->tvwMain();
        QVERIFY(tree->isNodeEnabled(NodeKeys::Home));
        QVERIFY(!tree->isNodeEnabled(NodeKeys::CalendarOfEvents));
        // Setup is off although Options below it is on: a node is enabled on its own account, not
        // because of its children.
        QVERIFY(!tree->isNodeEnabled(NodeKeys::Setup));
        QVERIFY(tree->isNodeEnabled(NodeKeys::Options));
        controls::Band *guests = f.band(QStringLiteral("bndSlider"))->childBand(QStringLiteral("tbrGuests"));
        // Two tools of the same group differ: frmGuests is present, the page of btnRSVPs is not.
        QVERIFY(guests->tool(QStringLiteral("btnFamilyandFriends"))->isEnabled());
        QVERIFY(!guests->tool(QStringLiteral("btnRSVPs"))->isEnabled());
        QVERIFY(f.tool(QStringLiteral("btnHome"))->isEnabled());
        // A page the program lacks opens nothing and offers no tools.
        f.window->NodeClicked(NodeKeys::CalendarOfEvents);
        // The page that was open is closed even though nothing takes its place, so ActivePage()
        // can be null while the window is in use.
        QVERIFY(!f.window->ActivePage());
        QVERIFY(f.visiblePageTools().isEmpty());
        f.window->ClickSlider(QStringLiteral("btnRSVPs"));
        QVERIFY(!f.window->ActivePage());
        QVERIFY(f.visiblePageTools().isEmpty());
        // The utilities page comes with the program's start-up layer.
        QVERIFY(tree->isNodeEnabled(NodeKeys::Utilities));
        f.window->NodeClicked(NodeKeys::Utilities);
        QCOMPARE(f.activeForm(), QStringLiteral("frmBackupAndRestore"));
    }

    void theTreeShowsTheEvents()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        const qint64 baker = f.event(QStringLiteral("Baker Birthday"), 1, 3);
        f.event(QStringLiteral("Old Gala"), 4);
        // Stored before Load(), which reads it when it builds the events. The text True is
        // accepted as yes.
        f.option(QStringLiteral("GroupClientsByStatus"), QStringLiteral("True"));
        f.window->Load();
        controls::KeyedTree *tree = f.window->tvwMain();
        QVERIFY(f.window->MainTree()->GroupByEventStatus());
        // Grouped, an event hangs below the folder of its status, STA2 for status 2, and no longer
        // directly below Events.
        QCOMPARE(tree->parentKey(NodeKeys::EventKey(smith, 3)), QStringLiteral("STA2"));
        QCOMPARE(tree->parentKey(NodeKeys::EventKey(baker, 3)), QStringLiteral("STA1"));
        // Only events in status 2 or 3 have an invoice node, so the events in status 1 and 4 are
        // missing here.
        QCOMPARE(tree->childKeys(NodeKeys::Invoices), QStringList{NodeKeys::InvoiceKey(smith)});
        QCOMPARE(tree->nodeText(NodeKeys::InvoiceKey(smith)), QStringLiteral("Smith Wedding"));
        // Selecting from code opens nothing.
        tree->selectNode(NodeKeys::FolderKey(smith));
        QCOMPARE(f.activeForm(), QStringLiteral("frmOverview"));
        QVERIFY(Log::log().isEmpty() || !Log::log().last().contains(QStringLiteral("frmGuests")));
    }

    // Opening an event's folder sets the event for the whole window and then clicks a slider tool:
    // the guest list the first time, later the tool used last.
    void anEventFolderOpensItsEventsPages()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        const qint64 jones = f.event(QStringLiteral("Jones Party"), 1, 2);
        f.load();
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        QCOMPARE(f.window->EventID(), smith);
        QCOMPARE(f.window->EventName(), QStringLiteral("Smith Wedding"));
        QCOMPARE(f.window->EventTypeID(), 3);
        QCOMPARE(f.band(QStringLiteral("bndSlider"))->caption(), QStringLiteral("Smith Wedding"));
        QVERIFY(f.band(QStringLiteral("bndSlider"))->isVisible());
        QVERIFY(!f.band(QStringLiteral("bndMain"))->isVisible());
        QVERIFY(!f.tool(QStringLiteral("btnCelebrixView"))->isChecked());
        // The guest list first, given the type and then the event.
        QCOMPARE(f.activeForm(), QStringLiteral("frmGuests"));
        // The properties are set before Display() is called, so a page can rely on its event when
        // it fills itself. Only the last three entries are compared, as other pages have logged
        // before.
        QCOMPARE(
            Log::log().mid(Log::log().size() - 3),
            QStringList({"frmGuests.EventTypeID=3", QStringLiteral("frmGuests.EventID=%1").arg(smith), "frmGuests.Display()"}));
        // These are the tools of mask 1030; the page replaces both the tools shown and their tips.
        QCOMPARE(f.visiblePageTools(), QStringList({"btnAdd", "btnDelete", "btnEMail", "btnSummary"}));
        QCOMPARE(f.tool(QStringLiteral("btnAdd"))->toolTip(), QStringLiteral("Add Family or Friends"));
        QCOMPARE(f.tool(QStringLiteral("btnEMail"))->toolTip(), QStringLiteral("Send an E-Mail"));

        // The slider tool used last is replayed for the next event, and the
        // slider shows the tool's group.
        controls::Band *slider = f.band(QStringLiteral("bndSlider"));
        QCOMPARE(slider->currentChildBand()->name(), QStringLiteral("tbrGuests"));
        f.window->OnToolClick(QStringLiteral("btnMasterBudget"));
        QCOMPARE(f.visiblePageTools(), QStringList({"btnAdd", "btnDelete", "btnDetail", "btnPrint", "btnSummary"}));
        QCOMPARE(slider->currentChildBand()->name(), QStringLiteral("tbrFinances"));
        // The slider is turned to another group on purpose, so that finding Finances afterwards
        // proves that the replayed tool brought its group back.
        slider->setCurrentChildBand(QStringLiteral("tbrPrinting"));
        // With this set to 0 the tree stays open when a folder is clicked. It is read at the
        // click, so storing it after the load is soon enough.
        f.option(QStringLiteral("Auto Hide Celebrix View"), QStringLiteral("0"));
        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        f.window->NodeClicked(NodeKeys::FolderKey(jones));
        QCOMPARE(f.activeForm(), QStringLiteral("frmMasterBudget"));
        QCOMPARE(slider->currentChildBand()->name(), QStringLiteral("tbrFinances"));
        // The replayed page gets the new event's id, not that of the event it was last opened for.
        QVERIFY(Log::log().contains(QStringLiteral("frmMasterBudget.EventID=%1").arg(jones)));
        QCOMPARE(f.window->EventTypeID(), 2);
        QVERIFY(f.band(QStringLiteral("bndMain"))->isVisible());
        // Opening a slider page again for the same event reopens it.
        Log::log().clear();
        f.window->ClickSlider(QStringLiteral("btnMasterBudget"));
        // The old page is unloaded before the new one receives its properties. This page is given
        // no EventTypeID, unlike the guest list.
        QCOMPARE(Log::log(), QStringList({"frmMasterBudget.Unload", QStringLiteral("frmMasterBudget.EventID=%1").arg(jones),
                                          "frmMasterBudget.Display()"}));
    }

    // A page wider than the window scrolls inside it: the window stays on
    // the screen and the tree beside the event's slider keeps its width.
    void aWidePageLeavesTheTreeItsWidth()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        // The tree has to stay open next to the slider, or there would be no width to measure.
        f.option(QStringLiteral("Auto Hide Celebrix View"), QStringLiteral("0"));
        f.window->resize(1024, 768);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        QCOMPARE(f.activeForm(), QStringLiteral("frmGuests"));
        // Wider than the space left beside the tree and slider. If the page were not scrolled,
        // this minimum would push the window out or squeeze the tree.
        f.window->ActivePage()->setMinimumWidth(800);
        QTRY_VERIFY(f.window->tvwMain()->isVisible());
        QVERIFY(f.band(QStringLiteral("bndSlider"))->isVisible());
        QCoreApplication::processEvents();
        // The window may not have grown beyond the width it was given.
        QVERIFY(f.window->width() <= 1024);
        const int tree = f.window->tvwMain()->width();
        // The limit is counted in characters, about 20 of average width, so that it holds for
        // whatever font the machine uses.
        QVERIFY2(tree >= f.window->tvwMain()->fontMetrics().averageCharWidth() * 20, qPrintable(QString::number(tree)));
        f.window->hide();
    }

    // The event's slider opens beside the tree, which keeps the width it had
    // in a wide window; in a small one the tree gives up room for the page.
    void theSliderOpensBesideTheTree_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("kept");
        // kept says whether the tree's pane must have exactly the width it had before the slider
        // opened; where it is false, the width must have changed.
        QTest::newRow("wide window") << 1600 << true;
        QTest::newRow("small window") << 1024 << false;
    }
    void theSliderOpensBesideTheTree()
    {
        QFETCH(int, width);
        QFETCH(bool, kept);
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        f.option(QStringLiteral("Auto Hide Celebrix View"), QStringLiteral("0"));
        // A maximised window would not take the size asked for, so the window is set to its normal
        // state before the resize.
        f.window->setWindowState(Qt::WindowNoState);
        f.window->resize(width, 768);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The tree is hidden after a load. It has to be showing before its width can be noted.
        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        QTRY_VERIFY(f.window->tvwMain()->isVisible());
        controls::Band *pane = f.band(QStringLiteral("bndMain"));
        const int before = pane->width();
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        QVERIFY(f.band(QStringLiteral("bndSlider"))->isVisible());
        QCoreApplication::processEvents();
        // One check for both rows: an unchanged width is required in the wide window and is a
        // failure in the small one.
        QVERIFY2((pane->width() == before) == kept, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(pane->width())));
        f.window->hide();
    }

    // Pro View (the view tool hiding the tree) gives the tree's room to the
    // page, the slider keeping its width; showing the tree again takes it
    // back from the page.
    // Whether the tree hides by itself when an event's folder opens: when
    // it does, the planner brings it back beside the slider with Pro View.
    void proViewGivesTheTreesRoomToThePage_data()
    {
        QTest::addColumn<bool>("autoHide");
        QTest::newRow("tree kept") << false;
        QTest::newRow("tree hidden by the folder") << true;
    }
    void proViewGivesTheTreesRoomToThePage()
    {
        QFETCH(bool, autoHide);
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        f.option(QStringLiteral("Auto Hide Celebrix View"), autoHide ? QStringLiteral("1") : QStringLiteral("0"));
        f.window->setWindowState(Qt::WindowNoState);
        f.window->resize(1366, 768);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        // The widths are final only once the pending layout requests have run, so each step that
        // moves a pane is followed by this call.
        settleLayout();
        const Panes p = panes(f);
        // The tree's width with no slider beside it is the measure for the checks that follow.
        const int alone = p.tree->width();
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        settleLayout();
        // The option alone decides whether the folder's click hides the tree.
        QCOMPARE(p.tree->isVisible(), !autoHide);
        // Here the tree was hidden by the folder's click, so the view tool brings it back first.
        // From then on both rows start from the same picture: tree, slider and page side by side.
        if (autoHide) {
            const int slider = p.slider->width();
            f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
            settleLayout();
            // The tree comes back as wide as it was, beside the slider as it was.
            QVERIFY2(std::abs(p.tree->width() - alone) <= 2 && std::abs(p.slider->width() - slider) <= 2,
                     qPrintable(QStringLiteral("alone %1, slider %2 -> ").arg(alone).arg(slider) + widths(p)));
        }
        QVERIFY(p.tree->isVisible() && p.slider->isVisible());
        // Kept as text, so that a failure further down can print the widths before and after.
        const QString before = widths(p);
        const int tree = p.tree->width(), slider = p.slider->width(), page = p.page->width();
        QVERIFY2(std::abs(tree - alone) <= 2, qPrintable(before));

        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        settleLayout();
        QVERIFY(!p.tree->isVisible());
        const QString hidden = widths(p);
        QVERIFY2(std::abs(p.slider->width() - slider) <= 2, qPrintable(before + QStringLiteral(" -> ") + hidden));
        // The page must gain at least the tree's whole width. It may gain a little more, since the
        // gap between the panes is freed as well.
        QVERIFY2(p.page->width() >= page + tree, qPrintable(before + QStringLiteral(" -> ") + hidden));

        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        settleLayout();
        const QString shown = widths(p);
        // After hiding and showing, all three widths must be back where they were, so toggling the
        // tree again and again cannot shift the layout.
        QVERIFY2(std::abs(p.tree->width() - tree) <= 2 && std::abs(p.slider->width() - slider) <= 2 &&
                     std::abs(p.page->width() - page) <= 2,
                 qPrintable(before + QStringLiteral(" -> ") + shown));
        f.window->hide();
    }

    // The tree keeps the width it has alone when an event's slider opens
    // beside it, and keeps it from page to page in one window: it neither
    // shrinks for the slider nor grows with each page opened.
    void theTreeKeepsItsWidthFromPageToPage_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1366x768") << 1366;
        QTest::newRow("1920x1080") << 1920;
    }
    void theTreeKeepsItsWidthFromPageToPage()
    {
        QFETCH(int, width);
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        const qint64 jones = f.event(QStringLiteral("Jones Party"), 1, 2);
        f.load();
        f.option(QStringLiteral("Auto Hide Celebrix View"), QStringLiteral("0"));
        f.window->setWindowState(Qt::WindowNoState);
        f.window->resize(width, 768);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        settleLayout();
        const Panes p = panes(f);
        const int alone = p.tree->width();
        QString story = widths(p);
        // Takes one step, lets the layout settle and adds the widths to the story. When a check
        // fails, the message shows every step up to it, not just the last.
        const auto visit = [&](const QString &step, const std::function<void()> &open) {
            open();
            settleLayout();
            story += QStringLiteral("; %1: %2").arg(step, widths(p));
        };
        int slider = 0;
        // Three rounds over the same pages, so that a small gain or loss at each opening adds up
        // until it passes the 2 pixels allowed.
        for (int round = 1; round <= 3; ++round) {
            visit(QStringLiteral("Smith"), [&] { f.window->NodeClicked(NodeKeys::FolderKey(smith)); });
            QVERIFY2(std::abs(p.tree->width() - alone) <= 2, qPrintable(story));
            // 0 means not measured yet. The width at the first opening becomes the one that later
            // openings have to match.
            if (slider == 0)
                slider = p.slider->width();
            QVERIFY2(std::abs(p.slider->width() - slider) <= 2, qPrintable(story));
            visit(QStringLiteral("budget"), [&] { f.window->OnToolClick(QStringLiteral("btnMasterBudget")); });
            // Home is a page outside the slider. The tree must not take over the room that the
            // slider gives up.
            visit(QStringLiteral("home"), [&] { f.window->NodeClicked(NodeKeys::Home); });
            QVERIFY2(std::abs(p.tree->width() - alone) <= 2, qPrintable(story));
            visit(QStringLiteral("Jones"), [&] { f.window->NodeClicked(NodeKeys::FolderKey(jones)); });
            QVERIFY2(std::abs(p.tree->width() - alone) <= 2 && std::abs(p.slider->width() - slider) <= 2, qPrintable(story));
            visit(QStringLiteral("events"), [&] { f.window->NodeClicked(NodeKeys::Events); });
            QVERIFY2(std::abs(p.tree->width() - alone) <= 2, qPrintable(story));
        }
        f.window->hide();
    }

    // Each tool's icon and each picture of the tree is drawn at the size it
    // shows and at twice that for a screen of scale 2, never scaled up.
    void iconsAreDrawnForAScaleOf2()
    {
        MainWindowFixture f;
        f.load();
        // Collects every icon that fails, so that one run names them all instead of stopping at
        // the first.
        QStringList blurred;
        // Looks for a picture of exactly twice the size shown: a tool shown at 32 needs one of 64
        // by 64, at 24 one of 48, at 16 one of 32.
        const auto check = [&](const QString &name, const QIcon &icon, int shown) {
            if (!icon.availableSizes().contains(QSize(2 * shown, 2 * shown)))
                blurred << QStringLiteral("%1 at %2").arg(name).arg(shown);
        };
        for (controls::Band *group : f.band(QStringLiteral("bndSlider"))->childBands())
            for (controls::Tool *tool : group->tools())
                check(tool->name(), ShellIcons::ToolIcon(tool->name()), 32);
        for (const auto &[tool, bit] : CommandBarLayout::PageTools())
            check(tool, ShellIcons::ToolIcon(tool), 24);
        for (const char *image : {"Home", "Folder", "StatusActive", "ClientActive", "EventPro"})
            check(QString::fromLatin1(image), ShellIcons::TreeImage(QString::fromLatin1(image)), 16);
        QVERIFY2(blurred.isEmpty(), qPrintable(blurred.join(QStringLiteral(", "))));
    }

    // The tool bar's logo shows at its own size, 150 by 44, taken at the
    // screen's scale from the logo drawn for it: sharp at a scale of 2
    // (tests/shell/CMakeLists.txt runs it so as well).
    void theLogoIsSharpAtTheScreensScale()
    {
        MainWindowFixture f;
        f.load();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        auto *label = qobject_cast<QLabel *>(f.band(QStringLiteral("bndToolBar"))->tool(QStringLiteral("btnLogo"))->widget());
        QVERIFY(label);
        // The scale is taken from the environment the test was started with, and 1 is assumed
        // where none is set.
        const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(label->devicePixelRatioF(), scale);
        const QPixmap logo = label->pixmap();
        // The pixmap must carry the screen's scale itself; otherwise Qt would take its pixels for
        // logical ones and draw it too large.
        QCOMPARE(logo.devicePixelRatio(), scale);
        QCOMPARE(logo.deviceIndependentSize(), QSizeF(150, 44));
        // The real pixels: 150 by 44 at a scale of 1, and 300 by 88 at a scale of 2.
        QCOMPARE(logo.size(), QSize(150, 44) * scale);
        f.window->hide();
    }

    // In a window too short for a group's tools, the slider scrolls to its
    // last tool; in one tall enough, they all show.
    void theSlidersLastToolCanBeReached_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("1920x1080 at a scale of 2, under a title bar") << 500;
        QTest::newRow("a short window") << 360;
        QTest::newRow("1366x768") << 768;
        // 0 is a mark, not a height: the window keeps the state it has after the load and the
        // limit comes from the screen.
        QTest::newRow("maximised on the screen") << 0;
    }
    void theSlidersLastToolCanBeReached()
    {
        QFETCH(int, height);
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        if (height > 0) {
            f.window->setWindowState(Qt::WindowNoState);
            f.window->resize(960, height);
        } else {
            // From here on height is the limit for the window, whichever way it was chosen.
            height = f.window->screen()->availableGeometry().height();
        }
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        controls::Band *slider = f.band(QStringLiteral("bndSlider"));
        for (controls::Band *group : slider->childBands()) {
            // A group's tools are laid out when the group is the current one, so each is turned to
            // before its last tool is measured.
            slider->setCurrentChildBand(group->name());
            settleLayout();
            // The last tool is the hardest to reach; if it can be shown in full, the slider
            // scrolls far enough.
            QWidget *last = group->toolAt(group->toolCount() - 1)->widget();
            // Three steps up from the tool: the widget that holds the tools, the scroll area's
            // viewport and the scroll area. A change to that nesting makes the cast give null,
            // which the next line catches.
            auto *scroller = qobject_cast<QScrollArea *>(last->parentWidget()->parentWidget()->parentWidget());
            QVERIFY(scroller);
            // The window must not have grown to fit the tools, or the scrolling would not be
            // tested.
            QVERIFY(f.window->height() <= height);
            // Margins of 0 ask for the least scrolling that brings the tool into view.
            scroller->ensureWidgetVisible(last, 0, 0);
            settleLayout();
            // The tool's rectangle in the viewport's coordinates. It must lie inside the viewport
            // completely, so a tool cut off at the edge fails.
            const QRect shown(last->mapTo(scroller->viewport(), QPoint(0, 0)), last->size());
            QVERIFY2(scroller->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("%1: %2 at %3,%4 %5x%6 in a view of %7x%8")
                                    .arg(group->name(), last->objectName())
                                    .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                    .arg(scroller->viewport()->width()).arg(scroller->viewport()->height())));
        }
        f.window->hide();
    }

    // Uses real mouse and key events on the tree's viewport, so the way from the widget to
    // NodeClicked is tested as well, which the other tests skip by calling it themselves.
    void clickingAnEventFolderWithTheMouse()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        controls::KeyedTree *tree = f.window->tvwMain();
        // The folder lies below its event. Its row has no place on the screen until the event is
        // expanded.
        tree->expandNode(NodeKeys::EventKey(smith, 3));
        QTRY_VERIFY(tree->isVisible());
        // Where the row shows: a row as wide as the longest name reaches past the pane.
        const QRect folder = tree->visualItemRect(tree->node(NodeKeys::FolderKey(smith))).intersected(tree->viewport()->rect());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, folder.center());
        QCOMPARE(f.activeForm(), QStringLiteral("frmGuests"));
        QCOMPARE(f.window->EventID(), smith);
        // Down the keyboard: the arrows move, Return opens.
        f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        tree->setFocus();
        tree->selectNode(NodeKeys::Events);
        // Home stands directly above Events, so one step up selects it. The guest page must stay
        // open, since moving through the tree by keyboard is not yet opening.
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->selectedKey(), NodeKeys::Home);
        QCOMPARE(f.activeForm(), QStringLiteral("frmGuests"));
        QTest::keyClick(tree, Qt::Key_Return);
        QCOMPARE(f.activeForm(), QStringLiteral("frmOverview"));
        f.window->hide();
    }

    // From a page of the slider, btnSummary leads back to the event it belongs to: the client page
    // opens with its id, its node is selected and the slider closes.
    void summaryReturnsToTheEventsClientPage()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        f.window->OnToolClick(QStringLiteral("btnSummary"));
        QCOMPARE(f.activeForm(), QStringLiteral("frmClientDetails"));
        QCOMPARE(Log::log().last(), QStringLiteral("frmClientDetails.Display(%1)").arg(smith));
        QCOMPARE(f.window->tvwMain()->selectedKey(), NodeKeys::EventKey(smith, 3));
        QVERIFY(!f.band(QStringLiteral("bndSlider"))->isVisible());
        QCOMPARE(f.visiblePageTools(), QStringList({"btnEMail", "btnPrint"}));
    }

    // With no event chosen, btnSummary has nowhere to lead on these pages. It must then leave the
    // page alone, without a message and without closing it.
    void summaryWithNoEventRests()
    {
        MainWindowFixture f;
        f.load();
        QCOMPARE(f.window->EventID(), 0);
        for (const char *form : {"frmMyChecklists", "frmGuests", "frmEvents", "frmInvite", "frmRSVPs", "frmTablesAssign",
                                 "frmMasterBudget", "frmWedPros", "frmStationery", "frmReports", "frmEnvelopes", "frmLabels"}) {
            f.window->OpenPage(QString::fromLatin1(form));
            // Cleared after the page has opened, so that the checks see nothing but the effect of
            // the click.
            msgbox::script::clear();
            Log::log().clear();
            // Goes through the command bar's own signal instead of calling OnToolClick, so the
            // connection between the two is tested too.
            emit f.window->abrMDI()->toolClick(QStringLiteral("btnSummary"));
            QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(form + (": " + msgbox::script::prompts().join(u'|'))));
            QCOMPARE(f.activeForm(), QString::fromLatin1(form));
            // An empty log shows that the page was not unloaded and reopened, which comparing the
            // form's name alone would miss.
            QVERIFY(Log::log().isEmpty());
        }
    }

    // The nodes set different parts of the event kept by the window: an event node its type, an
    // invoice node its id and name. The rest stays as it was.
    void eventAndInvoiceNodesSetTheirPartOfTheContext()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        const qint64 jones = f.event(QStringLiteral("Jones Party"), 3, 2);
        f.load();
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        // The type becomes that of Jones while the id is still that of Smith, whose folder was
        // opened last.
        f.window->NodeClicked(NodeKeys::EventKey(jones, 2));
        QCOMPARE(f.window->EventTypeID(), 2);
        QCOMPARE(f.window->EventID(), smith);
        // Set to a value neither event has, so that finding 7 again proves the invoice node left
        // the type alone.
        f.window->SetEventTypeID(7);
        f.window->NodeClicked(NodeKeys::InvoiceKey(jones));
        QCOMPARE(f.window->EventID(), jones);
        QCOMPARE(f.window->EventName(), QStringLiteral("Jones Party"));
        QCOMPARE(f.window->EventTypeID(), 7);
        QCOMPARE(Log::log().last(), QStringLiteral("frmEventInvoices.Display(%1,Jones Party)").arg(jones));
        // A key that is not in the tree throws, and it does so before the open page is closed.
        QVERIFY_THROWS_EXCEPTION(controls::ControlError, f.window->NodeClicked(QStringLiteral("EVT999TYP1")));
        QCOMPARE(f.activeForm(), QStringLiteral("frmEventInvoices"));
    }

    void setupAndChecklistsSelectTheirFirstChild()
    {
        MainWindowFixture f;
        f.load();
        f.window->NodeClicked(NodeKeys::Setup);
        // The tree was hidden after the load and is brought up, because the choice has to go on
        // among the children of Setup.
        QVERIFY(f.band(QStringLiteral("bndMain"))->isVisible());
        QVERIFY(f.tool(QStringLiteral("btnCelebrixView"))->isChecked());
        QCOMPARE(f.window->tvwMain()->selectedKey(), NodeKeys::MyCompany);
        // A click on Setup displays one page, that of its first child; Setup itself shows none.
        QCOMPARE(Log::entries(QStringLiteral("Display")), QStringList{"frmPreferedVendors.Display(0,true)"});
        f.window->NodeClicked(NodeKeys::Checklists);
        QCOMPARE(f.window->tvwMain()->selectedKey(), NodeKeys::MyDefChecklists);
        QCOMPARE(Log::log().last(), QStringLiteral("frmDefaultCheckLists.Display(true)"));
        f.window->NodeClicked(NodeKeys::GuestCategories);
        QCOMPARE(Log::log().last(), QStringLiteral("frmGenericEdit.Display(32,Guest Categories,0)"));
        // The generic list page serves several nodes, so the tip names what the chosen node adds.
        QCOMPARE(f.tool(QStringLiteral("btnAdd"))->toolTip(), QStringLiteral("Add a Guest Category"));
    }

    // Each row opens a form, clicks a tool and names the last log entry expected. The entry shows
    // the operation the tool was turned into and, in brackets, the tool's name passed with it.
    void pageToolsReachTheOpenPage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("reached");
        // A tool of the print menu passes its own name along, which is how one operation,
        // PrintReport, can serve several reports.
        QTest::newRow("home report") << "frmOverview"
                                     << "btnEventActiveDateWithPic"
                                     << "frmOverview.PrintReport(btnEventActiveDateWithPic)";
        QTest::newRow("events list") << "frmEventsSummary"
                                     << "btnPrint"
                                     << "frmEventsSummary.PrintSummaryOfEvents(btnPrint)";
        // The same tool means different things on different pages: btnAdd is Add_Journal here and
        // Add on the event types page.
        QTest::newRow("client page") << "frmClientDetails"
                                     << "btnAdd"
                                     << "frmClientDetails.Add_Journal(btnAdd)";
        QTest::newRow("calendar") << "frmMonthlyCalendar"
                                  << "btnPrint"
                                  << "frmMonthlyCalendar.PrintCalendar(btnPrint)";
        QTest::newRow("checklists") << "frmMyChecklists"
                                    << "btnPrint"
                                    << "frmMyChecklists.PrintChecklist(btnPrint)";
        QTest::newRow("guests") << "frmGuests"
                                << "btnEMail"
                                << "frmGuests.email(btnEMail)";
        QTest::newRow("sub-events") << "frmEvents"
                                    << "btnTimeline"
                                    << "frmEvents.Melodyx(btnTimeline)";
        QTest::newRow("invitations") << "frmInvite"
                                     << "btnUnInviteAll"
                                     << "frmInvite.UnInviteAll(btnUnInviteAll)";
        QTest::newRow("replies") << "frmRSVPs"
                                 << "btnMenu"
                                 << "frmRSVPs.MenuSelections(btnMenu)";
        // btnDelete becomes DeleteTable here, while on the expenses page it is Delete.
        QTest::newRow("seating") << "frmTablesAssign"
                                 << "btnDelete"
                                 << "frmTablesAssign.DeleteTable(btnDelete)";
        QTest::newRow("master budget") << "frmMasterBudget"
                                       << "btnDetail"
                                       << "frmMasterBudget.ConfigureChart(btnDetail)";
        QTest::newRow("event's pros") << "frmWedPros"
                                      << "btnInternet"
                                      << "frmWedPros.VisitWebSite(btnInternet)";
        QTest::newRow("stationery") << "frmStationery"
                                    << "btnPrint"
                                    << "frmStationery.PrintStationery(btnPrint)";
        QTest::newRow("reports") << "frmReports"
                                 << "btnPrint"
                                 << "frmReports.PreviewReport(btnPrint)";
        // On the envelopes page the invite-all tool is turned into SelectAll.
        QTest::newRow("envelopes") << "frmEnvelopes"
                                   << "btnInviteAll"
                                   << "frmEnvelopes.SelectAll(btnInviteAll)";
        QTest::newRow("labels") << "frmLabels"
                                << "btnPrint"
                                << "frmLabels.PrintLabels(btnPrint)";
        QTest::newRow("setup list") << "frmGenericEdit"
                                    << "btnDetail"
                                    << "frmGenericEdit.ShowDetails(btnDetail)";
        // btnHelp is passed to this page as an operation. Other pages, in the help test below,
        // open a help page instead.
        QTest::newRow("setup list help") << "frmGenericEdit"
                                         << "btnHelp"
                                         << "frmGenericEdit.Help(btnHelp)";
        QTest::newRow("event types") << "frmEventTypes"
                                     << "btnAdd"
                                     << "frmEventTypes.Add(btnAdd)";
        QTest::newRow("expenses") << "frmEventExpenses"
                                  << "btnDelete"
                                  << "frmEventExpenses.Delete(btnDelete)";
        QTest::newRow("default checklists") << "frmDefaultCheckLists"
                                            << "btnAdd"
                                            << "frmDefaultCheckLists.Add(btnAdd)";
        QTest::newRow("professional") << "frmPreferedVendors"
                                      << "btnEMail"
                                      << "frmPreferedVendors.email(btnEMail)";
        QTest::newRow("professional help") << "frmPreferedVendors"
                                           << "btnHelp"
                                           << "frmPreferedVendors.Help(btnHelp)";
        QTest::newRow("professionals") << "frmPreferedVendorsSummary"
                                       << "btnVendorShortN"
                                       << "frmPreferedVendorsSummary.PrintReport(btnVendorShortN)";
        QTest::newRow("invoices") << "frmEventInvoices"
                                  << "btnDetail"
                                  << "frmEventInvoices.Edit(btnDetail)";
        // The tree's nodes some pages return to.
        QTest::newRow("professional's summary") << "frmPreferedVendors"
                                                << "btnSummary"
                                                << "frmPreferedVendorsSummary.Display(0)";
        // The 5 is the event id that the test sets before the click; the summary of the checklists
        // leads to that event's client page.
        QTest::newRow("checklists' summary") << "frmMyChecklists"
                                             << "btnSummary"
                                             << "frmClientDetails.Display(5)";
    }
    void pageToolsReachTheOpenPage()
    {
        QFETCH(QString, form);
        QFETCH(QString, tool);
        QFETCH(QString, reached);
        MainWindowFixture f;
        // Five events, so that an event with the id 5 exists in the new database when a summary
        // tool looks for its node.
        for (int i = 1; i <= 5; ++i)
            f.event(QStringLiteral("Event %1").arg(i), 2, 1);
        f.load();
        // The event is set directly, without opening its folder, so that no slider page comes
        // first.
        f.window->SetEventID(5);
        f.window->SetEventTypeID(1);
        f.window->OpenPage(form);
        // Opening the form has logged its own Display, which must not be taken for the effect of
        // the tool.
        Log::log().clear();
        f.window->OnToolClick(tool);
        QVERIFY(!Log::log().isEmpty());
        // Only the last entry counts: a summary tool unloads the open page before the next one is
        // displayed.
        QCOMPARE(Log::log().last(), reached);
    }

    // The help page belongs to the form, and several forms can share one: the calendar and the
    // checklists both lead to 1079.html.
    void helpOpensThePagesContext_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("page");
        QTest::newRow("calendar") << "frmMonthlyCalendar" << "1079.html";
        QTest::newRow("checklists") << "frmMyChecklists" << "1079.html";
        QTest::newRow("event types") << "frmEventTypes" << "1061.html";
        QTest::newRow("default expenses") << "frmEventExpenses" << "1061.html";
        QTest::newRow("options") << "frmOptions" << "1089.html";
        QTest::newRow("home") << "frmOverview" << "1095.html";
    }
    void helpOpensThePagesContext()
    {
        QFETCH(QString, form);
        QFETCH(QString, page);
        MainWindowFixture f;
        f.load();
        f.window->OpenPage(form);
        f.window->OnToolClick(QStringLiteral("btnHelp"));
        // The page is read back from the help module, so no help window has to be looked at.
        QCOMPARE(help::CurrentPage(), page);
    }

    // The tutorials tool belongs to the help menu's band, not to a page, and leads to the guide
    // whichever page is open.
    void tutorialsOpenTheGettingStartedGuide()
    {
        MainWindowFixture f;
        f.load();
        QVERIFY(f.band(QStringLiteral("subBndHelp"))->tool(QStringLiteral("btnTutorials"))->isEnabled());
        f.window->OnToolClick(QStringLiteral("btnTutorials"));
        QCOMPARE(help::CurrentPage(), help::GettingStartedPage());
    }

    void aToolThePageDoesNotOfferDoesNothing()
    {
        MainWindowFixture f;
        f.load();
        f.window->OpenPage(QStringLiteral("frmRSVPs"));
        Log::log().clear();
        // The tool is clicked from code although the page does not show it. The window must check
        // what the page offers and not rely on the tool being hidden.
        f.window->OnToolClick(QStringLiteral("btnPrint"));
        f.window->OnToolClick(QStringLiteral("btnInviteAll"));
        QVERIFY(Log::log().isEmpty());
        QCOMPARE(f.activeForm(), QStringLiteral("frmRSVPs"));
        f.window->OpenPage(QStringLiteral("frmOptions"));
        // Tried on the options page as well, which shows no page tools at all. The summary tool is
        // among them and must not lead away from the page.
        for (const char *tool : {"btnAdd", "btnDelete", "btnPrint", "btnSummary", "btnDetail"})
            f.window->OnToolClick(QString::fromLatin1(tool));
        QCOMPARE(f.activeForm(), QStringLiteral("frmOptions"));
    }

    void theHomePagesPrintMenu()
    {
        MainWindowFixture f;
        f.load();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.tool(QStringLiteral("btnPrintDD"))->dropDownBand(), QStringLiteral("subBndPrintEvents"));
        f.window->OnToolClick(QStringLiteral("btnPrintDD"));
        // The band's menu is held by pointer, since its position is compared once it is visible.
        QMenu *events = f.band(QStringLiteral("subBndPrintEvents"))->menu();
        QTRY_VERIFY(events->isVisible());
        // The page is told through PrintClicked, with no tool name, exactly once for this click.
        QCOMPARE(Log::log(), QStringList{"frmOverview.PrintClicked()"});
        const QRect under = f.tool(QStringLiteral("btnPrintDD"))->screenRect();
        // QRect's bottom is its last row of pixels, one less than top plus height. Adding 1 puts
        // the menu directly below the tool with no overlap.
        QCOMPARE(events->geometry().topLeft(), under.bottomLeft() + QPoint(0, 1));
        // The entry sits in a band nested below the menu. Its action is triggered directly, so the
        // submenus need not be opened one by one.
        f.band(QStringLiteral("subBndActiveDatePicOption"))
            ->tool(QStringLiteral("btnEventActiveDateWithPic"))
            ->action()
            ->trigger();
        QCOMPARE(Log::log().last(), QStringLiteral("frmOverview.PrintReport(btnEventActiveDateWithPic)"));
        closeMenus();
        // Any band dropping down on the home page asks it about its invoice tool.
        f.window->OnBandOpen(QStringLiteral("subBndHelp"));
        QCOMPARE(Log::log().last(), QStringLiteral("frmOverview.PrintClicked()"));
        f.window->hide();
    }

    void theViewToolShowsAndHidesTheTree()
    {
        MainWindowFixture f;
        f.load();
        controls::Tool *view = f.tool(QStringLiteral("btnCelebrixView"));
        // The state at the start is noted, not assumed: two clicks have to lead back to it,
        // whatever it was.
        const bool first = f.band(QStringLiteral("bndMain"))->isVisible();
        for (int click = 1; click <= 2; ++click) {
            f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
            // The tool's checked state must follow the tree's pane after each click, or the bar
            // would show the opposite of what is on the screen.
            QCOMPARE(view->isChecked(), f.band(QStringLiteral("bndMain"))->isVisible());
        }
        QCOMPARE(f.band(QStringLiteral("bndMain"))->isVisible(), first);
    }

    // Every page of the slider works on one event: before one is chosen its
    // tool opens no page, shows the page's tools disabled and remembers the
    // tool, so the event's folder opened next shows that page with its tools
    // as they were.
    void slidersPagesWaitForAnEvent_data()
    {
        QTest::addColumn<QString>("tool");
        // The rows come from the program's own table of slider pages, so a page added there is
        // tested without a change here.
        for (const SliderPages::Row &row : SliderPages::Rows())
            QTest::newRow(qPrintable(row.tool)) << row.tool;
    }
    void slidersPagesWaitForAnEvent()
    {
        QFETCH(QString, tool);
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        // Noted before the first click: the names of the page tools that are enabled on the home
        // page, whether shown or not. They are compared again at the end.
        const QStringList enabledOnHome = [&] {
            QStringList names;
            for (const auto &[name, bit] : CommandBarLayout::PageTools())
                if (f.tool(name)->isEnabled())
                    names << name;
            return names;
        }();
        f.window->OnToolClick(tool);
        QVERIFY(!f.window->ActivePage());
        // The tools are those the page would have shown, taken from its mask, so the bar looks as
        // it will once an event is chosen.
        QCOMPARE(f.visiblePageTools(), CommandBarLayout::ToolsOfMask(SliderPages::RowFor(tool)->mask));
        // Shown but disabled: with no page open, none of them has anything to work on.
        for (const QString &shown : f.visiblePageTools())
            QVERIFY2(!f.tool(shown)->isEnabled(), qPrintable(shown));
        // The empty page area tells the planner what is missing; only the part of the text that
        // matters is compared.
        QVERIFY(f.window->findChild<QLabel *>(QStringLiteral("emptyArea"))->text().contains(QStringLiteral("Choose an event first")));
        QCOMPARE(RecordingPage::entries(QStringLiteral("Display")), QStringList());

        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        // The folder opens the page of the tool clicked before, not the guest list, so the tool
        // was remembered although it opened nothing.
        QCOMPARE(f.activeForm(), SliderPages::RowFor(tool)->form);
        // Each tool that was enabled at the start must be enabled again; otherwise the waiting
        // state would leave the bar disabled for good.
        for (const QString &name : enabledOnHome)
            QVERIFY2(f.tool(name)->isEnabled(), qPrintable(name));
    }

    void switchingSliderGroupsOpensTheirFirstTool()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        auto *toolBox = f.band(QStringLiteral("bndSlider"))->widget()->findChild<QToolBox *>();
        // The headers of a QToolBox are buttons it makes itself, so they are found by the group's
        // caption. No match gives null.
        const auto groupButton = [&](const QString &caption) -> QAbstractButton * {
            for (QAbstractButton *b : toolBox->findChildren<QAbstractButton *>())
                if (b->text() == caption)
                    return b;
            return nullptr;
        };
        // A click on a group's header is more than turning the slider: it opens the page of the
        // group's first tool.
        QTest::mouseClick(groupButton(QStringLiteral("Finances")), Qt::LeftButton);
        QCOMPARE(f.activeForm(), QStringLiteral("frmMasterBudget"));
        QTest::mouseClick(groupButton(QStringLiteral("Utilities")), Qt::LeftButton);
        QCOMPARE(f.activeForm(), QStringLiteral("frmImport"));
        QVERIFY(f.visiblePageTools().isEmpty());
        // The slider's tag holds the name of the tool used last. A group switched by its header
        // has to update it like a click on the tool.
        QCOMPARE(f.band(QStringLiteral("bndSlider"))->tag(), QStringLiteral("btnImport"));
        f.window->hide();
    }

    // The slider lights the tool of the page shown, whichever way it opened,
    // and nothing once a page outside the slider shows.
    void theSliderLightsTheToolOfThePageShown()
    {
        MainWindowFixture f;
        const qint64 smith = f.event(QStringLiteral("Smith Wedding"), 2, 3);
        f.load();
        // Lists every tool of every group that looks lit, so a tool left lit by an earlier page
        // shows up as a second name.
        const auto lit = [&] {
            QStringList tools;
            for (controls::Band *group : f.band(QStringLiteral("bndSlider"))->childBands())
                for (int i = 0; i < group->toolCount(); ++i) {
                    controls::Tool *tool = group->toolAt(i);
                    const auto *button = qobject_cast<const QAbstractButton *>(tool->widget());
                    // Both the tool's own state and that of its button are looked at, because a
                    // button still pressed in would show even if the tool said otherwise.
                    if (tool->isChecked() || (button && button->isChecked()))
                        tools << tool->name();
                }
            return tools;
        };
        f.window->NodeClicked(NodeKeys::FolderKey(smith));
        QCOMPARE(lit(), QStringList{QStringLiteral("btnFamilyandFriends")});
        f.window->OnToolClick(QStringLiteral("btnReports"));
        QCOMPARE(lit(), QStringList{QStringLiteral("btnReports")});
        f.window->OnToolClick(QStringLiteral("btnStationery"));
        QCOMPARE(lit(), QStringList{QStringLiteral("btnStationery")});
        // A click on the lit tool reopens its page and keeps it lit.
        f.window->OnToolClick(QStringLiteral("btnStationery"));
        QCOMPARE(lit(), QStringList{QStringLiteral("btnStationery")});
        f.window->NodeClicked(NodeKeys::Home);
        QCOMPARE(lit(), QStringList());
    }

    void anErrorInAPageHandlerIsReported()
    {
        MainWindowFixture f;
        f.load();
        Page *page = f.window->OpenPage(QStringLiteral("frmGuests"));
        // Replaces the recording operation with one that throws, as a page would when a value
        // cannot be stored.
        page->setOperation(QStringLiteral("Add"), [](const QString &) {
            throw ado::Error(ado::ErrorNumber::CannotStoreValue, QStringLiteral("The value is too long"));
        });
        // Triggered through the action, as a click does, so the error has to be caught on the way
        // back from the command bar.
        f.tool(QStringLiteral("btnAdd"))->action()->trigger();
        QCOMPARE(msgbox::script::prompts(), QStringList{msgbox::UnexpectedErrorText(ado::ErrorNumber::CannotStoreValue,
                                                                                    QStringLiteral("The value is too long"))});
        QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
        // The error ends neither the page nor the program: the planner can correct the value and
        // try again.
        QCOMPARE(f.window->ActivePage(), page);
        QCOMPARE(f.quits, 0);
    }

    void onePageAtATime()
    {
        MainWindowFixture f;
        f.load();
        QPointer<Page> first = f.window->OpenPage(QStringLiteral("frmGuests"));
        Page *second = f.window->OpenPage(QStringLiteral("frmEvents"));
        // The first page is hidden at once but may still exist, since its deletion waits for the
        // event loop.
        QVERIFY(first->isHidden());
        QVERIFY(!f.window->centralWidget()->isAncestorOf(first) || first->isHidden());
        MainWindowFixture::settle();
        QVERIFY(first.isNull());
        // After settle() the second page is the only one left in the page area, so closed pages do
        // not pile up there.
        QCOMPARE(f.window->centralWidget()->findChildren<Page *>(), QList<Page *>{second});
    }

    // A page's handler may open another page and so close its own. The page has to outlive the
    // handler, or the code after the call would run in a deleted object.
    void aPageClosedByItsOwnHandlerLivesUntilItReturns()
    {
        MainWindowFixture f;
        f.load();
        Page *page = f.window->OpenPage(QStringLiteral("frmGuests"));
        QPointer<Page> watch = page;
        bool aliveAfterTheCall = false;
        page->setOperation(QStringLiteral("Add"), [&](const QString &) {
            f.window->NodeClicked(NodeKeys::Home);
            // The name is read as well as the pointer checked, so the closed page has to be
            // usable, not merely undeleted.
            aliveAfterTheCall = !watch.isNull() && watch->formName() == QStringLiteral("frmGuests");
        });
        f.window->OnToolClick(QStringLiteral("btnAdd"));
        QVERIFY(aliveAfterTheCall);
        QCOMPARE(f.activeForm(), QStringLiteral("frmOverview"));
        MainWindowFixture::settle();
        // Once the handler has returned and the events have run, the page must be gone, or each
        // visit would leave one behind.
        QVERIFY(watch.isNull());
    }

    void closingAPageCommitsItsFocusedField()
    {
        MainWindowFixture f;
        f.load();
        f.window->show();
        // Waits for the window to be active, not just exposed: a field can only have the keyboard
        // focus in an active window.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        Page *page = f.window->OpenPage(QStringLiteral("frmGuests"));
        auto *layout = new QVBoxLayout(page);
        auto *name = new QLineEdit(page);
        layout->addWidget(name);
        name->show();
        QStringList committed;
        // Stands for a page's own validation. It notes each text it is asked to accept and returns
        // true, so the page may close.
        controls::Validation::attach(name, [&] {
            committed << name->text();
            return true;
        });
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        // Setting the text does not run the validation by itself, so the entry expected below can
        // only come from closing the page.
        name->setText(QStringLiteral("Smith"));
        f.window->NodeClicked(NodeKeys::Home);
        QCOMPARE(committed, QStringList{"Smith"});
        f.window->hide();
    }

    void theFormatsAndCurrency()
    {
        MainWindowFixture f;
        // The default locale is changed between the calls on the same window, so the values have
        // to be read from it each time and not kept from the start.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(f.window->CurrSymbol(), QStringLiteral("$"));
        // 0 puts the symbol before the amount, as in $5, and 1 puts it after, as in 5 €.
        QCOMPARE(f.window->CurrSymbolPos(), 0);
        QCOMPARE(f.window->ThousandsSep(), QStringLiteral(","));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(f.window->CurrSymbol(), QStringLiteral("€"));
        QCOMPARE(f.window->CurrSymbolPos(), 1);
        QCOMPARE(f.window->ThousandsSep(), QStringLiteral("."));
        // The default locale is shared by the whole process, so it is set back for the load below
        // and the tests that follow.
        QLocale::setDefault(QLocale::system());
        f.window->Load();
        QVERIFY(!f.window->DateFormat().isEmpty());
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the moc output has to be included here,
// after the class it refers to.
CELEBRIX_TEST_CLASS(MainWindowTest)
#include "tst_MainWindow.moc"
