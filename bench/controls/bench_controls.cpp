// Times what a planner waits for when a long list opens: a grid of 20,000
// rows by 14 columns filled with money, dates, numbers, ticks and coloured
// cells, until it has painted (target 300 ms); and a tree of 5,000 nodes in
// three levels, until it has painted (target 150 ms).
#include "BenchFigures.h"
#include "Currency.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rows = 20000;
constexpr int Runs = 7;

// Goes by nanoseconds because elapsed() gives whole milliseconds, too coarse for short runs.
double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Brings the widgets to rest between measurements. Objects given to deleteLater() wait for a
// DeferredDelete event, which processEvents() may leave queued, so those are sent first; otherwise
// one run's leftovers could burden the next.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The order of the columns is a contract with fillGrid, which addresses them by index. Inserting
// one here shifts the numbers there, in the totals row, and in main's merge and sort calls.
QList<controls::ColumnSpec> columns()
{
    using controls::DataType;
    QList<controls::ColumnSpec> specs;
    // Hidden, but still column 0, so the first visible column is 1.
    specs << controls::ColumnSpec{.key = "ID", .caption = "", .hidden = true, .type = DataType::Long};
    specs << controls::ColumnSpec{.key = "Done", .caption = "Done", .width = 465, .type = DataType::Boolean};
    specs << controls::ColumnSpec{.key = "Item", .caption = "Task", .width = 2025};
    specs << controls::ColumnSpec{.key = "DueDate", .caption = "Due Date", .format = "MM/dd/yyyy", .type = DataType::Date};
    specs << controls::ColumnSpec{.key = "Time", .caption = "Time", .format = "h:mm AMPM", .type = DataType::Time};
    // These five take the indexes 5 to 9.
    for (const char *key : {"Budget", "Actual", "Payments", "Balance", "OverUnder"})
        specs << controls::ColumnSpec{.key = key, .caption = key, .format = "Currency", .type = DataType::Currency};
    specs << controls::ColumnSpec{.key = "Guests", .caption = "# Guests", .format = "#,##0", .type = DataType::Long};
    specs << controls::ColumnSpec{.key = "Table", .caption = "Table", .format = "00", .type = DataType::Integer};
    // The list pairs the codes 0 to 3 with their texts, 0 with a blank. fillGrid stores r % 4, so
    // every code occurs.
    specs << controls::ColumnSpec{.key = "Role", .caption = "Role", .list = "#0; |#1;Bride|#2;Groom|#3;Planner"};
    specs << controls::ColumnSpec{.key = "Notes", .caption = "Notes"};
    return specs;
}

// Every value is computed from the row number, without randomness, so each run does the same work
// and the times can be compared.
void fillGrid(controls::Grid &grid)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor late(255, 220, 220);
    const QDate start(2025, 1, 1);
    grid.setRedraw(false);
    // Each run starts from an empty grid; without this the rows of all seven runs would pile up.
    grid.clearRows();
    for (int r = 0; r < Rows; ++r) {
        const int row = grid.addRow();
        grid.setRowData(row, qint64(r) + 1);
        grid.setCellValue(row, 0, r + 1);
        grid.setChecked(row, 1, r % 3 == 0);
        grid.setText(row, 2, QStringLiteral("Task number %1").arg(r));
        grid.setCellValue(row, 3, start.addDays(r % 700));
        grid.setCellValue(row, 4, QTime(8 + r % 12, (r * 7) % 60));
        // The widening to 64 bits must come before the multiplication: the last row reaches 19,999
        // x 1,234,567, about 24.7 billion, past the range of int. The remainder scatters the
        // amounts, so the sort has work to do: row 81 gives 99,999,932 in column 5 and row 82
        // falls back to 1,234,500.
        for (int c = 5; c <= 9; ++c)
            grid.setCellValue(row, c, QVariant::fromValue(Currency::fromRaw(qint64(r) * 1234567 % 99999999 + c)));
        grid.setCellValue(row, 10, r * 13);
        grid.setCellValue(row, 11, r % 99 + 1);
        grid.setCellValue(row, 12, r % 4);
        grid.setText(row, 13, r % 5 == 0 ? QStringLiteral("Call the florist") : QString());
        grid.setCellBackColor(row, 2, face);
        grid.setCellBackColor(row, 3, face);
        if (r % 17 == 0)
            grid.setCellBackColor(row, 9, late);
        if (r % 50 == 0)
            grid.setCellBold(row, 2, true);
    }
    // The listed columns are the five money columns and the guests. The row is added last, when
    // all the data is in.
    grid.addTotalsRow(2, QStringLiteral("Totals:"), {5, 6, 7, 8, 9, 10});
    grid.setRedraw(true);
}

