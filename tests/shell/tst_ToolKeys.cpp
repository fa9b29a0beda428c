/*
 * Checks that the command bar can be worked from the keyboard, in two stages. The first class
 * builds the bar in a bare window, collects the tools that run a command, and compares the keys
 * sent with the toolClick signals that come back. The second opens the guest page through the main
 * window fixture and reads from RecordingPage's log which page operation a key reached. That log
 * is shared between rows and slots, so it has to be cleared before each key whose effect is
 * checked.
 */
#include "controls/CommandBar.h"
#include "shell/CommandBarLayout.h"
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using controls::Band;
using controls::Tool;
using controls::ToolKind;

// Every tool of the main window's bar can be pressed without a mouse.
class ToolKeysTest : public QObject
{
    Q_OBJECT

    // The tools that run a command, once per command: a drop-down entry
    // named like a tool of the bar is that tool's command.
    static QList<Tool *> pressable(const controls::CommandBar &bar)
    {
        QList<Tool *> tools;
        QSet<QString> names;
        // Labels, separators and form hosts run no command and are passed over. A name seen before
        // is skipped, so the first band added wins: the tool bar's own tool is kept and a later
        // entry of the same name is dropped.
        const auto add = [&](const Band *band) {
            for (Tool *tool : band->tools())
                if (tool->kind() != ToolKind::Label && tool->kind() != ToolKind::Separator &&
                    tool->kind() != ToolKind::FormHost && !names.contains(tool->name())) {
                    tools << tool;
                    names.insert(tool->name());
                }
        };
        add(bar.band(QStringLiteral("bndToolBar")));
        add(bar.band(QStringLiteral("subBndHelp")));
        // The slider's tools sit in its child bands, one per group, so the groups are added one by
        // one.
        for (const Band *group : bar.band(QStringLiteral("bndSlider"))->childBands())
            add(group);
        return tools;
    }

private slots:
    void everyToolHasItsOwnKey()
    {
        QMainWindow window;
        controls::CommandBar bar(&window);
        CommandBarLayout::Build(bar);
        QSet<QString> keys;
        for (Tool *tool : pressable(bar)) {
            // The portable text serves as the key's identity, so an empty string means no shortcut
            // and a repeated one means two tools would compete for the same key.
            const QString key = tool->shortcut().toString();
            QVERIFY2(!key.isEmpty(), qPrintable(tool->name()));
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            // The tooltip shows the key as the platform writes it, which can differ from the
            // portable text used above, so the native form is asked for here.
            QVERIFY(tool->action()->toolTip().endsWith(QStringLiteral("(%1)").arg(tool->shortcut().toString(QKeySequence::NativeText))));
        }
    }

    void theKeysPressTheTools()
    {
        QMainWindow window;
        controls::CommandBar bar(&window);
        CommandBarLayout::Build(bar);
        window.resize(900, 600);
        window.show();
        // Qt delivers shortcuts only in the active window; keys sent earlier could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicks(&bar, &controls::CommandBar::toolClick);
        QStringList expected;
        for (Tool *tool : pressable(bar)) {
            // A hidden or disabled tool isn't expected to answer its key, so it is neither pressed
            // nor listed.
            if (!tool->isVisible() || !tool->isEnabled())
                continue;
            expected << tool->name();
            QTest::keySequence(&window, tool->shortcut());
        }
        QStringList pressed;
        for (const QList<QVariant> &click : clicks)
            pressed << click.at(0).toString();
        // Comparing whole lists catches a key that does nothing, one that presses a second tool
        // and one that presses the wrong tool.
        QCOMPARE(pressed, expected);
        // A tool hidden by the page's mask gives nothing.
        Tool *add = bar.band(QStringLiteral("bndToolBar"))->tool(QStringLiteral("btnAdd"));
        // Makes sure the key did press this tool while it was visible; otherwise the silence after
        // hiding it would prove nothing.
        QVERIFY(expected.contains(QStringLiteral("btnAdd")));
        add->setVisible(false);
        clicks.clear();
        QTest::keySequence(&window, add->shortcut());
        QCOMPARE(clicks.count(), 0);
    }
};

// Insert, Ctrl+N and Delete on a list page press its Add and Delete tools.
class PageToolKeysTest : public QObject
{
    Q_OBJECT

    struct Opened
    {
        MainWindowFixture f{{QStringLiteral("frmGuests")}};
        // Both widgets are created as children of the page, which owns them; these pointers are
        // only for reaching them.
        QListWidget *list = nullptr;
        QLineEdit *name = nullptr;
    };

