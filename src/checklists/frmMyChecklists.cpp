/*
 * Runs the checklists page: a tree of event types, events, sub-events and checklists, whose
 * checked boxes decide which tasks the grid beside it lists and prints. Display loads the formats,
 * saved dates and tree, then activate checks the first branch and so fills the grid.
 * FillChecklistItems turns the checked checklists, the time frame and the display choice into one
 * statement, runs it and keeps it for printing. Cell edits are stored one at a time through
 * storeCell, while Add and Delete commit open edits, ask frmEditCheckLists and then refill.
 * Database work goes through m_db, which exists from Load until Unload.
 */
#include "frmMyChecklists.h"

#include "reportslib/ReportPreview.h"
#include "CheckListReport.h"
#include "Module1Checklists.h"
#include "frmEditCheckLists.h"

#include "reportslib/Report.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "controls/CheckListBox.h"
#include "controls/ColumnSpec.h"
#include "controls/Fields.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "controls/SharedWidths.h"
#include "controls/KeyedTree.h"
#include "controls/TextValue.h"
#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "msgbox.h"
#include "settings.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "userlocale.h"

#include <QApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

// The name the page's settings are read and saved under; with another name the dates saved so far
// would no longer be found.
const QString app = QStringLiteral("Celebrix5");

// Beyond a cell's text, so that it never touches the grid line.
constexpr int CellSlack = 6;

// One column of the grid: the key that column() looks up, the caption shown, the starting width
// and whether it only carries data for the code.
struct ColumnDef
{
    const char *key;
    const char *caption;
    // A twip is 1/1440 inch, so 960 asks for two thirds of an inch; the constructor widens the
    // column when its caption needs more.
    int twips;
    bool hidden;
};

// The order counts. FillChecklistItems writes the first eight columns by number, 0 to 7, and makes
// everything from Done to the end read-only on rows without a task. The list of columns to hide
// also follows this order, and PrintSettings reads that list by position.
const ColumnDef columns[] = {
    {"EventName", "EventName", 960, false},    {"CheckListName", "Checklist Name", 960, false},
    {"EventID", "EventID", 960, true},         {"SubEventID", "SubEventID", 960, true},
    {"ParentID", "ParentID", 960, true},       {"CheckListID", "CheckListID", 960, true},
    {"ItemID", "ItemID", 960, true},           {"MyCheckList", "MyChecklist", 960, true},
    {"Done", "Done", 465, false},              {"Item", "Task", 2025, false},
    {"DueDate", "Due Date", 960, false},       {"Time", "Time", 960, false},
    {"AssignedTo", "Assigned To", 1470, false}, {"SortOrder", "SortOrder", 960, true},
};

// Joins a prefix and a number, so checklist 42 becomes CHK42. The readers cut three characters off
// again with mid(3), so a prefix must stay three letters long.
QString keyOf(const char *prefix, qint64 id)
{
    return QString::fromLatin1(prefix) + QString::number(id);
}

// Sub-event 3 of event 7 becomes EVT7SUB3. Because the key also starts with EVT, nodeClicked has
// to look for SUB before it tests for a plain event.
QString subEventKey(qint32 eventID, qint32 subEventID)
{
    return keyOf("EVT", eventID) + keyOf("SUB", subEventID);
}

} // namespace

