/*
 * Checks in which order a grid announces edits, moves, sorts, scrolls, resizes, refills and
 * changes of focus, and what a refusal stops. A log connected to the grid's signals turns each
 * into a short line, which the tests compare with an expected list. Small helpers fill the grid,
 * find the point to click and type into an editor without committing. Set-up that emits signals of
 * its own has to come before the log is connected, or the log must be cleared afterwards. Other
 * tests count a single signal with their own slots.
 */
#include "controls/Grid.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

using controls::Grid;

namespace {

// Every event of a grid, in the order it came.
class EventLog
{
public:
    // The slots keep this object's address, so the log has to stay in place and exist for as long
    // as the grid may emit. The grid is the context object, which ends the connections together
    // with it.
    explicit EventLog(Grid &grid)
    {
        const auto cell = [](int row, int col) { return QStringLiteral("%1,%2").arg(row).arg(col); };
        QObject::connect(&grid, &Grid::beforeEdit, &grid,
                         [=, this](int r, int c, bool &) { log << QStringLiteral("beforeEdit ") + cell(r, c); });
        QObject::connect(&grid, &Grid::validateEdit, &grid, [=, this](int r, int c, const QString &text, bool &cancel) {
            log << QStringLiteral("validate %1 '%2'").arg(cell(r, c), text);
            // An empty text is the one refused, so a test picks the outcome of an edit by what it
            // types.
            cancel = text.isEmpty();
        });
        QObject::connect(&grid, &Grid::afterEdit, &grid, [=, this](int r, int c) { log << QStringLiteral("afterEdit ") + cell(r, c); });
        QObject::connect(&grid, &Grid::beforeRowColChange, &grid, [=, this](int r0, int c0, int r1, int c1, bool &cancel) {
            log << QStringLiteral("beforeMove %1>%2").arg(cell(r0, c0), cell(r1, c1));
            // Read at each emit, so a test can switch refusals on after the log is connected.
            cancel = refuseMoves;
        });
        QObject::connect(&grid, &Grid::leaveCell, &grid, [=, this](int r, int c) { log << QStringLiteral("leave ") + cell(r, c); });
        QObject::connect(&grid, &Grid::afterRowColChange, &grid, [=, this](int r0, int c0, int r1, int c1) {
            log << QStringLiteral("afterMove %1>%2").arg(cell(r0, c0), cell(r1, c1));
        });
        QObject::connect(&grid, &Grid::beforeSort, &grid, [this](int col, bool &cancel) {
            log << QStringLiteral("beforeSort %1").arg(col);
            // Sorting by column 1 is refused and by other columns allowed, so one log can show
            // both outcomes.
            cancel = col == 1;
        });
        QObject::connect(&grid, &Grid::afterSort, &grid,
                         [this](int col, Qt::SortOrder) { log << QStringLiteral("afterSort %1").arg(col); });
    }

    QStringList log;
    bool refuseMoves = false;
};

// The rows are deliberately out of order in all three sortable senses but the id: the names run
// Cy, Ann, Bo and the guest counts 3, 10, 2. The counts also tell number order (2, 3, 10) from
// text order (10, 2, 3).
void fill(Grid &grid)
{
    grid.setColumns({"ID", "Name", "Guests"}, {"ID", "Name", "Guests"});
    for (const auto &[id, name, guests] : {std::tuple{1, "Cy", "3"}, {2, "Ann", "10"}, {3, "Bo", "2"}})
        grid.setRowData(grid.addRow({QString::number(id), QString::fromLatin1(name), QString::fromLatin1(guests)}), id);
    grid.setEditable(true);
    grid.setUserSort(true);
    grid.resize(400, 200);
}

// The point is in viewport coordinates and is meaningful once the grid is laid out and the cell
// scrolled into view.
QPoint cellCentre(const Grid &grid, int row, int col)
{
    return grid.visualRect(grid.model()->index(row, col)).center();
}

// Aims at the middle of the section, because a press close to its edge would start a resize
// instead of a sort.
void clickCaption(Grid &grid, int col)
{
    QHeaderView *h = grid.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2));
}

