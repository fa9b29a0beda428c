/*
 * Shows the budget of one event as a grid of categories with a totals row, as a pie chart and as a
 * bar chart, and starts the edits, deletions and printing asked for there. LoadBudgetGrid is the
 * centre: it opens a fresh connection, reads the lines, fills and formats the grid and then feeds
 * both charts from that connection. An edit goes to the database first and the page is then
 * rebuilt from it, so the grid isn't patched in place. m_selectCategoryID carries the chosen
 * category across such a rebuild, with 0 meaning none. The handlers that use m_db need a load to
 * have run before them.
 */
#include "frmMasterBudget.h"

#include "reportslib/ReportPreview.h"
#include "chartdata/BudgetChart.h"
#include "CChartUtils.h"
#include "chartdata/PESQLHelper.h"
#include "chart/BarChart.h"
#include "chart/PieChart.h"
#include "controls/ColumnSpec.h"
#include "controls/Grid.h"
#include "controls/TabStrip.h"
#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "domain/CNvFunctions.h"
#include "events/EventReports.h"
#include "frmEditCategories.h"
#include "frmQuote.h"
#include "frmSuggestedBudget.h"
#include "printer/PrintDialog.h"
#include "printer/Printer.h"
#include "printer/Printers.h"
#include "reportslib/Report.h"
#include "appinfo.h"
#include "msgbox.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

// Names the report design both when updatePrintTool asks whether it is available and when
// PrintReport creates it, so the print button and the printing agree.
const QString ReportName = QStringLiteral("Master Budget Summary");
// These follow the order of the addTab calls in the constructor; moving a tab there means changing
// its number here.
constexpr int GridTab = 0, PieTab = 1, BarTab = 2;
// The customisation dialog's page of each chart.
constexpr int PiePage = 0, BarPage = 14666;

// Splits a caption over two header lines; FormatGrid gives the header two lines when it uses such
// captions.
const QString Crlf = QStringLiteral("\r\n");

// Columns 5 to 10: the amounts, summed in the totals row.
const QList<int> MoneyColumns{5, 6, 7, 8, 9, 10};

// A missing amount becomes an invalid QVariant, which keeps "no amount" distinct from an amount of
// zero in the cell.
QVariant money(const std::optional<Currency> &amount)
{
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

// Gives no result when either side is missing, rather than counting it as zero. With an actual of
// 500, payments of 200 and a budget of 450, the balance due is 300 and the overrun 50; an actual
// of 400 against that budget gives -50, which is under budget.
std::optional<Currency> difference(const std::optional<Currency> &a, const std::optional<Currency> &b)
{
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

} // namespace

frmMasterBudget::frmMasterBudget(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmMasterBudget"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Master Budget"));
    lblHeader[0] = PageWidgets::headerLabel(QStringLiteral("Master Budget"), this);
    // The hint is a child of the header label and sits at its right end through the stretch in the
    // layout below. It borrows the header's palette and paints no background, so the band shows
    // through behind the text.
    lblHeader[1] = new QLabel(QStringLiteral("Click on blue buttons for details"), lblHeader[0]);
    lblHeader[1]->setPalette(lblHeader[0]->palette());
    lblHeader[1]->setAutoFillBackground(false);
    auto *band = new QHBoxLayout(lblHeader[0]);
    band->setContentsMargins(4, 0, 8, 0);
    band->addStretch();
    band->addWidget(lblHeader[1]);

    tabMBudget = new controls::TabStrip(this);
    vsfBudget = new controls::Grid;
    pieChart = new chart::PieChart;
    barChart = new chart::BarChart;
    tabMBudget->addTab(vsfBudget, QStringLiteral("Master Budget"));
    tabMBudget->addTab(pieChart, QStringLiteral("Pie Charts"));
    tabMBudget->addTab(barChart, QStringLiteral("Graphical Summary"));
    // Runs after the three addTab calls because each view takes its name from the text of its tab.
    for (int tab = 0; tab < tabMBudget->count(); ++tab)
        PageWidgets::nameView(tabMBudget->widget(tab), tabMBudget->tabText(tab));
    buildGrid();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblHeader[0]);
    layout->addWidget(tabMBudget, 1);

    // buttonPressed opens the detail editor through this function, passing the key of the pressed
    // column as colKey so that the editor knows which amount was asked for. A true result makes
    // the page reload.
    m_editWorksheet = [this](qint32 eventID, const QString &category, qint32 categoryID, const QString &colKey) {
        return frmQuote::Edit(eventID, category, categoryID, 0, colKey, m_host, this);
    };

    connect(tabMBudget, &controls::TabStrip::afterSwitch, this, [this](int, int to) { tabSwitched(to); });
    connect(vsfBudget, &controls::Grid::cellButtonClicked, this, [this](int row, int col) { buttonPressed(row, col); });
    connect(vsfBudget, &controls::Grid::mouseMove, this, [this](const controls::GridMouse &m) { gridMouseMove(m); });
    // The grid is editable for the sake of the VendorRequired check box alone. An edit in another
    // column is refused here, and the check box goes to VendorRequiredChanging, which sets cancel
    // itself.
    connect(vsfBudget, &controls::Grid::validateEdit, this, [this](int row, int col, const QString &, bool &cancel) {
        if (col == column("VendorRequired"))
            VendorRequiredChanging(row, cancel);
        else
            cancel = true;
    });
    // A change made to a chart's settings is stored for the current event as soon as the chart
    // reports it. The trap keeps a failed save from escaping through the signal.
    connect(pieChart, &chart::ChartControl::ParamUpdate, this,
            [this] { ErrorTrap::Run([this] { CChartUtils().SavePieChartDisplay(*pieChart, m_eventID, false); }); });
    connect(barChart, &chart::ChartControl::ParamUpdate, this,
            [this] { ErrorTrap::Run([this] { CChartUtils().SaveBarChartDisplay(*barChart, m_eventID, false); }); });

    // The page's commands are registered by name, and the text argument each one receives is
    // ignored.
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("ConfigureChart"), [this](const QString &) { ConfigureChart(); });
    setOperation(QStringLiteral("PrintReport"), [this](const QString &) { PrintReport(); });
}

