/*
 * Checks a tree whose nodes are addressed by string keys: its structure and errors, sorting,
 * images, clicks, column and hint widths, and its destruction. Most structural tests start from
 * the six nodes of fill() and compare lists of keys, while failureOf() turns a thrown ControlError
 * into a number to compare. Tests that depend on geometry or input show the tree first and wait
 * for the window, since item rectangles and key events need it. Widths are checked with the QTRY
 * macros, which run the event loop until the tree has refitted itself.
 */
#include "controls/ControlError.h"
#include "controls/KeyedTree.h"
#include "TestRegistry.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using controls::ControlError;
using controls::KeyedTree;
namespace ErrorNo = controls::ControlErrorNumber;

class KeyedTreeTest : public QObject
{
    Q_OBJECT

    static int failureOf(const std::function<void()> &f)
    {
        // Gives the number of the ControlError thrown by the call, or 0 when it returns normally.
        // An exception of another type is not caught and goes on to the test runner.
        try {
            f();
        } catch (const ControlError &e) {
            return e.number();
        }
        return 0;
    }

    // Home, Events (with two children, one of which has a child), Setup.
    static void fill(KeyedTree &tree)
    {
        // An empty parent key makes a root. A parent has to be added before its children, because
        // an unknown parent key is an error.
        tree.addNode({}, QStringLiteral("Home"), QStringLiteral("Home"));
        tree.addNode({}, QStringLiteral("Events"), QStringLiteral("Events"));
        tree.addNode(QStringLiteral("Events"), QStringLiteral("EVT1TYP2"), QStringLiteral("Smith Wedding"));
        tree.addNode(QStringLiteral("EVT1TYP2"), QStringLiteral("FLD1"), QStringLiteral("Event Folder"));
        tree.addNode(QStringLiteral("Events"), QStringLiteral("EVT2TYP2"), QStringLiteral("Jones Party"));
        tree.addNode({}, QStringLiteral("Setup"), QStringLiteral("Setup"));
    }

private slots:
    void nodesKeepTheOrderTheyWereAddedIn()
    {
        KeyedTree tree;
        fill(tree);
        QCOMPARE(tree.rootKeys(), QStringList({"Home", "Events", "Setup"}));
        QCOMPARE(tree.childKeys(QStringLiteral("Events")), QStringList({"EVT1TYP2", "EVT2TYP2"}));
        QCOMPARE(tree.parentKey(QStringLiteral("FLD1")), QStringLiteral("EVT1TYP2"));
        // The root is found by going all the way up: FLD1, EVT1TYP2, Events.
        QCOMPARE(tree.rootKey(QStringLiteral("FLD1")), QStringLiteral("Events"));
        QCOMPARE(tree.nodeText(QStringLiteral("EVT2TYP2")), QStringLiteral("Jones Party"));
    }

    void keysAreUniqueAndMustExist()
    {
        KeyedTree tree;
        fill(tree);
        // Keys are unique in the whole tree and not just among siblings: FLD1 sits under EVT1TYP2,
        // yet it is refused under Setup too.
        QCOMPARE(failureOf([&] { tree.addNode(QStringLiteral("Setup"), QStringLiteral("FLD1"), QStringLiteral("x")); }),
                 ErrorNo::KeyNotUnique);
        QCOMPARE(failureOf([&] { tree.addNode(QStringLiteral("Nowhere"), QStringLiteral("New"), QStringLiteral("x")); }),
                 ErrorNo::ElementNotFound);
        QCOMPARE(failureOf([&] { tree.node(QStringLiteral("EVT9TYP1")); }), ErrorNo::ElementNotFound);
        QCOMPARE(failureOf([&] { tree.removeNode(QStringLiteral("EVT9TYP1")); }), ErrorNo::ElementNotFound);
        // An empty key is valid as a parent, where it stands for the root level, but not as the
        // node's own key.
        QCOMPARE(failureOf([&] { tree.addNode({}, QString(), QStringLiteral("x")); }), ErrorNo::InvalidKey);
        // A failed addition leaves the tree as it was.
        QCOMPARE(tree.nodeCount(), 6);
        QVERIFY(!tree.hasNode(QStringLiteral("New")));
    }

