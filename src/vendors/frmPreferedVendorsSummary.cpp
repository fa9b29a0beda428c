/*
 * Fills an editable grid with event professionals from one summary query and writes each accepted
 * cell edit straight back to the database. Display takes the grouping and the category, Load opens
 * the connection and calls RefreshGrid, and Unload drops the connection again. The grid is the
 * page's only copy of the rows: its hidden VendorID, CategoryID and MyCompany columns are what the
 * edit, open and delete handlers read back. m_db is null until Load succeeds and after Unload, so
 * the handlers that reach the database test it first. Grouping, adding and deleting end with a
 * call to the host that renews the navigation tree.
 */
#include "frmPreferedVendorsSummary.h"

#include "reportslib/ReportPreview.h"
#include "frmAddEventPro.h"
#include "frmPreferedVendors.h"
#include "controls/ColumnSpec.h"
#include "controls/Grid.h"
#include "controls/SharedWidths.h"
#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "events/EventReports.h"
#include "reportslib/Report.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "shell/NodeKeys.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "appinfo.h"
#include "msgbox.h"
#include "settings.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>

#include <QVBoxLayout>

namespace {

// The report name given both to EventReports::Available, which decides on the print tool, and to
// NewReport; the two must name the same report or the tool would be offered for another one.
const QString PhoneBook = QStringLiteral("VendorPhoneBook");
// The setting that groupingClicked writes and Display reads. It is the way a new grouping reaches
// the page, so both sides have to use this one key.
const QString GroupingKey = QStringLiteral("GroupEventProsByCategory");

// The constant form of a grid column; build copies it field by field into a ColumnSpec, turning
// the two texts into QStrings.
struct Column
{
    // The name that col() and columnKey() work with. A key changed here must also change in
    // RefreshGrid, fitColumns and fieldOf, which spell it out as a literal.
    const char *key;
    const char *caption;
    int width;
    int maxLength;
    bool hidden;
};
// After the fixed first column, the list's columns in the order of its query.
const Column Columns[] = {
    {"", "", 250, 0, false},
    {"VendorID", "VendorID", 0, 0, true},
    {"CategoryID", "CategoryID", 0, 0, true},
    {"Category", "Category", 2000, 255, false},
    {"Company", "Company", 2600, 100, false},
    {"MainBusinessPhone", "Main Busines Phone", 1700, 25, false},
    {"MainFax", "Main Fax ", 1700, 25, false},
    {"WebAddress", "WEB Address", 2200, 100, false},
    {"Specialties", "Specialties", 3000, 0, false},
    {"MyCompany", "", 0, 0, true},
};

// The Vendors column an edited cell writes.
std::optional<VendorStore::Field> fieldOf(const QString &key)
{
    using F = VendorStore::Field;
    // Compares with the grid's column keys, not with the column names of the table: the two
    // differ, as "MainFax" is written to MainFaxLine.
    if (key == QLatin1String("Company"))
        return F::CompanyName;
    if (key == QLatin1String("MainBusinessPhone"))
        return F::MainBusinessLine;
    if (key == QLatin1String("MainFax"))
        return F::MainFaxLine;
    if (key == QLatin1String("WebAddress"))
        return F::WWW;
    if (key == QLatin1String("Specialties"))
        return F::Specialties;
    // Category ends here as well, because it belongs to another record; cellEdited recognises it
    // by its key and renames the category. For the remaining keys the empty result makes
    // cellEdited write nothing.
    return std::nullopt;
}

} // namespace

// The operations are bound by name after build, so that the widgets their handlers use exist by
// then. PrintReport is the one that passes on the tool's name, as the tool decides the report's
// grouping.
frmPreferedVendorsSummary::frmPreferedVendorsSummary(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmPreferedVendorsSummary"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Event Profesionals"));
    build();
    setOperation(QStringLiteral("EditVendor"), [this](const QString &) { EditVendor(); });
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("PrintReport"), [this](const QString &tool) { PrintReport(tool); });
}