frmMasterBudget::~frmMasterBudget() = default;

// Lays out eleven columns whose positions matter, since other methods address them by number: 1
// and 2 hold hidden ids, 3 the check box, 4 the category name and 5 to 10 the amounts. Inserting a
// column means adjusting MoneyColumns and those numbers as well.
void frmMasterBudget::buildGrid()
{
    using controls::ColumnSpec;
    using controls::DataType;
    QList<ColumnSpec> columns{
        {QString(), QString(), 200},
        {QStringLiteral("CategoryID"), QString(), 960, true},
        {QStringLiteral("AssignedSPCategoryID"), QString(), 960, true},
        {QStringLiteral("VendorRequired"), QStringLiteral("Event Pro"), 855},
        {QStringLiteral("Category"), QStringLiteral("Category"), 960, false, true},
    };
    columns[3].type = DataType::Boolean;
    columns[0].readOnly = true;
    const QStringList keys{QStringLiteral("SuggestedBudget"), QStringLiteral("Budget"), QStringLiteral("Actual"),
                           QStringLiteral("Payments"), QStringLiteral("BalanceDue"), QStringLiteral("OverUnder")};
    // The keys land in columns 5 to 10 in this order, which has to match both MoneyColumns and the
    // list of amounts in LoadBudgetGrid. The captions stay empty here because FormatGrid sets them
    // on each load.
    for (const QString &key : keys) {
        ColumnSpec spec{key, QString(), 960, false, true, QStringLiteral("Currency"), DataType::Currency};
        columns.append(spec);
    }
    vsfBudget->setColumns(columns);
    vsfBudget->setEditable(true);
    vsfBudget->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfBudget->setMouseTracking(true);
    vsfBudget->viewport()->setMouseTracking(true);
    for (int col = 0; col < vsfBudget->columnCount(); ++col)
        vsfBudget->setColumnAlignment(col, col == 3 ? Qt::AlignCenter : Qt::Alignment());
    vsfBudget->setHeaderToolTip(3, QStringLiteral("Get Quotes from Wedding Professionals?"));
    // The header tells the planner to click the blue buttons.
    vsfBudget->setButtonColor(QColor(0x2f, 0x6f, 0xd0));
}