void fillTree(controls::KeyedTree &tree)
{
    tree.setUpdatesEnabled(false);
    tree.clearNodes();
    // 50 event types, 11 events each, 8 checklists per event:
    // 50 + 550 + 4,400 = 5,000 nodes.
    constexpr int types = 50, eventsPerType = 11, checklistsPerEvent = 8;
    // A parent is added before its children, which name it by key. Event numbers run on across the
    // types to keep keys unique: type 3, event 2 is EVT35, and its checklists are CHK280 to
    // CHK287.
    for (int t = 0; t < types; ++t) {
        const QString type = QStringLiteral("ETP%1").arg(t);
        tree.addNode({}, type, QStringLiteral("Event type %1").arg(t), 1);
        for (int e = 0; e < eventsPerType; ++e) {
            const int eventNumber = t * eventsPerType + e;
            const QString event = QStringLiteral("EVT%1").arg(eventNumber);
            tree.addNode(type, event, QStringLiteral("Wedding %1").arg(eventNumber), 1);
            for (int c = 0; c < checklistsPerEvent; ++c)
                tree.addNode(event, QStringLiteral("CHK%1").arg(eventNumber * checklistsPerEvent + c),
                             QStringLiteral("Checklist %1").arg(c), 3);
        }
        // Opens the type level alone; no call here expands an event.
        tree.expandNode(type);
    }
    tree.setUpdatesEnabled(true);
}

} // namespace

// Grid and tree are built and shown before their clocks start, so these figures cover filling,
// sorting and painting, not the creation of a window.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before the grid exists, so that formatting which follows the default locale does not
    // vary with the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    controls::Grid grid;
    grid.setColumns(columns());
    grid.setMergeMode(controls::MergeMode::Free);
    grid.setColumnMerge(3, true);
    grid.resize(1200, 800);
    grid.show();
    settle();
    std::vector<double> fills;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        fillGrid(grid);
        // repaint() draws at once instead of queuing an update, which keeps the painting inside
        // the measured time.
        grid.repaint();
        settle();
        fills.push_back(milliseconds(timer));
        if (qEnvironmentVariableIsSet("BENCH_CONTROLS_VERBOSE"))
            std::printf("  fill %.2f\n", fills.back());
    }
    bench::Report("grid of 20,000 rows by 14 columns", fills, 300);

    std::vector<double> sorts;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The direction alternates, ascending in even runs and descending in odd ones, so no run
        // is handed rows already in the order it asks for. The text column settles equal amounts.
        grid.sortByColumns({{5, run % 2 ? Qt::DescendingOrder : Qt::AscendingOrder}, {2, Qt::AscendingOrder}});
        grid.repaint();
        settle();
        sorts.push_back(milliseconds(timer));
    }
    bench::Report("  sorted by money, then text", sorts, 300);

    controls::KeyedTree tree;
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    for (int i = 0; i < 3; ++i)
        tree.addImage(QString::number(i), QIcon(picture));
    tree.resize(400, 800);
    tree.show();
    settle();
    std::vector<double> trees;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        fillTree(tree);
        tree.repaint();
        settle();
        trees.push_back(milliseconds(timer));
    }
    bench::Report("tree of 5,000 nodes", trees, 150);
    return 0;
}
