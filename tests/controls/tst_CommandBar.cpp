/*
 * Checks a command bar of named bands and tools against the Qt widgets, actions and menus that
 * present it. Each test builds its own window with the same small set of bands, changes it through
 * the bar's own calls or through mouse clicks, and then looks at the widgets or at the signals
 * sent. Names are the link throughout: tools and bands are found by name, and the signals carry
 * the name of what was used. Several names are planted twice to pin down which one a search finds.
 */
#include "controls/CommandBar.h"
#include "controls/ControlError.h"
#include "TestRegistry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

using namespace controls;

// Tests that look at screen positions or send mouse clicks show the window and wait until it is
// exposed, as both need a finished layout. The tests of lookup by name work without a visible
// window.
class CommandBarTest : public QObject
{
    Q_OBJECT

    // A small bar: a tool bar, a slider of two groups, a pane and a drop-down.
    struct Fixture
    {
        // The order of these members matters: bar takes the window's address, and the bands are
        // made by calls on bar in their own initialisers. The order of the addBand calls also
        // decides which band a search by tool name meets first.
        QMainWindow window;
        CommandBar bar{&window};
        Band *slider =
            bar.addBand(QStringLiteral("bndSlider"), QStringLiteral("Tasks"), BandKind::Slider, Qt::LeftDockWidgetArea);
        Band *toolBar = bar.addBand(QStringLiteral("bndToolBar"), QStringLiteral("Tool Bar"), BandKind::ToolBar);
        Band *pane =
            bar.addBand(QStringLiteral("bndMain"), QStringLiteral("Celebrix View"), BandKind::Pane, Qt::LeftDockWidgetArea);
        Band *help = bar.addBand(QStringLiteral("subBndHelp"), {}, BandKind::DropDown);
        // Plants the repeated names: btnOwn is in the slider and the tool bar, btnHelp in the tool
        // bar and the drop-down, and lblSpacer twice in the tool bar. The tool bar's tools are
        // numbered from 0 as added, so the first lblSpacer is number 3; adding a tool before it
        // shifts that number.
        Fixture()
        {
            Band *guests = slider->addChildBand(QStringLiteral("tbrGuests"), QStringLiteral("Guest Management"));
            guests->addTool(QStringLiteral("btnFamilyandFriends"), ToolKind::Button, QStringLiteral("Master Guest List"));
            guests->addTool(QStringLiteral("btnInvite"), ToolKind::Button, QStringLiteral("Invite"));
            Band *finances = slider->addChildBand(QStringLiteral("tbrFinances"), QStringLiteral("Finances"));
            finances->addTool(QStringLiteral("btnMasterBudget"), ToolKind::Button, QStringLiteral("Master Budget"));
            // A band with child bands is searched through its children only.
            slider->addTool(QStringLiteral("btnOwn"), ToolKind::Button, QStringLiteral("Own"));
            toolBar->addTool(QStringLiteral("btnLogo"), ToolKind::Label);
            toolBar->addTool(QStringLiteral("btnCelebrixView"), ToolKind::ToggleButton, QStringLiteral("Pro View"),
                             QStringLiteral("Celebrix View"));
            toolBar->addTool(QStringLiteral("btnAdd"), ToolKind::Button, QStringLiteral("Add"));
            toolBar->addTool(QStringLiteral("lblSpacer"), ToolKind::Label);
            // The drop-down is linked by its band's name, not by a pointer.
            toolBar->addTool(QStringLiteral("btnHelp"), ToolKind::DropDownButton, QStringLiteral("Help"))
                ->setDropDownBand(QStringLiteral("subBndHelp"));
            toolBar->addTool(QStringLiteral("lblSpacer"), ToolKind::Label);
            toolBar->addTool(QStringLiteral("btnOwn"), ToolKind::Button, QStringLiteral("Own"));
            pane->addTool(QStringLiteral("frmNuptivaView"), ToolKind::FormHost, QStringLiteral("Celebrix "));
            help->addTool(QStringLiteral("btnHelp"), ToolKind::Button, QStringLiteral("Help"));
            help->addTool(QStringLiteral("sep"), ToolKind::Separator);
            help->addTool(QStringLiteral("btnAbout"), ToolKind::Button, QStringLiteral("About Celebrix"));
            window.resize(900, 600);
        }
    };

