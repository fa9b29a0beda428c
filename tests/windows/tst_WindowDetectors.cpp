/*
 * Tries the window checks on small dialogs built for the purpose, some with one planted fault and
 * some without, and compares the reported faults with the expected texts. A row of test data
 * carries a function that fills a dialog and the list of faults due from it. The test hands its
 * check to run(), which makes the dialog and its layout, lets the row fill it, and has
 * faultsFound() show and activate it before the check looks. The comparison is exact and in order,
 * so a fault too many fails as much as one missed. The tests of text kinds and of Escape have
 * columns of their own, as the first needs no window and the second needs special dialog classes.
 */
#include "TestRegistry.h"
#include "Clipping.h"
#include "WindowChecks.h"
#include "controls/Grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using namespace testsupport;

namespace {

// Builds the window a case plants its fault in (or shows it is free of one).
struct Plant
{
    // Called by run() once the dialog has its vertical layout and before it is shown, so sizes
    // fixed here already hold at the first layout pass.
    std::function<void(QDialog &)> build;
};

// Returns the widget in its own type, so a row can go on to call a setter such as setFixedWidth()
// on it. The layout gives the widget the dialog as its parent, so widgets made without one are
// still freed with it. The dialog must have a layout here. The name given is the one the expected
// fault texts repeat.
template <typename W>
W *addTo(QDialog &d, W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    d.layout()->addWidget(w);
    return w;
}

// The dialog's controls placed by its code, without a layout: the program
// widens a dialog laid out by Qt to its title, but leaves such a one as it
// is, as the checks may still meet it.
QPushButton *placedOK(QDialog &d)
{
    // Deleting the layout takes it off the dialog, so d.layout() is null from here on and addTo()
    // can no longer be used in the same row. That is why the button gets the dialog as its parent
    // directly.
    delete d.layout();
    auto *ok = new QPushButton(QStringLiteral("&OK"), &d);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Without a default button the dialog check would report that as well, and the rows using this
    // expect only the cut title.
    ok->setDefault(true);
    ok->move(10, 10);
    return ok;
}

// A grid of the screens with the columns (key = caption) and one row.
controls::Grid *gridWith(QDialog &d, const QList<controls::ColumnSpec> &columns, const QStringList &row)
{
    auto *g = addTo(d, new controls::Grid(&d), "grdItems");
    // Columns come before the row, whose texts are given in the order of the columns.
    g->setColumns(columns);
    g->addRow(row);
    return g;
}

// Rows give widths in pixels, while the spec takes twips, hence the conversion. With the type left
// at Text an amount is held as plain text, which the rows with cut amounts and dates rely on.
controls::ColumnSpec columnOf(const char *caption, int widthPixels, controls::DataType type = controls::DataType::Text)
{
    controls::ColumnSpec spec;
    spec.key = spec.caption = QString::fromLatin1(caption);
    spec.width = controls::pixelsToTwips(widthPixels);
    spec.type = type;
    return spec;
}

// Longer than the narrow fields and columns below can show, and free of digits, so it counts as a
// name and not as a value. Rows use it both as the content and in the expected fault, which keeps
// the two alike.
const QString LongName = QStringLiteral("Marie-Thérèse Anne-Sophie Fitzgerald-Montgomery");

// Shows the dialog the case built, active, and gives the faults the check
// finds as "check | widget | detail".
QStringList faultsFound(QDialog &dialog, const std::function<QList<Fault>(QWidget *)> &check)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // This function returns a list and so cannot use QVERIFY. The message goes back in place of
    // the faults and matches no expected list, not even an empty one, so the row fails and shows
    // the reason.
    if (!QTest::qWaitForWindowActive(&dialog))
        return {QStringLiteral("the dialog did not become active")};
    QStringList faults;
    // The order in which the check gives its faults is kept, and the comparison depends on it. A
    // label cut to 40 pixels gives "clipped | lblGuests (QLabel) | Estimated # of Guests:".
    for (const Fault &f : check(&dialog))
        faults << f.check + QStringLiteral(" | ") + f.widget + QStringLiteral(" | ") + f.detail;
    return faults;
}