int frmMasterBudget::column(const char *key) const
{
    return vsfBudget->colIndex(QString::fromLatin1(key));
}

// Guards the handlers against the header (a negative row), a row past the end and the totals row,
// none of which carries a category id.
bool frmMasterBudget::isCategoryRow(int row) const
{
    return row >= 0 && row < vsfBudget->rowCount() && !vsfBudget->isTotalsRow(row);
}

void frmMasterBudget::Load()
{
    const Screen::BusyScope busy;
    LoadBudgetGrid();
    // Called by hand because loading the page doesn't switch tabs; without it the toolbar would
    // keep the state it had before this page was shown.
    tabSwitched(tabMBudget->currentIndex());
    show();
}

// Gives up the connection along with the page. m_db stays null until LoadBudgetGrid makes another,
// so nothing may read through it in between.
void frmMasterBudget::Unload()
{
    Page::Unload();
    m_db.reset();
}

void frmMasterBudget::LoadBudgetGrid()
{
    // Keeps a load from starting inside another one, which would clear the rows and replace the
    // connection while the outer load still uses them. The flag is cleared after the trap returns,
    // so a load that failed doesn't block the next.
    if (m_loading)
        return;
    m_loading = true;
    const Screen::BusyScope busy;
    ErrorTrap::Run([this] {
        // The editors commit on connections of their own: a new one sees it all.
        m_db.reset();
        m_db = std::make_unique<CDBConnection>();
        const QList<MasterBudgetLine> lines = BudgetStore(*m_db->DBConnection()).masterBudget(m_eventID);

        controls::Grid &g = *vsfBudget;
        // Has to be read before the rows are cleared, as the scroll position would be lost with
        // them.
        const int savedTopRow = g.topRow();
        g.beginRefresh();
        g.clearRows();
        for (const MasterBudgetLine &line : lines) {
            const int row = g.addRow();
            // The two ids are kept as text in hidden columns, and the handlers turn them back into
            // numbers with toInt when a row is edited or deleted.
            g.setText(row, 1, QString::number(line.CategoryID));
            g.setText(row, 2, QString::number(line.AssignedSPCategoryID));
            g.setChecked(row, 3, line.VendorRequired);
            g.setText(row, 4, line.Category);
            // Listed in the order of MoneyColumns, entry 0 going to column 5 and entry 5 to column
            // 10. The last two are worked out here: balance due is actual less payments, and the
            // overrun is actual less budget.
            const QList<std::optional<Currency>> amounts{line.ABudget, line.Budget, line.Actual, line.PaymentsMade,
                                                         difference(line.Actual, line.PaymentsMade),
                                                         difference(line.Actual, line.Budget)};
            for (int i = 0; i < amounts.size(); ++i)
                g.setCellValue(row, MoneyColumns[i], money(amounts[i]));
        }
        // Must follow the loop, because it appends the totals row after the categories and sizes
        // the columns to their contents.
        FormatGrid(int(lines.size()));
        // With a remembered category the old scroll position comes back first and the category is
        // then looked up by its id in column 1, so it is found even if its row has moved. If it is
        // gone, no row is chosen here. Without one, the first category is selected.
        if (m_selectCategoryID != 0) {
            g.setTopRow(savedTopRow);
            const int row = g.findRow(1, QString::number(m_selectCategoryID));
            if (row >= 0)
                g.setCurrentCell(row, 4);
        } else if (!lines.isEmpty()) {
            g.setCurrentCell(0, 4);
        }
        g.endRefresh();
        if (!lines.isEmpty()) {
            LoadPieChart();
            LoadBarChart();
        }
    });
    m_loading = false;
}

