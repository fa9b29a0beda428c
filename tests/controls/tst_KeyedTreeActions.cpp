/*
 * Plays user actions on KeyedTree and CheckListBox and checks what they signal: drags within and
 * between two trees, ticks, label edits, right clicks, and the selection left by a removal. The
 * drag tests share Seating, which builds a window with two trees and writes each drop or cancelled
 * drag to a log as text. A drag is made of press(), moveTo() and release() in that order, either
 * in one go through drag() or step by step when the state between them matters. In several tests
 * the handlers stand in for the page that would use the tree and change a signal's reference
 * arguments to refuse or correct an action.
 */
#include "controls/CheckListBox.h"
#include "controls/KeyedTree.h"
#include "TestRegistry.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using controls::CheckListBox;
using controls::KeyedTree;

namespace {

// The two trees of a seating page: unseated families and guests, seated
// tables and seats, with a label beside them that takes no drop.
struct Seating
{
    QWidget window;
    // The trees and the label take the window as parent, so it must be declared before them, and
    // it deletes them when it goes.
    KeyedTree *unseated = new KeyedTree(&window);
    KeyedTree *seated = new KeyedTree(&window);
    QLabel *elsewhere = new QLabel(QStringLiteral("Room plan"), &window);
    QStringList log;
    bool refuseFamilies = false;

    Seating()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(unseated);
        layout->addWidget(seated);
        layout->addWidget(elsewhere);
        QPixmap guest(16, 16);
        guest.fill(Qt::darkBlue);
        for (KeyedTree *tree : {unseated, seated}) {
            tree->addImage(QStringLiteral("Guest"), QIcon(guest));
            tree->setDragAndDrop(true);
            // The trees report a drop on the tree that received it, with the source passed along.
            // A line reads "unseated GST11 > seated TBL01SET01"; over empty space the target key
            // is empty and the line ends in a space.
            QObject::connect(tree, &KeyedTree::nodeDropped, tree,
                             [this, tree](KeyedTree *source, const QString &sourceKey, const QString &targetKey) {
                                 log << QStringLiteral("%1 %2 > %3 %4").arg(name(source), sourceKey, name(tree), targetKey);
                             });
            // The answer goes back through the reference. The flag is read when a drag starts, so
            // a test can set it after the window is built.
            QObject::connect(tree, &KeyedTree::dragStarting, tree, [this](const QString &key, bool &cancel) {
                cancel = refuseFamilies && key.startsWith(QStringLiteral("GRP"));
            });
            QObject::connect(tree, &KeyedTree::dragCancelled, tree, [this] { log << QStringLiteral("cancelled"); });
        }
        // Both trees have a node "Root". Keys need to be unique within one tree only, which is why
        // the log names the tree as well.
        unseated->addNode({}, QStringLiteral("Root"), QStringLiteral("Unseated (2)"));
        unseated->addNode(QStringLiteral("Root"), QStringLiteral("GRP1"), QStringLiteral("The Lees"));
        unseated->addNode(QStringLiteral("GRP1"), QStringLiteral("GST11"), QStringLiteral("Ann Lee"), QStringLiteral("Guest"));
        seated->addNode({}, QStringLiteral("Root"), QStringLiteral("Seated (0)"));
        seated->addNode(QStringLiteral("Root"), QStringLiteral("TBL01"), QStringLiteral("Table 01"));
        seated->addNode(QStringLiteral("TBL01"), QStringLiteral("TBL01SET01"), QStringLiteral("01:"));
        // A node in a closed branch has an empty rectangle, so at() would give no usable point for
        // it.
        unseated->expandAll();
        seated->expandAll();
        window.resize(700, 400);
        window.show();
    }

    // For a drag that starts and ends in one tree both names in the log are the same.
    QString name(const KeyedTree *tree) const { return tree == seated ? QStringLiteral("seated") : QStringLiteral("unseated"); }