// Builds and connects the widgets without reading any data; that waits for Display. The grid's
// columns are set before anything calls column(), since it finds a column by the key given there.
frmMyChecklists::frmMyChecklists(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmMyChecklists"), parent), m_host(host)
{
    lblHeader = PageWidgets::headerLabel(QString(), this);

    tvwMyCheckLists = new controls::KeyedTree(this);
    PageWidgets::nameView(tvwMyCheckLists, QStringLiteral("Checklists"));
    tvwMyCheckLists->setCheckBoxes(true);
    tvwMyCheckLists->setHeaderHidden(true);
    // A name longer than the tree is wide is shortened; its tip shows it whole.
    tvwMyCheckLists->setMinimumWidth(tvwMyCheckLists->fontMetrics().averageCharWidth() * 16);
    const QStyle *style = QApplication::style();
    // addTreeRow passes 1 for event types and events, 2 for sub-events and 3 for checklists, which
    // matches this order counted from one. An image put in between would shift them.
    tvwMyCheckLists->addImage(QStringLiteral("EventTypes"), style->standardIcon(QStyle::SP_DirClosedIcon));
    tvwMyCheckLists->addImage(QStringLiteral("SubEvent"), style->standardIcon(QStyle::SP_DirOpenIcon));
    tvwMyCheckLists->addImage(QStringLiteral("CheckList"), style->standardIcon(QStyle::SP_FileIcon));
    tvwMyCheckLists->addImage(QStringLiteral("lt"), style->standardIcon(QStyle::SP_ArrowRight));

    auto *timeFrame = new QGroupBox(QStringLiteral("Time Frame"), this);
    // The two dates one over the other, Refresh beside the second: the
    // panels keep to the width a small screen leaves beside the trees.
    auto *timeLayout = new QGridLayout(timeFrame);
    const QStringList frameLabels{QStringLiteral("From:"), QStringLiteral("To:")};
    // Index 0 is the From date and index 1 the To date, here and wherever dtmTimeFrame or
    // windowDate is used.
    for (int i = 0; i < 2; ++i) {
        dtmTimeFrame[i] = new controls::DateField(timeFrame);
        // A date shown whole, however narrow the page.
        dtmTimeFrame[i]->setMinimumWidth(dtmTimeFrame[i]->sizeHint().width());
        timeLayout->addWidget(PageWidgets::fieldLabel(frameLabels[i], dtmTimeFrame[i], timeFrame), i, 0);
        timeLayout->addWidget(dtmTimeFrame[i], i, 1);
    }
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), timeFrame);
    timeLayout->addWidget(cmdRefresh, 1, 2);
    timeLayout->setColumnStretch(3, 1);

    auto *display = new QGroupBox(QStringLiteral("Display Items..."), this);
    auto *displayLayout = new QHBoxLayout(display);
    const QStringList displayCaptions{QStringLiteral("All"), QStringLiteral("To do"), QStringLiteral("Completed")};
    for (int i = 0; i < 3; ++i) {
        optChkLstDisplay[i] = new QRadioButton(displayCaptions[i], display);
        displayLayout->addWidget(optChkLstDisplay[i]);
        // The clicked signal comes from the user alone, not from setChecked, so choosing All below
        // fills nothing while the page is being built. With toggled, each change would fill the
        // grid twice, once for the button left and once for the one chosen.
        connect(optChkLstDisplay[i], &QRadioButton::clicked, this, [this] { ErrorTrap::Run([this] { FillChecklistItems(); }); });
    }
    optChkLstDisplay[0]->setChecked(true);

    auto *hide = new QGroupBox(QStringLiteral("Hide Columns"), this);
    auto *hideLayout = new QHBoxLayout(hide);
    lstColumns = new controls::CheckListBox(hide);
    lstColumns->setMaximumHeight(80);
    hideLayout->addWidget(lstColumns);

    vsfChecklistItems = new controls::Grid(this);
    PageWidgets::nameView(vsfChecklistItems, QStringLiteral("Checklist Items"));
    QStringList keys, captions;
    for (const ColumnDef &c : columns) {
        keys << QString::fromLatin1(c.key);
        captions << QString::fromLatin1(c.caption);
    }
    vsfChecklistItems->setColumns(keys, captions);
    for (int col = 0; col < int(std::size(columns)); ++col) {
        vsfChecklistItems->setColumnWidthTwips(col, columns[col].twips);
        // A column is never narrower than its caption.
        const int caption = vsfChecklistItems->horizontalHeader()->sectionSizeHint(col);
        if (vsfChecklistItems->columnWidth(col) < caption)
            vsfChecklistItems->setColumnWidth(col, caption);
        vsfChecklistItems->setColumnHidden(col, columns[col].hidden);
    }
    vsfChecklistItems->verticalHeader()->setVisible(true);
    vsfChecklistItems->verticalHeader()->setFixedWidth(17);
    // The two name columns repeat what the checklist is called elsewhere, so they are shown but
    // not edited; beforeEdit refuses them as well.
    vsfChecklistItems->setColumnReadOnly(column("EventName"), true);
    vsfChecklistItems->setColumnReadOnly(column("CheckListName"), true);
    vsfChecklistItems->setColumnCheckBox(column("Done"), true);
    vsfChecklistItems->setColumnDataType(column("DueDate"), controls::DataType::Date);
    vsfChecklistItems->setColumnDataType(column("Time"), controls::DataType::Time);
    vsfChecklistItems->setColumnMaxLength(column("Item"), 255);
    vsfChecklistItems->setColumnMaxLength(column("AssignedTo"), 255);
    vsfChecklistItems->setMergeMode(controls::MergeMode::RestrictColumns);
    vsfChecklistItems->setColumnMerge(column("EventName"), true);
    vsfChecklistItems->setColumnMerge(column("CheckListName"), true);
    vsfChecklistItems->setEditable(true);
    vsfChecklistItems->setUserSort(true);
    // The task's text takes the width the other columns leave (and its own,
    // fitted as the rows are filled).
    vsfChecklistItems->setFillColumn(column("Item"), vsfChecklistItems->columnWidth(column("Item")), false);
    // A wider or narrower grid shares its room anew.
    vsfChecklistItems->viewport()->installEventFilter(this);

    // The page refuses its read-only cells before the popup fields open.
    connect(vsfChecklistItems, &controls::Grid::beforeEdit, this, &frmMyChecklists::beforeEdit);
    // Qt calls slots in the order they were connected, so the popups are made after the page's own
    // beforeEdit is in place.
    m_datePopup = new controls::FloatingEditor(vsfChecklistItems, controls::FloatingEditor::Kind::Date);
    m_datePopup->setColumns({column("DueDate")});
    m_timePopup = new controls::FloatingEditor(vsfChecklistItems, controls::FloatingEditor::Kind::Time);
    m_timePopup->setColumns({column("Time")});
    m_timePopup->setLiveUpdate(true);
    // The fields belong to the popups; the page keeps pointers to them so that Load can set the
    // user's date and time formats.
    dtmDate = m_datePopup->dateField();
    dtmTime = m_timePopup->timeField();
    for (controls::FloatingEditor *popup : {m_datePopup, m_timePopup}) {
        // Once keys are used the popups hold back, until the mouse moves over a row again and the
        // mouseMove handler below lifts this.
        connect(popup, &controls::FloatingEditor::keyPressed, this, [this] { setEditorsSuppressed(true); });
        // A value written into its cell may need a wider column.
        connect(popup, &controls::FloatingEditor::committed, this, [this] { fitColumns(); });
    }
    connect(vsfChecklistItems, &controls::Grid::afterEdit, this, [this] { fitColumns(); });

    connect(vsfChecklistItems, &controls::Grid::beforeRowColChange, this, &frmMyChecklists::beforeCellMove);
    // Keeps the tree on the checklist of the current row. It reads ParentID, which is filled on
    // every row, and not CheckListID, which stays empty on a checklist without tasks.
    connect(vsfChecklistItems, &controls::Grid::afterRowColChange, this, [this](int, int, int row, int) {
        if (row >= 0 && row < vsfChecklistItems->rowCount())
            tvwMyCheckLists->selectNode(keyOf("CHK", vsfChecklistItems->text(row, column("ParentID")).toLongLong()));
    });
    connect(vsfChecklistItems, &controls::Grid::validateEdit, this, &frmMyChecklists::validateEdit);
    // Sorting moves the rows, so the current task is remembered by its ItemID and not by its row
    // number; a row without a task gives 0.
    connect(vsfChecklistItems, &controls::Grid::beforeSort, this, [this](int, bool &) {
        const int row = vsfChecklistItems->currentRow();
        m_selectedItemID = row >= 0 ? itemAt(row) : 0;
    });
    connect(vsfChecklistItems, &controls::Grid::afterSort, this, [this] {
        hidePopups();
        // With no task remembered the first row is taken. The check that follows covers both a
        // task that is not found and an empty grid, where row 0 does not exist.
        const int row = m_selectedItemID != 0 ? vsfChecklistItems->findRow(column("ItemID"), m_selectedItemID) : 0;
        if (row >= 0 && row < vsfChecklistItems->rowCount())
            selectRow(row);
    });
    // The popups sit over cells, so they are held back while a column or row is being resized.
    connect(vsfChecklistItems, &controls::Grid::beforeUserResize, this, [this] { setEditorsSuppressed(true); });
    connect(vsfChecklistItems, &controls::Grid::afterUserResize, this, [this] { setEditorsSuppressed(false); });
    connect(vsfChecklistItems, &controls::Grid::mouseMove, this, [this](const controls::GridMouse &mouse) {
        if (!mouse.hit.header && mouse.hit.row >= 0 && m_editorsSuppressed)
            setEditorsSuppressed(false);
    });
    connect(vsfChecklistItems, &controls::Grid::afterRefresh, this, &frmMyChecklists::afterRefresh);

    connect(tvwMyCheckLists, &controls::KeyedTree::nodeCheck, this, &frmMyChecklists::nodeChecked);
    connect(tvwMyCheckLists, &controls::KeyedTree::nodeClick, this,
            [this](QTreeWidgetItem *node) { nodeClicked(controls::KeyedTree::keyOf(node)); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { ErrorTrap::Run([this] { FillChecklistItems(); }); });
    // Each entry carries its grid column number as data, since the list leaves out some columns
    // and its positions differ from the grid's. A column shown or hidden changes what the grid
    // needs, so the tree is fitted first and the text columns then share what is left.
    connect(lstColumns, &controls::CheckListBox::itemCheck, this, [this](int index, bool checked) {
        vsfChecklistItems->setColumnHidden(lstColumns->entryData(index).toInt(), checked);
        fitTree();
        shareTextColumns();
    });

    // The time frame over the display choices, the columns to hide beside
    // both: the panels fit a small screen beside the tree.
    auto *panels = new QGridLayout;
    panels->addWidget(timeFrame, 0, 0);
    panels->addWidget(display, 1, 0);
    panels->addWidget(hide, 0, 1, 2, 1);
    panels->setColumnStretch(1, 1);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(panels);
    rightLayout->addWidget(vsfChecklistItems, 1);
    m_splitter = new QSplitter(this);
    m_splitter->addWidget(tvwMyCheckLists);
    m_splitter->addWidget(right);
    // Stretch 0 for the tree and 1 for the right side: extra width goes to the grid unless fitTree
    // gives the tree more.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Only a starting point; fitTree replaces it as soon as there are names to measure.
    m_splitter->setSizes({240, 760});
    // Once the planner moves the splitter, the tree keeps the width given.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_treeWidthChosen = true; });
    // Both signals have the same signature, so one loop connects them. Opening or closing a branch
    // changes which names are on view and so how wide the tree has to be.
    for (auto signal : {&QTreeWidget::itemExpanded, &QTreeWidget::itemCollapsed})
        connect(tvwMyCheckLists, signal, this, [this] { fitTree(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addWidget(m_splitter, 1);

    // The names are the ones the operations are called by; the argument passed along is ignored,
    // as each operation works from the page's current row or statement.
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("PrintChecklist"), [this](const QString &) { PrintChecklist(); });
}

frmMyChecklists::~frmMyChecklists() = default;

// The key must be spelled as in the columns table, since that is where the grid got its keys.
int frmMyChecklists::column(const char *key) const
{
    return vsfChecklistItems->colIndex(QString::fromLatin1(key));
}

// An empty ItemID cell converts to 0, which is how the row of a checklist without tasks is told
// from a task.
qint64 frmMyChecklists::itemAt(int row) const
{
    return vsfChecklistItems->text(row, column("ItemID")).toLongLong();
}

// The bounds are tested first, so itemAt is not asked about a row the grid does not have, such as
// -1 when there is no current row.
bool frmMyChecklists::isTaskRow(int row) const
{
    return row >= 0 && row < vsfChecklistItems->rowCount() && itemAt(row) != 0;
}

// The first argument tells whether the page shows the user's own checklists (true when absent),
// the second is the event (0 when absent). Load has to come before activate, which works on the
// tree and column list that Load fills.
void frmMyChecklists::Display(const QVariantList &arguments)
{
    m_mine = arguments.value(0, true).toBool();
    m_eventID = arguments.value(1, 0).toInt();
    Load();
    activate();
}

void frmMyChecklists::Load()
{
    // While this is set FillChecklistItems returns at once, so a change made during loading cannot
    // query or save a half-restored time frame. The rollback clears it on every way out, including
    // an exception.
    const QScopedValueRollback loading(m_loading, true);
    // Opened before FillChecklistTree, which reads through it. A connection left from an earlier
    // Load is released here.
    m_db = std::make_unique<CDBConnection>();
    m_dateFormat = m_host.DateFormat();
    m_gridTimeFormat = m_host.GridTimeFormat();
    dtmDate->setDisplayFormat(m_dateFormat);
    dtmTime->setDisplayFormat(m_host.TimeFormat());
    for (controls::DateField *field : dtmTimeFrame)
        field->setDisplayFormat(m_dateFormat);
    // The dates are saved as the text shown, so the display formats are set above before that text
    // goes back in. With no saved From the window starts today; an empty To stays empty and leaves
    // the end open.
    const QString from = GetSetting(app, QStringLiteral("CheckLists"), QStringLiteral("DateFrom"));
    if (from.isEmpty())
        dtmTimeFrame[0]->setDate(QDate::currentDate());
    else
        dtmTimeFrame[0]->setText(from);
    dtmTimeFrame[1]->setText(GetSetting(app, QStringLiteral("CheckLists"), QStringLiteral("DateTo")));
    vsfChecklistItems->setColumnFormat(column("Time"), m_gridTimeFormat);
    vsfChecklistItems->setColumnFormat(column("DueDate"), m_dateFormat);
    // A due date is shown whole in the user's format.
    const int dateWidth =
        vsfChecklistItems->fontMetrics().horizontalAdvance(userlocale::Format(QDate(2030, 12, 28), m_dateFormat)) + 16;
    // Widens only, so a width that is already greater stays.
    if (vsfChecklistItems->columnWidth(column("DueDate")) < dateWidth)
        vsfChecklistItems->setColumnWidth(column("DueDate"), dateWidth);
    FillChecklistTree();
    // The columns the planner may hide.
    lstColumns->clear();
    // Hidden key columns are not offered, nor are Done, Item and DueDate. On a newly built page
    // this leaves EventName, CheckListName, Time and AssignedTo as entries 0 to 3, the positions
    // PrintSettings and applyHiddenColumns count on.
    for (int col = 0; col < vsfChecklistItems->columnCount(); ++col) {
        const QString key = vsfChecklistItems->columnKey(col);
        if (vsfChecklistItems->isColumnHidden(col) || key == QLatin1String("Done") || key == QLatin1String("Item") ||
            key == QLatin1String("DueDate"))
            continue;
        lstColumns->addEntry(vsfChecklistItems->columnCaption(col), col);
    }
    // Each caption shown whole beside its box.
    lstColumns->setMinimumWidth(lstColumns->sizeHintForColumn(0) + 2 * lstColumns->frameWidth() +
                                lstColumns->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstColumns));
    lblHeader->setText(m_mine ? QStringLiteral("My CheckLists") : QStringLiteral("Client's CheckLists"));
}

// Puts the page into its starting state: the first event type is selected and, unless the setting
// says otherwise, checked with all below it. With no tree nodes or with that setting the grid
// starts empty.
void frmMyChecklists::activate()
{
    const QStringList roots = tvwMyCheckLists->rootKeys();
    // The setting defaults to 0, which means the first branch is checked; any other value means
    // that nothing is.
    const bool selectNone = GetSetting(app, QStringLiteral("Options"), QStringLiteral("Select Checklists"), QStringLiteral("0")) !=
                            QLatin1String("0");
    if (!roots.isEmpty()) {
        tvwMyCheckLists->selectNode(roots.first());
        if (!selectNone) {
            tvwMyCheckLists->setChecked(roots.first(), true);
            // Goes the same way as a click on the box, so the checklists below are checked too and
            // the grid is filled.
            nodeChecked(roots.first(), true);
        }
    }
    if (roots.isEmpty() || selectNone)
        vsfChecklistItems->clearRows();
    // The client's page hides the first entry, the event name, from the start. The grid may
    // already have been filled above, so the column is hidden here directly and the widths are
    // shared again instead of waiting for the next refresh.
    if (!m_mine && lstColumns->count() > 0) {
        lstColumns->setChecked(0, true);
        vsfChecklistItems->setColumnHidden(lstColumns->entryData(0).toInt(), true);
        fitTree();
        shareTextColumns();
    }
    vsfChecklistItems->setFocus();
}

// The popups go while the connection still exists. After this m_db is null until Load makes a new
// one, so no operation may use it in between.
void frmMyChecklists::Unload()
{
    Page::Unload();
    hidePopups();
    m_db.reset();
}

// Adds the nodes a checklist still lacks, from the top down, because a child is added by its
// parent's key. Type 2, event 7, sub-event 3 and checklist 42 give ETP2, then EVT7, then EVT7SUB3,
// then CHK42. Rows that share an event or sub-event find its node already there.
void frmMyChecklists::addTreeRow(const CheckListStore::TreeRow &row, bool showChecklist)
{
    controls::KeyedTree *tree = tvwMyCheckLists;
    const QString typeKey = keyOf("ETP", row.EventTypeID);
    const QString eventKey = keyOf("EVT", row.EventID);
    const QString checkKey = keyOf("CHK", row.CheckListID);
    if (!tree->hasNode(typeKey))
        tree->addNode({}, typeKey, row.EventType, 1)->setToolTip(0, row.EventType);
    if (!tree->hasNode(eventKey)) {
        tree->addNode(typeKey, eventKey, row.EventName, 1)->setToolTip(0, row.EventName);
        tree->ensureVisible(eventKey);
    }
    // A checklist already in the tree is left as it is, so a repeated row adds nothing.
    if (tree->hasNode(checkKey))
        return;
    // Without a sub-event the checklist hangs directly under its event. showChecklist has an
    // effect only in this branch.
    if (row.SubEventID == 0) {
        tree->addNode(eventKey, checkKey, row.CheckListName, 3)->setToolTip(0, row.CheckListName);
        if (showChecklist)
            tree->ensureVisible(checkKey);
        return;
    }
    const QString subKey = subEventKey(row.EventID, row.SubEventID);
    if (!tree->hasNode(subKey))
        tree->addNode(eventKey, subKey, row.SubEventName, 2)->setToolTip(0, row.SubEventName);
    tree->addNode(subKey, checkKey, row.CheckListName, 3)->setToolTip(0, row.CheckListName);
}

// Reads the tree anew. If the query fails the error is shown, the tree stays empty and the tools
// keep the state they had.
void frmMyChecklists::FillChecklistTree()
{
    tvwMyCheckLists->clearNodes();
    QList<CheckListStore::TreeRow> rows;
    if (!ErrorTrap::Run([&] { rows = CheckListStore::TreeRows(*m_db->DBConnection(), m_mine, m_eventID); }))
        return;
    // Repainting is held off while the nodes are added and must be switched on again before the
    // tree is measured and shown.
    tvwMyCheckLists->setUpdatesEnabled(false);
    for (const CheckListStore::TreeRow &row : std::as_const(rows))
        addTreeRow(row, true);
    tvwMyCheckLists->setUpdatesEnabled(true);
    fitTree();
    // The tools need at least one checklist, and printing also needs the report to be available.
    // The name is compared as a string_view because == on two char pointers would compare
    // addresses.
    for (const char *tool : {"btnAdd", "btnDelete", "btnPrint"}) {
        if (rows.isEmpty() || (tool == std::string_view("btnPrint") && !CheckListReport::Available()))
            m_host.DisableTool(QString::fromLatin1(tool));
        else
            m_host.EnableTool(QString::fromLatin1(tool));
    }
}

// The order matters: the boxes below and above are brought into line first, since
// FillChecklistItems reads the checked keys from the tree.
void frmMyChecklists::nodeChecked(const QString &key, bool checked)
{
    tvwMyCheckLists->setSubtreeChecked(key, checked);
    tvwMyCheckLists->updateParentCheck(key);
    ErrorTrap::Run([this] { FillChecklistItems(); });
}

// Moves the grid to the first row that belongs to the clicked node. An event type matches none of
// the cases, so the grid stays where it is, as it does when the node has no rows on view.
void frmMyChecklists::nodeClicked(const QString &key)
{
    int row = -1;
    const int sub = key.indexOf(QLatin1String("SUB"));
    if (key.startsWith(QLatin1String("CHK"))) {
        row = vsfChecklistItems->findRow(column("ParentID"), key.mid(3).toLongLong());
    } else if (sub > 0) {
        // The first row of that sub-event of that event.
        const qint32 eventID = key.mid(3, sub - 3).toInt();
        // In EVT7SUB3 the SUB is found at 4, so one character from position 3 gives event 7 and
        // the rest from position 7 gives sub-event 3.
        const qint32 subEventID = key.mid(sub + 3).toInt();
        // A row with the right sub-event number may belong to another event, so each search starts
        // one row below the last hit until the event matches too. When nothing is left the row is
        // -1 and the loop ends.
        for (int from = 0; (row = vsfChecklistItems->findRow(column("SubEventID"), subEventID, from)) >= 0; from = row + 1)
            if (vsfChecklistItems->text(row, column("EventID")).toInt() == eventID)
                break;
    } else if (key.startsWith(QLatin1String("EVT"))) {
        row = vsfChecklistItems->findRow(column("EventID"), key.mid(3).toInt());
    }
    if (row >= 0)
        selectRow(row);
}

// Keeps the current column so that the selection moves straight up or down. Without one, or when
// it is hidden, the task column is used, which the planner cannot hide.
void frmMyChecklists::selectRow(int row)
{
    int col = vsfChecklistItems->currentColumn();
    if (col < 0 || vsfChecklistItems->isColumnHidden(col))
        col = column("Item");
    vsfChecklistItems->setCurrentCell(row, col);
    vsfChecklistItems->scrollTo(vsfChecklistItems->model()->index(row, col));
}

QDate frmMyChecklists::windowDate(int index) const
{
    return dtmTimeFrame[index]->date();
}

// Goes back to the last window saved. FillChecklistItems saves after its check of the two dates,
// so the settings still hold the earlier pair when that check fails.
void frmMyChecklists::restoreWindow()
{
    dtmTimeFrame[0]->setText(GetSetting(app, QStringLiteral("CheckLists"), QStringLiteral("DateFrom")));
    dtmTimeFrame[1]->setText(GetSetting(app, QStringLiteral("CheckLists"), QStringLiteral("DateTo")));
}

// Rebuilds the grid from the database for the present choices. The boxes, dates and display
// buttons are read here afresh, so callers change those first and then call this without
// arguments.
void frmMyChecklists::FillChecklistItems()
{
    if (m_loading)
        return;
    // Replacing the rows can move the current cell, and beforeCellMove must not store a cell of a
    // row that is being taken away.
    const QScopedValueRollback filling(m_filling, true);
    // The order is tested only with a To date entered and both dates valid; an open end is always
    // accepted. Equal dates pass and give a window of one day.
    if (!dtmTimeFrame[1]->text().trimmed().isEmpty() && windowDate(0).isValid() && windowDate(1).isValid() &&
        windowDate(0) > windowDate(1)) {
        MsgBox(QStringLiteral("The \"From:\" date cannot be later than the \"To:\" date."), vbExclamation,
               appinfo::ProductName());
        restoreWindow();
    }
    SaveSetting(app, QStringLiteral("CheckLists"), QStringLiteral("DateFrom"), dtmTimeFrame[0]->text());
    SaveSetting(app, QStringLiteral("CheckLists"), QStringLiteral("DateTo"), dtmTimeFrame[1]->text());
    // Shows the busy state until the method is left, also through an exception.
    const Screen::BusyScope busy;
    setEditorsSuppressed(false);

    // Checked event types, events and sub-events are in checkedKeys too, but the rows are chosen
    // by checklist alone, so only CHK keys are taken.
    CheckListStore::ItemFilter filter;
    for (const QString &key : tvwMyCheckLists->checkedKeys())
        if (key.startsWith(QLatin1String("CHK")))
            filter.checkLists.append(key.mid(3).toLongLong());
    // With nothing checked no query is made. The statement is cleared so that printing reports
    // nothing to print and Add does not refill for a new task.
    if (filter.checkLists.isEmpty()) {
        m_statement.clear();
        vsfChecklistItems->beginRefresh();
        vsfChecklistItems->clearRows();
        vsfChecklistItems->endRefresh();
        m_host.DisableTool(QStringLiteral("btnAdd"));
        m_host.DisableTool(QStringLiteral("btnDelete"));
        hidePopups();
        return;
    }
    m_host.EnableTool(QStringLiteral("btnAdd"));
    filter.from = windowDate(0);
    // An empty To goes in as a null date, the open end of the window, whatever the field itself
    // reports.
    filter.to = dtmTimeFrame[1]->text().trimmed().isEmpty() ? QDate() : windowDate(1);
    // 0 stands for all tasks, 1 for those to do and 2 for the completed ones, in the order of the
    // buttons.
    filter.done = optChkLstDisplay[1]->isChecked() ? 1 : optChkLstDisplay[2]->isChecked() ? 2 : 0;
    filter.mine = m_mine;
    filter.eventID = m_eventID;
    const QString statement = CheckListStore::ItemsStatement(filter);
    const QList<CheckListStore::ItemRow> rows = CheckListStore::Items(*m_db->DBConnection(), statement);
    // Kept only once the query has succeeded. If it throws, m_statement still belongs to the rows
    // on view, and printing agrees with the grid.
    m_statement = statement;

    controls::Grid *grid = vsfChecklistItems;
    grid->beginRefresh();
    grid->clearRows();
    grid->setRowCount(int(rows.size()));
    // Looked up once, as they are needed for every row.
    const int done = column("Done"), due = column("DueDate"), time = column("Time");
    for (int r = 0; r < int(rows.size()); ++r) {
        const CheckListStore::ItemRow &row = rows[r];
        // A checklist without tasks comes as one row with ItemID 0. It stays in the grid so that
        // Add and Delete can take the event and checklist from it; its CheckListID, ItemID and
        // SortOrder cells are left empty.
        const bool task = row.ItemID != 0;
        grid->setText(r, 0, row.EventName);
        grid->setText(r, 1, row.CheckListName);
        grid->setText(r, 2, QString::number(row.EventID));
        grid->setText(r, 3, QString::number(row.SubEventID));
        grid->setText(r, 4, QString::number(row.ParentID));
        grid->setText(r, 5, task ? QString::number(row.ParentID) : QString());
        grid->setText(r, 6, task ? QString::number(row.ItemID) : QString());
        grid->setText(r, 7, row.MyCheckList ? QStringLiteral("-1") : QStringLiteral("0"));
        grid->setChecked(r, done, row.Done);
        grid->setText(r, column("Item"), row.Item);
        // An invalid date or time is not written, so the cell stays empty.
        if (row.DueDate.isValid())
            grid->setCellValue(r, due, row.DueDate);
        if (row.Time.isValid())
            grid->setCellValue(r, time, row.Time);
        grid->setText(r, column("AssignedTo"), row.AssignedTo);
        grid->setText(r, column("SortOrder"), task ? QString::number(row.SortOrder) : QString());
        // There is no task behind these cells to store a change to, so Done and all columns after
        // it are closed on this row.
        if (!task)
            for (int col = done; col < grid->columnCount(); ++col)
                grid->setCellReadOnly(r, col, true);
    }
    grid->endRefresh();
    grid->setColumnFormat(time, m_gridTimeFormat);
    hidePopups();
}

// Finishes a refill: goes back to the task remembered in m_selectedItemID if it is still listed,
// sets the Delete tool and fits the widths. Hidden columns come before fitColumns, because the
// widths are shared among the visible columns only.
void frmMyChecklists::afterRefresh()
{
    controls::Grid *grid = vsfChecklistItems;
    if (grid->rowCount() == 0) {
        m_host.DisableTool(QStringLiteral("btnDelete"));
    } else {
        // After Add this is the new task's key, which is how that task gets selected. A task
        // outside the time frame or display choice is not found, and no row is chosen here.
        const int row = m_selectedItemID > 0 ? grid->findRow(column("ItemID"), m_selectedItemID) : -1;
        if (row >= 0)
            selectRow(row);
        m_host.EnableTool(QStringLiteral("btnDelete"));
    }
    hidePopups();
    applyHiddenColumns();
    fitColumns();
}

// Measures what the columns need, then divides the width. Done, due date and time get their full
// width at once; for the text columns the need is noted in m_textNeeds and shareTextColumns
// decides.
void frmMyChecklists::fitColumns()
{
    controls::Grid *grid = vsfChecklistItems;
    {
        // Setting widths may resize the viewport, which would call shareTextColumns with needs
        // only half collected. The flag must be off again before the call at the end, or that one
        // would return at once as well, hence the inner block.
        const QScopedValueRollback fitting(m_fitting, true);
        for (const char *key : {"Done", "DueDate", "Time"})
            grid->setColumnWidth(column(key), std::max(captionWidth(column(key)), grid->contentWidth(column(key)) + CellSlack));
        // An empty grid keeps room for a due date in the user's format.
        const int dateWidth = grid->fontMetrics().horizontalAdvance(userlocale::Format(QDate(2030, 12, 28), m_dateFormat)) + 16;
        if (grid->columnWidth(column("DueDate")) < dateWidth)
            grid->setColumnWidth(column("DueDate"), dateWidth);
        // What each text column needs: a merged name wraps inside its block.
        m_textNeeds.clear();
        // Each name column starts from its caption's width, is fitted by the grid, and the width
        // it then has is read back as its need.
        for (const char *key : {"EventName", "CheckListName"}) {
            const int col = column(key);
            grid->setColumnWidth(col, captionWidth(col));
            grid->fitMergedColumn(col);
            m_textNeeds.append({col, grid->columnWidth(col)});
        }
        // These widths are recorded and not set, since the room may not suffice for them.
        for (const char *key : {"Item", "AssignedTo"}) {
            const int col = column(key);
            m_textNeeds.append({col, std::max(captionWidth(col), grid->contentWidth(col) + CellSlack)});
        }
    }
    // The tree goes first: moving the splitter changes the viewport width that shareTextColumns
    // divides.
    fitTree();
    shareTextColumns();
}

// The width at which the grid shows every visible column in full, with frame, row header and
// scroll bar. The scroll bar is counted even when it is not showing, so the answer does not change
// when it appears.
int frmMyChecklists::gridNeed() const
{
    const controls::Grid *grid = vsfChecklistItems;
    int need = 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    if (!grid->verticalHeader()->isHidden())
        need += grid->verticalHeader()->width();
    for (int col = 0; col < grid->columnCount(); ++col) {
        if (grid->isColumnHidden(col))
            continue;
        const auto text = std::find_if(m_textNeeds.begin(), m_textNeeds.end(), [col](const QPair<int, int> &t) { return t.first == col; });
        // A text column may be squeezed at the moment, so its noted need counts and not its
        // present width; the others are taken as they stand.
        need += text != m_textNeeds.end() ? text->second : grid->columnWidth(col);
    }
    return need;
}

// Divides the room left by the fixed columns among the visible text columns. It does nothing while
// widths are being set or before fitColumns has noted any needs.
void frmMyChecklists::shareTextColumns()
{
    controls::Grid *grid = vsfChecklistItems;
    if (m_fitting || m_textNeeds.isEmpty())
        return;
    // A new width can make a scroll bar come or go and so resize the viewport, which leads back
    // here through eventFilter; the flag ends that round.
    const QScopedValueRollback fitting(m_fitting, true);
    const int task = column("Item");
    // The text columns shown, with what they need and the least they take:
    // their caption and ten characters of their text; the task counts twice
    // and takes what is left.
    QList<int> cols;
    QList<controls::SharedWidth> shares;
    const int tenCharacters = 10 * grid->fontMetrics().averageCharWidth() + CellSlack;
    int others = 0;
    for (int col = 0; col < grid->columnCount(); ++col) {
        if (grid->isColumnHidden(col))
            continue;
        const auto text = std::find_if(m_textNeeds.begin(), m_textNeeds.end(), [col](const QPair<int, int> &t) { return t.first == col; });
        if (text == m_textNeeds.end()) {
            others += grid->columnWidth(col);
            continue;
        }
        cols << col;
        // With a caption of 60 pixels and ten characters at 76, a need of 200 gives a least width
        // of 76. A need of 40 gives 60, because the caption must still fit.
        shares.append({.need = text->second,
                       .least = std::max(captionWidth(col), std::min(text->second, tenCharacters)),
                       .weight = col == task ? 2 : 1});
    }
    // The widths come back in the order of cols. The last argument points at the task column,
    // which takes what is left and is found because it is not among the columns that can be
    // hidden.
    const QList<int> widths = controls::shareWidths(shares, grid->viewport()->width() - others, int(cols.indexOf(task)));
    int taskWidth = 0;
    for (qsizetype i = 0; i < cols.size(); ++i) {
        if (cols[i] == task)
            taskWidth = widths[i];
        else
            grid->setColumnWidth(cols[i], widths[i]);
    }
    // The task takes the rest; shortened, its tip shows it whole.
    grid->setFillColumn(task, taskWidth, false);
}

// Sets the tree's width from the names on view, until the planner moves the splitter; from then on
// it changes nothing.
void frmMyChecklists::fitTree()
{
    if (m_treeWidthChosen)
        return;
    controls::KeyedTree *tree = tvwMyCheckLists;
    int names = 0;
    // Goes down expanded branches only, so names inside a closed one do not widen the tree. Each
    // level adds one indentation: at 20 pixels a level, a 100 pixel name on the third level needs
    // 60 + 100 = 160.
    const std::function<void(QTreeWidgetItem *, int)> measure = [&](QTreeWidgetItem *parent, int indent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem *item = parent->child(i);
            if (item->isHidden())
                continue;
            names = std::max(names, indent + tree->sizeHintForIndex(tree->indexFromItem(item)).width());
            if (item->isExpanded())
                measure(item, indent + tree->indentation());
        }
    };
    measure(tree->invisibleRootItem(), tree->rootIsDecorated() ? tree->indentation() : 0);
    int need = names + 2 * tree->frameWidth() + CellSlack;
    if (tree->verticalScrollBar()->isVisible())
        need += tree->verticalScrollBar()->sizeHint().width();
    // The names whole where the grid keeps room for all its columns; else
    // the tree and the grid share the page as their needs stand, the tree
    // taking no more than a quarter, or what the grid leaves when more.
    const int total = m_splitter->width() - m_splitter->handleWidth();
    const int grid = gridNeed();
    // With 1000 pixels, a tree need of 400 and a grid need of 700 do not fit. The proportional
    // part is 363, the quarter caps it at 250, but the grid leaves 300, so the tree gets 300. With
    // a grid need of 900 it gets 250. The product is taken in 64 bits so that it cannot overflow
    // an int.
    const int share = need + grid <= total
                          ? need
                          : std::max(std::min(total / 4, int(qint64(total) * need / std::max(1, need + grid))), total - grid);
    const int width = std::max(tree->minimumWidth(), share);
    // Unchanged sizes are not set again. setSizes does not send splitterMoved, so fitting the tree
    // here is not mistaken for the planner's own choice.
    if (m_splitter->sizes().value(0) != width)
        m_splitter->setSizes({width, std::max(1, total - width)});
}

