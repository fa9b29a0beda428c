/*
 * Drives the master budget page as a user would and checks the grid, charts, printed output, host
 * buttons and database afterwards. BudgetPage stores two categories with known amounts, and its
 * open() builds a page for the current event and loads it. Each test arranges its rows first,
 * because the page picks them up in open(), then clicks in the grid or tabs or calls the page, and
 * compares what is shown with what is stored. Modal boxes and dialogs are answered by scripts or
 * handlers that have to be set before the action that opens them.
 */
#include "BudgetFixture.h"
#include "FakeHost.h"
#include "Fixtures.h"
#include "TestRegistry.h"
#include "appinfo.h"
#include "ModalHelper.h"
#include "chartdata/BudgetChart.h"
#include "chart/BarChart.h"
#include "chart/ChartSettingsDialog.h"
#include "chart/PieChart.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/TabStrip.h"
#include "budget/frmMasterBudget.h"
#include "events/EventReports.h"
#include "msgbox.h"
#include "printer/PrintDialog.h"
#include "printer/Printers.h"
#include "reportslib/Report.h"
#include "reportslib/ReportPreview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two categories of the event with their stored master budget lines.
struct BudgetPage : BudgetFixture
{
    testsupport::TempSettings settings;
    FakeHost host;
    // Members initialise in declaration order after the BudgetFixture base, and the line() and
    // worksheet() calls take the IDs made here, so the categories must stay above them.
    qint32 music = category(QStringLiteral("Music"));
    qint32 flowers = category(QStringLiteral("Flowers"));
    // Music starts with the VendorRequired flag off and Flowers with it on, which gives the flag
    // tests one row for each direction.
    qint32 musicLine = line(music, false);
    qint32 flowersLine = line(flowers, true);
    // The second argument is the WorkSheetType: 0 for the budget, 1 for the actual costs. Flowers
    // gets no type 1 worksheet, and the tests that clear its flag depend on that gap.
    qint32 musicBudget = worksheet(music, 0);
    qint32 musicActual = worksheet(music, 1);
    qint32 flowersBudget = worksheet(flowers, 0);
    // Collects "category/column key" for each call of the editor callback set in open(), in the
    // order of the calls.
    QStringList opened;
    // Declared after host so that the page is destroyed first; the host is handed to its
    // constructor.
    std::unique_ptr<frmMasterBudget> page;