    static QPoint at(KeyedTree *tree, const QString &key)
    {
        // In viewport coordinates. The node must be in an open branch and the window laid out, so
        // tests wait for the window before they ask for points.
        return tree->visualItemRect(tree->node(key)).center();
    }

    // Presses on the node, moves over the target point and lets go there.
    // While a button is held the pressed widget receives the mouse, wherever
    // the pointer goes, so the events go to it at the target's position.
    void drag(KeyedTree *from, const QString &key, QWidget *to, const QPoint &target, Qt::MouseButton button = Qt::LeftButton)
    {
        press(from, key, button);
        moveTo(from, to, target, button);
        release(from, to, target, button);
    }
    void press(KeyedTree *from, const QString &key, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint start = at(from, key);
        QTest::mousePress(from->viewport(), button, {}, start);
        // A press alone is not yet a drag. The move of 8 pixels to the right sets it going, while
        // the pointer is still close to the node it started from.
        sendMove(from->viewport(), start + QPoint(8, 0), button);
    }
    static void moveTo(KeyedTree *from, QWidget *to, const QPoint &target, Qt::MouseButton button = Qt::LeftButton)
    {
        // The target is given in the coordinates of the widget aimed at. It goes by way of the
        // screen into those of the pressed viewport, where it may well lie outside the rectangle
        // or be negative.
        sendMove(from->viewport(), from->viewport()->mapFromGlobal(to->mapToGlobal(target)), button);
    }
    static void release(KeyedTree *from, QWidget *to, const QPoint &target, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(from->viewport(), button, {}, from->viewport()->mapFromGlobal(to->mapToGlobal(target)));
    }

    static void sendMove(QWidget *widget, const QPoint &pos, Qt::MouseButton held)
    {
        // A move is not caused by a button, so that argument is NoButton, and the held button goes
        // into the set of buttons down. Without it the move would look like plain hovering.
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }
};

} // namespace

class KeyedTreeActionsTest : public QObject
{
    Q_OBJECT
private slots:
    void dragsBetweenTheTreesOfAWindow_data()
    {
        // The first column selects the branch taken in the test, the second is the whole log
        // expected, and the third is the key still marked in the seated tree afterwards.
        QTest::addColumn<QString>("drag");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("seatedHighlight");
        QTest::newRow("a guest onto a seat") << "guest to seat" << QStringList{"unseated GST11 > seated TBL01SET01"}
                                             << "TBL01SET01";
        // The space before the closing quote belongs to the expected text, as the empty target key
        // follows it.
        QTest::newRow("onto empty space") << "guest to space" << QStringList{"unseated GST11 > seated "} << "";
        QTest::newRow("within its own tree") << "guest to family" << QStringList{"unseated GST11 > unseated GRP1"} << "";
        QTest::newRow("out of both trees") << "guest away" << QStringList{"cancelled"} << "";
        // An empty log means that the drag never began: a drag under way and let go without a
        // target would have logged "cancelled". The refused drag is told apart in the same way.
        QTest::newRow("a right drag") << "right drag" << QStringList{} << "";
        QTest::newRow("a drag the page refuses") << "family" << QStringList{} << "";
    }
    void dragsBetweenTheTreesOfAWindow()
    {
        QFETCH(QString, drag);
        QFETCH(QStringList, log);
        QFETCH(QString, seatedHighlight);
        Seating s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QSignalSpy over(s.seated, &KeyedTree::dragOver);
        const QPoint seat = Seating::at(s.seated, QStringLiteral("TBL01SET01"));
        // Ten pixels above the bottom of the viewport, well below the three rows of the seated
        // tree.
        const QPoint space(20, s.seated->viewport()->height() - 10);
        if (drag == QLatin1String("guest to seat"))
            s.drag(s.unseated, QStringLiteral("GST11"), s.seated->viewport(), seat);
        else if (drag == QLatin1String("guest to space"))
            s.drag(s.unseated, QStringLiteral("GST11"), s.seated->viewport(), space);
        else if (drag == QLatin1String("guest to family"))
            s.drag(s.unseated, QStringLiteral("GST11"), s.unseated->viewport(), Seating::at(s.unseated, QStringLiteral("GRP1")));
        else if (drag == QLatin1String("guest away"))
            s.drag(s.unseated, QStringLiteral("GST11"), s.elsewhere, s.elsewhere->rect().center());
        else if (drag == QLatin1String("right drag"))
            s.drag(s.unseated, QStringLiteral("GST11"), s.seated->viewport(), seat, Qt::RightButton);
        else {
            // Has to be set before the press and move that start the drag. The Lees are then
            // refused because their key GRP1 begins with "GRP".
            s.refuseFamilies = true;
            s.drag(s.unseated, QStringLiteral("GRP1"), s.seated->viewport(), seat);
        }
        QCOMPARE(s.log, log);
        // The mark of a drop on a seat remains after the release.
        QCOMPARE(s.seated->dropHighlight(), seatedHighlight);
        QVERIFY(!s.unseated->isDragging());
        if (drag == QLatin1String("guest to seat"))
            QVERIFY(over.count() >= 1);
        // A press selects the node whatever the button.
        QCOMPARE(s.unseated->selectedKey(), drag == QLatin1String("family") ? QStringLiteral("GRP1") : QStringLiteral("GST11"));
    }