// The base class goes first. If the grid's viewport changes size as well, eventFilter shares its
// columns.
void frmMyChecklists::resizeEvent(QResizeEvent *event)
{
    Page::resizeEvent(event);
    fitTree();
}

int frmMyChecklists::captionWidth(int col) const
{
    // The caption and its margins; the sort arrow may cover its end.
    return vsfChecklistItems->captionWidth(col) + CellSlack;
}

// Qt sets the new size before it sends the event, so shareTextColumns already reads the new width.
// The result comes from the base class, so the viewport still gets its event.
bool frmMyChecklists::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vsfChecklistItems->viewport() && event->type() == QEvent::Resize)
        shareTextColumns();
    return Page::eventFilter(watched, event);
}

// Brings the grid into line with the boxes after a refresh, for the first four entries at most.
void frmMyChecklists::applyHiddenColumns()
{
    for (int i = 0; i < lstColumns->count() && i < 4; ++i)
        vsfChecklistItems->setColumnHidden(lstColumns->entryData(i).toInt(), lstColumns->isChecked(i));
}

// Drops the popups without committing them; Add and Delete call commit first because what was
// typed has to be stored.
void frmMyChecklists::hidePopups()
{
    m_datePopup->drop();
    m_timePopup->drop();
}

// The page keeps its own copy of the state because beforeEdit and the mouse handler need to ask
// for it.
void frmMyChecklists::setEditorsSuppressed(bool suppressed)
{
    m_editorsSuppressed = suppressed;
    m_datePopup->setSuppressed(suppressed);
    m_timePopup->setSuppressed(suppressed);
}