// Leaves the editor open with the text not yet committed, so the caller decides how the edit ends.
// Gives null if the cell opened no line edit, for instance because the edit was refused or a combo
// box came up. The text goes in key by key, as from a user.
QLineEdit *editAndType(Grid &grid, int row, int col, const QString &text)
{
    grid.startEdit(row, col);
    auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
    if (!editor)
        return nullptr;
    editor->setFocus();
    editor->clear();
    QTest::keyClicks(editor, text);
    return editor;
}

// Stored as int in the test's data table and cast back for the switch, which spares a metatype
// declaration.
enum Action { CodeMove, UserMoveRefused, EditRefused, EditThenMove, SortCancelledPerColumn };

} // namespace

class GridEventsTest : public QObject
{
    Q_OBJECT
private slots:
    void eventOrders_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("currentRow");
        // A move made from code passes through the same three events as one by the user, so a page
        // can also refuse it.
        QTest::newRow("a move from code") << int(CodeMove)
                                          << QStringList{"beforeMove 0,1>2,1", "leave 0,1", "afterMove 0,1>2,1"} << 2;
        QTest::newRow("a click refused by before-move") << int(UserMoveRefused) << QStringList{"beforeMove 0,1>2,1"} << 0;
        // The click on another row is an attempt to leave the editor: it
        // validates again and goes no further.
        QTest::newRow("an edit refused by validate")
            << int(EditRefused) << QStringList{"beforeEdit 0,1", "validate 0,1 ''", "validate 0,1 ''"} << 0;
        // The edit is completely finished, afterEdit included, before the grid asks about the
        // move. A slot for beforeMove can therefore rely on the new text being in the cell.
        QTest::newRow("an edit, then a click elsewhere")
            << int(EditThenMove)
            << QStringList{"beforeEdit 0,1", "validate 0,1 'Di'", "afterEdit 0,1", "beforeMove 0,1>2,1", "leave 0,1",
                           "afterMove 0,1>2,1"}
            << 2;
        QTest::newRow("a sort refused for one column only")
            << int(SortCancelledPerColumn) << QStringList{"beforeSort 1", "beforeSort 2", "afterSort 2"} << 0;
    }
    void eventOrders()
    {
        QFETCH(int, action);
        QFETCH(QStringList, events);
        QFETCH(int, currentRow);
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        // Made current before the log is connected, so this move is not in any of the expected
        // lists. Each case starts from cell 0,1.
        grid.setCurrentCell(0, 1);
        EventLog e(grid);
        switch (Action(action)) {
        case CodeMove: grid.setCurrentCell(2, 1); break;
        case UserMoveRefused:
            e.refuseMoves = true;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 1));
            // The click must not change the selection either: a refused move that left row 2
            // selected would show one row as chosen while another is current.
            QCOMPARE(grid.selectedRowList(), QList<int>{0});
            break;
        case EditRefused: {
            // Typing nothing leaves the editor empty after the helper's clear, which is the text
            // the log refuses.
            QLineEdit *editor = editAndType(grid, 0, 1, QString());
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_Return);
            QVERIFY(grid.isEditing());
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 1));
            QVERIFY(grid.isEditing());
            QTRY_VERIFY(editor->hasFocus());
            QCOMPARE(grid.text(0, 1), QStringLiteral("Cy"));
            break;
        }
        case EditThenMove:
            QVERIFY(editAndType(grid, 0, 1, QStringLiteral("Di")));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, 2, 1));
            // Checked without waiting: a commit caused by a click elsewhere happens while the
            // click is handled, since the move depends on its outcome.
            QVERIFY(!grid.isEditing());
            QCOMPARE(grid.text(0, 1), QStringLiteral("Di"));
            break;
        case SortCancelledPerColumn:
            clickCaption(grid, 1);
            QCOMPARE(grid.text(0, 1), QStringLiteral("Cy"));
            clickCaption(grid, 2);
            // Sorted as numbers, 2 comes first and 10 last; as text, 10 would be at the top. The
            // refused sort before it left Cy in the first row.
            QCOMPARE(grid.text(0, 2), QStringLiteral("2"));
            QCOMPARE(grid.text(2, 2), QStringLiteral("10"));
            break;
        }
        QCOMPARE(e.log, events);
        // A sort rearranges the rows, so the current row is not compared for that case and the 0
        // in its data row is a filler.
        if (action != SortCancelledPerColumn)
            QCOMPARE(grid.currentRow(), currentRow);
    }

    void theTotalsRowIsNeverCurrent()
    {
        Grid grid;
        grid.setColumns({"Category", "Budget"}, {"Category", "Budget"});
        grid.setColumnFormat(1, QStringLiteral("Currency"));
        // The expected text has a dollar sign, a comma for thousands and a point for decimals, so
        // the locale is fixed for the test and the system's is put back at the end.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (const auto &[category, budget] : {std::pair{"Flowers", QVariant(1200.5)}, {"Music", QVariant()}, {"Cake", QVariant(300)}}) {
            const int row = grid.addRow({QString::fromLatin1(category)});
            grid.setCellValue(row, 1, budget);
        }
        // The label goes into column 0 and column 1 is summed: 1200.50 plus nothing plus 300 makes
        // 1500.50. The row comes after the three data rows, hence index 3.
        const int totals = grid.addTotalsRow(0, QStringLiteral("Totals:"), {1});
        QCOMPARE(totals, 3);
        // The empty cell adds nothing.
        QCOMPARE(grid.text(totals, 1), QStringLiteral("$1,500.50"));
        // Amounts past the range of money add up to no sum, not a wrong one.
        grid.setCellValue(1, 1, QVariant::fromValue(Currency::fromRaw(std::numeric_limits<qint64>::max())));
        // Calling this again works out the sums afresh in the existing totals row. The index in
        // totals remains right, as the check after it reads the new text from there.
        grid.addTotalsRow(0, QStringLiteral("Totals:"), {1});
        QCOMPARE(grid.text(totals, 1), CurrencyOverflow::ShownText());
        grid.setCellValue(1, 1, QVariant());
        grid.addTotalsRow(0, QStringLiteral("Totals:"), {1});
        QVERIFY(grid.isCellBold(totals, 0));
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        // Starts on the last ordinary row, right above the totals. A call from code, the Down key
        // and a mouse click then each try to enter the totals row, and the current row has to stay
        // 2 every time.
        grid.setCurrentCell(2, 0);
        grid.setCurrentCell(totals, 0);
        QCOMPARE(grid.currentRow(), 2);
        QTest::keyClick(grid.viewport(), Qt::Key_Down);
        QCOMPARE(grid.currentRow(), 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(grid, totals, 1));
        QCOMPARE(grid.currentRow(), 2);
        // New rows go above it, and sorting either way keeps it last.
        grid.addRow({QStringLiteral("Zebra cake")});
        // The new row takes index 3 and pushes the totals to 4, so the index returned earlier is
        // out of date from here on and totalsRow is asked instead.
        QCOMPARE(grid.totalsRow(), 4);
        // By its text alone the label would not be last: ascending it would come before Zebra
        // cake, descending right after it. The loop ends with descending order, which is why Zebra
        // cake is expected in row 0.
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            grid.sortItems(0, order);
            QCOMPARE(grid.text(4, 0), QStringLiteral("Totals:"));
        }
        QCOMPARE(grid.text(0, 0), QStringLiteral("Zebra cake"));
        QLocale::setDefault(QLocale::system());
    }

    void enterInACellEditorKeepsTheDialogOpen()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *grid = new Grid(&dialog);
        fill(*grid);
        auto *ok = new QPushButton(QStringLiteral("&OK"), &dialog);
        // In a QDialog, a Return that no child accepts clicks the default button. This makes the
        // dialog close if the editor or the grid lets the key pass.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(grid);
        layout->addWidget(ok);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *editor = editAndType(*grid, 1, 1, QStringLiteral("Anne"));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets a commit that was queued by the key run, along with anything that would close the
        // dialog, before the state is checked.
        QCoreApplication::processEvents();
        QVERIFY(dialog.isVisible());
        // The result is 0 while the dialog has not been accepted; accept would make it 1, the
        // value of QDialog::Accepted.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(grid->text(1, 1), QStringLiteral("Anne"));
        QVERIFY(!grid->isEditing());
        // Enter on the editable grid itself is the grid's too; a read-only
        // grid leaves it to the dialog's default button.
        QTest::keyClick(grid, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(dialog.isVisible());
        grid->setEditable(false);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void scrollsAndResizesAreAnnounced()
    {
        Grid grid;
        grid.setColumns({"Name"}, {"Name"});
        // 200 rows are far more than fit into a height of 150, so rows 40 and 90 can both become
        // the top row instead of being held back by the end of the scroll range.
        for (int r = 0; r < 200; ++r)
            grid.addRow({QStringLiteral("Guest %1").arg(r)});
        grid.resize(200, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QList<QList<int>> scrolls;
        bool refuse = false;
        connect(&grid, &Grid::beforeScroll, &grid, [&](int oldTop, int oldLeft, int newTop, int newLeft, bool &cancel) {
            scrolls.append({oldTop, oldLeft, newTop, newLeft});
            cancel = refuse;
        });
        grid.setTopRow(40);
        QCOMPARE(grid.topRow(), 40);
        // One entry per scroll, in the order old top, old left, new top, new left: from row 0 to
        // row 40 with the first column staying at the left.
        QCOMPARE(scrolls, (QList<QList<int>>{{0, 0, 40, 0}}));
        refuse = true;
        grid.setTopRow(90);
        // The refused scroll to 90 leaves the view at 40, so the signal comes before anything
        // moves.
        QCOMPARE(grid.topRow(), 40);

        QStringList resizes;
        connect(&grid, &Grid::beforeUserResize, &grid, [&](int row, int col, bool &) {
            resizes << QStringLiteral("before %1,%2").arg(row).arg(col);
        });
        connect(&grid, &Grid::afterUserResize, &grid,
                [&](int row, int col) { resizes << QStringLiteral("after %1,%2").arg(row).arg(col); });
        QHeaderView *h = grid.horizontalHeader();
        // One pixel inside the right edge of the section, where the header takes a press as the
        // start of a resize and not as a click on the caption.
        const QPoint edge(h->sectionViewportPosition(0) + h->sectionSize(0) - 1, h->height() / 2);
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, edge + QPoint(20, 0));
        // The row is -1 because a column is being resized. The user's drag gives one pair of
        // events, not one for each step of the width.
        QCOMPARE(resizes, (QStringList{"before -1,0", "after -1,0"}));
    }

    // A page refills a grid between beginRefresh and endRefresh: nothing is
    // painted or announced cell by cell meanwhile, an open editor is written
    // first, and afterRefresh comes once at the end.
    void aRefillPaintsOnceAndIsAnnounced()
    {
        Grid grid;
        fill(grid);
        EventLog events(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        int refreshes = 0;
        connect(&grid, &Grid::afterRefresh, &grid, [&] { ++refreshes; });
        QLineEdit *editor = editAndType(grid, 0, 1, QStringLiteral("Cyd"));
        QVERIFY(editor);
        // Drops the events of opening the editor, so that the next comparison shows just what
        // beginRefresh causes.
        events.log.clear();
        QList<QModelIndex> changed;
        connect(grid.model(), &QAbstractItemModel::dataChanged, &grid,
                [&](const QModelIndex &from, const QModelIndex &) { changed << from; });

        grid.beginRefresh();
        // beginRefresh commits the open editor through the usual validation before it suspends the
        // painting, so the typed text is not lost when the page refills the cells.
        QCOMPARE(events.log, (QStringList{"validate 0,1 'Cyd'", "afterEdit 0,1"}));
        QVERIFY(!grid.isEditing());
        QVERIFY(!grid.redraw());
        QVERIFY(!grid.updatesEnabled());
        // Writing the editor's text changed the model, and that may have been announced. Starting
        // from an empty list limits the next check to the refill itself.
        changed.clear();
        for (int row = 0; row < grid.rowCount(); ++row)
            grid.setText(row, 2, QString::number(row * 5));
        QVERIFY(changed.isEmpty());
        QCOMPARE(refreshes, 0);
        grid.endRefresh();
        QVERIFY(grid.redraw());
        QVERIFY(grid.updatesEnabled());
        QCOMPARE(refreshes, 1);
        QCOMPARE(changed.size(), 1); // the whole grid at once
        // Row 2 was given 2 * 5, so its 10 shows that values set during the refresh are kept. The
        // typed name in row 0 survives because the refill writes to column 2 alone.
        QCOMPARE(grid.text(2, 2), QStringLiteral("10"));
        QCOMPARE(grid.text(0, 1), QStringLiteral("Cyd"));
        // Suspending the painting alone is no refresh.
        grid.setRedraw(false);
        grid.setRedraw(true);
        QCOMPARE(refreshes, 1);
    }

    // Every change of an editor's text while the user types, in a text cell
    // and in a list the user may type past; none for values set from code.
    void theEditorsTextIsFollowed()
    {
        Grid grid;
        fill(grid);
        grid.setColumnComboList(2, QStringLiteral("|2|3|10"));
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QStringList typed;
        connect(&grid, &Grid::editorTextChanged, &grid,
                [&](int row, int col, const QString &text) { typed << QStringLiteral("%1,%2 %3").arg(row).arg(col).arg(text); });
        // The helper clears the editor before it types, and the expected list has no entry with an
        // empty text: a change made by code is not reported, even in an open editor.
        QVERIFY(editAndType(grid, 1, 1, QStringLiteral("Al")));
        QTest::keyClick(grid.activeEditor(), Qt::Key_Return);
        grid.startEdit(2, 2);
        auto *combo = qobject_cast<QComboBox *>(grid.activeEditor());
        QVERIFY(combo && combo->lineEdit());
        // The cell's text was 2. Selecting it makes the first key replace it, so the reported
        // texts are 1 and then 12.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("12"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        grid.setText(0, 1, QStringLiteral("Cyril"));
        QCOMPARE(typed, (QStringList{"1,1 A", "1,1 Al", "2,2 1", "2,2 12"}));
        // 12 is not among the listed choices and is still stored, because the leading bar in the
        // column's list permits typed values.
        QCOMPARE(grid.text(2, 2), QStringLiteral("12"));
    }

    // A column whose texts do not sort as their values (money as text) sorts
    // by the values given for it, both ways, on the user's clicks.
    void sortValuesOrderTheUsersSort()
    {
        Grid grid;
        grid.setColumns({"Name", "Budget"}, {"Name", "Budget"});
        // As texts the amounts would sort $1,000.00, $200.00, $35.00, the exact reverse of their
        // values. The first click therefore tells the two orders apart.
        for (const auto &[name, text, value] : {std::tuple{"Ames", "$1,000.00", 1000}, {"Bell", "$200.00", 200}, {"Cole", "$35.00", 35}}) {
            const int row = grid.addRow({QString::fromLatin1(name), QString::fromLatin1(text)});
            grid.setSortValue(row, 1, qlonglong(value));
        }
        grid.setUserSort(true);
        grid.resize(300, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto names = [&grid] {
            QStringList n;
            for (int row = 0; row < grid.rowCount(); ++row)
                n << grid.text(row, 0);
            return n;
        };
        clickCaption(grid, 1);
        QCOMPARE(names(), (QStringList{"Cole", "Bell", "Ames"}));
        clickCaption(grid, 1);
        QCOMPARE(names(), (QStringList{"Ames", "Bell", "Cole"}));
        // The value goes with its row.
        QCOMPARE(grid.text(0, 1), QStringLiteral("$1,000.00"));
    }

    void focusInAndOutOfTheGridAndItsEditors()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *grid = new Grid(&page);
        fill(*grid);
        auto *other = new QLineEdit(&page);
        layout->addWidget(grid);
        layout->addWidget(other);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // The focus starts outside the grid and is placed before the slots are connected, so the
        // list begins with the grid receiving it.
        other->setFocus();
        QStringList seen;
        connect(grid, &Grid::gotFocus, grid, [&] { seen << QStringLiteral("in"); });
        connect(grid, &Grid::lostFocus, grid, [&] { seen << QStringLiteral("out"); });
        grid->setFocus();
        QVERIFY(editAndType(*grid, 0, 1, QStringLiteral("Cyd")));
        other->setFocus();
        // Grid and editor count as one: the focus passing from the grid to its editor adds
        // nothing, and leaving from the editor to the line edit gives a single out.
        QCOMPARE(seen, (QStringList{"in", "out"}));
    }
};

CELEBRIX_TEST_CLASS(GridEventsTest)
#include "tst_GridEvents.moc"