frmPreferedVendorsSummary::~frmPreferedVendorsSummary() = default;

// Creates the widgets and the columns but no rows; those wait for RefreshGrid, which needs the
// connection. The signals are connected last, so setting up the grid does not run the handlers.
void frmPreferedVendorsSummary::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Event Profesionals"), this);
    layout->addWidget(lblHeader);
    chkGroupByCategory = new QCheckBox(QStringLiteral("Group By Category"), this);
    layout->addWidget(chkGroupByCategory);
    vsfSummary = new controls::Grid(this);
    QList<controls::ColumnSpec> columns;
    for (const Column &c : Columns) {
        controls::ColumnSpec spec;
        spec.key = QString::fromLatin1(c.key);
        spec.caption = QString::fromLatin1(c.caption);
        spec.width = c.width;
        spec.maxLength = c.maxLength;
        spec.hidden = c.hidden;
        columns << spec;
    }
    // The first column has an empty key and holds no data, so it must not be edited. This is the
    // one place here that relies on a column's position; the others go by key.
    columns[0].readOnly = true;
    vsfSummary->setColumns(columns);
    vsfSummary->setEditable(true);
    vsfSummary->setMultiRowSelection(true);
    // This only permits merging. RefreshGrid switches it on for the category column alone, and
    // only while the list is grouped.
    vsfSummary->setMergeMode(controls::MergeMode::Free);
    // fitColumns hands out the whole width itself, including what is left over, so the grid must
    // not stretch a column on its own.
    vsfSummary->setStretchLastColumn(false);
    PageWidgets::nameView(vsfSummary, lblHeader->text());
    layout->addWidget(vsfSummary, 1);
    // The viewport is watched instead of the grid because its width is the room the columns really
    // have, and it also changes when a vertical scroll bar comes or goes.
    vsfSummary->viewport()->installEventFilter(this);

    connect(chkGroupByCategory, &QCheckBox::clicked, this, &frmPreferedVendorsSummary::groupingClicked);
    // Keeps the text as it was before the edit. By the time cellEdited runs the cell already holds
    // the new text, so without this copy a failed write could not be undone in the grid.
    connect(vsfSummary, &controls::Grid::beforeEdit, this, [this](int row, int column, bool &) {
        updateDeleteTool(row);
        m_editedText = vsfSummary->text(row, column);
    });
    connect(vsfSummary, &controls::Grid::currentCellChanged, this, [this](int row, int, int, int) { updateDeleteTool(row); });
    connect(vsfSummary, &controls::Grid::afterEdit, this, &frmPreferedVendorsSummary::cellEdited);
}

// A resize is only observed here and still goes on to the base class, so the viewport handles it
// as usual.
bool frmPreferedVendorsSummary::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vsfSummary->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return Page::eventFilter(watched, event);
}