    // Only the tree under the pointer marks where a drop would go: a tree the
    // pointer crossed and left, or a drag ended outside both, keeps no mark.
    void theDropHighlightFollowsThePointer_data()
    {
        QTest::addColumn<bool>("backHome");
        QTest::newRow("across the seats and back to its own tree") << true;
        QTest::newRow("across the seats and out of both trees") << false;
    }
    void theDropHighlightFollowsThePointer()
    {
        QFETCH(bool, backHome);
        Seating s;
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        // The button stays down until release() below, so the marks can be checked while the drag
        // is under way.
        s.press(s.unseated, QStringLiteral("GST11"));
        QVERIFY(s.unseated->isDragging());
        Seating::moveTo(s.unseated, s.seated->viewport(), Seating::at(s.seated, QStringLiteral("TBL01SET01")));
        QCOMPARE(s.seated->dropHighlight(), QStringLiteral("TBL01SET01"));
        // The source tree must show no mark while the pointer is over the other one.
        QCOMPARE(s.unseated->dropHighlight(), QString());
        QWidget *end = backHome ? s.unseated->viewport() : static_cast<QWidget *>(s.elsewhere);
        const QPoint at = backHome ? Seating::at(s.unseated, QStringLiteral("GRP1")) : s.elsewhere->rect().center();
        Seating::moveTo(s.unseated, end, at);
        // Leaving the seated tree has to clear its mark at once, before the button is let go.
        QCOMPARE(s.seated->dropHighlight(), QString());
        QCOMPARE(s.unseated->dropHighlight(), backHome ? QStringLiteral("GRP1") : QString());
        Seating::release(s.unseated, end, at);
        QCOMPARE(s.log, QStringList{backHome ? QStringLiteral("unseated GST11 > unseated GRP1") : QStringLiteral("cancelled")});
        QCOMPARE(s.seated->dropHighlight(), QString());
        // When the drag ends on a node of its own tree, the mark there outlasts the release, as it
        // does in the seated tree.
        QCOMPARE(s.unseated->dropHighlight(), backHome ? QStringLiteral("GRP1") : QString());
        // Nothing is painted as marked in the tree that was crossed.
        QVERIFY(!s.seated->node(QStringLiteral("TBL01SET01"))->data(0, Qt::BackgroundRole).isValid());
    }

