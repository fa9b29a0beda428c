/*
 * Builds a whole command bar on a main window and checks what a user sees and triggers: menus with
 * submenus and ticks, one tool name used in several bands, widgets hosted in bars, and keyboard
 * access. A Designer, local to each test, fills the bands, links menu titles to drop-down bands by
 * name, computes the layout and shows the window. The tests first wait for that window, then drive
 * the actions and menus behind the tools and read the bar's signals through spies.
 */
#include "controls/CommandBar.h"
#include "TestRegistry.h"

#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace controls;

namespace {

// A designer's bar: a menu bar with File, Edit and View, a View submenu, a
// standard tool bar, a format bar and a status band that host widgets.
struct Designer
{
    // Member order matters. The bar takes the address of the window and the band pointers come
    // from calls on the bar, so the window must be built first and the bar second.
    QMainWindow window;
    CommandBar bar{&window};
    Band *menu = bar.addBand(QStringLiteral("mnuMain"), QStringLiteral("Menu Bar"), BandKind::MenuBar);
    Band *file = bar.addBand(QStringLiteral("mnuFile"), {}, BandKind::DropDown);
    Band *edit = bar.addBand(QStringLiteral("mnuEdit"), {}, BandKind::DropDown);
    Band *view = bar.addBand(QStringLiteral("mnuView"), {}, BandKind::DropDown);
    Band *zoom = bar.addBand(QStringLiteral("smnuZoom"), {}, BandKind::DropDown);
    Band *standard = bar.addBand(QStringLiteral("barStandard"), QStringLiteral("Standard"), BandKind::ToolBar);
    Band *format = bar.addBand(QStringLiteral("barFormat"), QStringLiteral("Format"), BandKind::ToolBar);
    Band *status = bar.addBand(QStringLiteral("bndStatus"), {}, BandKind::ToolBar, Qt::BottomDockWidgetArea);
    // These labels are plain members, yet they end up as children of the window or its bars. Being
    // declared after the window, they are destroyed before it and leave their parents in time;
    // otherwise a parent would try to delete an object it did not allocate.
    QLabel formatBar{QStringLiteral("B I U")};
    QLabel statusBar{QStringLiteral("Page 1 of 1")};
    QLabel text{QStringLiteral("document")};

    Designer()
    {
        window.setCentralWidget(&text);
        // A title finds its menu through the band's name: btnFile drops down mnuFile. Only the
        // first entry spells out std::tuple, and the braced ones after it take their type from it.
        for (const auto &[name, caption, band] : {std::tuple{"btnFile", "&File", "mnuFile"}, {"btnEdit", "&Edit", "mnuEdit"},
                                                  {"btnView", "&View", "mnuView"}})
            menu->addTool(QString::fromLatin1(name), ToolKind::Button, QString::fromLatin1(caption))
                ->setDropDownBand(QString::fromLatin1(band));
        file->addTool(QStringLiteral("btnNew"), ToolKind::Button, QStringLiteral("&New"));
        // btnDelete goes into mnuFile, mnuEdit and barStandard with differing texts.
        // oneNameInSeveralBands relies on there being exactly these three.
        file->addTool(QStringLiteral("btnDelete"), ToolKind::Button, QStringLiteral("Delete"), QStringLiteral("Delete Template"));
        edit->addTool(QStringLiteral("btnDelete"), ToolKind::Button, QStringLiteral("&Delete"), QStringLiteral("Clear"));
        view->addTool(QStringLiteral("btnRuler"), ToolKind::Button, QStringLiteral("&Ruler"))->setChecked(true);
        view->addTool(QStringLiteral("sep"), ToolKind::Separator);
        view->addTool(QStringLiteral("btnZoom"), ToolKind::DropDownButton, QStringLiteral("&Zoom"))
            ->setDropDownBand(QStringLiteral("smnuZoom"));
        zoom->addTool(QStringLiteral("btn100%"), ToolKind::Button, QStringLiteral("&100%"))->setChecked(true);
        zoom->addTool(QStringLiteral("btn200%"), ToolKind::Button, QStringLiteral("&200%"));
        standard->addTool(QStringLiteral("btnDelete"), ToolKind::Button, QStringLiteral("Delete Template"));
        Tool *save = standard->addTool(QStringLiteral("btnSave"), ToolKind::Button, QStringLiteral("&Save"), QStringLiteral("Save"));
        save->setShortcut(QKeySequence::Save);
        format->addTool(QStringLiteral("toolFormat"), ToolKind::FormHost)->setHostedWidget(&formatBar);
        status->addTool(QStringLiteral("ctlStatusBar"), ToolKind::FormHost)->setHostedWidget(&statusBar);
        bar.recalcLayout();
        window.resize(800, 500);
        window.show();
    }
};

} // namespace