    // The guest page (a recording one) with a list and a name box on it,
    // the list holding the focus; false when it does not open so.
    static bool open(Opened &o)
    {
        o.f.event(QStringLiteral("Smith Wedding"), 2, 1);
        o.f.load();
        o.f.window->SetEventID(1);
        o.f.window->SetEventTypeID(1);
        o.f.window->show();
        if (!QTest::qWaitForWindowActive(o.f.window.get()))
            return false;
        Page *page = o.f.window->OpenPage(QStringLiteral("frmGuests"));
        if (!page)
            return false;
        o.list = new QListWidget(page);
        o.list->addItems({QStringLiteral("Smith, John"), QStringLiteral("Jones, Ann")});
        o.list->setGeometry(0, 0, 200, 100);
        o.name = new QLineEdit(QStringLiteral("Smith"), page);
        o.name->setGeometry(0, 110, 200, 24);
        o.list->show();
        o.name->show();
        // The tools the guest page shows.
        o.f.tool(QStringLiteral("btnAdd"))->setVisible(true);
        o.f.tool(QStringLiteral("btnDelete"))->setVisible(true);
        o.list->setFocus(Qt::TabFocusReason);
        // Lets pending show and focus events run before the log is emptied, so that the tests see
        // only what their own keys cause.
        QCoreApplication::processEvents();
        RecordingPage::log().clear();
        return QApplication::focusWidget() == o.list;
    }

private slots:
    // Keys and modifiers travel as plain ints and are cast back when sent. The last column is the
    // log entry, written as form, operation and the tool that was pressed.
    void theKeysPressTheTools_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("reached");
        QTest::newRow("Insert") << int(Qt::Key_Insert) << int(Qt::NoModifier) << "frmGuests.Add(btnAdd)";
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << "frmGuests.Add(btnAdd)";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << "frmGuests.Delete(btnDelete)";
    }
    void theKeysPressTheTools()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, reached);
        Opened o;
        QVERIFY(open(o));
        QTest::keyClick(o.list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(RecordingPage::log(), QStringList{reached});
        // Not while the tool is off, nor while the focus is outside the page.
        const QString tool = reached.contains(QStringLiteral("Add")) ? QStringLiteral("btnAdd") : QStringLiteral("btnDelete");
        RecordingPage::log().clear();
        // Disabling and hiding are tried one at a time, with the tool restored in between, so each
        // is shown to be enough to silence the key.
        o.f.window->DisableTool(tool);
        QTest::keyClick(o.list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(RecordingPage::log().isEmpty());
        o.f.window->EnableTool(tool);
        o.f.tool(tool)->setVisible(false);
        QTest::keyClick(o.list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(RecordingPage::log().isEmpty());
        o.f.tool(tool)->setVisible(true);
        // A hidden tree can't take the focus, so it is brought up first if needed.
        if (!o.f.window->tvwMain()->isVisible())
            o.f.window->OnToolClick(QStringLiteral("btnCelebrixView"));
        o.f.window->tvwMain()->setFocus(Qt::TabFocusReason);
        // The tool is enabled and visible again by now, which leaves the focus as the only
        // difference. If it were still on the list, the next check would test the wrong thing.
        QCOMPARE(QApplication::focusWidget(), o.f.window->tvwMain());
        QTest::keyClick(o.f.window->tvwMain(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(RecordingPage::log().isEmpty());
    }

    void deleteInATextBoxDeletesText()
    {
        Opened o;
        QVERIFY(open(o));
        o.name->setFocus(Qt::TabFocusReason);
        // Has to follow setFocus: a text box that gets the focus by Tab selects its whole text,
        // and Delete would then empty it. Setting the cursor to 0 clears the selection, so only
        // the "S" goes and "mith" remains.
        o.name->setCursorPosition(0);
        QTest::keyClick(o.name, Qt::Key_Delete);
        QCOMPARE(o.name->text(), QStringLiteral("mith"));
        QVERIFY(RecordingPage::log().isEmpty());
        // Insert in a text box is no text key: it adds.
        QTest::keyClick(o.name, Qt::Key_Insert);
        // The log was still empty after Delete, so this single entry comes from Insert.
        QCOMPARE(RecordingPage::log(), QStringList{QStringLiteral("frmGuests.Add(btnAdd)")});
    }
};

// The one .moc include below serves both classes and has to come after their definitions.
CELEBRIX_TEST_CLASS(ToolKeysTest)
CELEBRIX_TEST_CLASS(PageToolKeysTest)
#include "tst_ToolKeys.moc"