// Decides whether a cell may be edited. When editing starts in a cell other than the due date or
// time, a value still open in a popup is committed first.
void frmMyChecklists::beforeEdit(int row, int col, bool &cancel)
{
    // Checklist rows and the name columns are never edited, whether the
    // popup fields are suppressed or not.
    if (!isTaskRow(row) || col == column("EventName") || col == column("CheckListName")) {
        cancel = true;
        return;
    }
    if (m_editorsSuppressed)
        return;
    if (col != column("DueDate") && col != column("Time")) {
        m_datePopup->commit();
        m_timePopup->commit();
    }
}

// Writes one cell of a task to the database by ItemID and column key. False is returned for a
// value of the wrong type, and the callers turn it into a cancel that keeps the user in the cell.
// Other database errors are shown and do not cancel.
bool frmMyChecklists::storeCell(int row, int col, const QVariant &value)
{
    try {
        CheckListStore::StoreItemCell(*m_db->DBConnection(), itemAt(row), vsfChecklistItems->columnKey(col), value);
    } catch (const ado::Error &e) {
        if (e.number() == CheckListStore::TypeMismatch) {
            MsgBox(msgbox::InvalidDataText(), vbExclamation, appinfo::ProductName());
            return false;
        }
        ErrorTrap::Show(e);
    }
    return true;
}