    BudgetPage()
    {
        host.eventTypeID = typeID;
        host.eventName = QStringLiteral("Spring Ball");
        // Music: ABudget 500 appears as the suggested budget. The balance due becomes 480.50 - 100
        // = 380.50 and the overrun 480.50 - 450 = 30.50.
        db->Execute(QStringLiteral("UPDATE SPCategories SET ABudget = ?, Budget = ?, Actual = ?, PaymentsMade = ? WHERE CategoryID = ?"),
                    {QVariant::fromValue(money(QStringLiteral("500"))), QVariant::fromValue(money(QStringLiteral("450"))),
                     QVariant::fromValue(money(QStringLiteral("480.50"))), QVariant::fromValue(money(QStringLiteral("100"))), music});
        // Flowers is paid in full, so its balance is 250 - 250 = 0, and it stays under budget: 250
        // - 320 = -70.
        db->Execute(QStringLiteral("UPDATE SPCategories SET ABudget = ?, Budget = ?, Actual = ?, PaymentsMade = ? WHERE CategoryID = ?"),
                    {QVariant::fromValue(money(QStringLiteral("300"))), QVariant::fromValue(money(QStringLiteral("320"))),
                     QVariant::fromValue(money(QStringLiteral("250"))), QVariant::fromValue(money(QStringLiteral("250"))), flowers});
    }
    void open()
    {
        // A second call replaces the page with a new one, so a test can change the event or the
        // stored rows and see what a fresh load makes of them.
        page = std::make_unique<frmMasterBudget>(host);
        page->setEventID(eventID);
        // Stands in for the worksheet editor: it notes the call and returns false, the result of
        // an editor closed without saving. A test that needs a save sets its own callback after
        // open().
        page->setWorksheetEditor([this](qint32, const QString &category, qint32, const QString &key) {
            opened << category + QLatin1Char('/') + key;
            return false;
        });
        // Clicks and pixel checks are aimed at cell rectangles, so the page gets a definite size
        // before it is laid out.
        page->resize(1000, 500);
        page->Load();
        // Mouse events and grabs need a window that is really on screen, so the load is followed
        // by a wait for exposure.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    controls::Grid &grid() const { return *page->vsfBudget; }
    int col(const char *key) const { return grid().colIndex(QString::fromLatin1(key)); }
    // Reads the cells by column key in a fixed order, so the expected lists in the tests do not
    // depend on where the columns stand in the grid.
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (const char *key : {"Category", "SuggestedBudget", "Budget", "Actual", "Payments", "BalanceDue", "OverUnder"})
            texts << grid().text(row, col(key));
        return texts;
    }
    // A left click on the button at the right edge of a cell.
    void pressButton(int row, int c)
    {
        const QRect cell = grid().cellRect(row, c);
        // cellRect() is used in grid coordinates while the click goes to the viewport, which lies
        // inside the headers and frame. Without mapFrom() the click would land off the cell. Four
        // pixels in from the right edge is still on the button.
        const QPoint at = grid().viewport()->mapFrom(&grid(), QPoint(cell.right() - 4, cell.center().y()));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
    }
    void clickFlag(int row)
    {
        // The flag is toggled with a click in the middle of its cell, so the page's own handling
        // of the change runs, with its checks and database writes.
        const QRect cell = grid().cellRect(row, col("VendorRequired"));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().viewport()->mapFrom(&grid(), cell.center()));
    }
    void showTab(int index)
    {
        QTabBar *bar = page->tabMBudget->tabBar();
        // A click on the tab itself takes the user's route; the comparison after it stops a test
        // from going on quietly with the wrong tab in front.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(page->tabMBudget->currentIndex(), index);
    }
    QVariant lineValue(const char *column, qint32 categoryID) const
    {
        // A column name cannot be bound as a parameter, so it is put into the text and has to be a
        // literal from the tests. The query does not filter by event, so it suits a category with
        // a line in one event.
        return scalar(QStringLiteral("SELECT %1 FROM SPCategories WHERE CategoryID = ?").arg(QLatin1String(column)), {categoryID});
    }
};

// Expected amounts go through the field's own formatter, so the comparisons hold whatever currency
// format the running locale uses.
QString cur(const char *amount)
{
    return controls::CurrencyField::format(BudgetFixture::money(QString::fromLatin1(amount)));
}

} // namespace

class MasterBudgetPageTest : public QObject
{
    Q_OBJECT

private slots:
    void gridShowsLinesAndTotals()
    {
        BudgetPage f;
        f.open();
        controls::Grid &g = f.grid();
        // Two category lines and the totals row below them.
        QCOMPARE(g.rowCount(), 3);
        // Rows are ordered by category name, not by creation: Music was created first, yet Flowers
        // is row 0. The row numbers in the other tests rest on this.
        QCOMPARE(f.rowTexts(0), (QStringList{QStringLiteral("Flowers"), cur("300"), cur("320"), cur("250"), cur("250"), cur("0"), cur("-70")}));
        QCOMPARE(f.rowTexts(1), (QStringList{QStringLiteral("Music"), cur("500"), cur("450"), cur("480.50"), cur("100"), cur("380.50"),
                                             cur("30.50")}));
        QVERIFY(g.isTotalsRow(2));
        // Each total is the sum of the two lines: 500 + 300 = 800, 450 + 320 = 770, 480.50 + 250 =
        // 730.50, and 30.50 - 70 = -39.50 for the last column.
        QCOMPARE(f.rowTexts(2), (QStringList{QStringLiteral("Totals:"), cur("800"), cur("770"), cur("730.50"), cur("350"),
                                             cur("380.50"), cur("-39.50")}));
        QVERIFY(g.isChecked(0, f.col("VendorRequired")));
        QVERIFY(!g.isChecked(1, f.col("VendorRequired")));
        // This longer caption belongs to a grid with lines; an event without categories shows a
        // shorter one.
        QCOMPARE(g.columnCaption(f.col("OverUnder")), QStringLiteral("Amount Over/\r\n(Under) Budget"));
        // These three columns open a worksheet, so their cells carry a button; the totals row
        // belongs to no category and has none.
        for (const char *key : {"Budget", "Actual", "Payments"}) {
            QVERIFY(g.hasCellButton(0, f.col(key)));
            QVERIFY(!g.hasCellButton(2, f.col(key)));
        }
        QVERIFY(!g.hasCellButton(0, f.col("BalanceDue")));
        QCOMPARE(g.currentRow(), 0);
        QVERIFY(f.host.isEnabled(QStringLiteral("btnDelete")));
        // Detail leads to the chart settings, so it stays off while the grid tab is in front.
        QVERIFY(!f.host.isEnabled(QStringLiteral("btnDetail")));
        // The totals row never becomes current.
        g.setCurrentCell(2, f.col("Category"));
        QVERIFY(g.currentRow() != 2);
        // The charts hold the same categories and amounts.
        QCOMPARE(f.page->pieChart->points(), 2);
        // The first index is the series and the second the category in grid order. Series 0 is the
        // suggested budget, 1 the budget and 2 the actual, so (2, 1) is the actual amount of
        // Music.
        QCOMPARE(f.page->barChart->yData(2, 1), BudgetFixture::money(QStringLiteral("480.50")));
        QCOMPARE(f.page->barChart->subsetLabel(0), QStringLiteral("Suggested Budget"));
        QCOMPARE(f.page->pieChart->pointLabel(1), QStringLiteral("Music"));
    }

