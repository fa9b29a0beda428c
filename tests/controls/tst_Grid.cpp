/*
 * Drives a real grid with mouse, keys and direct calls and checks what it stores, shows, announces
 * and prints. Most tests fill a small guest grid, show it, open a cell editor and then follow the
 * edit: the slot for validateEdit may refuse the text through its cancel argument, and afterEdit
 * follows once a value is written. Slots set these reference arguments during the emit, so they
 * have to run directly. Checks on deferred work poll or wait, because a commit by key and the
 * return of focus can come after the key event itself.
 */
#include "controls/ControlError.h"
#include "controls/Grid.h"
#include "TestRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using controls::ComboList;
using controls::Grid;

// Each test builds its own grid, so a column setting, open editor or connection from one test
// cannot reach the next.
class GridTest : public QObject
{
    Q_OBJECT

    // A guest grid: hidden id, name, a mapped role choice, an RSVP tick.
    static void fill(Grid &grid)
    {
        // The first list holds the keys used to find columns in code, the second the captions. The
        // id column has an empty caption and is hidden, yet it still counts as column 0, so Name
        // is column 1.
        grid.setColumns({"GuestID", "Name", "RoleID", "RSVP"}, {"", "Name", "Role", "RSVP"});
        grid.setColumnHidden(0, true);
        // Each item is written as #value;text. The values 3, 4 and 7 are not positions in the
        // list, which lets the tests tell a stored value from an index.
        grid.setColumnComboList(2, QStringLiteral("#3;Bride|#4;Groom|#7;Best Man"));
        grid.setColumnCheckBox(3, true);
        for (const auto &[id, name] : {std::pair{10, "Ann Lee"}, {11, "Bo Chan"}, {12, "Cy Diaz"}}) {
            const int row = grid.addRow({QString::number(id), QString::fromLatin1(name)});
            // The id is also kept as row data, apart from the text in column 0. That is what
            // findRowByData searches: 12 belongs to the third row, so it gives 2.
            grid.setRowData(row, id);
        }
        // The 4 is the mapped value, not an index or a text, and makes the first row show Groom.
        // The other two rows have no role set here.
        grid.setCellValue(0, 2, 4);
        grid.setEditable(true);
        grid.resize(500, 300);
    }