// Finishes the grid after its rows are in. With categories it uses two-line captions, the
// worksheet button in the header, a totals row and cell buttons; with none it uses short one-line
// captions and switches the delete tool off.
void frmMasterBudget::FormatGrid(int categories)
{
    controls::Grid &g = *vsfBudget;
    const bool any = categories > 0;
    const QStringList captions = any ? QStringList{QStringLiteral("Event Pro") + Crlf + QStringLiteral("Required?"),
                                                   QStringLiteral("Category"),
                                                   QStringLiteral("Suggested") + Crlf + QStringLiteral("Budget"),
                                                   QStringLiteral("Budget"),
                                                   QStringLiteral("Actual"),
                                                   QStringLiteral("Payments"),
                                                   QStringLiteral("Balance Due"),
                                                   QStringLiteral("Amount Over/") + Crlf + QStringLiteral("(Under) Budget")}
                                     : QStringList{QStringLiteral("Event Pro"), QStringLiteral("Category"),
                                                   QStringLiteral("Suggested"), QStringLiteral("Budget"),
                                                   QStringLiteral("Actual"), QStringLiteral("Payments"),
                                                   QStringLiteral("Balance Due"), QStringLiteral("Over/ (Under)")};
    // Caption 0 belongs to column 3, so the eight captions cover columns 3 to 10. Both lists need
    // the same length and order.
    for (int i = 0; i < captions.size(); ++i)
        g.setColumnCaption(3 + i, captions[i]);
    g.setHeaderLines(any ? 2 : 1);
    g.setHeaderButton(column("SuggestedBudget"), any);
    if (any) {
        g.addTotalsRow(4, QStringLiteral("Totals:"), MoneyColumns);
        const QColor face = palette().color(QPalette::Button);
        // The loop runs over the totals row too, so that its amounts get the same background,
        // while the test against categories keeps the buttons off it. With 6 categories, rows 0 to
        // 5 get buttons and row 6 just the colour.
        for (int row = 0; row < g.rowCount(); ++row) {
            for (int col : MoneyColumns)
                g.setCellBackColor(row, col, face);
            if (row < categories)
                for (const char *key : {"Budget", "Actual", "Payments"})
                    g.setCellButton(row, column(key), true);
        }
        m_host.EnableTool(QStringLiteral("btnDelete"));
    } else {
        m_host.DisableTool(QStringLiteral("btnDelete"));
    }
    // Sizing comes after captions, values and totals, since each of them can widen a column. The
    // extra room for the header button is added afterwards, or the sizing would overwrite it.
    g.autoSizeColumns(0, g.columnCount() - 1, 20);
    if (any) {
        // Room for the caption's button beside its text.
        const int suggested = column("SuggestedBudget");
        g.setColumnWidth(suggested, g.columnWidth(suggested) + 20);
    }
    // The category names take the width the amounts leave.
    g.setFillColumn(column("Category"), g.columnWidth(column("Category")), false);
}

// Builds a pattern of three parts divided by bars: the symbol if it leads, the thousands
// separator, and the symbol if it trails. US English dollars give "$|,| " and German euros "|.|€".
QString frmMasterBudget::AxisCurrencyPattern(const QLocale &locale)
{
    const QString zero = locale.toCurrencyString(0.0);
    const QString symbol = locale.currencySymbol();
    // Takes the separator from a formatted thousand: "$1,000.00" without its symbol is "1,000.00",
    // and the character after the first digit is the comma.
    const QString thousand = locale.toCurrencyString(1000.0).remove(symbol).trimmed();
    const QString separator = thousand.size() > 1 ? thousand.mid(1, 1) : QString();
    // Compares where the symbol and the first zero stand in a formatted zero. In "$0.00" they are
    // at 0 and 1, so the symbol leads; in "0,00 €" the zero is at 0 and the symbol after it, so it
    // trails.
    const bool follows = zero.indexOf(symbol) >= zero.indexOf(locale.zeroDigit());
    if (follows)
        return QLatin1Char('|') + separator + QLatin1Char('|') + symbol;
    return symbol + QLatin1Char('|') + separator + QStringLiteral("| ");
}

namespace {

// The chart data of the event: a record per category with the suggested
// budget, the budget and the actual expenses.
PESQLHelper readChartData(ado::Connection &db, qint32 eventID, bool asX)
{
    // Queries anew on each call, so the two charts each read their own set. asX decides where the
    // amounts land: the pie chart asks for them as X values and the bar chart as Y values, and
    // each loader must read the matching side.
    ado::Recordset rs = BudgetChart::Rows(db, eventID);
    return BudgetChart::Load(rs, {1, 2, 3, 4}, asX);
}

} // namespace