// The phone numbers (and the categories) as wide as their texts and
// captions; the company, the web address and the specialties share what is
// left, each whole where the room allows, else cut to a share of it (the
// company's twice the others'), never below its caption and ten characters;
// the specialties take what the others leave.
void frmPreferedVendorsSummary::fitColumns()
{
    // Setting column widths can itself resize the viewport, for instance when a scroll bar
    // appears, and that would lead back here through eventFilter. The flag ends such a nested
    // call, and the rollback clears it on leaving.
    if (m_fitting)
        return;
    const QScopedValueRollback fitting(m_fitting, true);
    controls::Grid &g = *vsfSummary;
    // As wide as the column's caption and its widest text.
    const auto wholeWidth = [&g](int c) { return std::max(g.captionWidth(c), g.contentWidth(c)); };
    // These columns get their full width first, since the room for the shared columns is what
    // remains after them. The category counts only when grouped, as it is hidden otherwise.
    QList<int> whole{col("MainBusinessPhone"), col("MainFax")};
    if (m_grouped)
        whole << col("Category");
    for (int c : std::as_const(whole))
        g.setColumnWidth(c, wholeWidth(c));
    const QList<int> texts{col("Company"), col("WebAddress"), col("Specialties")};
    const QList<int> weights{2, 1, 1};
    int fixed = 0;
    for (int c = 0; c < g.columnCount(); ++c)
        if (!g.isColumnHidden(c) && !texts.contains(c))
            fixed += g.columnWidth(c);
    // The style's item margin plus one pixel on both sides, so that ten characters really fit
    // between the margins of a cell.
    const int margins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    const int tenCharacters = 10 * g.fontMetrics().averageCharWidth() + margins;
    QList<controls::SharedWidth> shares;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const int need = wholeWidth(texts[i]);
        const int caption = g.captionWidth(texts[i]);
        // The least width is ten characters, or the whole text if that is shorter, but not less
        // than the caption. With a caption of 60, a need of 300 and ten characters at 80 it is
        // max(60, min(300, 80)) = 80; with a need of 70 it is 70.
        shares.append({.need = need, .least = std::max(caption, std::min(need, tenCharacters)), .weight = weights[i]});
    }
    // What is left over goes to the specialties.
    const QList<int> widths = controls::shareWidths(shares, g.viewport()->width() - fixed, int(texts.size()) - 1);
    for (qsizetype i = 0; i < texts.size(); ++i)
        g.setColumnWidth(texts[i], widths[i]);
}

int frmPreferedVendorsSummary::col(const char *key) const
{
    return vsfSummary->colIndex(QString::fromLatin1(key));
}

// Both values are set before the base class is called, so whatever that starts already finds them.
// Without an argument value(0) is an invalid variant and toInt gives 0, which lists all
// categories.
void frmPreferedVendorsSummary::Display(const QVariantList &arguments)
{
    m_grouped = settings::GetFlag(appinfo::SettingsName(), QStringLiteral("Options"), GroupingKey);
    m_categoryID = arguments.value(0).toInt();
    Page::Display(arguments);
}

void frmPreferedVendorsSummary::Load()
{
    try {
        m_db = std::make_unique<CDBConnection>();
    } catch (const std::exception &e) {
        // m_db stays null here, so the operations that need the database return at once instead of
        // failing one by one.
        ErrorTrap::Show(e);
        return;
    }
    // setChecked does not emit clicked, so showing the stored grouping does not run
    // groupingClicked and save it again.
    chkGroupByCategory->setChecked(m_grouped);
    RefreshGrid();
    m_host.EnableTool(QStringLiteral("btnAdd"));
    show();
}

void frmPreferedVendorsSummary::Unload()
{
    // A refresh that cellEdited has queued may still arrive after this; with m_db null RefreshGrid
    // then returns without touching the grid.
    Page::Unload();
    m_db.reset();
}