    // Turns a thrown ControlError into its number, so a failing call can be compared in one line.
    // 0 means that nothing was thrown; an exception of another type passes through and is not
    // turned into a number.
    static int failureOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const ControlError &e) {
            return e.number();
        }
        return 0;
    }

private slots:
    void bandsAndToolsByName()
    {
        Fixture f;
        QCOMPARE(f.bar.band(QStringLiteral("bndToolBar")), f.toolBar);
        QCOMPARE(f.toolBar->toolAt(3)->name(), QStringLiteral("lblSpacer"));
        QCOMPARE(f.toolBar->tool(QStringLiteral("lblSpacer")), f.toolBar->toolAt(3)); // the first of that name
        QCOMPARE(f.slider->childBand(QStringLiteral("tbrFinances"))->toolAt(0)->caption(), QStringLiteral("Master Budget"));
        // A lookup that fails throws and does not return null, for names and for positions alike;
        // 99 is far past the last of the seven tools.
        QCOMPARE(failureOf([&] { f.bar.band(QStringLiteral("bndNone")); }), ControlErrorNumber::InvalidIndex);
        QCOMPARE(failureOf([&] { f.toolBar->tool(QStringLiteral("btnNone")); }), ControlErrorNumber::InvalidIndex);
        QCOMPARE(failureOf([&] { f.toolBar->toolAt(99); }), ControlErrorNumber::InvalidIndex);
    }

    void theBandOfATool()
    {
        Fixture f;
        // The answer is the top band, not the child band tbrFinances that holds the tool.
        QCOMPARE(f.bar.topBandOfTool(QStringLiteral("btnMasterBudget")), QStringLiteral("bndSlider"));
        // The slider was added first and has a btnOwn of its own, but that one is passed over, so
        // the tool bar's is found.
        QCOMPARE(f.bar.topBandOfTool(QStringLiteral("btnOwn")), QStringLiteral("bndToolBar"));
        // Both the tool bar and the drop-down have a btnHelp; the tool bar was added earlier and
        // wins.
        QCOMPARE(f.bar.topBandOfTool(QStringLiteral("btnHelp")), QStringLiteral("bndToolBar"));
        QCOMPARE(f.bar.topBandOfTool(QStringLiteral("btnAbout")), QStringLiteral("subBndHelp"));
        // Unlike the lookups that throw, this search answers an unknown name with an empty string.
        QCOMPARE(f.bar.topBandOfTool(QStringLiteral("btnNone")), QString());
    }

    void propertiesShowAtOnce()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        Tool *add = f.toolBar->tool(QStringLiteral("btnAdd"));
        add->setToolTip(QStringLiteral("Add Family or Friends"));
        add->setEnabled(false);
        QCOMPARE(add->action()->toolTip(), QStringLiteral("Add Family or Friends"));
        QVERIFY(!add->widget()->isEnabled());
        add->setVisible(false);
        // The tool bar may drop the widget or only hide it, and may do so later from the event
        // loop, so either outcome is accepted and waited for.
        QTRY_VERIFY(!add->widget() || !add->widget()->isVisible());
        add->setVisible(true);
        QTRY_VERIFY(add->widget()->isVisible());
        QVERIFY(add->screenRect().isValid());

        Tool *invite = f.slider->childBand(QStringLiteral("tbrGuests"))->tool(QStringLiteral("btnInvite"));
        invite->setCaption(QStringLiteral("InviteGuests\r\nto Sub-Events"));
        // The caption's CR LF has to reach the button as a single line feed, or a stray carriage
        // return would be part of its text.
        QCOMPARE(qobject_cast<QToolButton *>(invite->widget())->text(), QStringLiteral("InviteGuests\nto Sub-Events"));
        invite->setVisible(false);
        // isHidden() is true only for a widget that is itself hidden, so the check does not depend
        // on which group of the slider is open.
        QVERIFY(invite->widget()->isHidden());

        f.slider->setCaption(QStringLiteral("Smith Wedding"));
        QCOMPARE(f.slider->widget()->windowTitle(), QStringLiteral("Smith Wedding"));
        f.slider->setVisible(false);
        QVERIFY(!f.slider->isVisible());
        QVERIFY(f.slider->widget()->isHidden());
        f.slider->setTag(QStringLiteral("btnMasterBudget"));
        QCOMPARE(f.slider->tag(), QStringLiteral("btnMasterBudget"));

        // This label lives on the stack while the pane shows it, so it is taken out again at the
        // end, before it goes out of scope.
        QLabel tree(QStringLiteral("tree"));
        f.pane->tool(QStringLiteral("frmNuptivaView"))->setHostedWidget(&tree);
        // The pane was added to a dock area, so its widget is a QDockWidget and the hosted widget
        // has to be the dock's content.
        QCOMPARE(static_cast<QDockWidget *>(f.pane->widget())->widget(), &tree);
        f.pane->tool(QStringLiteral("frmNuptivaView"))->setHostedWidget(nullptr);
    }

    // A label's picture shows at its own size, taken at the scale of the
    // screen the window is on, from the picture drawn for that scale, and
    // anew when the window moves to a screen of another scale.
    void aLabelsPictureIsSharpOnEveryScreen()
    {
        Fixture f;
        QIcon logo;
        // Two drawings of one picture, 60 by 20 in red and 120 by 40 in blue. The colour later
        // tells which of them was used, which the size alone could not, since a small picture can
        // be stretched.
        for (int scale : {1, 2}) {
            QPixmap drawn(60 * scale, 20 * scale);
            drawn.fill(scale == 1 ? Qt::red : Qt::blue);
            logo.addPixmap(drawn);
        }
        Tool *tool = f.toolBar->tool(QStringLiteral("btnLogo"));
        tool->setIcon(logo);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto *label = qobject_cast<QLabel *>(tool->widget());
        QVERIFY(label);
        const QList<QScreen *> screens = QGuiApplication::screens();
        // Round the screens and back to the first.
        for (QScreen *screen : screens + QList<QScreen *>{screens.first()}) {
            f.window.setScreen(screen);
            f.window.move(screen->geometry().topLeft());
            // The move reaches the label through the event loop, so its new ratio is waited for
            // before the picture is examined.
            QTRY_COMPARE(label->devicePixelRatioF(), screen->devicePixelRatio());
            const qreal scale = screen->devicePixelRatio();
            QTRY_COMPARE(label->pixmap().devicePixelRatio(), scale);
            const QPixmap shown = label->pixmap();
            // The size on screen stays 60 by 20 at every scale, while the pixels grow with it: 120
            // by 40 at a scale of 2.
            QCOMPARE(shown.deviceIndependentSize(), QSizeF(60, 20));
            QCOMPARE(shown.size(), QSize(60, 20) * scale);
            // Blue at a scale above 1 proves that the large drawing was taken and not the red one
            // enlarged. Going back to the first screen checks that the choice is made anew.
            QCOMPARE(shown.toImage().pixelColor(0, 0), QColor(scale > 1 ? Qt::blue : Qt::red));
        }
        // The offscreen screens of tests/controls/CMakeLists.txt, one at a
        // scale of 1 and one at 2, or the one screen of the plain run.
        QCOMPARE(screens.size() > 1, qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("configfile")));
    }

    void everyClickReachesOneSignal()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QSignalSpy clicks(&f.bar, &CommandBar::toolClick);
        QTest::mouseClick(f.toolBar->tool(QStringLiteral("btnAdd"))->widget(), Qt::LeftButton);
        // A button in a closed group is not on show and could not be clicked, so the finances
        // group is opened first.
        f.slider->setCurrentChildBand(QStringLiteral("tbrFinances"));
        QTest::mouseClick(f.slider->childBand(QStringLiteral("tbrFinances"))->tool(QStringLiteral("btnMasterBudget"))->widget(),
                          Qt::LeftButton);
        // The drop-down is not open here, so its action is triggered directly; it has to arrive at
        // the same signal as the mouse clicks.
        f.help->tool(QStringLiteral("btnAbout"))->action()->trigger();
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("btnAdd"));
        QCOMPARE(clicks.at(1).at(0).toString(), QStringLiteral("btnMasterBudget"));
        QCOMPARE(clicks.at(2).at(0).toString(), QStringLiteral("btnAbout"));
        // A disabled tool gives no click.
        f.toolBar->tool(QStringLiteral("btnAdd"))->setEnabled(false);
        QTest::mouseClick(f.toolBar->tool(QStringLiteral("btnAdd"))->widget(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 3);
    }

    void aTogglesPressedStateBelongsToItsHandler()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        Tool *view = f.toolBar->tool(QStringLiteral("btnCelebrixView"));
        QSignalSpy clicks(&f.bar, &CommandBar::toolClick);
        QTest::mouseClick(view->widget(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        // Qt flips a checkable action by itself when it is clicked, so the bar has to undo that.
        // The click is only reported, and the state changes when a handler calls setChecked.
        QVERIFY(!view->isChecked());
        QVERIFY(!view->action()->isChecked());
        view->setChecked(true);
        QVERIFY(view->action()->isChecked());
    }

    void dropDownsAnnounceThemselves()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QSignalSpy opened(&f.bar, &CommandBar::bandOpen);
        Tool *helpTool = f.toolBar->tool(QStringLiteral("btnHelp"));
        // Opened from code here; bandOpen has to come exactly once and carry the band's name.
        f.bar.dropDown(QStringLiteral("subBndHelp"), helpTool);
        QTRY_VERIFY(f.help->menu()->isVisible());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().at(0).toString(), QStringLiteral("subBndHelp"));
        // Just below the tool.
        QCOMPARE(f.help->menu()->geometry().top(), helpTool->screenRect().bottom() + 1);
        // Closes the popup so that it does not stay open over the window for the rest of the test.
        f.help->menu()->close();
        // The tool's own arrow drops the same band.
        QCOMPARE(helpTool->action()->menu(), f.help->menu());
    }

    void onlyTheUsersGroupSwitchIsReported()
    {
        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QSignalSpy groups(&f.bar, &CommandBar::sliderGroupChange);
        // A switch made by code changes the group but sends no signal. It also moves away from the
        // guests group, so that the later click on its caption is a real change.
        f.slider->setCurrentChildBand(QStringLiteral("tbrFinances"));
        QCOMPARE(f.slider->currentChildBand()->name(), QStringLiteral("tbrFinances"));
        QCOMPARE(groups.count(), 0);
        // The group's caption button of the tool box.
        auto *toolBox = f.slider->widget()->findChild<QToolBox *>();
        // The tool box makes its caption buttons itself and gives no access to them by name, so
        // the button is found by its text among all buttons inside, tool buttons included. The
        // caption must therefore differ from every tool's.
        QAbstractButton *guestsTab = nullptr;
        for (QAbstractButton *b : toolBox->findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("Guest Management"))
                guestsTab = b;
        QVERIFY(guestsTab);
        QTest::mouseClick(guestsTab, Qt::LeftButton);
        QCOMPARE(groups.count(), 1);
        QCOMPARE(groups.first().at(0).toString(), QStringLiteral("tbrGuests"));
    }
};

CELEBRIX_TEST_CLASS(CommandBarTest)
#include "tst_CommandBar.moc"
