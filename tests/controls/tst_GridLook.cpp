#include "controls/Grid.h"
#include "controls/GridModel.h"
#include "Clipping.h"
#include "TestRegistry.h"
#include "Currency.h"

#include <QApplication>
#include <QDate>
#include <QHelpEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using controls::ColumnSpec;
using controls::DataType;
using controls::Grid;
using controls::MergeMode;

namespace {

using Range = QPair<int, int>;

// Rows of an event list: event, checklist.
void fillMerging(Grid &grid, MergeMode mode)
{
    grid.setColumns({"Event", "Checklist"}, {"Event", "Checklist"});
    for (const auto &[event, list] : {std::pair{"Ames", "Flowers"}, {"Ames", "Flowers"}, {"Bell", "Flowers"},
                                      {"Bell", "Music"}, {"Bell", ""}, {"Cole", ""}})
        grid.addRow({QString::fromLatin1(event), QString::fromLatin1(list)});
    grid.setMergeMode(mode);
    grid.setColumnMerge(0, true);
    grid.setColumnMerge(1, true);
}

} // namespace

namespace {

// Shows the grid's window active with the focus in the grid.
bool showFocused(QWidget &window, Grid *grid)
{
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    grid->setFocus();
    QCoreApplication::processEvents();
    return true;
}

// The pixels of the grid's highlight colour in its rows from top down,
// height high (to the bottom when below 0), as the screen shows them, not
// painted anew.
int highlightedPixels(QWidget &window, const Grid *grid, int top, int height = -1)
{
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    const QPoint origin = grid->viewport()->mapTo(&window, QPoint(0, top));
    const QImage picture = window.screen()
                               ->grabWindow(window.winId(), origin.x(), origin.y(), grid->viewport()->width(),
                                            height < 0 ? grid->viewport()->height() - top : height)
                               .toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == highlight ? 1 : 0;
    return count;
}

// At most the pixels of a focus ring, a line around the cells, never a
// filled block.
int mostOfARing(const Grid *grid)
{
    return 2 * (grid->viewport()->width() + grid->viewport()->height()) + 8;
}

} // namespace

class GridLookTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void mergedCellsPerMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<Range>>("events");     // the merged rows of each row's event cell
        QTest::addColumn<QList<Range>>("checklists"); // and of its checklist cell
        const QList<Range> none{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
        const QList<Range> byEvent{{0, 1}, {0, 1}, {2, 4}, {2, 4}, {2, 4}, {5, 5}};
        QTest::newRow("never") << int(MergeMode::Never) << none << none;
        // Free: "Flowers" merges across the two events; empty cells never merge.
        QTest::newRow("free") << int(MergeMode::Free) << byEvent << QList<Range>{{0, 2}, {0, 2}, {0, 2}, {3, 3}, {4, 4}, {5, 5}};
        // Restricted: only under a merged event cell.
        QTest::newRow("restricted") << int(MergeMode::RestrictColumns) << byEvent
                                    << QList<Range>{{0, 1}, {0, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    }
    void mergedCellsPerMode()
    {
        QFETCH(int, mode);
        QFETCH(QList<Range>, events);
        QFETCH(QList<Range>, checklists);
        Grid grid;
        fillMerging(grid, MergeMode(mode));
        for (int row = 0; row < grid.rowCount(); ++row) {
            QCOMPARE(grid.mergedRows(row, 0), events.at(row));
            QCOMPARE(grid.mergedRows(row, 1), checklists.at(row));
        }
        // A column that does not merge keeps its cells apart.
        grid.setColumnMerge(0, false);
        QCOMPARE(grid.mergedRows(0, 0), Range(0, 0));
        // The merged cell is drawn once, with its text, over its rows.
        grid.setColumnMerge(0, true);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect second = grid.visualRect(grid.model()->index(1, 0));
        // Right of the text, the boundary between the rows is a grid line
        // only where they stay two cells.
        const int x = second.right() - 3;
        const QColor inside = shot.pixelColor(x, second.center().y());
        bool lineBetween = false;
        for (int y = second.top() - 2; y <= second.top() + 1; ++y)
            lineBetween = lineBetween || shot.pixelColor(x, y) != inside;
        QCOMPARE(lineBetween, mode == int(MergeMode::Never));
    }

    // A merged cell taller than the view shows its text in the part of it
    // that is in view, wherever the grid is scrolled to.
    void aTallMergedCellShowsItsTextInView()
    {
        Grid grid;
        grid.setColumns({"Event", "Task"}, {"Event", "Task"});
        for (int row = 0; row < 40; ++row)
            grid.addRow({QStringLiteral("Ames"), QStringLiteral("Task %1").arg(row)});
        grid.addRow({QStringLiteral("Bell"), QStringLiteral("Last task")});
        grid.setMergeMode(MergeMode::Free);
        grid.setColumnMerge(0, true);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Dark pixels of the event column: its text (the lines are light).
        auto inkInView = [&grid] {
            const QImage shot = grid.viewport()->grab().toImage();
            const int left = grid.columnViewportPosition(0), width = grid.columnWidth(0);
            int ink = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = left + 1; x < left + width - 1; ++x)
                    ink += shot.pixelColor(x, y).lightness() < 128;
            return ink;
        };
        QScrollBar *bar = grid.verticalScrollBar();
        for (int value : {0, bar->maximum() / 2, bar->maximum()}) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            QVERIFY2(inkInView() > 10, qPrintable(QStringLiteral("scrolled to %1 of %2").arg(value).arg(bar->maximum())));
        }
    }

    // A selected merged block whose rows are removed one by one, as a list
    // drops an event with its sub-events, leaves nothing of it on screen
    // below the rows left, in the grid or in its frozen part.
    void removedRowsLeaveNoMergedBlock_data()
    {
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<bool>("rowLeft"); // a row of another event stays above
        QTest::newRow("emptied") << false << false;
        QTest::newRow("emptied, frozen part") << true << false;
        QTest::newRow("a row left") << false << true;
        QTest::newRow("a row left, frozen part") << true << true;
    }
    void removedRowsLeaveNoMergedBlock()
    {
        QFETCH(bool, frozen);
        QFETCH(bool, rowLeft);
        QWidget window;
        auto *grid = new Grid(&window);
        grid->setGeometry(0, 0, 300, 200);
        grid->setColumns({"Event", "Date", "Status"}, {"Event", "Date", "Status"});
        if (rowLeft)
            grid->addRow({QStringLiteral("Bell"), QStringLiteral("3/1/2026"), QStringLiteral("Active")});
        for (const char *date : {"1/1/2026", "2/1/2026", "2/2/2026"})
            grid->addRow({QStringLiteral("Avery"), QString::fromLatin1(date), QStringLiteral("Active")});
        grid->setMergeMode(MergeMode::RestrictColumns);
        grid->setColumnMerge(0, true);
        grid->setColumnMerge(2, true);
        if (frozen)
            grid->setFrozenColumns(1);
        const int first = rowLeft ? 1 : 0;
        grid->setCurrentIndex(grid->model()->index(first, 0));
        QVERIFY(showFocused(window, grid));
        // Below the rows left.
        const int below = rowLeft ? grid->rowViewportPosition(0) + grid->rowHeight(0) : 0;
        QVERIFY(highlightedPixels(window, grid, below) > 3 * grid->rowHeight(first) * grid->columnWidth(0) / 2);
        for (int row = first + 2; row >= first; --row)
            grid->removeRow(row);
        QCoreApplication::processEvents();
        QCOMPARE(grid->rowCount(), first);
        const int left = highlightedPixels(window, grid, below);
        QVERIFY2(left < mostOfARing(grid), qPrintable(QString::number(left)));
    }

    // The selection moving off a merged block leaves none of the block's
    // rows highlighted, also those the move itself did not touch.
    void aSelectionLeavingAMergedBlockLeavesItUnhighlighted_data()
    {
        QTest::addColumn<bool>("frozen");
        QTest::newRow("grid") << false;
        QTest::newRow("frozen part") << true;
    }
    void aSelectionLeavingAMergedBlockLeavesItUnhighlighted()
    {
        QFETCH(bool, frozen);
        QWidget window;
        auto *grid = new Grid(&window);
        grid->setGeometry(0, 0, 300, 200);
        grid->setColumns({"Event", "Date", "Status"}, {"Event", "Date", "Status"});
        for (const char *date : {"1/1/2026", "2/1/2026", "2/2/2026"})
            grid->addRow({QStringLiteral("Avery"), QString::fromLatin1(date), QStringLiteral("Active")});
        grid->addRow({QStringLiteral("Bell"), QStringLiteral("3/1/2026"), QStringLiteral("Active")});
        grid->setMergeMode(MergeMode::RestrictColumns);
        grid->setColumnMerge(0, true);
        if (frozen)
            grid->setFrozenColumns(1);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QVERIFY(showFocused(window, grid));
        // The block's rows.
        const int block = grid->rowViewportPosition(2) + grid->rowHeight(2);
        QVERIFY(highlightedPixels(window, grid, 0, block) > 3 * grid->rowHeight(0) * grid->columnWidth(0) / 2);
        grid->setCurrentIndex(grid->model()->index(3, 0));
        QCoreApplication::processEvents();
        const int left = highlightedPixels(window, grid, 0, block);
        QVERIFY2(left < mostOfARing(grid), qPrintable(QString::number(left)));
    }

    void linkCellsActOnlyUnderTheHand()
    {
        Grid grid;
        grid.setColumns({"EventID", "SummaryLink"}, {"", "Summary Link"});
        grid.setColumnAlignment(1, Qt::AlignCenter);
        grid.addRow({QStringLiteral("7"), QStringLiteral("Summary")});
        grid.setCellLink(0, 1, true);
        grid.setColumnWidth(1, 300);
        grid.resize(500, 120);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy links(&grid, &Grid::linkActivated);
        QSignalSpy doubles(&grid, &Grid::cellDoubleClicked);
        const QRect cell = grid.visualRect(grid.model()->index(0, 1));
        const QPoint onText = cell.center();
        const QPoint beside(cell.left() + 4, cell.center().y());

        QTest::mouseMove(grid.viewport(), onText);
        QTRY_VERIFY(grid.isOverLink());
        QCOMPARE(grid.viewport()->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, onText);
        QCOMPARE(links.count(), 0); // a single click does nothing
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, onText);
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.first(), (QVariantList{0, 1}));

        QTest::mouseMove(grid.viewport(), beside);
        QTRY_VERIFY(!grid.isOverLink());
        QCOMPARE(grid.viewport()->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, beside);
        QCOMPARE(links.count(), 1);
        QCOMPARE(doubles.count(), 1);
        // The link is drawn underlined.
        QVERIFY(grid.model()->index(0, 1).data(controls::GridModel::LinkRole).toBool());
    }

    void linkCellsFollowEnterAndSpace()
    {
        Grid grid;
        grid.setColumns({"EventID", "SummaryLink", "Status"}, {"", "Summary Link", "Status"});
        grid.addRow({QStringLiteral("7"), QStringLiteral("Summary"), QStringLiteral("Active")});
        grid.addRow({QStringLiteral("8"), QString(), QStringLiteral("Active")});
        grid.setCellLink(0, 1, true);
        grid.setCellLink(1, 1, true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QSignalSpy links(&grid, &Grid::linkActivated);
        grid.setCurrentCell(0, 1);
        QTest::keyClick(&grid, Qt::Key_Return);
        QTest::keyClick(&grid, Qt::Key_Space);
        QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(links.count(), 3);
        QCOMPARE(links.first(), (QVariantList{0, 1}));
        // Not on a cell that is no link, nor on a link without text.
        grid.setCurrentCell(0, 2);
        QTest::keyClick(&grid, Qt::Key_Return);
        grid.setCurrentCell(1, 1);
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(links.count(), 3);
    }

    void cellButtonsAndTheirHitTest()
    {
        Grid grid;
        grid.setColumns({"Category", "Budget"}, {"Category", "Budget"});
        grid.addRow({QStringLiteral("Flowers"), QStringLiteral("$100.00")});
        grid.addRow({QStringLiteral("Music"), QStringLiteral("$50.00")});
        grid.setCellButton(1, 1, true);
        grid.setHeaderButton(1, true);
        grid.resize(400, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy pressed(&grid, &Grid::cellButtonClicked);
        QStringList mouse;
        connect(&grid, &Grid::mouseDown, &grid, [&](const controls::GridMouse &m) {
            mouse << QStringLiteral("down %1 %2,%3").arg(int(m.button)).arg(m.hit.row).arg(m.hit.col);
        });
        connect(&grid, &Grid::mouseMove, &grid, [&](const controls::GridMouse &m) {
            mouse << QStringLiteral("move %1,%2").arg(m.hit.row).arg(m.hit.col);
        });
        const QRect cell = grid.cellRect(1, 1);
        const controls::GridHit hit = grid.hitTest(QPoint(cell.right() - 3, cell.center().y()));
        QCOMPARE(hit.row, 1);
        QCOMPARE(hit.col, 1);
        QVERIFY(hit.onButton);
        QCOMPARE(hit.fromRight, 3);
        QVERIFY(!grid.hitTest(QPoint(cell.right() - 30, cell.center().y())).onButton);

        const QPoint inViewport = grid.viewport()->mapFrom(&grid, QPoint(cell.right() - 3, cell.center().y()));
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, inViewport);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, inViewport - QPoint(40, 0));
        QCOMPARE(pressed.count(), 0);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, inViewport);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.first(), (QVariantList{1, 1}));
        QCOMPARE(grid.currentRow(), 1);
        QTest::mouseMove(grid.viewport(), grid.visualRect(grid.model()->index(0, 0)).center());
        QCOMPARE(mouse, (QStringList{"down 2 1,1", "down 1 1,1", "down 1 1,1", "move 0,0"}));
        // The caption's button reports row -1.
        QHeaderView *h = grid.horizontalHeader();
        const QPoint captionButton(h->sectionViewportPosition(1) + h->sectionSize(1) - 4, h->height() / 2);
        QVERIFY(grid.hitTest(h->mapTo(&grid, captionButton)).header);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, captionButton);
        QCOMPARE(pressed.last(), (QVariantList{-1, 1}));
    }

    void columnsSetInOneCall()
    {
        Grid grid;
        grid.setColumns({
            {.key = "ItemID", .caption = "", .hidden = true, .type = DataType::Long},
            {.key = "Done", .caption = "Done", .width = 465, .type = DataType::Boolean},
            {.key = "Item", .caption = "Task", .width = 2025, .maxLength = 5},
            {.key = "Seats", .caption = "# Seats", .format = "00", .type = DataType::Integer, .keyFilter = "0123456789."},
            {.key = "Budget", .caption = "Suggested\r\nBudget", .readOnly = true, .format = "Currency", .type = DataType::Currency},
            {.key = "PaidBy", .caption = "Paid By", .list = "#0; |#3;Bride|#4;Groom"},
        });
        QCOMPARE(grid.columnCount(), 6);
        QVERIFY(grid.isColumnHidden(0));
        QCOMPARE(grid.columnWidth(2), 135);
        QVERIFY(grid.isCheckBoxColumn(1));
        QCOMPARE(grid.colIndex(QStringLiteral("paidby")), 5);
        QCOMPARE(grid.model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Suggested\nBudget"));
        const int row = grid.addRow();
        grid.setCellValue(row, 3, 7);
        grid.setCellValue(row, 4, 2500);
        grid.setCellValue(row, 5, 4);
        QCOMPARE(grid.text(row, 3), QStringLiteral("07"));
        QCOMPARE(grid.text(row, 4), QStringLiteral("$2,500.00"));
        QCOMPARE(grid.text(row, 5), QStringLiteral("Groom"));
        grid.setCellValue(row, 5, QVariant());
        QCOMPARE(grid.text(row, 5), QString()); // Null shows blank
        grid.setCellValue(row, 5, 0);
        QCOMPARE(grid.text(row, 5), QStringLiteral(" "));
        // An editable grid shows its read-only cells in the button-face colour.
        grid.setEditable(true);
        const QColor face = QApplication::palette().color(QPalette::Button);
        QCOMPARE(grid.model()->index(row, 4).data(Qt::BackgroundRole).value<QBrush>().color(), face);
        QVERIFY(!grid.model()->index(row, 2).data(Qt::BackgroundRole).isValid());
        grid.setCellReadOnly(row, 2, true);
        QCOMPARE(grid.model()->index(row, 2).data(Qt::BackgroundRole).value<QBrush>().color(), face);
    }

    void widthsCaptionsPicturesAndTips()
    {
        Grid grid;
        grid.setColumns({"Name", "City", "Notes"}, {"Name", "City", "Event Pro\r\nRequired?"});
        grid.addRow({QStringLiteral("Alexandra Bartholomew"), QStringLiteral("Rye"), QString()});
        const int plain = grid.columnWidth(0);
        grid.autoSizeColumns(0, 1, 300);
        const int name = grid.columnWidth(0);
        QVERIFY(name > plain);
        QVERIFY(name >= grid.fontMetrics().horizontalAdvance(grid.text(0, 0)) + 20);
        QVERIFY(grid.columnWidth(1) < name);
        grid.autoSizeColumns(0, 1, 0, true);
        QCOMPARE(grid.columnWidth(1), grid.columnWidth(0));
        // Two-line captions: the caption row grows to two lines.
        const int oneLine = grid.horizontalHeader()->sizeHint().height();
        QVERIFY(oneLine >= 2 * grid.fontMetrics().height());
        grid.setHeaderLines(2);
        QCOMPARE(grid.horizontalHeader()->height(), 2 * grid.horizontalHeader()->fontMetrics().lineSpacing() + 8);
        QPixmap picture(12, 12);
        picture.fill(Qt::red);
        grid.setCellPicture(0, 1, picture, controls::PicturePosition::Right);
        grid.setCellToolTip(0, 1, QStringLiteral("Where they live"));
        const QModelIndex city = grid.model()->index(0, 1);
        QVERIFY(city.data(controls::GridModel::PictureRightRole).toBool());
        QCOMPARE(city.data(Qt::DecorationRole).value<QPixmap>().size(), QSize(12, 12));
        QCOMPARE(city.data(Qt::ToolTipRole).toString(), QStringLiteral("Where they live"));
    }

    // Sized from a sample, a long list still fits its caption and first
    // rows; a text deep in the list between the sampled rows does not count.
    void sampledWidthsFitTheCaptionAndTheFirstRows()
    {
        Grid grid;
        grid.setColumns({"Name"}, {"A caption wider than the names"});
        grid.setRowCount(1000);
        for (int row = 0; row < grid.rowCount(); ++row)
            grid.setText(row, 0, QStringLiteral("Ann"));
        grid.setText(5, 0, QStringLiteral("Alexandra Bartholomew of Rye"));
        const QString deep(120, QLatin1Char('W'));
        grid.setText(777, 0, deep);
        const QFontMetrics metrics = grid.fontMetrics();
        grid.autoSizeColumns(0, 0, 0, false, 60);
        const int sampled = grid.columnWidth(0);
        QVERIFY(sampled >= grid.horizontalHeader()->sectionSizeHint(0));
        QVERIFY(sampled >= metrics.horizontalAdvance(QStringLiteral("Alexandra Bartholomew of Rye")));
        QVERIFY(sampled < metrics.horizontalAdvance(deep));
        grid.autoSizeColumns(0, 0);
        QVERIFY(grid.columnWidth(0) >= metrics.horizontalAdvance(deep));
    }

    void editorsKeepToTheColumnsLimits()
    {
        Grid grid;
        grid.setColumns({{.key = "Item", .caption = "Task", .maxLength = 4},
                         {.key = "Seats", .caption = "# Seats", .maxLength = 2, .keyFilter = "0123456789."}});
        grid.addRow();
        grid.setEditable(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        bool refused = false;
        connect(&grid, &Grid::beforeEdit, &grid, [&](int, int col, bool &cancel) { cancel = refused && col == 0; });
        grid.startEdit(0, 1);
        auto *seats = qobject_cast<QLineEdit *>(grid.activeEditor());
        QVERIFY(seats);
        QTest::keyClicks(seats, QStringLiteral("a1x.5"));
        QCOMPARE(seats->text(), QStringLiteral("1."));
        QTest::keyClick(seats, Qt::Key_Return);
        QCOMPARE(grid.text(0, 1), QStringLiteral("1."));
        grid.startEdit(0, 0);
        auto *task = qobject_cast<QLineEdit *>(grid.activeEditor());
        QVERIFY(task);
        // An emoji at the limit stays whole, or does not go in at all.
        task->insert(QStringLiteral("Cak\U0001F382\U0001F382"));
        QCOMPARE(task->text(), QStringLiteral("Cak\U0001F382"));
        QTest::keyClick(task, Qt::Key_Escape);
        refused = true;
        grid.startEdit(0, 0);
        QVERIFY(!grid.isEditing());
    }

    void multiLineCellsEditAndFitTheirRows()
    {
        Grid grid;
        grid.setColumns({{.key = "Print", .caption = "Print", .type = DataType::Boolean},
                         {.key = "Text", .caption = "Text", .multiLine = true}});
        grid.addRow({QString(), QStringLiteral("Mr. John Smith\n12 Elm Street\nSpringfield")});
        grid.addRow({QString(), QStringLiteral("Ann")});
        grid.setEditable(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.fitRowHeights(1, 40);
        const int threeLines = grid.rowHeight(0);
        QVERIFY2(threeLines >= 3 * grid.fontMetrics().height(), qPrintable(QString::number(threeLines)));
        QVERIFY(grid.rowHeight(1) < threeLines / 2);
        grid.fitRowHeights(1, 40, true);
        QCOMPARE(grid.rowHeight(0), grid.rowHeight(1));
        // Shift+Enter breaks the line; Enter writes the cell.
        grid.startEdit(1, 1);
        auto *box = qobject_cast<QPlainTextEdit *>(grid.activeEditor());
        QVERIFY(box);
        QCOMPARE(box->toPlainText(), QStringLiteral("Ann"));
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(box, QStringLiteral("Lee"));
        QCOMPARE(grid.editText(), QStringLiteral("Ann\nLee"));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!grid.isEditing());
        QCOMPARE(grid.text(1, 1), QStringLiteral("Ann\nLee"));
    }

    void aCellsOwnLookAndItsClearing()
    {
        Grid grid;
        grid.setColumns({"Name", "Text"}, {"Name", "Text"});
        grid.setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        grid.addRow({QStringLiteral("Ann"), QStringLiteral("Dear Ann")});
        grid.setCellBold(0, 1, true);
        QFont serif(QStringLiteral("DejaVu Serif"));
        serif.setPointSizeF(14);
        grid.setCellFont(0, 1, serif);
        grid.setCellForeColor(0, 1, Qt::red);
        grid.setCellAlignment(0, 1, Qt::AlignHCenter | Qt::AlignVCenter);
        const QModelIndex text = grid.model()->index(0, 1);
        QCOMPARE(text.data(Qt::FontRole).value<QFont>().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(text.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
        QVERIFY(!grid.model()->index(0, 0).data(Qt::FontRole).isValid());
        grid.clearCellLook(0, 1);
        QVERIFY(!grid.cellFont(0, 1));
        QVERIFY(!grid.cellForeColor(0, 1).isValid());
        QCOMPARE(grid.cellAlignment(0, 1), Qt::Alignment());
        // Without a font of its own the cell is bold again as marked, and
        // aligned as its column.
        QVERIFY(text.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(text.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(grid.text(0, 1), QStringLiteral("Dear Ann"));
    }

    void rowsFoundSortedAndSelected()
    {
        Grid grid;
        grid.setColumns({{.key = "Type", .caption = "Type"},
                         {.key = "Date", .caption = "Date", .format = "Short Date", .type = DataType::Date},
                         {.key = "Amount", .caption = "Amount", .format = "Currency", .type = DataType::Currency}});
        const QList<std::tuple<const char *, QDate, double, qint64>> rows{
            {"Venue", QDate(2025, 3, 1), 900, 5'000'000'001LL},
            {"Cake", QDate(2025, 1, 9), 120, 5'000'000'002LL},
            {"Venue", QDate(2024, 12, 1), 1500, 5'000'000'003LL},
            {"Cake", QDate(2025, 1, 9), 80, 5'000'000'004LL},
        };
        for (const auto &[type, date, amount, id] : rows) {
            const int row = grid.addRow({QString::fromLatin1(type)});
            grid.setCellValue(row, 1, date);
            grid.setCellValue(row, 2, amount);
            grid.setRowData(row, id);
        }
        QCOMPARE(grid.text(1, 1), QStringLiteral("1/9/25"));
        QCOMPARE(grid.findRowByData(5'000'000'003LL), 2);
        QCOMPARE(grid.findRow(0, QStringLiteral("Cake")), 1);
        QCOMPARE(grid.findRow(0, QStringLiteral("Cake"), 2), 3);
        QCOMPARE(grid.findRow(0, QStringLiteral("Band")), -1);
        // By type, then by date with the latest first, then by amount.
        grid.sortByColumns({{0, Qt::AscendingOrder}, {1, Qt::DescendingOrder}, {2, Qt::AscendingOrder}});
        QList<qint64> order;
        for (int r = 0; r < grid.rowCount(); ++r)
            order << grid.rowId(r);
        QCOMPARE(order, (QList<qint64>{5'000'000'004LL, 5'000'000'002LL, 5'000'000'001LL, 5'000'000'003LL}));

        grid.setMultiRowSelection(true);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          grid.visualRect(grid.model()->index(2, 0)).center());
        QCOMPARE(grid.selectedRowList(), (QList<int>{0, 1, 2}));
    }

    // The last column takes the width the others leave, and follows the grid's.
    void theLastColumnStretches()
    {
        Grid grid;
        grid.setColumns({{.key = "Date", .caption = "Entry Date", .width = 1500}, {.key = "Entry", .caption = "Journal Entry", .width = 1500}});
        grid.addRow({QStringLiteral("5/2/25"), QStringLiteral("Called the florist")});
        grid.setStretchLastColumn(true);
        grid.resize(500, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columnWidth(0), controls::twipsToPixels(1500));
        QCOMPARE(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width());
        const int last = grid.columnWidth(1);
        grid.resize(700, 150);
        QTRY_COMPARE(grid.columnWidth(1), last + 200);
        QCOMPARE(grid.columnWidth(0), controls::twipsToPixels(1500));
    }

    // A filling column takes the room the others leave, follows a resize
    // and a hidden column, and on a narrow grid keeps its text's width, the
    // grid scrolling sideways to it.
    void aFillingColumnFillsButKeepsItsText()
    {
        Grid grid;
        grid.setColumns({{.key = "Task", .caption = "Task", .width = 600},
                         {.key = "Due", .caption = "Due Date", .width = 1200},
                         {.key = "Who", .caption = "Assigned To", .width = 1200}});
        const QString task = QStringLiteral("Walk through the reception venue and draft the floor plan");
        grid.addRow({task, QStringLiteral("5/2/25"), QStringLiteral("Ann")});
        grid.setFillColumn(0, controls::twipsToPixels(600), true);
        const int text = grid.fontMetrics().horizontalAdvance(task);
        QVERIFY(grid.columnWidth(0) > text);
        grid.resize(800, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTRY_COMPARE(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), grid.viewport()->width());
        grid.setColumnHidden(2, true);
        QTRY_COMPARE(grid.columnWidth(0) + grid.columnWidth(1), grid.viewport()->width());
        grid.setColumnHidden(2, false);
        grid.resize(250, 150);
        QTRY_VERIFY(grid.horizontalScrollBar()->isVisible());
        QVERIFY(grid.columnWidth(0) > text);
    }

    // Columns of amounts, counts, dates and times grow to their widest
    // value and caption however the rows come (cell by cell, in a refresh
    // with painting stopped, or before the page sets its widths), the
    // filling column giving up the room; a text column keeps its width.
    void valueColumnsFitTheirWidestValue_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cell by cell") << QStringLiteral("cells");
        QTest::newRow("in a refresh") << QStringLiteral("refresh");
        QTest::newRow("widths set after the rows") << QStringLiteral("widths after");
    }
    void valueColumnsFitTheirWidestValue()
    {
        QFETCH(QString, how);
        Grid grid;
        grid.setColumns({{.key = "Item", .caption = "Item", .width = 1500},
                         {.key = "Note", .caption = "Note", .width = 600},
                         {.key = "Total", .caption = "Total", .width = 600, .format = "Currency", .type = DataType::Currency},
                         {.key = "Due", .caption = "Due", .width = 300, .format = "dd MMM yyyy", .type = DataType::Date},
                         {.key = "Guests", .caption = "Number of Guests", .width = 300, .format = "#,##0"},
                         {.key = "Time", .caption = "Time", .width = 300, .format = "h:nn AMPM", .type = DataType::Time}});
        grid.setFillColumn(0, controls::twipsToPixels(1500), false);
        grid.resize(900, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int noteWidth = grid.columnWidth(1);
        const auto fill = [&grid] {
            for (int r = 0; r < 3; ++r) {
                const int row = grid.addRow({QStringLiteral("Linens"), QStringLiteral("Ivory linens for the head table and the guests")});
                grid.setCellValue(row, 2, QVariant::fromValue(Currency::fromUnits(r == 1 ? 9999999 : 5)));
                grid.setCellValue(row, 3, QDate(2026, 9, 1 + r));
                grid.setText(row, 4, r == 2 ? QStringLiteral("1,250") : QStringLiteral("8"));
                grid.setCellValue(row, 5, QTime(11, 45));
            }
        };
        if (how == QLatin1String("refresh")) {
            grid.beginRefresh();
            fill();
            // Nothing is measured while the grid does not paint.
            QCOMPARE(grid.columnWidth(2), controls::twipsToPixels(600));
            grid.endRefresh();
        } else if (how == QLatin1String("widths after")) {
            fill();
            for (int col = 2; col <= 5; ++col)
                grid.setColumnWidthTwips(col, 300);
        } else {
            fill();
        }
        for (int col = 2; col <= 5; ++col) {
            QVERIFY(grid.holdsValues(col));
            for (int row = 0; row < grid.rowCount(); ++row)
                QVERIFY2(grid.visualRect(grid.model()->index(row, col)).width() >= testsupport::cellNeed(&grid, grid.model()->index(row, col)),
                         qPrintable(grid.text(row, col)));
            QVERIFY(grid.columnWidth(col) >= grid.fontMetrics().horizontalAdvance(grid.columnCaption(col)));
        }
        QVERIFY(!grid.holdsValues(0) && !grid.holdsValues(1));
        QCOMPARE(grid.columnWidth(1), noteWidth);
        QVERIFY(testsupport::clippedItems(&grid).contains(grid.text(0, 1)));
        QTRY_COMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
        QVERIFY(!grid.horizontalScrollBar()->isVisible());
    }

    // A long list is measured by its widest values wherever they stand: a
    // negative amount deep in the list, a count of more digits, a long
    // month's name, the bold totals row.
    void aLongListFitsItsWidestValues()
    {
        Grid grid;
        grid.setColumns({{.key = "Item", .caption = "Item", .width = 1500},
                         {.key = "Amount", .caption = "Amount", .width = 300, .format = "Currency", .type = DataType::Currency},
                         {.key = "Seats", .caption = "Seats", .width = 300, .format = "#,##0", .type = DataType::Long},
                         {.key = "Due", .caption = "Due", .width = 300, .format = "dd MMMM yyyy", .type = DataType::Date}});
        grid.resize(700, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.beginRefresh();
        for (int r = 0; r < 3000; ++r) {
            const int row = grid.addRow({QStringLiteral("Item %1").arg(r)});
            grid.setCellValue(row, 1, QVariant::fromValue(Currency::fromRaw(r == 2345 ? -99999999900 : qint64(r) * 317 % 9999999)));
            grid.setCellValue(row, 2, r == 1777 ? 1234567 : r % 90);
            grid.setCellValue(row, 3, QDate(2026, r == 2999 ? 9 : 5, 1 + r % 28));
        }
        grid.addTotalsRow(0, QStringLiteral("Totals:"), {2});
        grid.endRefresh();
        QStringList cut;
        for (const testsupport::CutItem &item : testsupport::cutItems(&grid))
            if (item.index.column() > 0)
                cut << item.text;
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
        // A cell changed later widens its column on its own.
        grid.setCellValue(10, 2, 2147483647);
        QVERIFY(testsupport::clippedItems(&grid).filter(QStringLiteral("2,147,483,647")).isEmpty());
    }

    // A column of numbers shown through a mapped list holds the list's
    // names: it is as wide as the longest name shown, whichever number
    // stands behind it, also where the rows come in a refresh.
    void aMappedNumberColumnFitsItsNames()
    {
        Grid grid;
        grid.setColumns({{.key = "Item", .caption = "Item", .width = 1500},
                         {.key = "Method", .caption = "Method", .width = 300, .type = DataType::Integer}});
        grid.setColumnComboList(1, QStringLiteral("#1;Credit card on the day of the reception|#22;Cash"));
        grid.resize(900, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.beginRefresh();
        for (int id : {1, 22}) {
            const int row = grid.addRow({QStringLiteral("Linens")});
            grid.setCellValue(row, 1, id);
        }
        grid.endRefresh();
        QCOMPARE(grid.text(0, 1), QStringLiteral("Credit card on the day of the reception"));
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QModelIndex cell = grid.model()->index(row, 1);
            QVERIFY2(grid.visualRect(cell).width() >= testsupport::cellNeed(&grid, cell), qPrintable(grid.text(row, 1)));
        }
    }

    // Columns of values and ticks without captions, made as wide as their
    // cells, keep showing when the rows are cleared or the grid is empty: a
    // width of 0 would hide them for good.
    void uncaptionedColumnsMadeTightStayShown()
    {
        Grid grid;
        grid.setColumns({{.key = "Item", .caption = "Item", .width = 1500},
                         {.key = "Amount", .width = 900, .format = "Currency", .type = DataType::Currency},
                         {.key = "Done", .width = 300, .type = DataType::Boolean}});
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.tightenColumns(1, 2);
        grid.addRow({QStringLiteral("Cake")});
        grid.setCellValue(0, 1, QVariant::fromValue(Currency::fromUnits(250)));
        grid.tightenColumns(1, 2);
        grid.clearRows();
        grid.addRow({QStringLiteral("Cake")});
        grid.setCellValue(0, 1, QVariant::fromValue(Currency::fromUnits(975)));
        grid.setChecked(0, 2, true);
        QVERIFY(grid.columnWidth(1) > 0);
        QVERIFY(grid.columnWidth(2) > 0);
        const QModelIndex amount = grid.model()->index(0, 1);
        QVERIFY(grid.visualRect(amount).width() >= testsupport::cellNeed(&grid, amount));
    }

    // A value column never becomes narrower than its page made it; a larger
    // value typed in widens it, a narrower width set later keeps its values
    // whole, and cleared rows give it back its page's width.
    void valueColumnsKeepThePagesWidth()
    {
        Grid grid;
        grid.setColumns({{.key = "Item", .caption = "Item", .width = 1500},
                         {.key = "Total", .caption = "Total", .width = 1050, .format = "Currency", .type = DataType::Currency}});
        grid.setEditable(true);
        grid.resize(600, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int page = controls::twipsToPixels(1050);
        const int row = grid.addRow({QStringLiteral("Cake")});
        grid.setCellValue(row, 1, QVariant::fromValue(Currency::fromUnits(250)));
        QCOMPARE(grid.columnWidth(1), page);
        grid.setCurrentCell(row, 1);
        grid.startEdit(row, 1);
        QVERIFY(grid.isEditing());
        auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
        QVERIFY(editor);
        editor->setText(QStringLiteral("9999999999999.99"));
        QVERIFY(grid.commitEditor());
        const QModelIndex cell = grid.model()->index(row, 1);
        const int need = testsupport::cellNeed(&grid, cell);
        QVERIFY(need > page);
        QVERIFY(grid.visualRect(cell).width() >= need);
        grid.clearRows();
        QCOMPARE(grid.columnWidth(1), page);
        grid.addRow({QStringLiteral("Cake"), QString()});
        grid.setCellValue(0, 1, QVariant::fromValue(Currency::fromUnits(9999999)));
        const int widened = grid.columnWidth(1);
        QVERIFY(widened > page);
        grid.setColumnWidth(1, 30);
        QCOMPARE(grid.columnWidth(1), widened);
        // A value column hidden while its values grow fits them once shown.
        grid.setColumnHidden(1, true);
        grid.setCellValue(0, 1, QVariant::fromValue(Currency::fromUnits(-999999999)));
        grid.setColumnHidden(1, false);
        QVERIFY(grid.visualRect(grid.model()->index(0, 1)).width() >= testsupport::cellNeed(&grid, grid.model()->index(0, 1)));
        // A width of 0 hides it as well, and it stays so.
        grid.setColumnWidth(1, 0);
        grid.setCellValue(0, 1, QVariant::fromValue(Currency::fromUnits(99999999)));
        QCOMPARE(grid.columnWidth(1), 0);
    }

    // Text columns share the room with the filling column: on a wide grid
    // each keeps its page's width and the filling column takes the rest; on
    // a narrower one they share the room by weight, the amounts staying
    // whole and nothing scrolling sideways; only below their least widths
    // does the grid scroll.
    void textColumnsShareTheRoom()
    {
        Grid grid;
        grid.setColumns({{.key = "Event", .caption = "Event Name"},
                         {.key = "Description", .caption = "Invoice Description"},
                         {.key = "BilledTo", .caption = "Billed To"},
                         {.key = "Amount", .caption = "Amount", .format = "Currency", .type = DataType::Currency}});
        const QString event = QStringLiteral("The Wedding of Alexandra Bartholomew-Smith");
        const QString description = QStringLiteral("Catering for the reception, the rehearsal dinner and the brunch after");
        grid.addRow({event, description, QStringLiteral("Mr. and Mrs. François Andersson-Lindqvist")});
        grid.setCellValue(0, 3, QVariant::fromValue(Currency::fromRaw(99999999999)));
        grid.autoSizeColumns(0, 3, 200);
        const int eventNatural = grid.columnWidth(0), descriptionNatural = grid.columnWidth(1), billedNatural = grid.columnWidth(2);
        const int amount = grid.columnWidth(3);
        grid.setFillColumn(1, descriptionNatural, false);
        grid.setSharedColumns({0, 2});
        grid.resize(eventNatural + descriptionNatural + billedNatural + amount + 200, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTRY_COMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
        QCOMPARE(grid.columnWidth(0), eventNatural);
        QCOMPARE(grid.columnWidth(2), billedNatural);
        QVERIFY(grid.columnWidth(1) > descriptionNatural);
        // Narrower: each text column gives up some of its width.
        grid.resize(amount + (eventNatural + descriptionNatural + billedNatural) / 2, 150);
        QTRY_COMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
        QVERIFY(!grid.horizontalScrollBar()->isVisible());
        QCOMPARE(grid.columnWidth(3), amount);
        for (int col = 0; col < 3; ++col) {
            QVERIFY(grid.columnWidth(col) < (col == 0 ? eventNatural : col == 1 ? descriptionNatural : billedNatural));
            QVERIFY(grid.columnWidth(col) >= grid.horizontalHeader()->fontMetrics().horizontalAdvance(grid.columnCaption(col)));
        }
        QVERIFY(testsupport::clippedItems(&grid).contains(description));
        // Too narrow for the least widths: the grid scrolls.
        grid.resize(amount, 150);
        QTRY_VERIFY(grid.horizontalScrollBar()->isVisible());
        QCOMPARE(grid.columnWidth(3), amount);
        // Wide again, every text whole.
        grid.resize(eventNatural + descriptionNatural + billedNatural + amount + 200, 150);
        QTRY_COMPARE(grid.columnWidth(0), eventNatural);
        QVERIFY(testsupport::clippedItems(&grid).isEmpty());
    }

    // A text typed into a shared column, longer than those the page gave
    // it, shows whole where the room allows, the filling column giving up
    // its width.
    void aTypedTextWidensItsSharedColumn()
    {
        Grid grid;
        grid.setColumns({{.key = "Item", .caption = "Item"}, {.key = "Description", .caption = "Description"}});
        grid.setEditable(true);
        grid.addRow({QStringLiteral("Cake"), QStringLiteral("Three tiers")});
        grid.autoSizeColumns(0, 1, 200);
        grid.setFillColumn(1, grid.columnWidth(1), false);
        grid.setSharedColumns({0});
        grid.resize(800, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setCurrentCell(0, 0);
        grid.startEdit(0, 0);
        auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
        QVERIFY(editor);
        const QString item = QStringLiteral("Wedding cake with sugar roses and a hand-painted monogram");
        editor->setText(item);
        QVERIFY(grid.commitEditor());
        QCOMPARE(grid.text(0, 0), item);
        const QModelIndex cell = grid.model()->index(0, 0);
        QTRY_VERIFY(grid.visualRect(cell).width() >= testsupport::cellNeed(&grid, cell));
        QCOMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
    }

    // A filling column the page hides takes no share of the room: the text
    // columns shown share all of it.
    void aHiddenFillingColumnLeavesTheRoomToTheShared()
    {
        Grid grid;
        grid.setColumns({{.key = "Event", .caption = "Event Name"},
                         {.key = "Description", .caption = "Invoice Description"},
                         {.key = "BilledTo", .caption = "Billed To"}});
        const QString event = QStringLiteral("The Wedding of Alexandra Bartholomew-Smith");
        const QString billed = QStringLiteral("Mr. and Mrs. François Andersson-Lindqvist of Montréal");
        grid.addRow({event, QStringLiteral("Catering"), billed});
        grid.autoSizeColumns(0, 2, 200);
        const int eventNatural = grid.columnWidth(0), billedNatural = grid.columnWidth(2);
        grid.setColumnHidden(1, true);
        grid.setFillColumn(1, 0, false);
        grid.setSharedColumns({0, 2});
        grid.resize((eventNatural + billedNatural) * 2 / 3, 150);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTRY_COMPARE(grid.columnWidth(0) + grid.columnWidth(2), grid.viewport()->width());
        QVERIFY(!grid.horizontalScrollBar()->isVisible());
        QVERIFY(grid.columnWidth(0) < eventNatural && grid.columnWidth(2) < billedNatural);
        // Wide enough for both: each whole.
        grid.resize(eventNatural + billedNatural + 100, 150);
        QTRY_COMPARE(grid.columnWidth(0), eventNatural);
        QCOMPARE(grid.columnWidth(2), billedNatural);
        QVERIFY(testsupport::clippedItems(&grid).isEmpty());
    }

    // Merged blocks wrap their text: a merged column is widened to the
    // longest word of a block, and to the whole text of a block of one row.
    void aMergedColumnFitsItsWords()
    {
        Grid grid;
        grid.setColumns({"Event", "Task"}, {"Event", "Task"});
        for (int row = 0; row < 4; ++row)
            grid.addRow({QStringLiteral("Montgomery Fitzgerald-Worthington Wedding"), QStringLiteral("Task %1").arg(row)});
        grid.setMergeMode(MergeMode::Free);
        grid.setColumnMerge(0, true);
        grid.setColumnWidth(0, 20);
        grid.fitMergedColumn(0);
        const QFontMetrics metrics = grid.fontMetrics();
        const int word = metrics.horizontalAdvance(QStringLiteral("Fitzgerald-Worthington"));
        QVERIFY(grid.columnWidth(0) > word);
        QVERIFY(grid.columnWidth(0) < metrics.horizontalAdvance(QStringLiteral("Montgomery Fitzgerald-Worthington")));
        grid.addRow({QStringLiteral("Bell - Ames Anniversary Party"), QStringLiteral("Last task")});
        grid.fitMergedColumn(0);
        QVERIFY(grid.columnWidth(0) > metrics.horizontalAdvance(QStringLiteral("Bell - Ames Anniversary Party")));
    }

    // A block of two rows holds two lines: where its words would wrap into
    // three, the column takes the least width at which they fit in two.
    void aMergedBlockWrapsIntoItsRows()
    {
        Grid grid;
        grid.setColumns({"Event", "Task"}, {"Event", "Task"});
        const QString list = QStringLiteral("Wedding Planning Checklist");
        grid.addRow({list, QStringLiteral("Book the caterer")});
        grid.addRow({list, QStringLiteral("Mail the invitations")});
        grid.setMergeMode(MergeMode::Free);
        grid.setColumnMerge(0, true);
        grid.setColumnWidth(0, 20);
        grid.resize(500, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.fitMergedColumn(0);
        const QModelIndex first = grid.model()->index(0, 0);
        QVERIFY(testsupport::mergedBlockShowsItsText(&grid, first, 0, 1));
        QVERIFY(grid.columnWidth(0) < grid.fontMetrics().horizontalAdvance(list));
    }

    // A cell narrower than its text shows the text whole in its tip while
    // the pointer rests on it; a cell that shows its text whole has none.
    void aCutCellShowsItsTextInItsTip()
    {
        Grid grid;
        grid.setColumns({"Item", "Paid By"}, {"Item", "Paid By"});
        const QString item = QStringLiteral("Hair and makeup for the bridal party");
        grid.addRow({item, QStringLiteral("Bride")});
        grid.setColumnWidth(0, 60);
        grid.setColumnWidth(1, 200);
        grid.resize(400, 120);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto restOn = [&grid](int col) {
            const QPoint at = grid.visualRect(grid.model()->index(0, col)).center();
            QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(grid.viewport(), &help);
        };
        restOn(0);
        QTRY_COMPARE(QToolTip::text(), item);
        QToolTip::hideText();
        QTRY_COMPARE(QToolTip::text(), QString());
        restOn(1);
        QTest::qWait(50);
        QCOMPARE(QToolTip::text(), QString());
    }

    // A caption's tip shows while the pointer rests on it; captions without
    // one show none.
    void captionsShowTheirTips()
    {
        Grid grid;
        grid.setColumns({"Item", "Done"}, {"Item", "Done"});
        grid.setHeaderToolTip(1, QStringLiteral("Tick the tasks that are done"));
        grid.resize(300, 120);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView *header = grid.horizontalHeader();
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Tick the tasks that are done"));
        QVERIFY(!grid.model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        auto restOn = [header](int col) {
            const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
            QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(header->viewport(), &help);
        };
        restOn(1);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Tick the tasks that are done"));
        QToolTip::hideText();
        restOn(0);
        QTRY_COMPARE(QToolTip::text(), QString());
    }

    void frozenColumnsStayInView()
    {
        Grid grid;
        QStringList keys;
        for (int c = 0; c < 12; ++c)
            keys << QStringLiteral("C%1").arg(c);
        grid.setColumns(keys, keys);
        grid.setColumnHidden(0, true);
        grid.addRow(keys);
        grid.setFrozenColumns(2);
        grid.resize(300, 120);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // What shows at the left edge is still the first shown column.
        const QRect left = grid.cellRect(0, 1);
        QCOMPARE(grid.hitTest(left.center()).col, 1);
        QCOMPARE(left.left(), grid.frameWidth());
    }

    // The focus shows on the grid as Tab brings it there: on the current
    // cell in a frozen column or a merged block (drawn by views that never
    // have the focus themselves), and round the cells of an empty grid.
    void focusShows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<bool>("merged");
        QTest::newRow("frozen column") << 2 << true << false;
        QTest::newRow("merged block") << 2 << false << true;
        QTest::newRow("empty grid") << 0 << false << false;
    }
    void focusShows()
    {
        QFETCH(int, rows);
        QFETCH(bool, frozen);
        QFETCH(bool, merged);
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *grid = new Grid(&window);
        grid->setGeometry(0, 30, 300, 120);
        grid->setColumns({QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("A"), QStringLiteral("B")});
        for (int row = 0; row < rows; ++row)
            grid->addRow({QStringLiteral("same"), QStringLiteral("row %1").arg(row)});
        if (frozen)
            grid->setFrozenColumns(1);
        if (merged) {
            grid->setMergeMode(controls::MergeMode::Free);
            grid->setColumnMerge(0, true);
        }
        window.resize(300, 160);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        if (rows > 0)
            grid->setCurrentIndex(grid->model()->index(rows - 1, 0));
        QCoreApplication::processEvents();
        const QImage without = grid->grab().toImage();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(grid->hasFocus());
        QVERIFY(grid->grab().toImage() != without);
    }
};

CELEBRIX_TEST_CLASS(GridLookTest)
#include "tst_GridLook.moc"
