/*
 * Runs accessibleNameFaults on small dialogs and compares what it reports with what each data row
 * expects. A row carries a function that fills an empty dialog and the list of faults as text; an
 * empty list means the controls must pass. The test slot makes the dialog and its layout, lets the
 * row's function fill it, adds an OK button, and checks the dialog once it is shown and active.
 */
#include "TestRegistry.h"
#include "WindowChecks.h"
#include "chart/PieChart.h"
#include "controls/Fields.h"
#include "controls/LabelledName.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace testsupport;

namespace {

using Build = std::function<void(QDialog &)>;

// The parent must already have a layout. The pages are bare widgets without one, so a caller can
// set its own on them.
QTabWidget *tabs(QWidget *parent, const QStringList &captions)
{
    auto *tabs = new QTabWidget(parent);
    for (const QString &caption : captions)
        tabs->addTab(new QWidget, caption);
    parent->layout()->addWidget(tabs);
    return tabs;
}

// A list without a name on the second tab of tabs within the second of two
// tabs; the outer tabs, to choose the one shown.
QTabWidget *listOnNestedTab(QDialog &d)
{
    // The ampersands mark shortcut letters; the faults expected below show the caption without
    // them, as "Travel".
    QTabWidget *outer = tabs(&d, {QStringLiteral("&Guests"), QStringLiteral("Tr&avel")});
    auto *inner = new QTabWidget(outer->widget(1));
    (new QVBoxLayout(outer->widget(1)))->addWidget(inner);
    inner->addTab(new QWidget, QStringLiteral("Arrival"));
    auto *page = new QWidget;
    // The first tab added becomes the current one, so both tab widgets start on their first page
    // and the list on the second inner page is hidden.
    inner->addTab(page, QStringLiteral("Hotel"));
    (new QVBoxLayout(page))->addWidget(new QListWidget(page));
    return outer;
}

} // namespace

// Lets QTest keep a Build in a data column and fetch it again. The macro specialises a Qt
// template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Build)

// The accessible-name check of the window checks, on small windows that
// show what it must find and what it must let pass.
class AccessibleNameCheck : public QObject
{
    Q_OBJECT
private slots:
    void findsUnnamedControls_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("faults"); // "widget | detail"
        // The entry "Reception" is the combo box's value and not its name, so a fault is expected,
        // with "-" as its detail.
        QTest::newRow("combo box telling only its entry") << Build([](QDialog &d) {
            auto *combo = new QComboBox(&d);
            combo->addItem(QStringLiteral("Reception"));
            d.layout()->addWidget(combo);
        }) << QStringList{QStringLiteral("QComboBox in QDialog | -")};
        // The same combo box passes once a label has it as buddy.
        QTest::newRow("combo box with its label") << Build([](QDialog &d) {
            auto *combo = new QComboBox(&d);
            combo->addItem(QStringLiteral("Reception"));
            auto *label = new QLabel(QStringLiteral("&Sub-Event:"), &d);
            label->setBuddy(combo);
            d.layout()->addWidget(label);
            d.layout()->addWidget(combo);
        }) << QStringList();
        // The detail gives the way to the list through the tabs that are not in front: Travel on
        // the outer widget, then Hotel on the inner one.
        QTest::newRow("list on a tab within a tab") << Build([](QDialog &d) { listOnNestedTab(d); })
                                                    << QStringList{QStringLiteral("QListWidget in QDialog | Travel: Hotel:")};
        // Travel is already in front here, so only Hotel is left in the detail.
        QTest::newRow("list on a tab within the tab shown last") << Build([](QDialog &d) { listOnNestedTab(d)->setCurrentIndex(1); })
                                                                 << QStringList{QStringLiteral("QListWidget in QDialog | Hotel:")};
        QTest::newRow("chart") << Build([](QDialog &d) { d.layout()->addWidget(new chart::PieChart(&d)); })
                               << QStringList{QStringLiteral("chart::PieChart in QDialog | -")};
        // A text box in a frame is told the frame's title; the caption beside
        // it must still be its label, or every box of the frame reads alike.
        QTest::newRow("caption beside a box in a frame, not its buddy") << Build([](QDialog &d) {
            auto *frame = new QGroupBox(QStringLiteral("Arrival"), &d);
            d.layout()->addWidget(frame);
            auto *row = new QHBoxLayout(frame);
            row->addWidget(new QLabel(QStringLiteral("Carrier #:"), frame));
            row->addWidget(new QLineEdit(frame));
        }) << QStringList{QStringLiteral("QLineEdit in QDialog | Carrier #:")};
        // "Smith Wedding" is a label too and stands right above the combo box in the grid, but it
        // is a value. The combo box has its own caption as buddy, so nothing may be reported.
        QTest::newRow("value shown above a labelled list") << Build([](QDialog &d) {
            auto *grid = new QGridLayout;
            // QLayout has no addLayout, hence the cast; it holds because the test gives the dialog
            // a QVBoxLayout before calling build.
            static_cast<QVBoxLayout *>(d.layout())->addLayout(grid);
            auto *combo = new QComboBox(&d);
            auto *caption = new QLabel(QStringLiteral("Event Status:"), &d);
            caption->setBuddy(combo);
            grid->addWidget(new QLabel(QStringLiteral("Event Name:"), &d), 0, 0);
            grid->addWidget(new QLabel(QStringLiteral("Smith Wedding"), &d), 0, 1);
            grid->addWidget(caption, 1, 0);
            grid->addWidget(combo, 1, 1);
        }) << QStringList();
        // Three dots are text but tell nothing, so they do not count as a name. The dialog also
        // gets the OK button, and the expected text numbers this one.
        QTest::newRow("button named by dots") << Build([](QDialog &d) { d.layout()->addWidget(new QPushButton(QStringLiteral("..."), &d)); })
                                              << QStringList{QStringLiteral("QPushButton 1 in QDialog | ...")};
        // The label's buddy is the widget around the field, not the field itself. The field must
        // still count as named, and the unit "in." beside it must not be taken for its caption.
        QTest::newRow("amount beside its unit, labelled as a row") << Build([](QDialog &d) {
            auto *row = new QWidget(&d);
            auto *field = new controls::DecimalField(row);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->addWidget(field);
            rowLayout->addWidget(new QLabel(QStringLiteral("in."), row));
            auto *label = new QLabel(QStringLiteral("Top Margin:"), &d);
            label->setBuddy(row);
            d.layout()->addWidget(label);
            d.layout()->addWidget(row);
        }) << QStringList();
    }
    void findsUnnamedControls()
    {
        QFETCH(Build, build);
        QFETCH(QStringList, faults);
        QDialog dialog;
        // Must come before build, as the rows add their widgets through the dialog's layout.
        new QVBoxLayout(&dialog);
        build(dialog);
        // A button with a proper caption in each dialog, which must never turn up among the
        // faults.
        auto *ok = new QPushButton(QStringLiteral("&OK"), &dialog);
        dialog.layout()->addWidget(ok);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList found;
        for (const Fault &f : accessibleNameFaults(&dialog)) {
            // A fault of another kind fails the row at once instead of being mixed into the list.
            QCOMPARE(f.check, QStringLiteral("accessible name"));
            found << f.widget + QStringLiteral(" | ") + f.detail;
        }
        // Compares whole lists, so a missing, extra or repeated fault fails the row, and so does a
        // different order.
        QCOMPARE(found, faults);
    }
};

CELEBRIX_TEST_CLASS(AccessibleNameCheck)
#include "tst_AccessibleNameCheck.moc"