    void gridPrintsTheMasterBudgetReport()
    {
        std::vector<std::unique_ptr<ReportObject>> shown;
        // The handler takes ownership of the report in place of a preview window, so the test can
        // run it and read its contents.
        ReportPreview::Set([&shown](std::unique_ptr<ReportObject> report, qint32) { shown.push_back(std::move(report)); });
        BudgetPage f;
        f.open();
        QVERIFY(f.host.isEnabled(QStringLiteral("btnPrint")));
        f.page->PrintReport();
        // The handler refers to the local vector, so it is removed as soon as the report has been
        // handed over.
        ReportPreview::Set(nullptr);
        QCOMPARE(shown.size(), size_t(1));
        ReportObject &report = *shown.front();
        QCOMPARE(report.Name(), QStringLiteral("rptMasterBudget"));
        // The report arrives unrun; its fields are filled by Run(), which therefore comes before
        // Dump().
        report.Run();
        const QString dump = report.Dump();
        QVERIFY2(dump.contains(QStringLiteral("lblReportName: Financial Summary")), qPrintable(dump));
        // The title comes from the name the host holds for the event, set in the fixture's
        // constructor.
        QVERIFY(dump.contains(QStringLiteral("lblTitle: Spring Ball")));
        // The report formats money with currencyText(), not with the grid's field formatter, so
        // the expected text is built the same way.
        auto printed = [](const char *amount) { return currencyText(BudgetFixture::money(QString::fromLatin1(amount)), QLocale()); };
        QVERIFY(dump.contains(QStringLiteral("cncBalance: ") + printed("380.50")));
        QVERIFY(dump.contains(QStringLiteral("cncOverUnderTtl: ") + printed("-39.50")));
    }

    void eventWithoutCategories()
    {
        BudgetPage f;
        // The lines have to go before open(), as the page reads them while loading.
        f.db->Execute(QStringLiteral("DELETE FROM SPCategories"));
        f.open();
        QCOMPARE(f.grid().rowCount(), 0);
        // With no lines there is no totals row either: the grid is empty and totalsRow() gives -1
        // instead of a row number.
        QCOMPARE(f.grid().totalsRow(), -1);
        QCOMPARE(f.grid().columnCaption(f.col("OverUnder")), QStringLiteral("Over/ (Under)"));
        QVERIFY(!f.host.isEnabled(QStringLiteral("btnDelete")));
        QCOMPARE(f.page->pieChart->points(), 0);
    }