// Converts the text to the column's type before storing it. The conversion reports bad input with
// the same TypeMismatch error as the store does, so the user sees one message for both.
bool frmMyChecklists::storeText(int row, int col, const QString &text)
{
    QVariant value;
    try {
        value = vsfChecklistItems->valueFromText(col, text);
    } catch (const ado::Error &e) {
        // Other errors are not about the input and go on to the caller.
        if (e.number() != CheckListStore::TypeMismatch)
            throw;
        MsgBox(msgbox::InvalidDataText(), vbExclamation, appinfo::ProductName());
        return false;
    }
    return storeCell(row, col, value);
}

// Stores the due date or time when its cell is left; the other columns are stored through
// validateEdit. Text that does not convert cancels the move, so the cell stays current.
void frmMyChecklists::beforeCellMove(int oldRow, int oldCol, int, int, bool &cancel)
{
    if (m_filling || (oldCol != column("DueDate") && oldCol != column("Time")) || !isTaskRow(oldRow))
        return;
    cancel = !storeText(oldRow, oldCol, vsfChecklistItems->text(oldRow, oldCol));
}

void frmMyChecklists::validateEdit(int row, int col, const QString &text, bool &cancel)
{
    if (!isTaskRow(row))
        return;
    // The box still shows its old state at this point, so the opposite is stored: an unchecked
    // task is saved as done. Cancelling leaves the box as it was.
    if (col == column("Done"))
        cancel = !storeCell(row, col, !vsfChecklistItems->isChecked(row, col));
    else
        cancel = !storeText(row, col, text);
}