void frmPreferedVendorsSummary::RefreshGrid()
{
    if (!m_db)
        return;
    const Screen::BusyScope busy;
    controls::Grid &g = *vsfSummary;
    ErrorTrap::Run([&] {
        // The rows are read completely before the grid is cleared, so a query that fails leaves
        // the old list standing.
        const QList<VendorSummaryRow> rows = VendorStore(*m_db->DBConnection()).summary(m_grouped, m_categoryID);
        g.beginRefresh();
        g.clearRows();
        for (const VendorSummaryRow &r : rows) {
            const int row = g.addRow();
            g.setText(row, col("VendorID"), QString::number(r.VendorID));
            g.setText(row, col("CategoryID"), QString::number(r.CategoryID));
            g.setText(row, col("Category"), r.Category);
            g.setText(row, col("Company"), r.CompanyName);
            g.setText(row, col("MainBusinessPhone"), r.MainBusinessLine);
            g.setText(row, col("MainFax"), r.MainFaxLine);
            g.setText(row, col("WebAddress"), r.WWW);
            g.setText(row, col("Specialties"), r.Specialties);
            g.setText(row, col("MyCompany"), r.MyCompany ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        g.endRefresh();
    });
    const int categoryColumn = col("Category");
    controls::ColumnSpec category = g.columnSpec(categoryColumn);
    // The specification is read, changed and set back as a whole, which keeps the caption and the
    // maximum length. It comes before fitColumns, because that counts the visible columns.
    category.hidden = !m_grouped;
    g.setColumnSpec(categoryColumn, category);
    g.setColumnMerge(categoryColumn, m_grouped);
    fitColumns();
    if (g.rowCount() == 0) {
        for (const char *tool : {"btnDelete", "btnPrintDD", "btnDetail"})
            m_host.DisableTool(QString::fromLatin1(tool));
        return;
    }
    g.setCurrentCell(0, col("Company"));
    m_host.EnableTool(QStringLiteral("btnDetail"));
    // The print tools stand for the phone book, printed only once it has a design.
    if (EventReports::Available(PhoneBook))
        m_host.EnableTool(QStringLiteral("btnPrintDD"));
    else
        m_host.DisableTool(QStringLiteral("btnPrintDD"));
    // Called directly, so the delete tool fits the first row even if setting the current cell
    // reported no change.
    updateDeleteTool(0);
}

// A row outside the grid counts as not the own company, so callers that act on the row have to
// check its range themselves, as Delete does.
bool frmPreferedVendorsSummary::isOwnCompany(int row) const
{
    return row >= 0 && row < vsfSummary->rowCount() && vsfSummary->text(row, col("MyCompany")).toInt() != 0;
}

void frmPreferedVendorsSummary::updateDeleteTool(int row)
{
    // No current row, as while the grid is emptied, says nothing about the tool, so its state is
    // kept.
    if (row < 0)
        return;
    if (isOwnCompany(row))
        m_host.DisableTool(QStringLiteral("btnDelete"));
    else
        m_host.EnableTool(QStringLiteral("btnDelete"));
}

// Writes one edited cell and then brings the other rows in line. A failed write puts the old text
// back; one that ran but changed no row also asks whether to read the list again.
void frmPreferedVendorsSummary::cellEdited(int row, int column)
{
    controls::Grid &g = *vsfSummary;
    const QString key = g.columnKey(column);
    const QString text = g.text(row, column);
    const bool category = key == QLatin1String("Category");
    const std::optional<VendorStore::Field> field = fieldOf(key);
    if (!m_db || (!category && !field) || (category && !m_grouped))
        return;
    // Rows of the same professional, or of the same category, show the one record.
    const int idColumn = category ? col("CategoryID") : col("VendorID");
    const qint32 id = g.text(row, idColumn).toInt();
    bool written = false;
    const bool ran = ErrorTrap::Run([&] {
        VendorStore store(*m_db->DBConnection());
        written = category ? store.renameCategory(id, text) : store.write(id, *field, text);
    });
    if (!ran || !written) {
        g.setText(row, column, m_editedText);
        // An error has already been shown by the trap, so only the write without a changed row
        // asks. The refresh waits for the event loop because it clears the rows, and the grid is
        // still inside its signal for one of them.
        if (ran && MsgBox(frmPreferedVendors::RefreshQuestion(), vbYesNo | vbExclamation, appinfo::ProductName()) == vbYes)
            QTimer::singleShot(0, this, &frmPreferedVendorsSummary::RefreshGrid);
        return;
    }
    const QString stored = text.trimmed();
    // A grouped list shows a professional once under each category served. If vendor 7 stands in
    // three rows, a new telephone number typed in one of them is copied to all three, since they
    // share one record.
    for (int r = 0; r < g.rowCount(); ++r)
        if (g.text(r, idColumn).toInt() == id)
            g.setText(r, column, stored);
    fitColumns();
    if (category)
        emit m_host.Changes().professionalsChanged(*m_db->DBConnection());
}

void frmPreferedVendorsSummary::groupingClicked(bool grouped)
{
    const Screen::BusyScope busy;
    // The setting is saved even without a connection, so the choice holds the next time the page
    // is displayed. m_grouped is not changed here; Display takes it from the setting.
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), GroupingKey,
                grouped ? QStringLiteral("True") : QStringLiteral("False"));
    if (!m_db)
        return;
    // The tree opens its professionals node, which shows this page afresh:
    // nothing of this page is used after the call.
    m_host.RefreshEventProfessionals(grouped, *m_db->DBConnection(), QString());
}