// A dialog whose own keys eat Escape, or whose Cancel is an OK.
class EscapeEater : public QDialog
{
protected:
    // QDialog turns Escape into reject() in its own key handler. Escape never gets that far here,
    // so the dialog stays open, while other keys such as Enter work as usual.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Escape)
            QDialog::keyPressEvent(event);
    }
};

class AcceptingCancel : public QDialog
{
public:
    // QDialog calls the virtual reject() on Escape, so with this override Escape closes the dialog
    // with the result Accepted.
    void reject() override { accept(); }
};

} // namespace

// QTest::addColumn and QFETCH need Plant as a known metatype. The macro has to stand outside the
// namespace and before the class that uses the type.
Q_DECLARE_METATYPE(Plant)

// Each check of the window checks on small windows with a fault planted in
// them, and on the same windows without it: a check that stopped finding
// its faults fails here, not silently over the program's windows.
class WindowDetectors : public QObject
{
    Q_OBJECT

    static void addColumns()
    {
        // The names and types must match the QFETCH calls in run(). A data function whose test
        // goes through run() calls this before adding its first row.
        QTest::addColumn<Plant>("plant");
        QTest::addColumn<QStringList>("faults"); // "check | widget | detail"
    }
    // The case's window, and the faults the check finds in it.
    static void run(const std::function<QList<Fault>(QWidget *)> &check)
    {
        QFETCH(Plant, plant);
        QFETCH(QStringList, faults);
        QDialog dialog;
        // The layout installs itself on the dialog given as its parent. It has to be there before
        // build() runs, since addTo() adds to it.
        new QVBoxLayout(&dialog);
        plant.build(dialog);
        // The dialog lives on the stack, so the widgets the row added go with it and nothing
        // carries over to the next row.
        QCOMPARE(faultsFound(dialog, check), faults);
    }

private slots:
    // What a cut text is decides the rule it falls under: an amount, count,
    // date or time is never cut; a name may be where the room is used up.
    void kindOfText_data()
    {
        QTest::addColumn<QString>("locale"); // the user's
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::newRow("dollars") << QStringLiteral("en_US") << QStringLiteral("$9,999,999.99") << QStringLiteral("amount");
        QTest::newRow("dollars owed") << QStringLiteral("en_US") << QStringLiteral("($1,500.00)") << QStringLiteral("amount");
        QTest::newRow("euros, no-break space") << QStringLiteral("de_DE") << QStringLiteral("9.999.999,99\u00a0\u20ac") << QStringLiteral("amount");
        QTest::newRow("count") << QStringLiteral("en_US") << QStringLiteral("150") << QStringLiteral("count");
        QTest::newRow("long date") << QStringLiteral("en_US") << QStringLiteral("Wednesday, September 16, 2026") << QStringLiteral("date");
        QTest::newRow("German long date") << QStringLiteral("de_DE") << QStringLiteral("Mittwoch, 16. März 2026") << QStringLiteral("date");
        QTest::newRow("short date") << QStringLiteral("en_US") << QStringLiteral("09/16/2026") << QStringLiteral("date");
        QTest::newRow("German short date") << QStringLiteral("de_DE") << QStringLiteral("16.09.26") << QStringLiteral("date");
        QTest::newRow("time") << QStringLiteral("en_US") << QStringLiteral("11:45 PM") << QStringLiteral("time");
        QTest::newRow("German time") << QStringLiteral("de_DE") << QStringLiteral("23:45") << QStringLiteral("time");
        // These last rows hold signs that a looser reading would take for a value: a hyphen, a
        // number at the end, a four-digit number at the start. Their kind is the empty string.
        QTest::newRow("name") << QStringLiteral("en_US") << QStringLiteral("Fitzgerald-Montgomery") << QString();
        QTest::newRow("table with a number") << QStringLiteral("en_US") << QStringLiteral("Table 12") << QString();
        QTest::newRow("street with a year-like number") << QStringLiteral("en_US") << QStringLiteral("2026 Maple Avenue") << QString();
    }
    void kindOfText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, kind);
        // A default-constructed QLocale holds the present default, kept here to be put back.
        // valueKindOfText() is given only the text, so the row's locale can reach it only as the
        // default.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QString found = valueKindOfText(text);
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the row's locale set for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(found, kind);
    }

    // The first word of an expected fault shows the rule applied. "clipped" is a widget's own
    // caption or text, "clipped text" a name in a column of a view, and "clipped value" an amount
    // or date in either place.
    void cutTexts_data()
    {
        addColumns();
        QTest::newRow("label narrower than its caption") << Plant{[](QDialog &d) {
            addTo(d, new QLabel(QStringLiteral("Estimated # of Guests:")), "lblGuests")->setFixedWidth(40);
        }} << QStringList{QStringLiteral("clipped | lblGuests (QLabel) | Estimated # of Guests:")};
        QTest::newRow("button narrower than its caption") << Plant{[](QDialog &d) {
            // The ampersand only marks the shortcut letter and is not drawn, so the expected text
            // is "Add Selected Templates" without it.
            addTo(d, new QPushButton(QStringLiteral("&Add Selected Templates")), "cmdAdd")->setFixedWidth(60);
        }} << QStringList{QStringLiteral("clipped | cmdAdd (QPushButton) | Add Selected Templates")};
        QTest::newRow("tab out of its bar") << Plant{[](QDialog &d) {
            // The fault is expected on the tab bar inside the tab widget, under the object name Qt
            // gives that bar, and not on tabInfo.
            auto *tabs = addTo(d, new QTabWidget, "tabInfo");
            tabs->addTab(new QWidget, QStringLiteral("Delivery and Payment Information"));
            tabs->setFixedWidth(90);
        }} << QStringList{QStringLiteral("clipped | qt_tabwidget_tabbar (QTabBar) | Delivery and Payment Information")};
        QTest::newRow("line box narrower than its name") << Plant{[](QDialog &d) {
            addTo(d, new QLineEdit(LongName), "txtName")->setFixedWidth(80);
        }} << QStringList{QStringLiteral("clipped | txtName (QLineEdit) | ") + LongName};
        // The tip shows the whole name, but the box takes 80 of the dialog's 400 pixels and could
        // simply be wider, so the cut still counts. In the next row the box already fills a dialog
        // of 120 pixels, and there the tip is enough.
        QTest::newRow("line box whole in its tip, with room beside it") << Plant{[](QDialog &d) {
            auto *edit = addTo(d, new QLineEdit(LongName), "txtName");
            edit->setFixedWidth(80);
            edit->setToolTip(LongName);
            d.setFixedWidth(400);
        }} << QStringList{QStringLiteral("clipped | txtName (QLineEdit) | ") + LongName};
        QTest::newRow("line box whole in its tip where the room is used up") << Plant{[](QDialog &d) {
            addTo(d, new QLineEdit(LongName), "txtName")->setToolTip(LongName);
            d.setFixedWidth(120);
        }} << QStringList();
        // Here too the room is used up and the tip is whole, yet a fault is expected: the tip
        // excuses a cut name but not a cut amount.
        QTest::newRow("amount in a line box, whole in its tip") << Plant{[](QDialog &d) {
            addTo(d, new QLineEdit(QStringLiteral("$9,999,999.99")), "txtTotal")->setToolTip(QStringLiteral("$9,999,999.99"));
            d.setFixedWidth(60);
        }} << QStringList{QStringLiteral("clipped value | txtTotal (QLineEdit) | $9,999,999.99")};
        QTest::newRow("list box, its longest entry") << Plant{[](QDialog &d) {
            auto *combo = addTo(d, new QComboBox, "cboCity");
            // One fault is expected for the box, not one for each entry, and it names the longest:
            // 24 characters against 21 and 4.
            combo->addItems({QStringLiteral("Saint-Jean-sur-Richelieu"), QStringLiteral("Castellón de la Plana"), QStringLiteral("Bath")});
            combo->setFixedWidth(90);
        }} << QStringList{QStringLiteral("clipped | cboCity (QComboBox) | Saint-Jean-sur-Richelieu")};
        QTest::newRow("amount in a label") << Plant{[](QDialog &d) {
            addTo(d, new QLabel(QStringLiteral("$9,999,999.99")), "lblTotal")->setFixedWidth(30);
        }} << QStringList{QStringLiteral("clipped value | lblTotal (QLabel) | $9,999,999.99")};
        // A column of the grid's own money type keeps its amounts whole by
        // itself; one that holds them as texts does not.
        QTest::newRow("amount column of a grid") << Plant{[](QDialog &d) {
            // The amount is written in the default locale's format, and the expected fault names
            // the column instead of the text, so it stays the same whatever the currency format.
            gridWith(d, {columnOf("Item", 120), columnOf("Total", 60)}, {QStringLiteral("Cake"), QLocale().toCurrencyString(9999999.99)});
        }} << QStringList{QStringLiteral("clipped value | grdItems (controls::Grid) | column Total")};
        QTest::newRow("date in a text column") << Plant{[](QDialog &d) {
            gridWith(d, {columnOf("Due Date", 80)}, {QStringLiteral("Wednesday, September 16, 2026")});
        }} << QStringList{QStringLiteral("clipped value | grdItems (controls::Grid) | column Due Date")};
        QTest::newRow("name cut beside a column with room to spare") << Plant{[](QDialog &d) {
            // The columns ask for 60 and 300 pixels, and "Vegetarian" needs far less than 300, so
            // the name could have taken room from its neighbour.
            gridWith(d, {columnOf("Name", 60), columnOf("Notes", 300)}, {LongName, QStringLiteral("Vegetarian")});
            d.setFixedWidth(420);
        }} << QStringList{QStringLiteral("clipped text | grdItems (controls::Grid) | column Name")};
        QTest::newRow("name cut right of empty room") << Plant{[](QDialog &d) {
            // The spare room is outside the grid this time: the grid is held at 90 pixels in a
            // dialog of 500.
            auto *g = gridWith(d, {columnOf("Name", 60)}, {LongName});
            g->setFixedWidth(90);
            d.setFixedWidth(500);
        }} << QStringList{QStringLiteral("clipped text | grdItems (controls::Grid) | column Name")};
        QTest::newRow("name cut where the room is used up, whole in its tip") << Plant{[](QDialog &d) {
            auto *g = gridWith(d, {columnOf("Name", 60)}, {LongName});
            // The only column is also the fill column, so in a dialog of 200 pixels there is
            // neither a neighbour nor empty room to take width from.
            g->setFillColumn(0, 60, false);
            d.setFixedWidth(200);
        }} << QStringList();
        QTest::newRow("name cut where the room is used up, no tip") << Plant{[](QDialog &d) {
            // A plain tree item has no tool tip unless one is set, so the cut name can be read in
            // full nowhere. The expected detail says so with "(no tip)".
            auto *tree = addTo(d, new QTreeWidget, "tvwGuests");
            tree->setHeaderLabels({QStringLiteral("Guest")});
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{LongName}));
            d.setFixedWidth(200);
        }} << QStringList{QStringLiteral("clipped text | tvwGuests (QTreeWidget) | column Guest (no tip)")};
        QTest::newRow("everything whole") << Plant{[](QDialog &d) {
            addTo(d, new QLabel(QStringLiteral("Estimated # of Guests:")), "lblGuests");
            addTo(d, new QLineEdit(QStringLiteral("Ann")), "txtName");
            // The row gives only the name. The Total cell is set afterwards as a Currency value,
            // since its column has the money type and does not hold text.
            gridWith(d, {columnOf("Name", 200), columnOf("Total", 120, controls::DataType::Currency)}, {QStringLiteral("Ann")})
                ->setCellValue(0, 1, QVariant::fromValue(Currency::fromUnits(12)));
        }} << QStringList();
    }
    void cutTexts() { run(clippingFaults); }

    void mainViewShare_data()
    {
        addColumns();
        QTest::newRow("list in a corner of a large window") << Plant{[](QDialog &d) {
            // The list covers 120 x 80 = 9,600 of 700 x 500 = 350,000 pixels, under 3 percent of
            // the window.
            addTo(d, new QListWidget, "lstNames")->setFixedSize(120, 80);
            // The stretch takes the height left over and keeps the list at the top. The cast holds
            // because run() always installs a QVBoxLayout.
            static_cast<QVBoxLayout *>(d.layout())->addStretch();
            d.setFixedSize(700, 500);
        }} << QStringList{QStringLiteral("main view | lstNames (QListWidget) | small")};
        QTest::newRow("list taking the window") << Plant{[](QDialog &d) {
            addTo(d, new QListWidget, "lstNames");
            d.resize(700, 500);
        }} << QStringList();
    }
    void mainViewShare() { run(mainViewFaults); }

    void pageFitsItsWindow_data()
    {
        addColumns();
        QTest::newRow("page wider than the window") << Plant{[](QDialog &d) {
            auto *scroller = addTo(d, new QScrollArea, "pageScroller");
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("frmPage"));
            page->setMinimumWidth(900);
            scroller->setWidget(page);
            // A resizable scroll area fits the page to its own width, but not below the page's
            // minimum. A minimum of 900 therefore stays too wide for a dialog of 400, while the
            // 300 of the next row fits.
            scroller->setWidgetResizable(true);
            d.setFixedWidth(400);
        }} << QStringList{QStringLiteral("fits | frmPage (QWidget) | wider than the window")};
        QTest::newRow("page that fits") << Plant{[](QDialog &d) {
            auto *scroller = addTo(d, new QScrollArea, "pageScroller");
            auto *page = new QWidget;
            page->setObjectName(QStringLiteral("frmPage"));
            page->setMinimumWidth(300);
            scroller->setWidget(page);
            scroller->setWidgetResizable(true);
            d.setFixedWidth(400);
        }} << QStringList();
    }
    void pageFitsItsWindow()
    {
        run([](QWidget *d) {
            // The check takes the page and the area it is shown in, so both are looked up from the
            // dialog. The rows of this test each add exactly one scroll area, so the search finds
            // it.
            auto *scroller = d->findChild<QScrollArea *>();
            return fitFaults(scroller->widget(), scroller);
        });
    }

    void sidewaysScrolling_data()
    {
        addColumns();
        QTest::newRow("short texts in wide columns") << Plant{[](QDialog &d) {
            // The columns ask for 3 x 300 = 900 pixels in a dialog of 500, though their short
            // texts would fit in far less, so the scrolling is needless and counts as a fault.
            gridWith(d, {columnOf("Name", 300), columnOf("City", 300), columnOf("Notes", 300)},
                 {QStringLiteral("Ann"), QStringLiteral("Bath"), QStringLiteral("None")});
            d.setFixedWidth(500);
        }} << QStringList{QStringLiteral("sideways | grdItems (controls::Grid) | scrolls sideways")};
        QTest::newRow("amounts wider than the room") << Plant{[](QDialog &d) {
            QList<controls::ColumnSpec> columns;
            // Five columns of 150 make 750 pixels in a dialog of 300. No fault is expected, as
            // amounts may not be cut and scrolling is then the way to keep them whole.
            for (const char *caption : {"Budget", "Actual", "Paid", "Due", "Difference"})
                columns << columnOf(caption, 150, controls::DataType::Currency);
            auto *g = gridWith(d, columns, {});
            for (int c = 0; c < 5; ++c)
                g->setCellValue(0, c, QVariant::fromValue(Currency::fromUnits(9999999)));
            d.setFixedWidth(300);
        }} << QStringList();
        QTest::newRow("columns that fit") << Plant{[](QDialog &d) {
            gridWith(d, {columnOf("Name", 100), columnOf("City", 100)}, {QStringLiteral("Ann"), QStringLiteral("Bath")});
            d.setFixedWidth(500);
        }} << QStringList();
    }
    void sidewaysScrolling() { run(sidewaysFaults); }

    void tabOrder_data()
    {
        addColumns();
        QTest::newRow("third field before the second") << Plant{[](QDialog &d) {
            auto *first = addTo(d, new QLineEdit, "txtFirst");
            addTo(d, new QLineEdit, "txtSecond");
            // setTabOrder() puts the third field directly behind the first, so Tab goes first,
            // third, second, while the layout shows them as first, second, third. The fault is
            // reported on the second field, which now comes after the third.
            QWidget::setTabOrder(first, addTo(d, new QLineEdit, "txtThird"));
        }} << QStringList{QStringLiteral("tab order | txtSecond (QLineEdit) | after txtThird (QLineEdit)")};
        // A QTextEdit by default takes Tab as a character to type, so the focus cannot leave it by
        // that key. The last row turns this off with setTabChangesFocus(true).
        QTest::newRow("text box keeping Tab") << Plant{[](QDialog &d) { addTo(d, new QTextEdit, "txtNotes"); }}
                                              << QStringList{QStringLiteral("tab order | txtNotes (QTextEdit) | keeps Tab")};
        QTest::newRow("fields in reading order") << Plant{[](QDialog &d) {
            addTo(d, new QLineEdit, "txtFirst");
            addTo(d, new QLineEdit, "txtSecond");
            addTo(d, new QTextEdit, "txtNotes")->setTabChangesFocus(true);
        }} << QStringList();
    }
    void tabOrder()
    {
        run([](QWidget *d) { return tabOrderFaults(d); });
    }

    void visibleFocus_data()
    {
        addColumns();
        QTest::newRow("frame that takes the focus and shows none") << Plant{[](QDialog &d) {
            auto *frame = addTo(d, new QFrame, "fraPicture");
            frame->setFrameShape(QFrame::Box);
            // A plain QFrame draws the same border with and without the focus, so Tab would land
            // on it without a sign. The box shape and the minimum size make sure that there is
            // something to see of an empty frame.
            frame->setFocusPolicy(Qt::StrongFocus);
            frame->setMinimumSize(60, 40);
            addTo(d, new QLineEdit, "txtCaption");
        }} << QStringList{QStringLiteral("focus | fraPicture (QFrame) | not shown")};
        QTest::newRow("field that only a click reaches") << Plant{[](QDialog &d) {
            // Tab stops only at widgets whose policy includes Qt::TabFocus, which ClickFocus does
            // not.
            addTo(d, new QLineEdit, "txtName")->setFocusPolicy(Qt::ClickFocus);
        }} << QStringList{QStringLiteral("focus | txtName (QLineEdit) | not reached by Tab")};
        QTest::newRow("fields that show the focus") << Plant{[](QDialog &d) {
            addTo(d, new QLineEdit, "txtFirst");
            addTo(d, new QLineEdit, "txtSecond");
        }} << QStringList();
    }
    void visibleFocus()
    {
        run([](QWidget *d) { return focusFaults(d); });
    }

    void dialogs_data()
    {
        addColumns();
        // A dialog makes its first button that takes the default on Enter
        // the default button as it shows.
        QTest::newRow("no default button") << Plant{[](QDialog &d) {
            addTo(d, new QLineEdit, "txtName");
            // Both buttons have to give up the automatic default, since either one left with it
            // would become the default button and hide the fault.
            addTo(d, new QPushButton(QStringLiteral("&OK")), "cmdOK")->setAutoDefault(false);
            addTo(d, new QPushButton(QStringLiteral("&Cancel")), "cmdCancel")->setAutoDefault(false);
        }} << QStringList{QStringLiteral("dialog | QDialog | no default button")};
        QTest::newRow("title wider than the window") << Plant{[](QDialog &d) {
            placedOK(d);
            d.setWindowTitle(QStringLiteral("Delete an Event Type or Sub-Event"));
            d.setFixedSize(150, 60);
        }} << QStringList{QStringLiteral("dialog | QDialog | title cut")};
        QTest::newRow("title wider than the room the window manager's buttons leave") << Plant{[](QDialog &d) {
            placedOK(d);
            d.setWindowTitle(QStringLiteral("Delete an Event Type or Sub-Event"));
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            // The width is that of the title in bold plus 60 pixels. The text alone would fit, so
            // this row fails if the check stops counting the room taken by the title bar's
            // buttons.
            d.setFixedSize(QFontMetrics(bold).horizontalAdvance(d.windowTitle()) + 60, 60);
        }} << QStringList{QStringLiteral("dialog | QDialog | title cut")};
        QTest::newRow("fixed smaller than its content") << Plant{[](QDialog &d) {
            addTo(d, new QPushButton(QStringLiteral("&OK")), "cmdOK")->setDefault(true);
            addTo(d, new QLabel(QStringLiteral("Please choose the event to copy the checklists from.")), "lblPrompt");
            // Two faults come from one cause, the label's cut text and the dialog's size. They are
            // listed in the order in which dialogs() joins the two checks.
            d.setFixedSize(120, 60);
        }} << QStringList{QStringLiteral("clipped | lblPrompt (QLabel) | Please choose the event to copy the checklists from."),
                          QStringLiteral("dialog | QDialog | smaller than its content")};
        QTest::newRow("larger than the screen") << Plant{[](QDialog &d) {
            addTo(d, new QPushButton(QStringLiteral("&OK")), "cmdOK")->setDefault(true);
            // Sized from the screen the test runs on, 200 pixels more each way, so the dialog is
            // too large whatever the resolution.
            d.resize(d.screen()->availableGeometry().size() + QSize(200, 200));
        }} << QStringList{QStringLiteral("dialog | QDialog | larger than the screen")};
        QTest::newRow("a default button, title whole") << Plant{[](QDialog &d) {
            addTo(d, new QPushButton(QStringLiteral("&OK")), "cmdOK")->setDefault(true);
            d.setWindowTitle(QStringLiteral("Add a Name"));
            d.setFixedWidth(300);
        }} << QStringList();
    }
    void dialogs()
    {
        // Clipping faults come first and dialog faults second; swapping them would break the row
        // that expects one of each.
        run([](QWidget *d) { return clippingFaults(d) + dialogFaults(d); });
    }

    void escape_data()
    {
        // An index into the array of dialogs in escape(): 0 eats Escape, 1 accepts on it, 2 is a
        // plain QDialog. A Plant would not do, because run() makes the dialog itself and the fault
        // here lies in its class.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("faults");
        // The two derived dialogs have no Q_OBJECT and so share QDialog's meta-object, which fits
        // the class name expected here.
        QTest::newRow("Escape eaten") << 0 << QStringList{QStringLiteral("dialog | QDialog | Escape does not cancel")};
        QTest::newRow("Escape as OK") << 1 << QStringList{QStringLiteral("dialog | QDialog | Escape accepts")};
        QTest::newRow("Escape cancels") << 2 << QStringList();
    }
    void escape()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, faults);
        EscapeEater eater;
        AcceptingCancel accepting;
        QDialog plain;
        QDialog *dialogs[] = {&eater, &accepting, &plain};
        // The index is not checked, so a new kind needs its dialog added to the array at the same
        // place. Only the chosen dialog gets a layout and is shown.
        QDialog &dialog = *dialogs[kind];
        new QVBoxLayout(&dialog);
        dialog.layout()->addWidget(new QLineEdit(&dialog));
        QCOMPARE(faultsFound(dialog, escapeFaults), faults);
    }
};

// The class is declared with Q_OBJECT in a source file, so the moc output has to be included after
// it, at the end.
CELEBRIX_TEST_CLASS(WindowDetectors)
#include "tst_WindowDetectors.moc"