    void buttonsOpenTheWorksheetOfTheirColumn()
    {
        BudgetPage f;
        f.open();
        // Row 1 is Music and row 0 Flowers, so the three presses cover different columns on both
        // categories.
        f.pressButton(1, f.col("Budget"));
        f.pressButton(0, f.col("Actual"));
        f.pressButton(1, f.col("Payments"));
        // Away from the button the press only selects the cell.
        const QRect cell = f.grid().cellRect(0, f.col("Budget"));
        // Three pixels in from the top left corner is inside the cell but far from the button at
        // its right edge.
        QTest::mouseClick(f.grid().viewport(), Qt::LeftButton, {}, f.grid().viewport()->mapFrom(&f.grid(), cell.topLeft() + QPoint(3, 3)));
        // The right mouse button is pressed exactly where the cell button is and must not open
        // anything.
        QTest::mouseClick(f.grid().viewport(), Qt::RightButton, {},
                          f.grid().viewport()->mapFrom(&f.grid(), QPoint(cell.right() - 4, cell.center().y())));
        // The list is compared whole, so exactly three entries also prove that the last two clicks
        // opened no worksheet.
        QCOMPARE(f.opened, (QStringList{QStringLiteral("Music/Budget"), QStringLiteral("Flowers/Actual"), QStringLiteral("Music/Payments")}));
    }