void frmMasterBudget::LoadPieChart()
{
    const PESQLHelper data = readChartData(*m_db->DBConnection(), m_eventID, true);
    // A subset is one of the three amounts and a point is a category. Both counts are set before
    // the values, which are addressed by subset and point.
    pieChart->setSubsets(3);
    pieChart->setPoints(data.MaxPoints());
    for (int s = 0; s < 3; ++s) {
        for (int p = 0; p < data.MaxPoints(); ++p)
            pieChart->setXData(s, p, data.XValues(s, p));
        pieChart->setSubsetLabel(s, data.SubsetLabelString(s));
    }
    for (int p = 0; p < data.MaxPoints(); ++p)
        pieChart->setPointLabel(p, BudgetChart::PointLabel(data.PointLabelString(p)));
    CChartUtils().DisplayPieChart(*pieChart, m_eventID, m_host.EventName(), false);
}

void frmMasterBudget::LoadBarChart()
{
    // Passes false so that the amounts arrive as Y values, the heights of the bars; the loop below
    // reads them with YValues.
    const PESQLHelper data = readChartData(*m_db->DBConnection(), m_eventID, false);
    barChart->setYAxisLabel(QStringLiteral("Amount"));
    barChart->setAxisFormatY(AxisCurrencyPattern(QLocale()));
    barChart->setXAxisLabel(QStringLiteral("Expense Category"));
    barChart->setAllowZooming(3);
    barChart->setSubsets(3);
    barChart->setPoints(data.MaxPoints());
    barChart->setAllowStylePage(false);
    for (int s = 0; s < 3; ++s) {
        for (int p = 0; p < data.MaxPoints(); ++p)
            barChart->setYData(s, p, data.YValues(s, p));
        barChart->setSubsetLabel(s, data.SubsetLabelString(s));
    }
    for (int p = 0; p < data.MaxPoints(); ++p)
        barChart->setPointLabel(p, BudgetChart::PointLabel(data.PointLabelString(p)));
    for (int s = 0; s < 3; ++s)
        barChart->setSubsetColor(s, BudgetChart::SeriesColors[s]);
    barChart->setGradientBars(true);
    CChartUtils().DisplayBarChart(*barChart, m_eventID, m_host.EventName(), false);
}

// Takes the index of the new tab and brings the toolbar in line with it: the detail tool is off
// for the grid and on for both charts, and the print tool depends on the tab as well.
void frmMasterBudget::tabSwitched(int index)
{
    if (index == GridTab)
        m_host.DisableTool(QStringLiteral("btnDetail"));
    else
        m_host.EnableTool(QStringLiteral("btnDetail"));
    updatePrintTool();
}

void frmMasterBudget::updatePrintTool()
{
    // The charts print themselves; the grid prints through its report design.
    if (tabMBudget->currentIndex() != GridTab || EventReports::Available(ReportName))
        m_host.EnableTool(QStringLiteral("btnPrint"));
    else
        m_host.DisableTool(QStringLiteral("btnPrint"));
}

void frmMasterBudget::gridMouseMove(const controls::GridMouse &mouse)
{
    const controls::GridHit &hit = mouse.hit;
    QString tip;
    if (hit.onButton) {
        // A header hit has a negative row and so no category to name; the text is then left empty.
        const QString category = hit.row >= 0 ? vsfBudget->text(hit.row, 4) : QString();
        const QString key = vsfBudget->columnKey(hit.col);
        if (hit.header && key == QStringLiteral("SuggestedBudget"))
            tip = QStringLiteral("Suggested Budget Worksheet");
        else if (key == QStringLiteral("Budget"))
            tip = QStringLiteral("Budget details for ") + category;
        else if (key == QStringLiteral("Actual"))
            tip = QStringLiteral("Actual details for ") + category;
        else if (key == QStringLiteral("Payments"))
            tip = QStringLiteral("Payments for ") + category;
        vsfBudget->viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        vsfBudget->viewport()->unsetCursor();
        if (hit.header && hit.col == column("VendorRequired"))
            tip = QStringLiteral("Get Quotes from Wedding Professionals?");
    }
    // Set on every move, also when the tip is empty, so that the tip of a button doesn't linger
    // once the mouse has left it.
    vsfBudget->setToolTip(tip);
}