    void ticksSpreadOverThreeLevels()
    {
        KeyedTree tree;
        tree.setCheckBoxes(true);
        tree.addNode({}, QStringLiteral("ETP1"), QStringLiteral("Wedding"));
        tree.addNode(QStringLiteral("ETP1"), QStringLiteral("EVT1"), QStringLiteral("Ames"));
        tree.addNode(QStringLiteral("EVT1"), QStringLiteral("CHK1"), QStringLiteral("Flowers"));
        tree.addNode(QStringLiteral("EVT1"), QStringLiteral("CHK2"), QStringLiteral("Music"));
        tree.addNode(QStringLiteral("ETP1"), QStringLiteral("EVT2"), QStringLiteral("Bell"));
        tree.addNode(QStringLiteral("EVT2"), QStringLiteral("CHK3"), QStringLiteral("Cake"));
        tree.expandAll();
        QStringList userTicks;
        // The checklists page's handling of a tick.
        connect(&tree, &KeyedTree::nodeCheck, &tree, [&](const QString &key, bool checked) {
            userTicks << QStringLiteral("%1 %2").arg(key).arg(checked);
            tree.setSubtreeChecked(key, checked);
            tree.updateParentCheck(key);
        });
        tree.show();
        QVERIFY(QTest::qWaitForWindowActive(&tree));
        // The space bar acts on the current item, so the node is made current first. The tick then
        // comes from a key press and counts as the user's.
        const auto tick = [&](const char *key) {
            tree.setCurrentItem(tree.node(QString::fromLatin1(key)));
            QTest::keyClick(tree.viewport(), Qt::Key_Space);
        };
        // Goes down to CHK1 and CHK2. ETP1 stays unticked because its other child, EVT2, is not
        // ticked.
        tick("EVT1");
        QCOMPARE(tree.checkedKeys(), (QStringList{"EVT1", "CHK1", "CHK2"}));
        // CHK3 is the only child of EVT2, so EVT2 becomes ticked. Now both events are, and ETP1
        // follows.
        tick("CHK3");
        QCOMPARE(tree.checkedKeys(), (QStringList{"ETP1", "EVT1", "CHK1", "CHK2", "EVT2", "CHK3"}));
        // One child without a tick is enough to clear EVT1 and then ETP1. CHK2 and the other event
        // keep theirs.
        tick("CHK1");
        QCOMPARE(tree.checkedKeys(), (QStringList{"CHK2", "EVT2", "CHK3"}));
        QCOMPARE(userTicks, (QStringList{"EVT1 1", "CHK3 1", "CHK1 0"}));
        // Ticks set from code raise nothing; siblings and their subtrees go together.
        tree.setSiblingsChecked(QStringLiteral("EVT1"), true);
        // EVT1 with CHK1 and CHK2, and EVT2 with CHK3. The parent ETP1 is not brought up to date
        // by this call.
        QCOMPARE(tree.checkedKeys().size(), 5);
        tree.setChecked(QStringLiteral("ETP1"), false);
        // Still the three ticks made with the space bar.
        QCOMPARE(userTicks.size(), 3);
    }