    // Gives null when no editor opens, so callers can use the result both as the check for a
    // refusal and as the editor to type into.
    static QWidget *openEditor(Grid &grid, int row, int col)
    {
        grid.startEdit(row, col);
        return grid.activeEditor();
    }

private slots:
    void comboLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("fixed") << "Yes|No" << false << false << QStringList{"Yes", "No"};
        // The leading bar permits typing and is not an entry itself: the list has two texts, not
        // an empty one followed by two.
        QTest::newRow("typing allowed") << "|Chicken|Fish" << true << false << QStringList{"Chicken", "Fish"};
        QTest::newRow("mapped") << "#3;Bride|#4;Groom" << false << true << QStringList{"Bride", "Groom"};
        QTest::newRow("empty") << "" << false << false << QStringList{};
    }
    void comboLists()
    {
        QFETCH(QString, list);
        QFETCH(bool, editable);
        QFETCH(bool, mapped);
        QFETCH(QStringList, texts);
        const ComboList parsed = ComboList::parse(list);
        QCOMPARE(parsed.editable, editable);
        QCOMPARE(parsed.mapped, mapped);
        QStringList shown;
        for (const auto &item : parsed.items)
            shown << item.second;
        QCOMPARE(shown, texts);
        // The lookup goes by value: 4 belongs to the second item, so treating it as a position
        // would run past the end of this two-item list.
        if (mapped)
            QCOMPARE(parsed.textOf(4), QStringLiteral("Groom"));
    }

    void columnsByKeyAndCellsByValue()
    {
        Grid grid;
        fill(grid);
        // Keys match without regard to case, since the column was declared as RSVP. An unknown key
        // gives -1 here, whereas reading a cell by an unknown key throws, as checked further down.
        QCOMPARE(grid.colIndex(QStringLiteral("rsvp")), 3);
        QCOMPARE(grid.colIndex(QStringLiteral("Nope")), -1);
        QCOMPARE(grid.text(1, QStringLiteral("Name")), QStringLiteral("Bo Chan"));
        // A mapped choice shows its text and keeps its value.
        QCOMPARE(grid.text(0, 2), QStringLiteral("Groom"));
        QCOMPARE(grid.cellValue(0, 2).toInt(), 4);
        QCOMPARE(grid.cellValue(0, 3).toBool(), false);
        grid.setCellValue(0, 3, true);
        QVERIFY(grid.isChecked(0, 3));
        QCOMPARE(grid.findRowByData(12), 2);
        try {
            grid.text(0, QStringLiteral("Nope"));
            QFAIL("an unknown column key must fail");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::ItemNotFound);
        }
        grid.setCellBackColor(1, 1, Qt::yellow);
        QCOMPARE(grid.cellBackColor(1, 1), QColor(Qt::yellow));
        // A cell without a colour of its own reports an invalid QColor rather than the palette's
        // colour, so callers can tell the two apart.
        QVERIFY(!grid.cellForeColor(1, 1).isValid());
    }

    void beforeEditCanRefuseTheEditor()
    {
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QList<QPair<int, int>> asked;
        // The slot notes the cell before it decides, so a refused attempt is listed as well as an
        // accepted one. Only row 1 is refused.
        connect(&grid, &Grid::beforeEdit, &grid, [&](int row, int col, bool &cancel) {
            asked.append({row, col});
            cancel = row == 1;
        });
        QVERIFY(!openEditor(grid, 1, 1));
        QVERIFY(!grid.isEditing());
        QVERIFY(openEditor(grid, 2, 1));
        QVERIFY(grid.isEditing());
        QCOMPARE(asked, (QList<QPair<int, int>>{{1, 1}, {2, 1}}));
        // Read-only columns and a grid that is not editable open nothing and ask nothing.
        grid.setColumnReadOnly(1, true);
        // Row 2 still has its editor open from above. Escape ends it first, so that the null
        // expected next speaks for the read-only column and is not confused by an older editor.
        QTest::keyClick(grid.viewport()->focusWidget(), Qt::Key_Escape);
        QVERIFY(!openEditor(grid, 0, 1));
        QCOMPARE(asked.size(), 2);
    }

    void aRefusedValueKeepsItsEditorOpen()
    {
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QStringList offered;
        QList<bool> editingAfter;
        connect(&grid, &Grid::validateEdit, &grid, [&](int, int, const QString &text, bool &cancel) {
            offered << text;
            cancel = text.trimmed().isEmpty();
        });
        // Records whether the grid is still editing when afterEdit arrives. The expected answer is
        // no, and the new text is already in the cell, so a slot may read the cell or start other
        // work at once.
        connect(&grid, &Grid::afterEdit, &grid, [&](int row, int col) {
            editingAfter << grid.isEditing();
            QCOMPARE(grid.text(row, col), QStringLiteral("Di Evans"));
        });
        auto *editor = qobject_cast<QLineEdit *>(openEditor(grid, 1, 1));
        QVERIFY(editor);
        editor->setFocus();
        editor->clear();
        // Return commits once the key has been handled.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(offered.size(), 1);
        // The pointer from the first openEditor call is used again on purpose: a refusal keeps the
        // same widget and gives it back the focus, instead of closing it and opening another.
        QTRY_VERIFY(editor->hasFocus());
        QVERIFY(grid.isEditing());
        // The editor is empty at this point but the cell still has its old name, because nothing
        // is written until validation lets the text through.
        QCOMPARE(grid.text(1, 1), QStringLiteral("Bo Chan"));
        QVERIFY(editingAfter.isEmpty());

        QTest::keyClicks(editor, QStringLiteral("Di Evans"));
        QCOMPARE(grid.editText(), QStringLiteral("Di Evans"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Two offers in all: the empty text that was refused and the name that was accepted. The
        // single false in the other list shows that the refusal led to no afterEdit.
        QTRY_COMPARE(offered, QStringList({"", "Di Evans"}));
        QCOMPARE(editingAfter, QList<bool>{false});
    }

    // After a refusal, Escape ends the edit; a page that calls cancelEdit
    // from its validation ends it at once. Either way the cell keeps its
    // value and no afterEdit follows.
    void aRefusedEditEndsOnEscapeOrCancel_data()
    {
        QTest::addColumn<bool>("cancelEdit");
        QTest::addColumn<int>("refusedBy");
        QTest::newRow("Escape after Return") << false << int(Qt::Key_Return);
        QTest::newRow("Escape after Tab") << false << int(Qt::Key_Tab);
        QTest::newRow("cancelled on Return") << true << int(Qt::Key_Return);
    }
    void aRefusedEditEndsOnEscapeOrCancel()
    {
        QFETCH(bool, cancelEdit);
        QFETCH(int, refusedBy);
        Grid grid;
        fill(grid);
        grid.show();
        // Waits for the window to be active, not merely exposed, because the checks on hasFocus
        // below depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        int validated = 0;
        connect(&grid, &Grid::validateEdit, &grid, [&](int, int, const QString &, bool &cancel) {
            ++validated;
            cancel = true;
            // cancelEdit is called while the grid is still inside its own validateEdit emit, so
            // the grid has to cope with its edit ending before the signal returns.
            if (cancelEdit)
                grid.cancelEdit();
        });
        QSignalSpy after(&grid, &Grid::afterEdit);
        grid.setCurrentCell(1, 1);
        auto *editor = qobject_cast<QLineEdit *>(openEditor(grid, 1, 1));
        QVERIFY(editor);
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        editor->setText(QStringLiteral("abc"));
        QTest::keyClick(editor, Qt::Key(refusedBy));
        QTRY_COMPARE(validated, 1);
        if (!cancelEdit) {
            // Gives queued work time to run. An editor that closed late, or a second validation
            // caused by the focus moving, would otherwise go unnoticed by the checks that follow.
            QTest::qWait(10);
            QVERIFY(grid.isEditing());
            QCOMPARE(grid.editText(), QStringLiteral("abc"));
            QTRY_VERIFY(editor->hasFocus());
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        QTRY_VERIFY(!grid.isEditing());
        QCOMPARE(grid.text(1, 1), QStringLiteral("Bo Chan"));
        // Still one: Escape drops the text without offering it for validation again, and the
        // return of the focus after the refusal did not offer it either.
        QCOMPARE(validated, 1);
        QCOMPARE(after.count(), 0);
        // The next edit starts afresh.
        QVERIFY(openEditor(grid, 2, 1));
    }

    void clickingAnotherCellCannotPassARefusal()
    {
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        connect(&grid, &Grid::validateEdit, &grid,
                [&](int, int, const QString &text, bool &cancel) { cancel = text.trimmed().isEmpty(); });
        auto *editor = qobject_cast<QLineEdit *>(openEditor(grid, 0, 1));
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        editor->clear();
        // The click lands on the row 2 cell while the editor in row 0 holds a text that validation
        // refuses. The current row has to be 0 again afterwards, with the editor open and focused.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 1)).center());
        QTRY_COMPARE(grid.currentRow(), 0);
        QVERIFY(grid.isEditing());
        QCOMPARE(grid.text(0, 1), QStringLiteral("Ann Lee"));
        QTRY_VERIFY(editor->hasFocus());
    }

    void escapeWritesNothing()
    {
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy validated(&grid, &Grid::validateEdit);
        QSignalSpy after(&grid, &Grid::afterEdit);
        auto *editor = qobject_cast<QLineEdit *>(openEditor(grid, 0, 1));
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("xyz"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // A commit that was merely postponed would arrive during this wait, so the zero counts
        // below mean that none was queued.
        QTest::qWait(10);
        QVERIFY(!grid.isEditing());
        QCOMPARE(grid.text(0, 1), QStringLiteral("Ann Lee"));
        QCOMPARE(validated.count(), 0);
        QCOMPARE(after.count(), 0);
    }

    void aMappedChoiceStoresItsValue()
    {
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy after(&grid, &Grid::afterEdit);
        auto *combo = qobject_cast<QComboBox *>(openEditor(grid, 1, 2));
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 3);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it itself. Index 2 is Best Man, whose stored value is 7, so a
        // grid that kept the index would fail below.
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        QTRY_COMPARE(after.count(), 1);
        QCOMPARE(grid.text(1, 2), QStringLiteral("Best Man"));
        QCOMPARE(grid.cellValue(1, 2).toInt(), 7);
    }

    void anEditComboListServesOneCell()
    {
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // beforeEdit comes before the editor is made, so a list set in its slot can still decide
        // which kind of editor opens. The leading bar allows names outside the list, such as the
        // one typed below.
        connect(&grid, &Grid::beforeEdit, &grid, [&](int, int col, bool &) {
            if (col == 1)
                grid.setEditComboList(QStringLiteral("|Ann Lee|Ann Lee-Smith"));
        });
        auto *combo = qobject_cast<QComboBox *>(openEditor(grid, 0, 1));
        QVERIFY(combo);
        QVERIFY(combo->isEditable());
        combo->setEditText(QStringLiteral("Ann Marie Lee"));
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_COMPARE(grid.text(0, 1), QStringLiteral("Ann Marie Lee"));
        QTRY_VERIFY(!grid.isEditing());
        grid.setColumnReadOnly(1, false);
        // With the slot gone nothing supplies a list for the next edit. A plain line edit must
        // then open in the same column, which shows that the earlier list was not kept for the
        // column.
        grid.disconnect(&grid, &Grid::beforeEdit, nullptr, nullptr);
        QVERIFY(qobject_cast<QLineEdit *>(openEditor(grid, 1, 1)));
    }

    void ticksGoThroughTheEditSignals()
    {
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        bool refuse = true;
        QStringList offered;
        // The offered text is the state the tick would change to. The first click offers True and
        // is refused, so the cell stays unticked and the second click offers True again; Space
        // then offers False.
        connect(&grid, &Grid::validateEdit, &grid, [&](int, int, const QString &text, bool &cancel) {
            offered << text;
            cancel = refuse;
        });
        QSignalSpy after(&grid, &Grid::afterEdit);
        // Worked out after the grid is shown, when the columns and rows have their places, and
        // given in viewport coordinates, which is why the clicks go to the viewport.
        const QPoint cell = grid.visualRect(grid.model()->index(1, 3)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(!grid.isChecked(1, 3));
        QCOMPARE(after.count(), 0);
        refuse = false;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(grid.isChecked(1, 3));
        QCOMPARE(after.count(), 1);
        // Space acts on the current cell, so the tick's cell is made current explicitly instead of
        // relying on the clicks before.
        grid.setCurrentCell(1, 3);
        QTest::keyClick(grid.viewport(), Qt::Key_Space);
        QVERIFY(!grid.isChecked(1, 3));
        QCOMPARE(offered, QStringList({"True", "True", "False"}));
        // A grid that is not editable keeps its ticks.
        grid.setEditable(false);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(!grid.isChecked(1, 3));
    }

    void sortingByCaptionMovesWholeRows()
    {
        Grid grid;
        // The guest counts tell number order from text order: as numbers they run 9, 10, 100, as
        // text 10, 100, 9. The row data repeats the name, to show that it moves along with its
        // row.
        grid.setColumns({"Name", "Guests"}, {"Name", "Guests"});
        for (const auto &[name, guests] : {std::pair{"b", "10"}, {"A", "9"}, {"c", "100"}})
            grid.setRowData(grid.addRow({QString::fromLatin1(name), QString::fromLatin1(guests)}), QString::fromLatin1(name));
        grid.setUserSort(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy sorted(&grid, &Grid::afterSort);
        // Section positions are relative to the header's viewport, so they stay right when the
        // grid is scrolled sideways.
        const auto clickCaption = [&](int col) {
            QHeaderView *h = grid.horizontalHeader();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
        };
        clickCaption(1);
        QCOMPARE(sorted.count(), 1);
        QCOMPARE(grid.text(0, 1), QStringLiteral("9"));
        QCOMPARE(grid.text(2, 1), QStringLiteral("100"));
        QCOMPARE(grid.rowData(0).toString(), QStringLiteral("A"));
        // A second click on the same caption turns the order round, giving 100 first. The click on
        // column 0 after it starts in ascending order again, so A comes first.
        clickCaption(1);
        QCOMPARE(grid.text(0, 1), QStringLiteral("100"));
        clickCaption(0);
        QCOMPARE(grid.text(0, 0), QStringLiteral("A"));
        QCOMPARE(grid.text(1, 0), QStringLiteral("b"));
        QCOMPARE(sorted.count(), 3);
        // Entry 1 of the spy is the second click and its argument 1 the order; entry 2 is the
        // third click and its argument 0 the column.
        QCOMPARE(sorted.at(1).at(1).value<Qt::SortOrder>(), Qt::DescendingOrder);
        QCOMPARE(sorted.at(2).at(0).toInt(), 0);
    }

    void cellRectanglesAndPrinting()
    {
        Grid grid;
        fill(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QRect r = grid.cellRect(1, 1);
        QCOMPARE(grid.childAt(r.center()), grid.viewport());
        // cellRect answers in the grid's own coordinates, headers and frame included, while
        // indexAt expects viewport coordinates. Without mapFrom the point would be off by the
        // height of the header.
        QCOMPARE(grid.indexAt(grid.viewport()->mapFrom(&grid, r.center())), grid.model()->index(1, 1));

        grid.setChecked(2, 3, true);
        const QString html = grid.toHtml(QStringLiteral("Guests & Roles"));
        QVERIFY(html.contains(QStringLiteral("Guests &amp; Roles")));
        QVERIFY(html.contains(QStringLiteral("<th>Role</th>")));
        QVERIFY(!html.contains(QStringLiteral(">10<"))); // the hidden id column
        QVERIFY(html.contains(QStringLiteral("<td>Groom</td>")));

        QTemporaryDir dir;
        // PDF output lets the print path run on a machine with no printer installed. The temporary
        // directory is declared before the printer and the file, so it is destroyed after them and
        // can remove the finished document.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("guests.pdf")));
        grid.print(&printer, QStringLiteral("Guests"));
        QFile pdf(dir.filePath(QStringLiteral("guests.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

CELEBRIX_TEST_CLASS(GridTest)
#include "tst_Grid.moc"