void frmPreferedVendorsSummary::EditVendor()
{
    const int row = vsfSummary->currentRow();
    if (row < 0 || row >= vsfSummary->rowCount())
        return;
    const qint64 vendor = vsfSummary->text(row, col("VendorID")).toLongLong();
    // In the grouped tree one professional can have a node under several categories, so the key
    // needs the category of the clicked row as well; in the plain tree the vendor alone is enough.
    const QString key = chkGroupByCategory->isChecked()
                            ? NodeKeys::CategoryVendorKey(vsfSummary->text(row, col("CategoryID")).toLongLong(), vendor)
                            : NodeKeys::VendorKey(vendor);
    ErrorTrap::Run([&] { m_host.NodeClicked(key); });
}

void frmPreferedVendorsSummary::Add()
{
    if (!m_db)
        return;
    ado::Connection &db = *m_db->DBConnection();
    const QString name = frmAddEventPro::Add(db, this);
    // An empty name means that nothing was added, so neither the grid nor the tree is read again.
    if (name.isEmpty())
        return;
    RefreshGrid();
    m_host.RefreshEventProfessionals(m_grouped, db, name);
}

void frmPreferedVendorsSummary::Delete()
{
    const int row = vsfSummary->currentRow();
    // The planner's own company stays, whichever row the tool was left enabled by.
    if (!m_db || row < 0 || row >= vsfSummary->rowCount() || isOwnCompany(row))
        return;
    const qint32 vendor = vsfSummary->text(row, col("VendorID")).toInt();
    ado::Connection &db = *m_db->DBConnection();
    // The row leaves the grid only after the record has been removed. If that fails, the trap has
    // shown the error and the list stays as it was.
    if (!ErrorTrap::Run([&] { VendorStore(db).removeVendor(vendor); }))
        return;
    vsfSummary->removeRow(row);
    m_host.RefreshEventProfessionals(m_grouped, db, QString());
}

// Prepares the phone book and hands it to the preview, which takes ownership of the report.
// NewReport may return null, and then nothing is printed. A tool other than the two named sets no
// SQLGroupBy and leaves that to the report.
void frmPreferedVendorsSummary::PrintReport(const QString &ButtonName)
{
    if (!m_db)
        return;
    ErrorTrap::Run([&] {
        std::unique_ptr<ReportObject> report = EventReports::NewReport(PhoneBook);
        if (!report)
            return;
        if (ButtonName == QLatin1String("btnVendorShortN"))
            report->SetProperty(QStringLiteral("SQLGroupBy"), QStringLiteral("CompanyName"));
        else if (ButtonName == QLatin1String("btnVendorShortC"))
            report->SetProperty(QStringLiteral("SQLGroupBy"), QStringLiteral("ExpenseCategory"));
        report->SetProperty(QStringLiteral("TimeFormat"), m_host.TimeFormat());
        report->SetProperty(QStringLiteral("DateFormat"), m_host.DateFormat());
        report->SetProperty(QStringLiteral("Title"), QStringLiteral("My Company"));
        // The report is given the connection string and not the page's open connection.
        report->SetProperty(QStringLiteral("ConnectionString"), m_db->DBConnection()->ConnectionString());
        report->SetProperty(QStringLiteral("SQLWhere"), QString());
        report->SetProperty(QStringLiteral("SQLOrderBy"), QString());
        report->SetProperty(QStringLiteral("Criteria"), QString());
        report->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Vendor Phonebook"));
        ReportPreview::Show(std::move(report));
    });
}