// Opens the editor behind a blue button and reloads the page if something was saved. A negative
// row means the header, where the suggested budget column alone has an editor; elsewhere the press
// must be on a category row that really has a button in that column.
void frmMasterBudget::buttonPressed(int row, int col)
{
    controls::Grid &g = *vsfBudget;
    const QString key = g.columnKey(col);
    const bool header = row < 0;
    if (header ? key != QStringLiteral("SuggestedBudget") : !isCategoryRow(row) || !g.hasCellButton(row, col))
        return;
    // The button is drawn pressed while the editor is open and has to be released again on each
    // way out that keeps it.
    if (header)
        g.setHeaderButtonDown(col, true);
    else {
        g.setCellButtonDown(row, col, true);
        g.setCurrentCell(row, col);
    }
    bool saved = false;
    if (header) {
        saved = frmSuggestedBudget::Edit(m_eventID, this);
    } else {
        const QString category = g.text(row, 4);
        saved = m_editWorksheet(m_eventID, category, g.text(row, 1).toInt(), key);
    }
    if (saved) {
        // The id is read before the reload, which clears the rows. A save from the header concerns
        // the whole budget, so 0 is stored and the reload selects the first category.
        m_selectCategoryID = header ? 0 : g.text(row, 1).toInt();
        LoadBudgetGrid();
    } else if (!header && row < g.rowCount()) {
        // Needed just when nothing was saved, because a reload rebuilds the rows and their
        // buttons. The row is checked again in case the grid became shorter while the editor was
        // open.
        g.setCellButtonDown(row, col, false);
    }
    if (header)
        g.setHeaderButtonDown(col, false);
}

void frmMasterBudget::VendorRequiredChanging(int row, bool &cancel)
{
    // The page reloads with the new state itself; the grid writes nothing.
    cancel = true;
    if (!isCategoryRow(row))
        return;
    const Screen::BusyScope busy;
    const qint32 categoryID = vsfBudget->text(row, 1).toInt();
    // The edit is still pending here, so the cell shows the old state and the wanted one is its
    // opposite: a ticked box means the flag is to be cleared.
    const bool required = !vsfBudget->isChecked(row, column("VendorRequired"));
    m_selectCategoryID = categoryID;
    qint32 worksheet = 0;
    bool invoiced = false;
    // Checks for invoiced lines first and leaves the flag alone if there are any. The trap also
    // reports success in that case, which is why invoiced and changed are tested separately below;
    // after a failed check invoiced is still false and the method ends without the message.
    const bool changed = ErrorTrap::Run([&] {
        BudgetStore store(*m_db->DBConnection());
        invoiced = store.invoicedLines(m_eventID, categoryID) > 0;
        if (!invoiced)
            worksheet = store.setVendorRequired(m_eventID, categoryID, required);
    });
    if (invoiced)
        MsgBox(QStringLiteral("You have already assigned items to an invoice.  If you need to change the Vendor Required "
                              "flag, you must first remove the items from this category from the invoice(s)."),
               vbInformation, appinfo::ProductName());
    if (invoiced || !changed)
        return;
    // Runs in a trap of its own, using the worksheet value that setVendorRequired returned. The
    // reload follows even if this step fails, since the flag has already been changed and the grid
    // should show what the database holds.
    ErrorTrap::Run([&] { CNvFunctions().UpdateMasterBudget(m_eventID, categoryID, worksheet); });
    LoadBudgetGrid();
}

void frmMasterBudget::Add()
{
    qint32 categoryID = 0;
    if (!frmEditCategories::Add(m_eventID, m_host.EventTypeID(), categoryID, this))
        return;
    // The dialog hands back the id through categoryID, and the reload uses it to select the
    // category just added.
    m_selectCategoryID = categoryID;
    LoadBudgetGrid();
}

void frmMasterBudget::Delete()
{
    controls::Grid &g = *vsfBudget;
    const int row = g.currentRow();
    if (!isCategoryRow(row))
        return;
    const QString category = g.text(row, 4);
    // Stored before the question is asked, so after a "No" the next reload still returns to this
    // category.
    m_selectCategoryID = g.text(row, 1).toInt();
    if (MsgBox(QStringLiteral("Are you sure that you want to delete the ") + category + QStringLiteral("?"), vbYesNo | vbQuestion,
               appinfo::ProductName())
        != vbYes)
        return;
    DeleteSelectedCategory(row);
}