// Q_OBJECT in a .cpp file needs the moc output included at the end of that file; without it the
// class does not link.
class CommandBarMenusTest : public QObject
{
    Q_OBJECT
private slots:
    void menuBarsWithNestedPopupsAndTicks()
    {
        // A fresh fixture per test, so ticks, disabled tools and hidden bands do not carry over to
        // the next one.
        Designer d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        // The MenuBar band does not sit beside the window's menu bar, it is that menu bar.
        QVERIFY(d.window.menuBar() == d.menu->widget());
        QAction *fileTitle = d.menu->tool(QStringLiteral("btnFile"))->action();
        QCOMPARE(fileTitle->text(), QStringLiteral("&File"));
        // Both sides are the same QMenu object, so whatever the band holds is what the title
        // opens. The Zoom entry is linked to its submenu in the same way.
        QCOMPARE(fileTitle->menu(), d.file->menu());
        QAction *zoomEntry = d.view->tool(QStringLiteral("btnZoom"))->action();
        QCOMPARE(zoomEntry->menu(), d.zoom->menu());
        QVERIFY(d.view->tool(QStringLiteral("btnRuler"))->action()->isChecked());
        QVERIFY(!d.zoom->tool(QStringLiteral("btn200%"))->action()->isChecked());
        // A tick belongs to the code that handles the click.
        QSignalSpy clicks(&d.bar, &CommandBar::toolClick);
        // A checkable QAction normally flips its state when triggered. Here the tick must still be
        // on after the click, and only the setChecked(false) below takes it off.
        d.view->tool(QStringLiteral("btnRuler"))->action()->trigger();
        QCOMPARE(clicks.count(), 1);
        QVERIFY(d.view->tool(QStringLiteral("btnRuler"))->action()->isChecked());
        d.view->tool(QStringLiteral("btnRuler"))->setChecked(false);
        QVERIFY(!d.view->tool(QStringLiteral("btnRuler"))->action()->isChecked());
        // The menu about to open is announced first, also a submenu.
        QSignalSpy opened(&d.bar, &CommandBar::bandOpen);
        // popup() returns at once, unlike exec(), so the test can go on sending keys while the
        // menu is open.
        d.view->menu()->popup(d.window.mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(d.view->menu()->isVisible());
        d.view->menu()->setActiveAction(zoomEntry);
        // Right on the active entry opens its submenu, as it does for a user. The spy must then
        // hold two entries in opening order, mnuView before smnuZoom.
        QTest::keyClick(d.view->menu(), Qt::Key_Right);
        QTRY_VERIFY(d.zoom->menu()->isVisible());
        QCOMPARE(opened.count(), 2);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("mnuView"));
        QCOMPARE(opened.at(1).at(0).toString(), QStringLiteral("smnuZoom"));
        d.zoom->menu()->close();
        d.view->menu()->close();
    }