    void removingANodeRemovesItsSubtree()
    {
        KeyedTree tree;
        fill(tree);
        tree.removeNode(QStringLiteral("EVT1TYP2"));
        QVERIFY(!tree.hasNode(QStringLiteral("FLD1")));
        // Six nodes less EVT1TYP2 and its child FLD1.
        QCOMPARE(tree.nodeCount(), 4);
        // The keys of the removed subtree are free again.
        tree.addNode(QStringLiteral("Events"), QStringLiteral("FLD1"), QStringLiteral("again"));
        // Takes EVT2TYP2 and the new FLD1 but keeps Events itself, which leaves the three roots.
        tree.removeChildren(QStringLiteral("Events"));
        QVERIFY(tree.childKeys(QStringLiteral("Events")).isEmpty());
        QCOMPARE(tree.nodeCount(), 3);
    }

    void sortedChildrenStaySorted()
    {
        KeyedTree tree;
        tree.addNode({}, QStringLiteral("EventProfessionals"), QStringLiteral("Preferred Event Pros"));
        tree.addNode(QStringLiteral("EventProfessionals"), QStringLiteral("EVP3"), QStringLiteral("Rosewood Florist"));
        tree.addNode(QStringLiteral("EventProfessionals"), QStringLiteral("EVP1"), QStringLiteral("bella Catering"));
        // Switching sorting on also orders the children already there. Case is ignored: by
        // character code "Rosewood" would come before "bella".
        tree.setSortedChildren(QStringLiteral("EventProfessionals"), true);
        QCOMPARE(tree.childKeys(QStringLiteral("EventProfessionals")), QStringList({"EVP1", "EVP3"}));
        tree.addNode(QStringLiteral("EventProfessionals"), QStringLiteral("EVP2"), QStringLiteral("Marquee Rentals"));
        QCOMPARE(tree.childKeys(QStringLiteral("EventProfessionals")), QStringList({"EVP1", "EVP2", "EVP3"}));
        // A rename moves the node to its new place, so the order becomes Marquee, Rosewood, Zest.
        // The keys stay with their nodes and play no part in the order.
        tree.setNodeText(QStringLiteral("EVP1"), QStringLiteral("Zest Catering"));
        QCOMPARE(tree.childKeys(QStringLiteral("EventProfessionals")), QStringList({"EVP2", "EVP3", "EVP1"}));
    }

    void imagesByKeyOrPosition()
    {
        KeyedTree tree;
        QPixmap red(8, 8), blue(8, 8);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        tree.addImage(QStringLiteral("Client"), QIcon(red));
        tree.addImage(QStringLiteral("Folder"), QIcon(blue));
        // Positions count from 1, so 2 means the second image added, "Folder", which is the blue
        // one.
        QTreeWidgetItem *byIndex = tree.addNode({}, QStringLiteral("A"), QStringLiteral("a"), 2);
        QTreeWidgetItem *byKey = tree.addNode({}, QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("Folder"));
        QTreeWidgetItem *none = tree.addNode({}, QStringLiteral("C"), QStringLiteral("c"));
        QCOMPARE(byIndex->icon(0).pixmap(8).toImage().pixelColor(2, 2), QColor(Qt::blue));
        QCOMPARE(byKey->icon(0).pixmap(8).toImage().pixelColor(2, 2), QColor(Qt::blue));
        QVERIFY(none->icon(0).isNull());
        // Only two images were added. A position past the last gives a null icon and no error.
        QVERIFY(tree.image(3).isNull());
        tree.setBold(QStringLiteral("A"), true);
        QVERIFY(byIndex->font(0).bold());
    }