    void theSelectionAfterARemoval_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("after");
        // The columns are the node selected, the node removed and the node selected afterwards.
        // All rows use the same tree: R holds A, B and C, and C holds C1.
        QTest::newRow("the next sibling") << "B" << "B" << "C";
        QTest::newRow("the previous sibling for the last") << "C" << "C" << "B";
        QTest::newRow("the parent for an only child") << "C1" << "C1" << "C";
        // The selected C1 goes along with its parent. The replacement is sought from the removed
        // node C, which is the last of its siblings, so the one before it is taken.
        QTest::newRow("from an ancestor") << "C1" << "C" << "B";
        QTest::newRow("another node stays selected") << "A" << "C" << "A";
        // Removing the root takes all the nodes with it, and the selected key is then empty.
        QTest::newRow("none when the tree empties") << "R" << "R" << "";
    }
    void theSelectionAfterARemoval()
    {
        QFETCH(QString, selected);
        QFETCH(QString, removed);
        QFETCH(QString, after);
        KeyedTree tree;
        tree.addNode({}, QStringLiteral("R"), QStringLiteral("Root"));
        for (const char *key : {"A", "B", "C"})
            tree.addNode(QStringLiteral("R"), QString::fromLatin1(key), QString::fromLatin1(key));
        tree.addNode(QStringLiteral("C"), QStringLiteral("C1"), QStringLiteral("C1"));
        QSignalSpy clicks(&tree, &KeyedTree::nodeClick);
        tree.selectNode(selected);
        tree.removeNode(removed);
        QCOMPARE(tree.selectedKey(), after);
        // The move of the selection to another node is not the user's choice and must not count as
        // a click.
        QCOMPARE(clicks.count(), 0);
    }

    void visibleSortedAndWalkedInOrder()
    {
        KeyedTree tree;
        // Set before the roots are added, so each one goes straight to its place. Case is ignored:
        // by character code "ames" would come after "Mills".
        tree.setSortedRoots(true);
        for (const char *name : {"Mills", "ames", "Cole"})
            tree.addNode({}, QString::fromLatin1(name), QString::fromLatin1(name));
        // Forty children are far more than the window of 120 pixels set below can show, so
        // reaching the last one takes scrolling.
        for (int i = 0; i < 40; ++i)
            tree.addNode(QStringLiteral("Mills"), QStringLiteral("M%1").arg(i), QStringLiteral("Guest %1").arg(i));
        QCOMPARE(tree.rootKeys(), (QStringList{"ames", "Cole", "Mills"}));
        // Only the text changes. The key stays "ames", although the node now sorts last as "Zane".
        tree.setNodeText(QStringLiteral("ames"), QStringLiteral("Zane"));
        QCOMPARE(tree.rootKeys(), (QStringList{"Cole", "Mills", "ames"}));
        // A parent comes before its children, and those come before the next root. The closed
        // branch of Mills is walked too.
        QCOMPARE(tree.keysInOrder().mid(0, 3), (QStringList{"Cole", "Mills", "M0"}));
        QCOMPARE(tree.keysInOrder().last(), QStringLiteral("ames"));
        tree.resize(200, 120);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.selectNode(QStringLiteral("Cole"));
        tree.ensureVisible(QStringLiteral("M39"));
        QVERIFY(tree.node(QStringLiteral("Mills"))->isExpanded());
        // A row that is partly in view is enough. In a closed branch the rectangle would be empty
        // and the check would fail.
        QVERIFY(tree.viewport()->rect().intersects(tree.visualItemRect(tree.node(QStringLiteral("M39")))));
        QCOMPARE(tree.selectedKey(), QStringLiteral("Cole"));
    }

    void labelEditsTheHandlerMayRefuse()
    {
        KeyedTree tree;
        tree.addNode({}, QStringLiteral("ETP1"), QStringLiteral("Wedding"));
        tree.addNode({}, QStringLiteral("ETP2"), QStringLiteral("Party"));
        tree.setLabelEditing(true);
        // Called before an editor opens. Setting cancel keeps ETP2 from being edited at all, so
        // isEditingLabel() is false right afterwards.
        connect(&tree, &KeyedTree::beforeLabelEdit, &tree,
                [](const QString &key, bool &cancel) { cancel = key == QLatin1String("ETP2"); });
        // The text is handed over by reference, and what the handler leaves in it becomes the
        // label. Trimming comes first, so that a text of spaces alone counts as empty and is
        // refused.
        connect(&tree, &KeyedTree::afterLabelEdit, &tree, [](const QString &, QString &text, bool &cancel) {
            text = text.trimmed();
            cancel = text.isEmpty();
        });
        tree.show();
        QVERIFY(QTest::qWaitForWindowActive(&tree));
        tree.startLabelEdit(QStringLiteral("ETP2"));
        QVERIFY(!tree.isEditingLabel());
        const auto rename = [&](const QString &text) {
            tree.startLabelEdit(QStringLiteral("ETP1"));
            // Item views create their editors as children of the viewport, so the line edit is
            // found there once editing has started.
            auto *editor = tree.viewport()->findChild<QLineEdit *>();
            QVERIFY(editor);
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
            // The editor may close only after further events, so this waits before the label is
            // read or the next edit begins.
            QTRY_VERIFY(!tree.isEditingLabel());
        };
        rename(QStringLiteral("  Garden Wedding "));
        QCOMPARE(tree.nodeText(QStringLiteral("ETP1")), QStringLiteral("Garden Wedding"));
        // Three spaces are trimmed to nothing and the edit is cancelled, so the name from the
        // first edit must remain.
        rename(QStringLiteral("   "));
        QCOMPARE(tree.nodeText(QStringLiteral("ETP1")), QStringLiteral("Garden Wedding"));
    }

    void rightClicksAndSelectedPictures()
    {
        KeyedTree tree;
        QPixmap closed(16, 16), open(16, 16);
        closed.fill(Qt::gray);
        open.fill(Qt::yellow);
        tree.addImage(QStringLiteral("Closed"), QIcon(closed));
        tree.addImage(QStringLiteral("Open"), QIcon(open));
        // The first image key is for the normal state and the second for the selected one. Both
        // end up in a single icon as its Normal and Selected modes, so the node need not be
        // selected to check them.
        tree.addNode({}, QStringLiteral("FLD1"), QStringLiteral("Folder"), QStringLiteral("Closed"), QStringLiteral("Open"));
        const QIcon icon = tree.node(QStringLiteral("FLD1"))->icon(0);
        QCOMPARE(icon.pixmap(16, QIcon::Normal).toImage().pixelColor(4, 4), QColor(Qt::gray));
        QCOMPARE(icon.pixmap(16, QIcon::Selected).toImage().pixelColor(4, 4), QColor(Qt::yellow));
        tree.resize(200, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QSignalSpy right(&tree, &KeyedTree::nodeRightClick);
        // The second point lies near the bottom of a tree 200 pixels high, far below its single
        // row.
        for (const QPoint &pos : {tree.visualItemRect(tree.node(QStringLiteral("FLD1"))).center(), QPoint(10, 180)}) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, tree.viewport()->mapToGlobal(pos));
            QCoreApplication::sendEvent(tree.viewport(), &menu);
        }
        QCOMPARE(right.count(), 2);
        QCOMPARE(right.at(0).at(0).toString(), QStringLiteral("FLD1"));
        // A right click on empty space is signalled too, with an empty key in place of a node's.
        QCOMPARE(right.at(1).at(0).toString(), QString());
    }

    void checkListsTellTheUsersTicksOnly()
    {
        CheckListBox list;
        // count() is read before the entry is added, so the data are 1 to 4 and the entry at index
        // 2 carries 3.
        for (const char *caption : {"EventName", "Checklist Name", "Time", "Assigned To"})
            list.addEntry(QString::fromLatin1(caption), list.count() + 1);
        QSignalSpy ticks(&list, &CheckListBox::itemCheck);
        // This tick comes from code and must stay silent, yet it counts among the checked entries
        // below.
        list.setChecked(0, true);
        QCOMPARE(ticks.count(), 0);
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.setCurrentRow(2);
        QTest::keyClick(list.viewport(), Qt::Key_Space);
        QCOMPARE(ticks.count(), 1);
        // The signal carries the index of the entry and its new state, not the data stored with
        // it.
        QCOMPARE(ticks.first(), (QVariantList{2, true}));
        QCOMPARE(list.checkedIndexes(), (QList<int>{0, 2}));
        QCOMPARE(list.entryData(2).toInt(), 3);
    }
};

// The moc output is included after the class because Q_OBJECT stands in a source file and the
// generated code needs the full class definition.
CELEBRIX_TEST_CLASS(KeyedTreeActionsTest)
#include "tst_KeyedTreeActions.moc"