// Adds a task or checklist through the dialog, starting from the current row's event and
// checklist. Open edits are committed first, since the refill afterwards replaces the rows they
// belong to.
void frmMyChecklists::Add()
{
    ErrorTrap::Run([this] {
        vsfChecklistItems->commitEditor();
        m_datePopup->commit();
        m_timePopup->commit();
        frmEditCheckLists::AddArgs args;
        const int row = vsfChecklistItems->currentRow();
        if (vsfChecklistItems->rowCount() > 0 && row >= 0) {
            args.EventID = vsfChecklistItems->text(row, column("EventID")).toInt();
            args.SubEventID = vsfChecklistItems->text(row, column("SubEventID")).toInt();
            args.CheckListName = vsfChecklistItems->text(row, column("CheckListName"));
            // ParentID holds the checklist's key on every row, also on one without tasks, where
            // CheckListID is empty.
            args.CheckListID = vsfChecklistItems->text(row, column("ParentID")).toLongLong();
        } else if (!m_mine) {
            args.EventID = m_eventID;
        }
        // The dialog writes on this connection, so the new row can be read through it at once by
        // the steps below.
        ado::Connection &db = *m_db->DBConnection();
        const int result =
            frmEditCheckLists::Add(args, db, m_mine, m_dateFormat, m_host.TimeFormat(), window());
        if (result == frmEditCheckLists::Cancelled)
            return;
        emit m_host.Changes().checklistsChanged(db, args.EventID);
        if (result == frmEditCheckLists::TaskChosen) {
            // Remembered before the refill, so that afterRefresh finds the new task and selects
            // it. Without a statement no checklist is checked and there is nothing to refill.
            m_selectedItemID = args.TaskID;
            if (!m_statement.isEmpty())
                FillChecklistItems();
            return;
        }
        const CheckListStore::ReferenceDate reference = CheckListStore::ReferenceOf(db, args.EventID, args.SubEventID);
        if (!reference.date.isValid()) {
            if (args.SubEventID == 0)
                MsgBox(QStringLiteral("Checklists cannot be added to an event that does not have a start date. "
                                      "You need to go to the ") +
                           reference.EventName +
                           QStringLiteral(" and enter a start date before you can add checklists for this event."),
                       vbInformation, appinfo::ProductName());
            else
                MsgBox(QStringLiteral("Checklists cannot be added to an event that does not have a date. "
                                      "You need to go to the ") +
                           reference.EventName + QLatin1Char(':') + reference.SubEventName +
                           QStringLiteral(" and enter a date before you can add checklists for this event."),
                       vbInformation, appinfo::ProductName());
        } else {
            // Runs before the grid is filled, so the rows read below already show its result. It
            // needs a valid date and is therefore reached only in this branch.
            Module1::ReinitializeChecklist(reference.date, args.CheckListID, db);
        }
        // The new checklist must be in the tree and checked before the refill, which lists checked
        // checklists only.
        placeNewCheckList(args.CheckListID, args.EventID, args.SubEventID, args.CheckListName);
        FillChecklistItems();
        const QString key = keyOf("CHK", args.CheckListID);
        nodeClicked(key);
        QApplication::processEvents();
        // Pending events have just been handled and may have changed the rows, so the row is
        // looked up again and not carried over.
        const int first = vsfChecklistItems->findRow(column("ParentID"), args.CheckListID);
        if (first >= 0)
            selectRow(first);
    });
}