    void onlyTheUsersChoiceClicksANode()
    {
        KeyedTree tree;
        fill(tree);
        tree.resize(300, 300);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QSignalSpy clicks(&tree, &KeyedTree::nodeClick);

        tree.selectNode(QStringLiteral("FLD1"));
        QCOMPARE(tree.selectedKey(), QStringLiteral("FLD1"));
        // Selecting from code opens the ancestors so that the node can be seen, but it must not
        // raise nodeClick.
        QVERIFY(tree.node(QStringLiteral("EVT1TYP2"))->isExpanded());
        QCOMPARE(clicks.count(), 0);

        // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and
        // not to the tree.
        const QRect home = tree.visualItemRect(tree.node(QStringLiteral("Home")));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, home.center());
        QCOMPARE(clicks.count(), 1);
        // takeFirst() also removes the entry from the spy, so the next click counts as 1 again.
        QCOMPARE(KeyedTree::keyOf(clicks.takeFirst().at(0).value<QTreeWidgetItem *>()), QStringLiteral("Home"));
        // A click on the node already selected is a click too.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, home.center());
        QCOMPARE(clicks.count(), 1);
        clicks.clear();

        // Arrows move without choosing; Return chooses.
        tree.setFocus();
        QTest::keyClick(&tree, Qt::Key_Down);
        QCOMPARE(tree.selectedKey(), QStringLiteral("Events"));
        QCOMPARE(clicks.count(), 0);
        QTest::keyClick(&tree, Qt::Key_Return);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(KeyedTree::keyOf(clicks.first().at(0).value<QTreeWidgetItem *>()), QStringLiteral("Events"));

