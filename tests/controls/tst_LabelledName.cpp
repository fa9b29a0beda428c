/*
 * Checks the name a screen reader hears for grids, lists, trees and unit fields, and what nameBy
 * sets. The first test is table driven: each row carries a maker that builds one control with its
 * surroundings in a fresh window, and the test shows the window and compares the spoken name. The
 * later tests build their widgets in place, one to change the label and the name between two
 * shows, the other to call nameBy directly. Names are mostly read through Qt's accessibility
 * interface, so a name Qt derives from a label counts as much as one that was set.
 */
#include "TestRegistry.h"
#include "controls/CheckListBox.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "controls/LabelledName.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace controls;

namespace {

// What a screen reader is told the control is called.
QString spokenName(QWidget *w)
{
    // Asking the interface rather than accessibleName() also catches names that are worked out
    // from a buddy label and not stored in the property.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

using Make = std::function<QWidget *(QWidget *)>;

} // namespace

// The macro specializes a Qt template, so it has to stand at global scope, outside the unnamed
// namespace. It lets a Make be a test data column that QFETCH can read back.
Q_DECLARE_METATYPE(Make)

class LabelledNameTest : public QObject
{
    Q_OBJECT
private slots:
    // Grids, trees and lists take the name Qt gives ordinary fields: their
    // buddy label's text or their group box's title; a field with its unit
    // beside it takes the label of the row.
    void controlsTakeTheirLabelsName_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("name");
        // Needs a control whose parent already has a layout. Rows capture this helper by value,
        // because their makers run in the test function, after this one has returned and its
        // locals are gone.
        const auto labelled = [](QWidget *control, const QString &caption) {
            auto *label = new QLabel(caption, control->parentWidget());
            label->setBuddy(control);
            control->parentWidget()->layout()->addWidget(label);
            control->parentWidget()->layout()->addWidget(control);
            return control;
        };
        QTest::newRow("grid beside its label") << Make([=](QWidget *window) { return labelled(new Grid(window), QStringLiteral("&Guests:")); })
                                               << "Guests:";
        QTest::newRow("tick list beside its label")
            << Make([=](QWidget *window) { return labelled(new CheckListBox(window), QStringLiteral("Hide Columns")); }) << "Hide Columns";
        // A single "&" marks a mnemonic and is dropped, while "&&" stands for one real ampersand:
        // "Sub-&Events && Dates" is spoken as "Sub-Events & Dates".
        QTest::newRow("tree in a frame") << Make([](QWidget *window) {
            auto *frame = new QGroupBox(QStringLiteral("Sub-&Events && Dates"), window);
            window->layout()->addWidget(frame);
            auto *tree = new KeyedTree(frame);
            (new QVBoxLayout(frame))->addWidget(tree);
            return tree;
        }) << "Sub-Events & Dates";
        QTest::newRow("amount beside its unit") << Make([](QWidget *window) {
            auto *row = new QWidget(window);
            auto *label = new QLabel(QStringLiteral("Top Margin:"), window);
            // The buddy is the row and not the field inside it, so the field has to come by its
            // name through its parent.
            label->setBuddy(row);
            window->layout()->addWidget(label);
            window->layout()->addWidget(row);
            auto *field = new DecimalField(row);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->addWidget(field);
            rowLayout->addWidget(new QLabel(QStringLiteral("in."), row));
            return field;
        }) << "Top Margin:";
        QTest::newRow("date beside its label") << Make([=](QWidget *window) { return labelled(new DateField(window), QStringLiteral("Due &Date:")); })
                                               << "Due Date:";
        QTest::newRow("a name of its own") << Make([=](QWidget *window) {
            // The label "Other:" is a rival here: a name set on the grid itself must win over it.
            auto *grid = labelled(new Grid(window), QStringLiteral("Other:"));
            grid->setAccessibleName(QStringLiteral("Rooms"));
            return grid;
        }) << "Rooms";
        QTest::newRow("grid without a label") << Make([](QWidget *window) {
            auto *grid = new Grid(window);
            window->layout()->addWidget(grid);
            return grid;
        }) << "";
    }
    void controlsTakeTheirLabelsName()
    {
        QFETCH(Make, make);
        QFETCH(QString, name);
        QWidget window;
        // Must come before make(), since the makers add their widgets through window->layout().
        new QVBoxLayout(&window);
        QWidget *control = make(&window);
        window.show();
        QCOMPARE(spokenName(control), name);
    }

    // A label whose text changes names its grid by the new text once the
    // grid shows again; a name given from outside meanwhile stays.
    void theNameFollowsTheLabel()
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("Tasks (0)"), &window);
        auto *grid = new Grid(&window);
        label->setBuddy(grid);
        window.show();
        QCOMPARE(spokenName(grid), QStringLiteral("Tasks (0)"));
        label->setText(QStringLiteral("Tasks (3)"));
        // The label changed while the grid was visible; hiding and showing it gives the grid the
        // new show at which it takes up the text.
        grid->hide();
        grid->show();
        QCOMPARE(spokenName(grid), QStringLiteral("Tasks (3)"));
        // The label still reads "Tasks (3)", so a show that overwrote the outside name would fail
        // the last comparison.
        grid->setAccessibleName(QStringLiteral("Tasks"));
        grid->hide();
        grid->show();
        QCOMPARE(spokenName(grid), QStringLiteral("Tasks"));
    }

    // nameBy names what takes no name from a buddy here: a list, and a combo
    // box, which tells its current entry as its name.
    void nameByNamesListsAndCombos()
    {
        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->addItem(QStringLiteral("Reception"));
        auto *frame = new QWidget(&window);
        // The field sits in a frame of its own while its label belongs to the window, so nameBy is
        // tried on two widgets that are not siblings.
        auto *field = new QLineEdit(frame);
        auto *comboLabel = new QLabel(QStringLiteral("&Sub-Event:"), &window);
        auto *fieldLabel = new QLabel(QStringLiteral("Notes:"), &window);
        // The window is never shown in this test, so buddy and name have to be in place as soon as
        // nameBy returns.
        nameBy(comboLabel, combo);
        nameBy(fieldLabel, field);
        QCOMPARE(comboLabel->buddy(), combo);
        QCOMPARE(combo->accessibleName(), QStringLiteral("Sub-Event:"));
        QCOMPARE(fieldLabel->buddy(), field);
        QCOMPARE(spokenName(field), QStringLiteral("Notes:"));
    }
};

CELEBRIX_TEST_CLASS(LabelledNameTest)
#include "tst_LabelledName.moc"