    void oneNameInSeveralBands()
    {
        Designer d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        // Asked by name, the bar gives the tools of all its bands, while a band's tool() gives
        // just its own.
        const QList<Tool *> deletes = d.bar.tools(QStringLiteral("btnDelete"));
        QCOMPARE(deletes.size(), 3);
        // The enabled state belongs to the single tool: the namesake in the File menu stays
        // usable.
        d.standard->tool(QStringLiteral("btnDelete"))->setEnabled(false);
        QVERIFY(d.file->tool(QStringLiteral("btnDelete"))->isEnabled());
        QVERIFY(!d.standard->tool(QStringLiteral("btnDelete"))->action()->isEnabled());
        // toolClicked carries the Tool itself, where toolClick, used in the other tests, gives the
        // name first. With btnDelete in three bands the name could not tell the clicks apart, but
        // the tool's band can.
        QSignalSpy clicked(&d.bar, &CommandBar::toolClicked);
        d.edit->tool(QStringLiteral("btnDelete"))->action()->trigger();
        d.file->tool(QStringLiteral("btnDelete"))->action()->trigger();
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0).at(0).value<Tool *>()->band()->name(), QStringLiteral("mnuEdit"));
        QCOMPARE(clicked.at(1).at(0).value<Tool *>()->band()->name(), QStringLiteral("mnuFile"));
    }

    void hostedWidgetsAndBandsShownOrHidden()
    {
        Designer d;
        QVERIFY(QTest::qWaitForWindowExposed(&d.window));
        // The cast relies on a ToolBar band being shown by a QToolBar. The dock area given to
        // addBand comes out as the matching tool bar area.
        auto *statusBand = static_cast<QToolBar *>(d.status->widget());
        QCOMPARE(d.window.toolBarArea(statusBand), Qt::BottomToolBarArea);
        QCOMPARE(d.statusBar.parentWidget(), statusBand);
        QVERIFY(d.formatBar.isVisible());
        // Measured before the bands are hidden, to compare with afterwards. The layout reacts
        // through events, which is why the comparison below retries.
        const int textHeight = d.text.height();
        d.format->setVisible(false);
        d.status->setVisible(false);
        QTRY_VERIFY(d.text.height() > textHeight); // the document takes the room
        QVERIFY(!d.formatBar.isVisible());
        // Disabled while its band is hidden, the tool must pass that on to the hosted widget,
        // which shows up disabled.
        d.format->tool(QStringLiteral("toolFormat"))->setEnabled(false);
        d.format->setVisible(true);
        QTRY_VERIFY(d.formatBar.isVisible());
        QVERIFY(!d.formatBar.isEnabled());
    }

    void everyToolCanBeReachedFromTheKeyboard()
    {
        Designer d;
        // Shortcuts and mnemonics reach only an active window, so being exposed is not enough
        // here.
        QVERIFY(QTest::qWaitForWindowActive(&d.window));
        Tool *save = d.standard->tool(QStringLiteral("btnSave"));
        // The shown tip is the tool's own tip with the shortcut in brackets: "Save" and Ctrl+S
        // give "Save (Ctrl+S)".
        QCOMPARE(save->shownToolTip(), QStringLiteral("Save (Ctrl+S)"));
        QCOMPARE(save->action()->toolTip(), QStringLiteral("Save (Ctrl+S)"));
        QSignalSpy clicks(&d.bar, &CommandBar::toolClick);
        QTest::keyClick(&d.window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().at(0).toString(), QStringLiteral("btnSave"));
        // A disabled tool must ignore its shortcut as well, so the count stays at 1 after the
        // second Ctrl+S.
        save->setEnabled(false);
        QTest::keyClick(&d.window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(clicks.count(), 1);
        // Menus open with their mnemonic.
        QTest::keyClick(&d.window, Qt::Key_F, Qt::AltModifier);
        // The "&File" caption makes Alt+F the key for this menu.
        QTRY_VERIFY(d.file->menu()->isVisible());
        d.file->menu()->close();
    }
};

CELEBRIX_TEST_CLASS(CommandBarMenusTest)
#include "tst_CommandBarMenus.moc"