    // The buttons the header points to ("Click on blue buttons for details")
    // are blue, in the cells and in the caption of the suggested budget.
    void buttonsAreBlue()
    {
        BudgetPage f;
        f.open();
        controls::Grid &g = f.grid();
        // A grab of the viewport starts at the viewport's own corner, which is why the cells are
        // found with visualRect() here and need no mapping.
        const QImage cells = g.viewport()->grab().toImage();
        const QImage captions = g.horizontalHeader()->grab().toImage();
        // A point of the button's face at the cell's right edge, above its dots.
        auto face = [](const QImage &image, const QRect &cell) { return image.pixelColor(cell.right() - 8, cell.center().y() - 3); };
        // The margins keep greys and pale tints out: (200, 200, 200) fails because 200 is not
        // above 260, while (40, 90, 200) passes with 200 above both 100 and 120.
        auto blue = [](const QColor &c) { return c.blue() > c.red() + 60 && c.blue() > c.green() + 30; };
        for (const char *key : {"Budget", "Actual", "Payments"}) {
            const QRect cell = g.visualRect(g.model()->index(0, f.col(key)));
            QVERIFY2(blue(face(cells, cell)), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(key), face(cells, cell).name())));
        }
        const QHeaderView *header = g.horizontalHeader();
        const int suggested = f.col("SuggestedBudget");
        // The caption's rectangle is put together from the header's section position and size, in
        // the coordinates of the header image grabbed above.
        const QRect caption(header->sectionViewportPosition(suggested), 0, header->sectionSize(suggested), header->height());
        QVERIFY2(blue(face(captions, caption)), qPrintable(face(captions, caption).name()));
        // A cell without a button keeps its own colour.
        const QRect balance = g.visualRect(g.model()->index(0, f.col("BalanceDue")));
        QVERIFY(!blue(face(cells, balance)));
    }

    void savedEditorReloadsKeepingTheCategory()
    {
        BudgetPage f;
        f.open();
        // Replaces the recording callback with one that writes a new budget and returns true, as
        // an editor that saved would. The true result is what makes the page read its data again.
        f.page->setWorksheetEditor([&f](qint32, const QString &, qint32 categoryID, const QString &) {
            f.db->Execute(QStringLiteral("UPDATE SPCategories SET Budget = ? WHERE CategoryID = ?"),
                          {QVariant::fromValue(BudgetFixture::money(QStringLiteral("999"))), categoryID});
            return true;
        });
        f.pressButton(1, f.col("Budget"));
        // The reload rebuilds the rows, so the page has to find the edited category again; falling
        // back to row 0 would put the user on Flowers.
        QCOMPARE(f.grid().currentRow(), 1);
        QCOMPARE(f.grid().text(1, f.col("Budget")), cur("999"));
        // The total follows the new amount: 999 + 320 = 1319.
        QCOMPARE(f.grid().text(2, f.col("Budget")), cur("1319"));
        QVERIFY(f.grid().hasCellButton(1, f.col("Budget")));
        // Series 1 is the budget, so the charts were refreshed together with the grid.
        QCOMPARE(f.page->barChart->yData(1, 1), BudgetFixture::money(QStringLiteral("999")));
    }

    void flagRefusedWhileInvoiced()
    {
        BudgetPage f;
        // The last argument ties the item to an invoice, which is the condition for refusing the
        // change.
        f.item(f.musicActual, QStringLiteral("Band"), QStringLiteral("100"), 1, false, false, f.invoice(f.eventID, 1000));
        f.open();
        // The answer is queued before the click because the box opens while the click is still
        // being handled.
        msgbox::script::answer(vbOK);
        f.clickFlag(1);
        QCOMPARE(msgbox::script::prompts(),
                 (QStringList{QStringLiteral("You have already assigned items to an invoice.  If you need to change the Vendor Required "
                                             "flag, you must first remove the items from this category from the invoice(s).")}));
        // The refusal has to show in both places: the tick in the grid is taken back and the
        // stored flag stays 0.
        QVERIFY(!f.grid().isChecked(1, f.col("VendorRequired")));
        QCOMPARE(f.lineValue("VendorRequired", f.music).toInt(), 0);
    }

    void settingTheFlagWithoutAChosenQuoteClearsTheActuals()
    {
        BudgetPage f;
        f.open();
        f.clickFlag(1);
        // A set flag is stored as -1, not 1, so the comparison is with that value.
        QCOMPARE(f.lineValue("VendorRequired", f.music).toInt(), -1);
        // Music has no vendor quote to take costs from, so its actual amount falls from 480.50 to
        // zero and the payments from 100 to zero.
        QCOMPARE(f.lineValue("Actual", f.music).value<Currency>(), Currency());
        QCOMPARE(f.lineValue("PaymentsMade", f.music).value<Currency>(), Currency());
        QVERIFY(f.grid().isChecked(1, f.col("VendorRequired")));
        QCOMPARE(f.grid().currentRow(), 1);
    }

    void clearingTheFlagCreatesTheActualWorksheet()
    {
        BudgetPage f;
        // The new actual worksheet takes its items from the budget worksheet, so one item with a
        // price, tax and a description is put there to see what is carried over.
        f.item(f.flowersBudget, QStringLiteral("Bouquet"), QStringLiteral("80"), 2, true, false, 0, QStringLiteral("Roses"));
        f.open();
        f.clickFlag(0);
        QCOMPARE(f.lineValue("VendorRequired", f.flowers).toInt(), 0);
        const qint32 actual = f.scalar(QStringLiteral("SELECT VendorAssignmentID FROM VendorAssignments WHERE CategoryID = ? AND WorkSheetType = 1"),
                                       {f.flowers})
                                  .toInt();
        // A query that finds no row converts to 0, so a nonzero ID means the worksheet was
        // created.
        QVERIFY(actual != 0);
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT Item, Description, Tax, Price, Qty FROM Items WHERE VendorAssignmentID = ?"), {actual});
        QCOMPARE(rs["Item"].toString(), QStringLiteral("Bouquet"));
        QCOMPARE(rs["Description"].toString(), QStringLiteral("Roses"));
        QCOMPARE(rs["Tax"].toInt(), -1);
        // The name, description and tax flag are copied, but the price of 80 is not: actual costs
        // start at zero.
        QCOMPARE(rs["Price"].toCurrency(), Currency());
        // Clearing it again on a category that has one creates none.
        f.clickFlag(0);
        // The click before this one set the flag again; this one clears it a second time, with the
        // actual worksheet already there.
        f.clickFlag(0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE CategoryID = ? AND WorkSheetType = 1"), {f.flowers}).toInt(), 1);
    }

    void deleteAsksAndSelectsTheNeighbour()
    {
        BudgetPage f;
        f.item(f.musicBudget, QStringLiteral("Band"));
        f.open();
        // Delete works on the current row, so Music is selected first.
        f.grid().setCurrentCell(1, f.col("Category"));
        msgbox::script::answer(vbNo);
        f.page->Delete();
        QCOMPARE(msgbox::script::prompts(), (QStringList{QStringLiteral("Are you sure that you want to delete the Music?")}));
        // Answering No leaves both lines in place; the same call with Yes follows.
        QCOMPARE(f.count(QStringLiteral("SPCategories")), 2);

        msgbox::script::answer(vbYes);
        f.page->Delete();
        QCOMPARE(f.count(QStringLiteral("SPCategories")), 1);
        // The category's worksheets and their items go with its line, so no orphans are left
        // behind.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE CategoryID = ?"), {f.music}).toInt(), 0);
        QCOMPARE(f.count(QStringLiteral("Items")), 0);
        // Music was the last line, so the selection moves up to row 0, and the totals row moves
        // from 2 to 1.
        QCOMPARE(f.grid().currentRow(), 0);
        QCOMPARE(f.grid().text(0, f.col("Category")), QStringLiteral("Flowers"));
        QVERIFY(f.grid().isTotalsRow(1));

        // Deleting the final line takes the totals row with it and leaves nothing for the Delete
        // button to work on.
        msgbox::script::answer(vbYes);
        f.page->Delete();
        QCOMPARE(f.grid().rowCount(), 0);
        QVERIFY(!f.host.isEnabled(QStringLiteral("btnDelete")));
    }

    // Clearing the flag of the first, a middle or the last category creates
    // that category's actual worksheet alone and keeps the row selected.
    void clearingTheFlagAtAnyRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        // Row 2 is left out because it is Music, whose flag is already clear; a click there would
        // set it.
        QTest::newRow("last") << 3;
    }
    void clearingTheFlagAtAnyRow()
    {
        QFETCH(int, row);
        BudgetPage f;
        // Both get the flag and a budget worksheet but no actual one, the same start as Flowers.
        for (const char *name : {"Cake", "Venue"}) {
            const qint32 id = f.category(QString::fromLatin1(name));
            f.line(id, true);
            f.worksheet(id, 0);
        }
        f.open();
        const QStringList names{QStringLiteral("Cake"), QStringLiteral("Flowers"), QStringLiteral("Music"), QStringLiteral("Venue")};
        QStringList shown;
        for (int r = 0; r < 4; ++r)
            shown << f.grid().text(r, f.col("Category"));
        QCOMPARE(shown, names);
        // Taken before the click, to prove afterwards that the selected row still belongs to the
        // same category.
        const qint32 categoryID = f.grid().text(row, f.col("CategoryID")).toInt();
        f.clickFlag(row);
        const QString actuals = QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE CategoryID = ? AND WorkSheetType = 1");
        for (int r = 0; r < 4; ++r) {
            // These checks need category() to return the ID of the category that already has this
            // name; the comparison with f.music rests on it.
            const qint32 id = f.category(names[r]);
            const bool changed = r == row;
            // The conditional covers the whole "or": a changed row and Music each have one actual
            // worksheet. With row 1 clicked the counts are Cake 0, Flowers 1, Music 1, Venue 0.
            QCOMPARE(f.scalar(actuals, {id}).toInt(), changed || id == f.music ? 1 : 0);
            QCOMPARE(f.lineValue("VendorRequired", id).toInt(), changed || id == f.music ? 0 : -1);
            QCOMPARE(f.grid().isChecked(r, f.col("VendorRequired")), !changed && id != f.music);
        }
        QCOMPARE(f.grid().currentRow(), row);
        QCOMPARE(f.grid().text(row, f.col("CategoryID")).toInt(), categoryID);
    }

    // The settings dialog of the chart shown, on its first page; what the
    // user changes is kept for this event alone and applied at the next load.
    void chartSettingsAreKeptPerEvent_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("pie");
        QTest::newRow("pie chart") << 1 << true;
        QTest::newRow("bar chart") << 2 << false;
    }
    void chartSettingsAreKeptPerEvent()
    {
        QFETCH(int, tab);
        QFETCH(bool, pie);
        BudgetPage f;
        const qint32 other = f.event(QStringLiteral("Autumn Fair"));
        // The second event gets a line of its own for Music, so its page has something to chart.
        f.line(f.music, false, 0, {}, other);
        f.open();
        f.showTab(tab);
        // Stays -1 if the dialog never appears, which the comparison with 0 then reports.
        int page = -1;
        bool pieDialog = false;
        // Set before invoke(), which does not return until the dialog is closed.
        whenShown<chart::ChartSettingsDialog>([&](chart::ChartSettingsDialog &d) {
            page = d.tabs->currentIndex();
            // The grouping box tells the two dialogs apart, as it is shown for the pie chart and
            // hidden for the bar chart.
            pieDialog = !d.cboGrouping->isHidden();
            d.txtMainTitle->setText(QStringLiteral("Our budget"));
            d.buttons->button(QDialogButtonBox::Ok)->click();
        });
        f.page->invoke(QStringLiteral("ConfigureChart"), QStringLiteral("btnDetail"));
        QCOMPARE(page, 0);
        QCOMPARE(pieDialog, pie);
        const QString stored = QStringLiteral("SELECT MainTitle FROM ChartCfg WHERE EventID = ? AND ChartType = ?");
        QCOMPARE(f.scalar(stored, {f.eventID, pie ? 0 : 1}).toString(), QStringLiteral("Our budget"));
        // Chart type 0 is the pie and 1 the bar; storing one must not create or change settings
        // for the other.
        QVERIFY(f.scalar(stored, {f.eventID, pie ? 1 : 0}).isNull());
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM ChartCfg WHERE EventID = ?"), {other}).toInt(), 0);

        const auto title = [&](const BudgetPage &p) {
            return pie ? p.page->pieChart->settings().mainTitle : p.page->barChart->settings().mainTitle;
        };
        // A new page is built, so the title it shows can only have come from the database.
        f.open();
        QCOMPARE(title(f), QStringLiteral("Our budget"));
        // The other event has no stored title, so its chart falls back to the event's name.
        f.eventID = other;
        f.host.eventName = QStringLiteral("Autumn Fair");
        f.open();
        QCOMPARE(title(f), QStringLiteral("Autumn Fair"));
    }

    // A chart tab prints its chart on the printer chosen, landscape, as many
    // copies as asked; Cancel prints nothing.
    void chartPrintsOnTheChosenPrinter_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("pie chart") << 1;
        QTest::newRow("bar chart") << 2;
    }
    void chartPrintsOnTheChosenPrinter()
    {
        QFETCH(int, tab);
        QTemporaryDir jobs;
        // The fake printers have to be in place before the page opens and asks whether it can
        // print.
        printer::fake::start();
        printer::fake::setOutputFolder(jobs.path());
        printer::fake::install(printer::fake::OfficePrinter(QStringLiteral("Office")));
        printdialog::script::start();
        BudgetPage f;
        f.open();
        f.showTab(tab);
        QVERIFY(f.host.isEnabled(QStringLiteral("btnPrint")));
        printdialog::script::cancel();
        f.page->PrintReport();
        QVERIFY(printer::fake::jobs().isEmpty());
        printdialog::script::answer({QStringLiteral("Office"), 2, true, 1, 1});
        f.page->PrintReport();
        // The jobs are copied out before the fake is stopped and are checked after that, so a
        // failed check does not leave the fake running.
        const QList<printer::fake::Job> printed = printer::fake::jobs();
        printdialog::script::stop();
        printer::fake::stop();
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.first().deviceName, QStringLiteral("Office"));
        QCOMPARE(printed.first().documentName, QStringLiteral("Master Budget"));
        QCOMPARE(printed.first().orientation, 2);
        QCOMPARE(printed.first().copies, 2);
        // Reading the PDF needs an outside tool, so the checks on the job itself come first and
        // still count where the tool is missing.
        SKIP_WITHOUT_PDFTOTEXT();
        const testsupport::PdfText pdf = testsupport::readPdf(printed.first().outputFile);
        QVERIFY2(pdf.failure.isEmpty(), qPrintable(pdf.failure));
        const QString &page = pdf.text;
        QVERIFY2(page.contains(QStringLiteral("Spring Ball")) && page.contains(QStringLiteral("Flowers")), qPrintable(page));
    }

    void chartTabsEnableDetailAndAxisPattern()
    {
        BudgetPage f;
        f.open();
        QTabBar *bar = f.page->tabMBudget->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(f.page->tabMBudget->currentIndex(), 1);
        QVERIFY(f.host.isEnabled(QStringLiteral("btnDetail")));
        // The pattern is the text before the number, the group separator and the text after it,
        // divided by bars. US dollars lead and are followed by a blank; euros come last in German.
        QCOMPARE(frmMasterBudget::AxisCurrencyPattern(QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("$|,| "));
        QCOMPARE(frmMasterBudget::AxisCurrencyPattern(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("|.|€"));
        // The time is cut from the label, but the blank in front of it stays.
        QCOMPARE(BudgetChart::PointLabel(QStringLiteral("Cake 12:00:00 PM")), QStringLiteral("Cake "));
    }
};

CELEBRIX_TEST_CLASS(MasterBudgetPageTest)
#include "tst_MasterBudgetPage.moc"