        // A node that is not available chooses nothing; its children still do.
        tree.setNodeEnabled(QStringLiteral("EVT1TYP2"), false);
        QVERIFY(!tree.isNodeEnabled(QStringLiteral("EVT1TYP2")));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                          tree.visualItemRect(tree.node(QStringLiteral("EVT1TYP2"))).center());
        QCOMPARE(clicks.count(), 1);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.node(QStringLiteral("FLD1"))).center());
        QCOMPARE(clicks.count(), 2);
    }

    // A tree that scrolls to long texts widens its column to a long name
    // added, expanded into view or renamed, and narrows back to its own width.
    void longTextsAreScrolledTo()
    {
        KeyedTree tree;
        tree.resize(150, 200);
        tree.setScrollsToLongTexts(true);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.addNode({}, QStringLiteral("F1"), QStringLiteral("Smith"));
        // Far wider than the 150 pixels of the tree, so the column has to outgrow the viewport
        // once this name is shown.
        const QString longName = QStringLiteral("The Honourable Bartholomew and Wilhelmina Featherstonehaugh-Smythe");
        tree.addNode(QStringLiteral("F1"), QStringLiteral("G1"), longName);
        const auto needed = [&] { return tree.fontMetrics().horizontalAdvance(longName); };
        QTRY_COMPARE(tree.columnWidth(0), tree.viewport()->width()); // the child is not shown yet
        tree.expandNode(QStringLiteral("F1"));
        // The text alone is the lower bound, since the indentation before it takes room in the
        // column as well.
        QTRY_VERIFY(tree.columnWidth(0) > needed());
        QVERIFY(tree.horizontalScrollBar()->maximum() > 0);
        tree.setNodeText(QStringLiteral("G1"), QStringLiteral("Ann"));
        QTRY_COMPARE(tree.columnWidth(0), tree.viewport()->width());
    }

    // A tree whose width hint comes from its texts asks a layout for the
    // room of its longest shown name, refitted as names come, show, change
    // and go; given less it cuts the name and shows it whole in its tip.
    void theWidthHintFollowsTheTextsAndACutTextIsTipped()
    {
        QWidget window;
        auto *tree = new KeyedTree(&window);
        auto *beside = new QWidget(&window);
        auto *row = new QHBoxLayout(&window);
        row->addWidget(tree);
        // The neighbour has the stretch and takes the spare width. The tree is thus left with the
        // width it asks for, and its viewport shows whether the hint was followed.
        row->addWidget(beside, 1);
        tree->setWidthHintFromTexts(true);
        window.resize(900, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        tree->addNode({}, QStringLiteral("F1"), QStringLiteral("Smith"));
        const QString longName = QStringLiteral("The Honourable Bartholomew and Wilhelmina Featherstonehaugh-Smythe");
        tree->addNode(QStringLiteral("F1"), QStringLiteral("G1"), longName);
        // A child of a root is indented by two steps, one for the root level and one for its own.
        // Worked out anew on each call from the current font.
        const auto needed = [&] { return tree->indentation() * 2 + tree->fontMetrics().horizontalAdvance(longName); };
        QTRY_VERIFY(tree->sizeHint().width() < needed()); // the child is not shown yet
        tree->expandNode(QStringLiteral("F1"));
        QTRY_VERIFY(tree->sizeHint().width() > needed());
        QTRY_VERIFY(tree->viewport()->width() > needed());
        QVERIFY(tree->horizontalScrollBar()->maximum() == 0);

        // The room taken away: the name is cut, and its tip shows it whole.
        tree->setMaximumWidth(needed() / 2);
        QTRY_VERIFY(tree->width() <= needed() / 2);
        const QRect cell = tree->visualItemRect(tree->node(QStringLiteral("G1")));
        // A tip request carries the position twice, in the viewport's coordinates and on the
        // screen. It is sent directly, so the test need not wait for the pointer to rest.
        QHelpEvent help(QEvent::ToolTip, cell.center(), tree->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(tree->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), longName);
        // The tip belongs to the whole application and would otherwise stay up after this test.
        QToolTip::hideText();

        tree->setNodeText(QStringLiteral("G1"), QStringLiteral("Ann"));
        QTRY_VERIFY(tree->sizeHint().width() < needed() / 2);
    }

    // A tree goes with its items and their model, which signals the rows
    // removed and a reset on the way: the tree's own handlers must not run
    // then (in the sanitizer build a call on the half-destroyed tree is a
    // report and fails the test). Each row leaves the tree in a state in
    // which its handlers would act on those signals.
    void aTreeGoesWithoutItsHandlersRunning_data()
    {
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("checkBoxes");
        QTest::addColumn<bool>("fitPending");
        // The columns stand for scrolls, checkBoxes and fitPending. A fit can only be outstanding
        // in a tree that scrolls to long texts, so that row sets both.
        QTest::newRow("plain") << false << false << false;
        QTest::newRow("scrolling to long texts") << true << false << false;
        QTest::newRow("with a fit pending") << true << false << true;
        QTest::newRow("with check boxes") << true << true << false;
    }

    void aTreeGoesWithoutItsHandlersRunning()
    {
        QFETCH(bool, scrolls);
        QFETCH(bool, checkBoxes);
        QFETCH(bool, fitPending);
        QWidget page;
        auto *tree = new KeyedTree(&page);
        tree->setCheckBoxes(checkBoxes);
        fill(*tree);
        tree->setScrollsToLongTexts(scrolls);
        // Expanding with scrolling switched on gives the tree a reason to fit its column.
        tree->expandNode(QStringLiteral("Events"));
        if (checkBoxes)
            tree->setChecked(QStringLiteral("EVT1TYP2"), true);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Handles the events still queued before the tree is deleted. The pending row leaves this
        // out, so work queued by then is not cleared first.
        if (!fitPending)
            QCoreApplication::processEvents();
        int signalsWhileGoing = 0;
        const auto count = [&] { ++signalsWhileGoing; };
        // These connections have no receiver object, so they last as long as the model and still
        // count while the tree is being destroyed. The counter is a local that outlives the tree.
        QObject::connect(tree->model(), &QAbstractItemModel::modelReset, count);
        QObject::connect(tree->model(), &QAbstractItemModel::rowsRemoved, count);
        QPointer<KeyedTree> watched(tree);
        // Deleting the child takes it off the page's list of children, so the page does not delete
        // it a second time at the end of the test.
        delete tree;
        QVERIFY(watched.isNull());
        QVERIFY2(signalsWhileGoing > 0, "the model no longer signals while the tree goes: the case shows nothing");
        // Lets anything still queued run now that the tree is gone, so that a late call would show
        // up within this test.
        QCoreApplication::processEvents();
    }
};

CELEBRIX_TEST_CLASS(KeyedTreeTest)
#include "tst_KeyedTree.moc"