// Deletes the category of the row and selects a neighbour. The row must be a category row, which
// Delete has checked.
void frmMasterBudget::DeleteSelectedCategory(int row)
{
    controls::Grid &g = *vsfBudget;
    const int categories = g.dataRowCount();
    // The category that moves up into the place, or the new last one.
    const int select = categories <= 1 ? -1 : row < categories - 1 ? row : categories - 2;
    // Both ids are taken from the hidden columns before the reload clears them.
    const qint32 categoryID = g.text(row, 1).toInt();
    const qint32 lineID = g.text(row, 2).toInt();
    if (!ErrorTrap::Run([&] { BudgetStore(*m_db->DBConnection()).deleteCategory(lineID, m_eventID, categoryID); }))
        return;
    // The remembered id no longer exists, so it is dropped before the reload. That reload selects
    // the first category, and the code after it moves on to the neighbour and remembers its id.
    m_selectCategoryID = 0;
    LoadBudgetGrid();
    // Checks the place against the reloaded rows, as their number may differ from the one counted
    // before the deletion.
    if (select >= 0 && select < g.dataRowCount()) {
        g.setCurrentCell(select, 4);
        m_selectCategoryID = g.text(select, 1).toInt();
    } else {
        g.setCurrentCell(-1, -1);
    }
}

// Does nothing on the grid tab, which has no chart to customise.
void frmMasterBudget::ConfigureChart()
{
    if (tabMBudget->currentIndex() == PieTab)
        pieChart->launchCustomize(PiePage);
    else if (tabMBudget->currentIndex() == BarTab)
        barChart->launchCustomize(BarPage);
}

void frmMasterBudget::PrintReport()
{
    const int tab = tabMBudget->currentIndex();
    if (tab == GridTab) {
        ErrorTrap::Run([this] {
            std::unique_ptr<ReportObject> report = EventReports::NewReport(ReportName);
            // Without a report object the command ends quietly; updatePrintTool disables the print
            // tool when the design isn't available.
            if (!report)
                return;
            report->SetProperty(QStringLiteral("EventID"), m_eventID);
            report->SetProperty(QStringLiteral("TimeFormat"), m_host.TimeFormat());
            report->SetProperty(QStringLiteral("DateFormat"), m_host.DateFormat());
            report->SetProperty(QStringLiteral("Title"), m_host.EventName());
            // The report is given the connection string of the page's connection, so the page has
            // to be loaded at this point.
            report->SetProperty(QStringLiteral("ConnectionString"), m_db->DBConnection()->ConnectionString());
            report->SetProperty(QStringLiteral("SQLWhere"), QString());
            report->SetProperty(QStringLiteral("SQLOrderBy"), QString());
            report->SetProperty(QStringLiteral("Criteria"), QString());
            report->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Financial Summary"));
            // Ownership of the report passes to the preview here; it must not be used after this
            // line.
            ReportPreview::Show(std::move(report));
        });
        return;
    }
    // The cast gives both branches a common type; pointers to two different chart classes couldn't
    // be mixed in one conditional expression.
    chart::ChartControl *shown = tab == PieTab ? static_cast<chart::ChartControl *>(pieChart) : barChart;
    const QString documentName = QStringLiteral("Master Budget");
    const std::optional<printdialog::PrintChoice> choice = printdialog::ShowPrinter(
        this, {printer::DefaultPrinter(), 1, true, 1, 1, printdialog::SuggestedPdfFile(documentName)}, 1, 1);
    // No choice from the dialog means nothing is printed.
    if (!choice)
        return;
    ErrorTrap::Run([&] {
        printer::Printer chosen = printdialog::ChosenPrinter(*choice);
        chosen.setOrientation(2);
        QPrinter device(QPrinter::HighResolution);
        // Raises a count of 0 or less to 1 so that the device gets a valid number of copies.
        device.setCopyCount(qMax(1, choice->copies));
        // Comes after the orientation is set on the chosen printer, so that the device receives it
        // along with the other settings before the chart is drawn.
        chosen.applyTo(device, documentName);
        shown->printChart(device, true);
    });
}