// Puts a checklist just added into the tree and checks it. The caller knows the keys and the name;
// the event type and the other names come from reading the tree rows again.
void frmMyChecklists::placeNewCheckList(qint64 checkListID, qint32 eventID, qint32 subEventID, const QString &name)
{
    // A checklist of an event or sub-event the tree did not show yet gets
    // its event type, event and sub-event nodes.
    CheckListStore::TreeRow placed;
    placed.CheckListID = checkListID;
    placed.EventID = eventID;
    placed.SubEventID = subEventID;
    placed.CheckListName = name;
    // The user's own page asks with event 0 and not with m_eventID; the client's page keeps to its
    // event. A match replaces the row put together above.
    for (const CheckListStore::TreeRow &row : CheckListStore::TreeRows(*m_db->DBConnection(), m_mine, m_mine ? 0 : m_eventID))
        if (row.CheckListID == checkListID)
            placed = row;
    if (placed.EventType.isEmpty() && !tvwMyCheckLists->hasNode(keyOf("EVT", eventID)))
        return; // not a checklist of the page's kind and events
    addTreeRow(placed, true);
    const QString key = keyOf("CHK", checkListID);
    // Checked so that the refill that follows includes its rows; the boxes above are then brought
    // into line.
    tvwMyCheckLists->setChecked(key, true);
    tvwMyCheckLists->updateParentCheck(key);
    const QString parent = tvwMyCheckLists->parentKey(key);
    tvwMyCheckLists->setSortedChildren(parent, true);
    tvwMyCheckLists->setSortedChildren(parent, false);
    tvwMyCheckLists->ensureVisible(key);
    // If this is the first checklist, FillChecklistTree had turned the tools off for an empty
    // tree, so they are turned on here.
    m_host.EnableTool(QStringLiteral("btnAdd"));
    m_host.EnableTool(QStringLiteral("btnDelete"));
    if (CheckListReport::Available())
        m_host.EnableTool(QStringLiteral("btnPrint"));
}

