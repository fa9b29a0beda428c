/*
 * Checks the field that floats over a grid cell in place of the grid's own editor. Each test
 * builds a Checklist whose grid has one editor for the date column and one for the time column;
 * startEdit on a cell opens the field responsible for its column. The test types into it and ends
 * the edit by a key, a cursor move, a scroll, a sort, a refill or a column resize. The cell's text
 * then tells whether the input was taken, dropped or refused.
 */
#include "controls/Fields.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "TestRegistry.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using controls::DataType;
using controls::FloatingEditor;
using controls::Grid;

namespace {

// A checklist grid: task, due date, time, with many rows to scroll.
struct Checklist
{
    Grid grid;
    FloatingEditor *date;
    FloatingEditor *time;

    Checklist()
    {
        // The tests address columns by position: 0 is the task, 1 the due date, 2 the time. The
        // column formats and the fields' display formats are set separately and in different
        // notations, but have to give the same text.
        grid.setColumns({{.key = "Item", .caption = "Task"},
                         {.key = "DueDate", .caption = "Due Date", .format = "MM/dd/yyyy", .type = DataType::Date},
                         {.key = "Time", .caption = "Time", .format = "h:mm AMPM"}});
        // Row r is due r days after 1 June 2025, so row 2 shows 06/03/2025. Sixty rows are far
        // more than fit a height of 200, which leaves room for the tests to scroll to row 30.
        for (int r = 0; r < 60; ++r) {
            const int row = grid.addRow({QStringLiteral("Task %1").arg(r)});
            grid.setCellValue(row, 1, QDate(2025, 6, 1).addDays(r));
            grid.setText(row, 2, QStringLiteral("6:00 PM"));
        }
        grid.setEditable(true);
        // Lets a click on a header sort the rows, which scrollingSortingAndRefillingCommit depends
        // on.
        grid.setUserSort(true);
        date = new FloatingEditor(&grid, FloatingEditor::Kind::Date);
        date->setColumns({1});
        date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        time = new FloatingEditor(&grid, FloatingEditor::Kind::Time);
        time->setColumns({2});
        time->setDisplayFormat(QStringLiteral("h:nn AP"));
        grid.resize(420, 200);
        grid.show();
    }

    QLineEdit *openDate(int row)
    {
        grid.startEdit(row, 1);
        return date->field();
    }

    void type(QLineEdit *field, const QString &text)
    {
        // Typing replaces the selected text. An empty text would type nothing and leave the old
        // one standing, so whatTheValueBecomes clears its field itself for the row without a date.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

} // namespace

class FloatingEditorTest : public QObject
{
    Q_OBJECT
private slots:
    // Date names and AM/PM depend on the default locale, which is process-wide and is set back
    // afterwards.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void opensOverItsCellWithTheCellsText()
    {
        Checklist c;
        QVERIFY(QTest::qWaitForWindowActive(&c.grid));
        QSignalSpy opened(c.date, &FloatingEditor::opened);
        QLineEdit *field = c.openDate(2);
        QVERIFY(c.date->isOpen());
        QVERIFY(!c.grid.isEditing()); // instead of the grid's own editor
        // Compared directly, so the field and cellRect must use the same coordinates.
        QCOMPARE(field->geometry(), c.grid.cellRect(2, 1));
        QCOMPARE(field->text(), QStringLiteral("06/03/2025"));
        QVERIFY(field->hasFocus());
        QCOMPARE(opened.count(), 1);
        // Another kind of cell opens the other field, and the first one gives
        // its value to its cell as the cursor leaves it.
        c.type(field, QStringLiteral("7/4/25"));
        c.grid.startEdit(2, 2);
        QVERIFY(!c.date->isOpen());
        QVERIFY(c.time->isOpen());
        // The typed 7/4/25 is stored in the column's format, and the cell's value is a real date,
        // not just text.
        QCOMPARE(c.grid.text(2, 1), QStringLiteral("07/04/2025"));
        QCOMPARE(c.grid.cellValue(2, 1).toDate(), QDate(2025, 7, 4));
    }

