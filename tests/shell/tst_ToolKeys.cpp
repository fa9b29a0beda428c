#include "controls/CommandBar.h"
#include "shell/CommandBarLayout.h"
#include "TestRegistry.h"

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
            const QString key = tool->shortcut().toString();
            QVERIFY2(!key.isEmpty(), qPrintable(tool->name()));
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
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
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicks(&bar, &controls::CommandBar::toolClick);
        QStringList expected;
        for (Tool *tool : pressable(bar)) {
            if (!tool->isVisible() || !tool->isEnabled())
                continue;
            expected << tool->name();
            QTest::keySequence(&window, tool->shortcut());
        }
        QStringList pressed;
        for (const QList<QVariant> &click : clicks)
            pressed << click.at(0).toString();
        QCOMPARE(pressed, expected);
        // A tool hidden by the page's mask gives nothing.
        Tool *add = bar.band(QStringLiteral("bndToolBar"))->tool(QStringLiteral("btnAdd"));
        QVERIFY(expected.contains(QStringLiteral("btnAdd")));
        add->setVisible(false);
        clicks.clear();
        QTest::keySequence(&window, add->shortcut());
        QCOMPARE(clicks.count(), 0);
    }
};

CELEBRIX_TEST_CLASS(ToolKeysTest)
#include "tst_ToolKeys.moc"