// Asks which of the two goes, the task or its whole checklist, and deletes it here, as the dialog
// itself deletes nothing. The change is announced after the deletion, so listeners read the new
// state. Cancelling leaves everything as it is.
void frmMyChecklists::Delete()
{
    ErrorTrap::Run([this] {
        vsfChecklistItems->commitEditor();
        m_datePopup->commit();
        m_timePopup->commit();
        frmEditCheckLists::DeleteArgs args;
        const int row = vsfChecklistItems->currentRow();
        // Without a current row the arguments keep their defaults: zero keys, empty texts and
        // ItemsExist false.
        if (vsfChecklistItems->rowCount() > 0 && row >= 0) {
            const auto text = [&](const char *key) { return vsfChecklistItems->text(row, column(key)); };
            args.EventID = text("EventID").toInt();
            args.SubEventID = text("SubEventID").toInt();
            args.CheckListID = text("ParentID").toLongLong();
            args.ItemID = text("ItemID").toLongLong();
            args.CheckListName = text("CheckListName");
            args.ChecklistItem = text("Item");
            args.DueDate = text("DueDate");
            args.TimeDue = text("Time");
            args.AssignedTo = text("AssignedTo");
            args.ItemsExist = true;
        }
        const int result = frmEditCheckLists::Delete(args, m_mine, m_dateFormat, m_host.TimeFormat(), window());
        ado::Connection &db = *m_db->DBConnection();
        if (result == frmEditCheckLists::CheckListChosen) {
            CheckListStore::DeleteCheckList(db, args.CheckListID);
            emit m_host.Changes().checklistsChanged(db, args.EventID);
            // The node goes before the refill; a deleted checklist still checked in the tree would
            // otherwise end up in the new statement.
            const QString key = keyOf("CHK", args.CheckListID);
            if (tvwMyCheckLists->hasNode(key))
                tvwMyCheckLists->removeNode(key);
            FillChecklistItems();
            // The grid then follows whatever node the tree has selected after the removal, if any.
            const QString selected = tvwMyCheckLists->selectedKey();
            if (!selected.isEmpty())
                nodeClicked(selected);
        } else if (result == frmEditCheckLists::TaskChosen) {
            // The checklist itself stays, so the tree is left alone and only the rows are read
            // again.
            CheckListStore::DeleteTask(db, args.ItemID);
            emit m_host.Changes().checklistsChanged(db, args.EventID);
            FillChecklistItems();
        }
    });
}

// Describes the display choice and the time frame in words for the printout. With To do chosen and
// only a From date, the text is Items To Do followed by that date in brackets.
QString frmMyChecklists::SelectionText() const
{
    QString text = optChkLstDisplay[1]->isChecked()   ? QStringLiteral("Items To Do ")
                   : optChkLstDisplay[2]->isChecked() ? QStringLiteral("Items Completed ")
                                                      : QStringLiteral("All Items ");
    const QString from = dtmTimeFrame[0]->text().trimmed();
    const QString to = dtmTimeFrame[1]->text().trimmed();
    if (from.isEmpty() && to.isEmpty())
        text += QStringLiteral(" (No Time Frame) ");
    else if (to.isEmpty())
        text += QStringLiteral(" (From ") + from + QLatin1Char(')');
    else
        text += QStringLiteral(" (From ") + from + QStringLiteral(" to ") + to + QLatin1Char(')');
    return text;
}

// Collects what the report needs. With no statement the result is returned with SQLWhere empty,
// which PrintChecklist takes as nothing to print.
ChecklistPrint frmMyChecklists::PrintSettings() const
{
    ChecklistPrint print;
    if (m_statement.isEmpty())
        return print;
    // A position past the end of the list counts as not hidden.
    const auto hidden = [this](int entry) { return entry < lstColumns->count() && lstColumns->isChecked(entry); };
    // The numbers are positions in the list of columns to hide, as Load fills it: event name,
    // checklist name, time, assigned to. A column added to that list needs a matching change here.
    print.HideEventName = hidden(0);
    print.HideChecklistName = hidden(1);
    print.HideTime = hidden(2);
    print.HideAssignedTo = hidden(3);
    print.EventID = m_eventID;
    // The whole statement that filled the grid, so the report selects by the same checklists,
    // dates and display choice.
    print.SQLWhere = m_statement;
    // The two kinds of page place their texts differently. The user's own page has a fixed title
    // with the selection as report name; the client's page has the event as title and the
    // selection as criteria.
    print.Title = m_mine ? QStringLiteral("My Checklists") : m_host.EventName();
    print.ReportName = m_mine ? SelectionText() : QStringLiteral("Checklists");
    print.Criteria = m_mine ? QString() : SelectionText();
    return print;
}

void frmMyChecklists::PrintChecklist()
{
    const ChecklistPrint print = PrintSettings();
    if (print.SQLWhere.isEmpty()) {
        MsgBox(QStringLiteral("Nothing to Print!"), vbInformation, appinfo::ProductName());
        return;
    }
    ErrorTrap::Run([&] {
        // The report gets the statement and the connection string, not the grid's rows, so it does
        // not depend on the page's connection or on how the grid is sorted.
        ReportPreview::Show(CheckListReport::Configured(print, m_db->DBConnection()->ConnectionString(),
                                                          m_host.TimeFormat(), m_dateFormat));
    });
}