    void whatTheValueBecomes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("cell");
        QTest::newRow("Enter keeps a valid date") << "12/24/2025" << int(Qt::Key_Return) << "12/24/2025";
        QTest::newRow("Escape puts the old text back") << "12/24/2025" << int(Qt::Key_Escape) << "06/01/2025";
        // There is no month 31, and by default such input is dropped without holding the user in
        // the field; refusedTextStays covers the other setting.
        QTest::newRow("an invalid date reverts") << "31/31/31" << int(Qt::Key_Return) << "06/01/2025";
        QTest::newRow("no date empties the cell") << "" << int(Qt::Key_Return) << "";
        QTest::newRow("the zero date is no date") << "12/30/1899" << int(Qt::Key_Return) << "";
    }
    void whatTheValueBecomes()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, cell);
        Checklist c;
        QVERIFY(QTest::qWaitForWindowActive(&c.grid));
        QSignalSpy committed(c.date, &FloatingEditor::committed);
        QLineEdit *field = c.openDate(0);
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key(key));
        QVERIFY(!c.date->isOpen());
        QCOMPARE(c.grid.text(0, 1), cell);
        // committed tells that the edit ended other than by Escape, not that the cell changed: the
        // reverted date and the emptied cell are each reported once too.
        QCOMPARE(committed.count(), key == Qt::Key_Escape ? 0 : 1);
        // The cursor stays on the cell, the keyboard with the grid.
        QCOMPARE(c.grid.currentRow(), 0);
        QCOMPARE(c.grid.currentColumn(), 1);
        QVERIFY(c.grid.hasFocus());
    }

    // A field that refuses invalid text keeps it: leaving the cell and Enter
    // leave the field open with the cursor on its cell, a scroll puts the old
    // text back and does not happen; each time the page is told.
    void refusedTextStays_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("leaving the cell") << "leave" << true;
        QTest::newRow("enter") << "enter" << true;
        QTest::newRow("scroll") << "scroll" << false;
    }
    void refusedTextStays()
    {
        QFETCH(QString, how);
        QFETCH(bool, stillOpen);
        Checklist c;
        QVERIFY(QTest::qWaitForWindowActive(&c.grid));
        c.date->setRefusesInvalid(true);
        QSignalSpy refused(c.date, &FloatingEditor::refused);
        QSignalSpy committed(c.date, &FloatingEditor::committed);
        // The cursor is put on the cell first, so that the later move to row 4 really leaves it
        // and row 2 is the place to come back to.
        c.grid.setCurrentCell(2, 1);
        QLineEdit *field = c.openDate(2);
        c.type(field, QStringLiteral("31/31/31"));
        if (how == QStringLiteral("leave"))
            c.grid.setCurrentCell(4, 0);
        else if (how == QStringLiteral("enter"))
            QTest::keyClick(field, Qt::Key_Return);
        else
            c.grid.setTopRow(30);
        // Whichever way is tried, the page hears of it exactly once and nothing is committed.
        QCOMPARE(refused.count(), 1);
        QCOMPARE(committed.count(), 0);
        QCOMPARE(c.date->isOpen(), stillOpen);
        QCOMPARE(c.grid.currentRow(), 2);
        QCOMPARE(c.grid.currentColumn(), 1);
        // The scroll to row 30 is turned down, so the first row is still on top. In the other two
        // cases nothing was scrolled.
        QCOMPARE(c.grid.topRow(), 0);
        // The cell keeps its old date even while the open field still shows the refused text.
        QCOMPARE(c.grid.text(2, 1), QStringLiteral("06/03/2025"));
        if (stillOpen) {
            QCOMPARE(field->text(), QStringLiteral("31/31/31"));
            // Corrected, it goes into the cell as the cursor leaves.
            c.type(field, QStringLiteral("7/4/25"));
            c.grid.setCurrentCell(4, 0);
            QCOMPARE(c.grid.text(2, 1), QStringLiteral("07/04/2025"));
            QCOMPARE(committed.count(), 1);
        }
    }

    void scrollingSortingAndRefillingCommit()
    {
        Checklist c;
        QVERIFY(QTest::qWaitForWindowActive(&c.grid));
        QLineEdit *field = c.openDate(0);
        c.type(field, QStringLiteral("1/2/26"));
        // With valid text the scroll goes ahead and the value is committed, unlike the refused
        // scroll above.
        c.grid.setTopRow(30);
        QVERIFY(!c.date->isOpen());
        QCOMPARE(c.grid.text(0, 1), QStringLiteral("01/02/2026"));

        c.grid.setTopRow(0);
        field = c.openDate(1);
        c.type(field, QStringLiteral("3/3/26"));
        QHeaderView *h = c.grid.horizontalHeader();
        // Ten pixels into the first section is clear of its edges, where a press would start a
        // resize instead of a sort.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 10, h->height() / 2));
        QVERIFY(!c.date->isOpen());
        // The sort may have moved the row, so it is looked up by its task. The date must have
        // reached Task 1 before the rows changed places.
        QCOMPARE(c.grid.text(c.grid.findRow(0, QStringLiteral("Task 1")), 1), QStringLiteral("03/03/2026"));

        field = c.openDate(5);
        // Row 5 now holds whatever task the sort put there. Its name is remembered to show that
        // beginRefresh commits into that same row.
        const QString task = c.grid.text(5, 0);
        c.type(field, QStringLiteral("4/4/26"));
        c.grid.beginRefresh();
        QVERIFY(!c.date->isOpen());
        QCOMPARE(c.grid.text(5, 1), QStringLiteral("04/04/2026"));
        QCOMPARE(c.grid.text(5, 0), task);
        c.grid.endRefresh();
    }

    void resizingDropsWhatWasTyped()
    {
        Checklist c;
        QVERIFY(QTest::qWaitForWindowActive(&c.grid));
        QLineEdit *field = c.openDate(0);
        c.type(field, QStringLiteral("1/2/26"));
        QHeaderView *h = c.grid.horizontalHeader();
        // One pixel inside the right edge of the first section is where the header starts a
        // resize. Dragging 15 pixels from there widens the column.
        const QPoint edge(h->sectionViewportPosition(0) + h->sectionSize(0) - 1, h->height() / 2);
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, edge + QPoint(15, 0));
        QVERIFY(!c.date->isOpen());
        // The typed date is gone: a resize drops the input, while a sort click on the same header
        // commits it.
        QCOMPARE(c.grid.text(0, 1), QStringLiteral("06/01/2025"));
    }

    void liveTimesAndTheirZero()
    {
        Checklist c;
        QVERIFY(QTest::qWaitForWindowActive(&c.grid));
        c.time->setLiveUpdate(true);
        c.grid.startEdit(0, 2);
        QLineEdit *field = c.time->field();
        c.type(field, QStringLiteral("7:45 PM"));
        // Each valid value goes into the cell as it is typed.
        QCOMPARE(c.grid.text(0, 2), QStringLiteral("7:45 PM"));
        QTest::keyClick(field, Qt::Key_Escape);
        // The cell already held 7:45 PM through the live update, so Escape has to restore the text
        // from when the field opened.
        QCOMPARE(c.grid.text(0, 2), QStringLiteral("6:00 PM"));
        c.grid.startEdit(0, 2);
        c.type(field, QStringLiteral("12:00 AM"));
        // Leaving the cell ends the edit; the cursor now stands on row 1, whose time cell is
        // edited next.
        c.grid.setCurrentCell(1, 0);
        QCOMPARE(c.grid.text(0, 2), QString()); // midnight reads as zero: empty
        // While suppressed, the cell is edited in place.
        c.time->setSuppressed(true);
        c.grid.startEdit(1, 2);
        // The grid's own editor takes over, the reverse of opensOverItsCellWithTheCellsText, where
        // the grid was not editing.
        QVERIFY(c.grid.isEditing());
        QVERIFY(!c.time->isOpen());
    }
};

CELEBRIX_TEST_CLASS(FloatingEditorTest)
#include "tst_FloatingEditor.moc"
