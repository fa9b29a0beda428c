/*
 * Shows the home page: two event lists, a panel of links and three reminder lists that are edited
 * in place. The constructor builds the widgets; Display then takes the host's formats, opens the
 * page's connection, restores the stored boxes and fills the lists, and Unload closes that
 * connection, so work through db() belongs between the two. In-cell edits and floating editors
 * both write through an OverviewStore, using the key held in the row's hidden columns. Changes
 * that reach beyond the page are passed on through the host's change notifier.
 */
#include "frmOverview.h"

#include "reportslib/ReportPreview.h"
#include "core/CDBConnection.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "events/EventCreation.h"
#include "events/EventReports.h"
#include "events/EventStore.h"
#include "shell/NodeKeys.h"
#include "OverviewPrint.h"
#include "shell/PageHost.h"
#include "reportslib/Report.h"
#include "core/Screen.h"
#include "appinfo.h"
#include "events/frmEventStatus.h"
#include "budget/frmInvoiceDetails.h"
#include "msgbox.h"
#include "settings.h"
#include "shell.h"
#include "userlocale.h"

#include "controls/CommandBar.h"
#include "controls/Fields.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "controls/Help.h"
#include "controls/LabelledName.h"
#include "controls/LinkLabel.h"
#include "controls/SharedWidths.h"
#include "controls/TabStrip.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

const QString Options = QStringLiteral("Options");
const QString OverViewReminders = QStringLiteral("OverView Reminders");
const QString RemindersSection = QStringLiteral("Reminders");
// The cast turns the unsigned literal into the negative signed number that trapWrite compares with
// an error's number().
constexpr qint32 TypeMismatch = qint32(0x80020005u);
// The rows measured when a list of thousands of reminders or events is sized
// to its contents: enough to fit what the planner sees, bounded in time.
constexpr int SizingSample = 60;
// Beyond a cell's text, so that it never touches the grid line.
constexpr int CellSlack = 6;

// Keys of the event lists' leading columns.
const QString colEventID = QStringLiteral("EventID");
const QString colEventTypeID = QStringLiteral("EventTypeID");
const QString colEventStatusID = QStringLiteral("EventStatusID");
const QString colEventName = QStringLiteral("EventName");
// loadEventList lays the columns from here to colStatus side by side and makes a link of each cell
// between the two, so a column put among them becomes a link as well.
const QString colSummary = QStringLiteral("SummaryLink");
const QString colJournal = QStringLiteral("JournalLink");
const QString colFolder = QStringLiteral("FolderLink");
const QString colInvoices = QStringLiteral("Invoices");
const QString colStatus = QStringLiteral("EventStatus");
const QString colEMail = QStringLiteral("E-Mail");

QString app()
{
    return appinfo::SettingsName();
}

// The first index is the event list and the second the box: 0 for sub events, 1 for contacts. The
// rows have to stay in the order of the values of ActiveEvents and ProspectiveClients, which index
// them directly.
const char *const includeKeys[2][2] = {{"Active Include Sub Events", "Active Include Contact"},
                                       {"Prospects Include Sub Events", "Prospects Include Contact"}};
// Both arrays of reminder keys are indexed by ReminderFilter::Kind, so their order is tasks,
// payments, invoices. The texts are the stored names of the settings; a changed spelling would
// lose the planner's saved choice.
const char *const showPastKeys[3] = {"Tasks Show Past Paid Date", "Payments Show Past Paid Date", "Invoices Show Past Paid Date"};
const char *const includeReminderKeys[3] = {"Display Tasks Completed", "Display Payments Paid", "Display Paid Invoices"};

// A setting that was never saved reads as 0, so a box starts unticked until the planner ticks it.
bool storedBox(const QString &section, const char *key)
{
    return settings::GetInt(app(), section, QString::fromLatin1(key), 0) != 0;
}

void saveBox(const QString &section, const char *key, bool ticked)
{
    SaveSetting(app(), section, QString::fromLatin1(key), ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

// Runs a write of an in-place edit: a value of the wrong type is refused
// with the grids' message, any other failure is shown and let through.
template <typename Work>
void trapWrite(bool &cancel, Work &&work)
{
    try {
        work();
    } catch (const ado::Error &e) {
        // The cancel flag is set here alone: after a successful write or any other failure it
        // keeps the value the caller gave it.
        if (e.number() == TypeMismatch) {
            MsgBox(msgbox::InvalidDataText(), vbExclamation, appinfo::ProductName());
            cancel = true;
        } else {
            ErrorTrap::Show(e);
        }
    } catch (const std::exception &e) {
        ErrorTrap::Show(e);
    }
}

using controls::ColumnSpec;
using controls::DataType;

// A hidden column carries an ID that the edit, link and sort handlers read back from the row,
// which is how a row on the screen finds its record.
ColumnSpec hiddenColumn(const char *key)
{
    ColumnSpec spec;
    spec.key = spec.caption = QString::fromLatin1(key);
    spec.hidden = true;
    spec.readOnly = true;
    return spec;
}

// The type defaults to text, which also serves the amount columns: their cells are filled with
// text that CurrencyField has already formatted.
ColumnSpec shownColumn(const char *key, const char *caption, int width, bool readOnly, DataType type = DataType::Text)
{
    ColumnSpec spec;
    spec.key = QString::fromLatin1(key);
    spec.caption = QString::fromLatin1(caption);
    spec.width = width;
    spec.readOnly = readOnly;
    spec.type = type;
    return spec;
}

// Every column of a reminder list shows its contents whole (measured on a
// sample of its rows); an empty list keeps its designed widths, widened
// where a caption would not fit.
void sizeReminderColumns(controls::Grid *grid, bool empty)
{
    if (!empty) {
        grid->autoSizeColumns(0, grid->columnCount() - 1, 240, false, SizingSample);
        return;
    }
    const QHeaderView *header = grid->horizontalHeader();
    // A column designed 60 pixels wide whose caption needs 75 grows to 75, while one of 100 stays
    // at 100. Hidden columns are left out, so they take no part in the widths.
    for (int col = 0; col < grid->columnCount(); ++col)
        if (!grid->isColumnHidden(col))
            grid->setColumnWidth(col, std::max(grid->columnWidth(col), header->sectionSizeHint(col)));
}

// An in-cell text column; its limit is the field's size, set when the page opens.
ColumnSpec textColumn(const char *key, const char *caption, const QString &list = {})
{
    ColumnSpec spec = shownColumn(key, caption, 1470, false);
    spec.list = list;
    return spec;
}

} // namespace

// Only the widgets and the two named print operations are set up here. Nothing may read data yet,
// because the connection behind db() is made in Display.
frmOverview::frmOverview(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmOverview"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Home"));
    buildLayout();
    setOperation(QStringLiteral("PrintClicked"), [this](const QString &) { ErrorTrap::Run([this] { PrintClicked(); }); });
    // The operation's argument is the name of the tool that was chosen, and PrintReport picks the
    // report by it. This route asks for the report without pictures.
    setOperation(QStringLiteral("PrintReport"),
                 [this](const QString &tool) { ErrorTrap::Run([&] { PrintReport(tool, false); }); });
}

frmOverview::~frmOverview() = default;

// ------------------------------------------------------------- layout

QLabel *frmOverview::makeLink(int index, const QString &caption)
{
    auto *label = new QLabel(caption, this);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    // Tab reaches the link but a click does not give it the focus, so clicking a link leaves the
    // focus where it was.
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(this);
    controls::LinkLabel::acceptKeys(label, [this, index] { ErrorTrap::Run([&] { LinkClicked(index); }); });
    // eventFilter recognises a link by this property and passes its number to LinkClicked when the
    // mouse is released, the same number the key handler above uses. It is also the link's slot in
    // lblLink, so two links may not share one.
    label->setProperty("linkIndex", index);
    lblLink[size_t(index)] = label;
    return label;
}

void frmOverview::buildLayout()
{
    lblHeader = new QLabel(this);
    lblHeader->setAutoFillBackground(true);
    QPalette headerPalette = lblHeader->palette();
    headerPalette.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    headerPalette.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    lblHeader->setPalette(headerPalette);
    QFont headerFont = lblHeader->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.6);
    lblHeader->setFont(headerFont);
    lblHeader->setContentsMargins(8, 4, 8, 4);
    lblToday = new QLabel(lblHeader);
    QFont todayFont = lblToday->font();
    todayFont.setBold(true);
    lblToday->setFont(todayFont);
    lblToday->setPalette(headerPalette);
    lblToday->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The date sits in a layout inside the header label, at the right end of the coloured band,
    // while the label itself draws the company name.
    auto *headerRow = new QHBoxLayout(lblHeader);
    headerRow->setContentsMargins(8, 0, 8, 0);
    headerRow->addStretch();
    headerRow->addWidget(lblToday);

    // The headings have to exist before the build functions below run, since those place them in
    // their own layouts. The zero counts stand until loadEventList has counted the events.
    lblLinks[0] = new QLabel(QStringLiteral("Links"), this);
    lblLinks[1] = new QLabel(QStringLiteral("Active Events (0)"), this);
    lblLinks[2] = new QLabel(QStringLiteral("Prospective Clients (0)"), this);
    lblLinks[3] = new QLabel(QStringLiteral("Reminders"), this);
    for (QLabel *heading : lblLinks) {
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        heading->setAutoFillBackground(true);
        heading->setContentsMargins(6, 2, 6, 2);
        heading->setBackgroundRole(QPalette::Mid);
    }

    QWidget *prospects = buildEventList(ProspectiveClients);
    QWidget *active = buildEventList(ActiveEvents);
    QWidget *links = buildLinks();
    szrReminders = buildReminders();

    auto *lists = new QVBoxLayout;
    lists->addWidget(prospects, 1);
    lists->addWidget(active, 1);
    auto *upper = new QHBoxLayout;
    upper->addLayout(lists, 1);
    upper->addWidget(links);

    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(6, 6, 6, 6);
    m_rows->addWidget(lblHeader);
    // The event lists and links get two parts of the height to the reminders' one. When the
    // reminders are hidden, the layout gives their part to the lists.
    m_rows->addLayout(upper, 2);
    m_rows->addWidget(szrReminders, 1);
}

QWidget *frmOverview::buildEventList(int list)
{
    auto *box = new QWidget(this);
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblLinks[list == ActiveEvents ? 1 : 2], 1);
    // A reference, so that the boxes made below land in the page's own array, where Display and
    // loadEventList look for them.
    auto &boxes = list == ActiveEvents ? chkActiveInclude : chkProspectInclude;
    boxes[0] = new QCheckBox(QStringLiteral("Include Sub Events"), box);
    boxes[1] = new QCheckBox(QStringLiteral("Include Contact Info"), box);
    for (int i = 0; i < 2; ++i) {
        heading->addWidget(boxes[size_t(i)]);
        // The clicked signal comes from the planner's own clicks and not from setChecked, so
        // restoring the boxes in Display neither saves them again nor reloads the list.
        connect(boxes[size_t(i)], &QCheckBox::clicked, this, [this, list, i] { includeClicked(list, i); });
    }
    // Only the list of prospects offers Add, because Add reloads that list and selects the new
    // event in it.
    if (list == ProspectiveClients)
        heading->addWidget(makeLink(LinkAdd, QStringLiteral("Add")));
    heading->addWidget(makeLink(list == ActiveEvents ? LinkDeleteActive : LinkDeleteProspect, QStringLiteral("Delete")));

    auto *grid = new controls::Grid(box);
    grid->setObjectName(list == ActiveEvents ? QStringLiteral("grdEvents0") : QStringLiteral("grdEvents1"));
    grid->setAccessibleName(list == ActiveEvents ? QStringLiteral("Active Events") : QStringLiteral("Prospective Clients"));
    grid->setMergeMode(controls::MergeMode::RestrictColumns);
    connect(grid, &controls::Grid::linkActivated, this,
            [this, list](int row, int col) { ErrorTrap::Run([&] { eventLinkActivated(list, row, col); }); });
    // The slot is filled before the event filter is installed, since eventFilter finds the list by
    // comparing the watched object with the viewports of grdEvents.
    grdEvents[size_t(list)] = grid;
    // The viewport is watched rather than the grid, because its width is the room fitEventColumns
    // shares out, without the vertical scroll bar.
    grid->viewport()->installEventFilter(this);

    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(heading);
    layout->addWidget(grid, 1);
    return box;
}

QWidget *frmOverview::buildLinks()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("szrLinks"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // Replaces the background role that buildLayout gave to the four headings alike, and sets a
    // text colour to match it.
    lblLinks[0]->setBackgroundRole(QPalette::Highlight);
    lblLinks[0]->setForegroundRole(QPalette::HighlightedText);
    layout->addWidget(lblLinks[0]);
    // The order of the calls below is the order of the links on the page; makeLink wires each one
    // to LinkClicked by its index.
    const auto add = [&](int index, const char *caption) {
        QLabel *link = makeLink(index, QString::fromLatin1(caption));
        link->setContentsMargins(10, 4, 4, 4);
        layout->addWidget(link);
    };
    add(LinkEventProfessionals, "Event Professionals");
    add(LinkInvoices, "Invoices");
    add(LinkMyChecklists, "My Checklists");
    add(LinkCalendar, "Calendar of Events");
    layout->addSpacing(16);
    add(LinkSetup, "Setup");
    add(LinkUtilities, "Utilities");
    add(LinkTutorials, "Tutorials");
    // The stretch takes the spare height, which keeps the Hide Reminders box at the foot of the
    // panel.
    layout->addStretch();
    chkHideReminders = new QCheckBox(QStringLiteral("Hide Reminders"), panel);
    connect(chkHideReminders, &QCheckBox::clicked, this, [this] { hideRemindersClicked(); });
    layout->addWidget(chkHideReminders);
    // The panel is as wide as its widest link or box: its layout says so,
    // in the links' own bold, larger font.
    return panel;
}

QWidget *frmOverview::buildReminders()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("szrReminders"));
    tabReminder = new controls::TabStrip(panel);
    const char *const includeCaptions[3] = {"Include Completed Tasks Back To:", "Include Paid Items back To",
                                            "Include Paid Invoices Back To:"};
    const char *const tabCaptions[3] = {"&Tasks (0)", "&Payment Schedule (0)", "&Invoices (0)"};
    // Made without a parent here; each grid is given to its tab in the loop below and is destroyed
    // with it.
    vsfChecklistItems = new controls::Grid;
    vsfPayments = new controls::Grid;
    vsfInvoices = new controls::Grid;
    const std::array<controls::Grid *, 3> grids{vsfChecklistItems, vsfPayments, vsfInvoices};
    // The tabs are added in the order of ReminderFilter::Kind, so one number serves as tab index,
    // kind and slot of the box, the picker and the editor. The switch handlers and PrintClicked
    // compare tab indexes with kinds and rely on this.
    for (int kind = 0; kind < 3; ++kind) {
        auto *tab = new QWidget;
        chkReminders[size_t(kind)] = new QCheckBox(QString::fromLatin1(includeCaptions[kind]), tab);
        dtmShowPast[size_t(kind)] = new controls::DateField(tab);
        dtmShowPast[size_t(kind)]->setAccessibleName(controls::withoutShortcutMarks(chkReminders[size_t(kind)]->text()));
        dtmShowPast[size_t(kind)]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
        connect(chkReminders[size_t(kind)], &QCheckBox::clicked, this, [this, kind] { remindersClicked(kind); });
        // A date typed in is reported by editingFinished and one chosen from the calendar by
        // datePicked, so both lead to the same handler.
        connect(dtmShowPast[size_t(kind)], &QLineEdit::editingFinished, this, [this, kind] { showPastChanged(kind); });
        connect(dtmShowPast[size_t(kind)], &controls::DateField::datePicked, this, [this, kind] { showPastChanged(kind); });
        auto *options = new QHBoxLayout;
        options->addWidget(chkReminders[size_t(kind)]);
        options->addWidget(dtmShowPast[size_t(kind)]);
        options->addStretch();
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addLayout(options);
        grids[size_t(kind)]->setParent(tab);
        // Named by the tab without the count its caption shows.
        const QString tabName = QString::fromLatin1(tabCaptions[kind]).section(QStringLiteral(" ("), 0, 0);
        // For the second tab, "&Payment Schedule (0)" is cut at the bracket to "&Payment Schedule"
        // and named "Payment Schedule" once the shortcut mark is gone.
        grids[size_t(kind)]->setAccessibleName(controls::withoutShortcutMarks(tabName));
        layout->addWidget(grids[size_t(kind)], 1);
        tabReminder->addTab(tab, QString::fromLatin1(tabCaptions[kind]));
    }
    // The grids get their columns and editors before the switch handlers are connected, since
    // those handlers use dtmDate and dtmTime without a check.
    buildReminderGrids();
    connect(tabReminder, &controls::TabStrip::beforeSwitch, this, [this](int from, int, bool &) {
        // A date being typed on the invoices tab is stored before the switch.
        if (dtmDate[2]->isOpen())
            dtmDate[2]->commit();
        // The range check covers a switch that comes from no tab, where there is no date editor to
        // close.
        if (from >= 0 && from < 3)
            dtmDate[size_t(from)]->drop();
        dtmTime->drop();
    });
    // An edit on the invoices tab also writes to the payments on that invoice, so the payment list
    // is read again when the planner goes there. The other direction needs no reload: a payment
    // that is on an invoice cannot be edited in its own list.
    connect(tabReminder, &controls::TabStrip::afterSwitch, this, [this](int from, int to) {
        if (from == ReminderFilter::Invoices && to == ReminderFilter::Payments)
            loadReminder(ReminderFilter::Payments);
    });

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblLinks[3]);
    layout->addWidget(tabReminder, 1);
    return panel;
}

void frmOverview::buildReminderGrids()
{
    // The keys of the editable columns are also the database column names: validateReminderEdit
    // and floatingCommitted hand them to the store as they are. Renaming one here would make the
    // write fail or go to another column.
    vsfChecklistItems->setColumns({shownColumn("EventName", "EventName", 960, true),
                                   shownColumn("ChecklistName", "Checklist Name", 960, true), hiddenColumn("EventID"),
                                   hiddenColumn("ItemID"), shownColumn("Done", "Done", 465, false, DataType::Boolean),
                                   textColumn("Item", "Task"), shownColumn("DueDate", "Due Date", 960, false, DataType::Date),
                                   shownColumn("Time", "Time", 960, false, DataType::Time),
                                   textColumn("AssignedTo", "Assigned To")});
    vsfChecklistItems->setColumnWidthTwips(vsfChecklistItems->colIndex(QStringLiteral("Item")), 2025);
    // Shared by the payment and the invoice list, so both offer the same methods.
    const QString methods = QStringLiteral("|Cash|Check|Credit Card");
    vsfPayments->setColumns({hiddenColumn("EventID"), hiddenColumn("PaymentID"), hiddenColumn("InvoiceID"),
                             shownColumn("EventName", "Event Name", 1500, true), shownColumn("CompanyName", "Company Name", 1500, true),
                             shownColumn("Category", "Expense Category", 1500, true),
                             shownColumn("PaymentType", "Payment Type", 1300, true), shownColumn("Amount", "Amount", 1100, true),
                             shownColumn("DueDate", "Due Date", 1100, true, DataType::Date),
                             shownColumn("CreateInvoice", "Invoice No.", 1200, true),
                             shownColumn("Paid", "Paid", 465, false, DataType::Boolean),
                             shownColumn("PaymentDate", "Date Paid", 1100, false, DataType::Date),
                             textColumn("PaymentMethod", "Payment Method", methods),
                             textColumn("PaymentNumber", "Payment Information")});
    vsfInvoices->setColumns({hiddenColumn("EventID"), hiddenColumn("InvoiceID"), shownColumn("EventName", "Event Name", 1500, true),
                             shownColumn("InvoiceNumber", "Invoice Number", 1200, true),
                             shownColumn("InvoiceDate", "Invoice Date", 1100, true, DataType::Date),
                             shownColumn("InvoiceDescription", "Invoice Description", 1800, true),
                             shownColumn("BillToName", "Billed To", 1500, true), shownColumn("Amount", "Amount", 1100, true),
                             shownColumn("DueDate", "Due Date", 1100, true, DataType::Date),
                             shownColumn("PaymentReceived", "Paid", 465, false, DataType::Boolean),
                             shownColumn("PaymentDate", "Date Paid", 1100, false, DataType::Date),
                             textColumn("PaymentMethod", "Payment Method", methods),
                             textColumn("PaymentNumber", "Payment Information")});
    for (controls::Grid *grid : {vsfPayments, vsfInvoices}) {
        grid->setColumnAlignment(grid->colIndex(QStringLiteral("Amount")), Qt::AlignRight | Qt::AlignVCenter);
        grid->setColumnAlignment(grid->colIndex(QStringLiteral("PaymentDate")), Qt::AlignCenter);
    }
    vsfPayments->setColumnAlignment(vsfPayments->colIndex(QStringLiteral("CreateInvoice")), Qt::AlignCenter);
    vsfInvoices->setColumnAlignment(vsfInvoices->colIndex(QStringLiteral("InvoiceNumber")), Qt::AlignCenter);
    vsfChecklistItems->setMergeMode(controls::MergeMode::RestrictColumns);
    // Merging is switched on for the event and the checklist name, columns 0 and 1, which repeat
    // from one task to the next. Moving these columns means changing the numbers here.
    vsfChecklistItems->setColumnMerge(0, true);
    vsfChecklistItems->setColumnMerge(1, true);

    const std::array<controls::Grid *, 3> grids{vsfChecklistItems, vsfPayments, vsfInvoices};
    for (int kind = 0; kind < 3; ++kind) {
        controls::Grid *grid = grids[size_t(kind)];
        grid->setEditable(true);
        grid->setUserSort(true);
        grid->setStretchLastColumn(true);
        // Connected before the floating editors, so a refusal here keeps them shut.
        connect(grid, &controls::Grid::beforeEdit, this,
                [this, kind](int row, int col, bool &cancel) { beforeReminderEdit(kind, row, col, cancel); });
        // The text is stored from this signal, and the cancel flag set by a refused value goes
        // back to the grid through the reference.
        connect(grid, &controls::Grid::validateEdit, this, [this, kind](int row, int col, const QString &text, bool &cancel) {
            validateReminderEdit(kind, row, col, text, cancel);
        });
        // The flag makes beforeReminderEdit refuse the next edit and is cleared by it. The editors
        // are closed too, because the cells they lie over are about to change their size.
        connect(grid, &controls::Grid::beforeUserResize, this, [this](int, int, bool &) {
            m_suppressEdit = true;
            hideEditors();
        });
        // The row that was current before a sort is current after it.
        connect(grid, &controls::Grid::beforeSort, this, [this, kind, grid](int, bool &) {
            // The row's ID is kept instead of its number, since the sort changes the number. A
            // task with ItemID 42 in row 7 may stand in row 2 afterwards, and afterSort finds it
            // there by the 42.
            const int row = grid->currentRow();
            m_sortKey[size_t(kind)] = row >= 0 ? grid->text(row, keyColumnOf(kind)) : QString();
        });
        connect(grid, &controls::Grid::afterSort, this, [this, kind, grid](int, Qt::SortOrder) {
            const QString &key = m_sortKey[size_t(kind)];
            const int row = key.isEmpty() ? -1 : grid->findRow(grid->colIndex(keyColumnOf(kind)), key);
            // When the key is blank or not found, row is -1 and becomes 0, so the first row is
            // made current. A list without rows is left alone.
            if (row >= 0 || grid->rowCount() > 0)
                grid->setCurrentCell(std::max(row, 0), std::max(grid->currentColumn(), 0));
            dtmDate[size_t(kind)]->drop();
        });
        // Moving through a reminder list moves the event lists along to the same event, whether
        // the keyboard, the mouse or the code changed the current cell.
        connect(grid, &controls::Grid::currentCellChanged, this,
                [this, grid](int row, int, int, int) { followIntoEventLists(grid, row); });
        // The due date can be edited for tasks only; in the payment and invoice lists that column
        // is read-only and the date paid takes the editor.
        const char *dateKey = kind == ReminderFilter::Tasks ? "DueDate" : "PaymentDate";
        dtmDate[size_t(kind)] = new controls::FloatingEditor(grid, controls::FloatingEditor::Kind::Date);
        dtmDate[size_t(kind)]->setColumns({grid->colIndex(QString::fromLatin1(dateKey))});
        dtmDate[size_t(kind)]->setLiveUpdate(true);
        // A date from the floating editor is stored by floatingCommitted, which reads the value
        // from the cell, so the handler needs just the row and column.
        connect(dtmDate[size_t(kind)], &controls::FloatingEditor::committed, this,
                [this, kind](int row, int col) { floatingCommitted(kind, row, col); });
    }
    // A date paid that is no date is refused: the cursor stays on the cell
    // with the editor open for correction, and nothing is stored.
    dtmDate[2]->setRefusesInvalid(true);
    connect(dtmDate[2], &controls::FloatingEditor::refused, this,
            [] { MsgBox(msgbox::InvalidDataText(), vbExclamation, appinfo::ProductName()); });
    // Leaving an invoice's Date Paid, even without editing it, gives its
    // payments the invoice's date.
    connect(vsfInvoices, &controls::Grid::leaveCell, this, [this](int row, int col) {
        // While the editor is still open its own commit does the storing, so nothing is written
        // here. The row is checked against the present count because the cell being left may have
        // gone with a reload.
        if (vsfInvoices->columnKey(col) != QStringLiteral("PaymentDate") || dtmDate[2]->isOpen() || row < 0 ||
            row >= vsfInvoices->rowCount())
            return;
        floatingCommitted(ReminderFilter::Invoices, row, col);
    });
    dtmTime = new controls::FloatingEditor(vsfChecklistItems, controls::FloatingEditor::Kind::Time);
    dtmTime->setColumns({vsfChecklistItems->colIndex(QStringLiteral("Time"))});
    dtmTime->setLiveUpdate(true);
    // The task list has two floating editors, for the date and the time. Opening either closes the
    // other, so that just one of them lies over the list.
    connect(dtmTime, &controls::FloatingEditor::opened, this, [this] { dtmDate[0]->drop(); });
    connect(dtmDate[0], &controls::FloatingEditor::opened, this, [this] { dtmTime->drop(); });
    connect(dtmTime, &controls::FloatingEditor::committed, this,
            [this](int row, int col) { floatingCommitted(ReminderFilter::Tasks, row, col); });
    connect(dtmTime, &controls::FloatingEditor::keyPressed, this, [this] { m_suppressEdit = true; });
    // The link runs on the press of the left button and only on the link's text, so a press beside
    // the text in the same cell merely selects the row.
    connect(vsfPayments, &controls::Grid::mouseDown, this, [this](const controls::GridMouse &mouse) {
        if (mouse.button == Qt::LeftButton && mouse.hit.onLinkText && mouse.hit.row >= 0)
            ErrorTrap::Run([&] { paymentLink(mouse.hit.row); });
    });
    connect(vsfInvoices, &controls::Grid::mouseDown, this, [this](const controls::GridMouse &mouse) {
        if (mouse.button == Qt::LeftButton && mouse.hit.onLinkText && mouse.hit.row >= 0)
            ErrorTrap::Run([&] { invoiceLink(mouse.hit.row); });
    });
    // From the keyboard (Enter or Space on a link cell) too; a double-click's
    // link is the click's, which its first press ran.
    connect(vsfPayments, &controls::Grid::linkActivated, this, [this](int row, int) {
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            ErrorTrap::Run([&] { paymentLink(row); });
    });
    connect(vsfInvoices, &controls::Grid::linkActivated, this, [this](int row, int) {
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            ErrorTrap::Run([&] { invoiceLink(row); });
    });
}

// ------------------------------------------------------------ opening

void frmOverview::DateFormat(const QString &format)
{
    // The format is kept as well as handed on: the loaders use m_dateFormat when they fill the
    // lists, so rows already shown keep the old format until the next load.
    m_dateFormat = format;
    for (controls::FloatingEditor *editor : dtmDate)
        editor->setDisplayFormat(format);
    for (controls::DateField *picker : dtmShowPast)
        picker->setDisplayFormat(format);
}

void frmOverview::TimeFormat(const QString &format)
{
    m_timeFormat = format;
    dtmTime->setDisplayFormat(format);
}

// The store holds nothing but a reference to the connection, so a new one for each use costs
// little. It must not outlive m_db.
OverviewStore frmOverview::store() const
{
    return OverviewStore(db());
}

// Dereferences m_db without a check: callers have to run after Display has made the connection and
// before Unload drops it.
ado::Connection &frmOverview::db() const
{
    return *m_db->DBConnection();
}

void frmOverview::Display(const QVariantList &)
{
    // Until this is cleared at the end, includeClicked and showPastChanged return at once, so
    // filling the boxes and dates neither saves settings nor reloads a list halfway.
    m_loading = true;
    DateFormat(m_host.DateFormat());
    TimeFormat(m_host.TimeFormat());
    // A host without a command bar (a timing run) has no tools to set.
    controls::Band *treePane = m_host.Band(QStringLiteral("bndMain"));
    controls::Tool *viewTool = m_host.Tool(QStringLiteral("bndToolBar"), QStringLiteral("btnCelebrixView"));
    // The option counts as on when it was never stored, as its default is 1. Pane and button are
    // changed together, so the button shows the pane's real state.
    if (treePane && viewTool && settings::GetInt(app(), Options, QStringLiteral("Auto Hide Celebrix View"), 1) == 1) {
        treePane->setVisible(false);
        viewTool->setChecked(false);
    }
    if (controls::Tool *summary = m_host.Tool(QStringLiteral("bndToolBar"), QStringLiteral("btnSummary")))
        summary->setVisible(false);
    m_host.RecalcLayout();
    m_host.EnableTool(QStringLiteral("btnPrintDD"));
    // The formats are set ahead of the lists, because loadEventList and the reminder loaders write
    // dates and times with them.
    GridTimeFormat(m_host.GridTimeFormat());
    lblToday->setText(QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
    // The connection is made before limitTextColumns and the reminder lists, which reach it
    // through store(). The event lists open one of their own in loadEventList.
    m_db = std::make_unique<CDBConnection>();
    // Run in a trap of its own: if the column sizes cannot be read, the page still opens, with no
    // limits set for the columns not yet reached.
    ErrorTrap::Run([this] { limitTextColumns(); });
    lblHeader->setText(m_host.companyname());
    for (int i = 0; i < 2; ++i) {
        chkProspectInclude[size_t(i)]->setChecked(storedBox(Options, includeKeys[ProspectiveClients][i]));
        chkActiveInclude[size_t(i)]->setChecked(storedBox(Options, includeKeys[ActiveEvents][i]));
    }
    // A list that cannot be read leaves the page open with what it could show.
    ErrorTrap::Run([this] {
        LoadActiveEvents();
        selectEvent(ActiveEvents, m_host.EventID(), true);
    });
    // Trapped apart from the active events, so that a failure in one list does not keep the other
    // from loading. The host's event is selected where it is found; otherwise the first row is.
    ErrorTrap::Run([this] {
        LoadProspectiveClients(0);
        selectEvent(ProspectiveClients, m_host.EventID(), true);
    });
    for (int kind = 0; kind < 3; ++kind) {
        // A date that was never stored leaves the picker blank, and filterFor then fills in a week
        // before today.
        dtmShowPast[size_t(kind)]->setText(GetSetting(app(), OverViewReminders, QString::fromLatin1(showPastKeys[kind])));
        const bool ticked = storedBox(OverViewReminders, includeReminderKeys[kind]);
        chkReminders[size_t(kind)]->setChecked(ticked);
        dtmShowPast[size_t(kind)]->setEnabled(ticked);
    }
    // Comes after the boxes and pickers have been restored, since filterFor reads the conditions
    // of each list from them.
    loadAllReminders();
    chkHideReminders->setChecked(storedBox(RemindersSection, "Hide Reminders"));
    szrReminders->setVisible(!chkHideReminders->isChecked());
    m_loading = false;
    show();
}

void frmOverview::limitTextColumns()
{
    struct Limit
    {
        controls::Grid *grid;
        const char *key;
        const char *table;
    };
    // Each entry joins a grid column to the table column behind it; the key is the same in both,
    // so one text serves for the lookup and for the grid.
    const Limit limits[] = {{vsfChecklistItems, "Item", "CheckListItems"}, {vsfChecklistItems, "AssignedTo", "CheckListItems"},
                            {vsfPayments, "PaymentMethod", "PaymentSchedule"},  {vsfPayments, "PaymentNumber", "PaymentSchedule"},
                            {vsfInvoices, "PaymentMethod", "Invoices"},         {vsfInvoices, "PaymentNumber", "Invoices"}};
    const OverviewStore reader = store();
    for (const Limit &limit : limits) {
        const QString column = QString::fromLatin1(limit.key);
        // The store reports 0 for a column without a limit, and that value is passed on to the
        // grid unchanged.
        limit.grid->setColumnMaxLength(limit.grid->colIndex(column), reader.definedSize(QString::fromLatin1(limit.table), column));
    }
}

void frmOverview::Unload()
{
    Page::Unload();
    // The page may be unloaded without ever having been displayed, in which case there is no
    // connection to close. After the reset, db() may not be used until Display runs again.
    if (m_db)
        m_db->CloseConnection();
    m_db.reset();
}

void frmOverview::resizeEvent(QResizeEvent *event)
{
    Page::resizeEvent(event);
    // The cells move when the page changes size, so an editor lying over one of them is closed
    // instead of being left in the wrong place.
    hideEditors();
}

// -------------------------------------------------------- links panel

bool frmOverview::eventFilter(QObject *watched, QEvent *event)
{
    // A wider or narrower event list shares its room anew.
    if (event->type() == QEvent::Resize)
        for (int list : {ActiveEvents, ProspectiveClients})
            if (grdEvents[size_t(list)] && watched == grdEvents[size_t(list)]->viewport())
                fitEventColumns(list, true);
    // An object without the property gives an invalid value, which lets the events of the grids'
    // viewports pass through to the base class. Only labels from makeLink carry a number.
    const QVariant index = watched->property("linkIndex");
    if (index.isValid()) {
        // The link acts on the release of the left button, not on the press. Returning true then
        // ends the event, so the label does not see it.
        const bool clicked = event->type() == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        if (clicked) {
            ErrorTrap::Run([&] { LinkClicked(index.toInt()); });
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

void frmOverview::LinkClicked(int index)
{
    // Links to other pages are sent to the host as node keys, just as if the node had been clicked
    // in the tree. Add and the two Delete links work on this page's own lists.
    switch (index) {
    case LinkEventProfessionals: m_host.NodeClicked(NodeKeys::EventProfessionals); break;
    case LinkMyChecklists: m_host.NodeClicked(NodeKeys::MyChecklists); break;
    case LinkTutorials:
        help::ShowGettingStarted();
        break;
    case LinkSetup: m_host.NodeClicked(NodeKeys::Setup); break;
    case LinkUtilities: m_host.NodeClicked(NodeKeys::Utilities); break;
    case LinkDeleteActive:
        // An empty list has no event to delete, so the link does nothing there. Delete itself
        // takes the event from the grid's current row.
        if (grdEvents[ActiveEvents]->rowCount() > 0)
            Delete(grdEvents[ActiveEvents]);
        break;
    case LinkAdd: Add(); break;
    case LinkDeleteProspect:
        if (grdEvents[ProspectiveClients]->rowCount() > 0)
            Delete(grdEvents[ProspectiveClients]);
        break;
    case LinkCalendar: m_host.NodeClicked(NodeKeys::CalendarOfEvents); break;
    case LinkInvoices: m_host.NodeClicked(NodeKeys::Invoices); break;
    default: break;
    }
}

// --------------------------------------------------------- event lists

void frmOverview::LoadActiveEvents()
{
    loadEventList(ActiveEvents);
}

void frmOverview::LoadProspectiveClients(qint32 SelectEventID)
{
    loadEventList(ProspectiveClients);
    // An ID of 0 means that the caller wants no event selected, or selects one itself after the
    // load.
    if (SelectEventID > 0)
        selectEvent(ProspectiveClients, SelectEventID, false);
}

// Builds the whole list anew, columns included, because the two boxes decide which columns there
// are as well as which rows. The steps depend on one another: columns, rows, links, automatic
// widths, and last the fitting to the room there is.
void frmOverview::loadEventList(int list)
{
    const bool active = list == ActiveEvents;
    const auto &boxes = active ? chkActiveInclude : chkProspectInclude;
    const bool subEvents = boxes[0]->isChecked();
    const bool contacts = boxes[1]->isChecked();
    const int status = active ? OverviewStore::Active : OverviewStore::Prospective;
    // The fill uses a connection of its own, separate from m_db. It has to stay open until
    // eventCount below has run.
    CDBConnection connection;
    OverviewStore listStore(*connection.DBConnection());
    const QList<EventListRow> rows = listStore.eventList(status, subEvents, contacts);

    // The three ID columns must come first, since they are hidden by position further down.
    // Columns that depend on the list or the boxes are appended after the fixed ones.
    QStringList keys{colEventID, colEventTypeID, colEventStatusID, colEventName, QStringLiteral("EventType"),
                     QStringLiteral("EndDate"), colSummary, colJournal, colFolder};
    QStringList captions{QString(), QString(), QString(), QStringLiteral("Event Name"), QStringLiteral("Event Type"),
                         QStringLiteral("End Date"), QStringLiteral("Summary Link"), QStringLiteral("Journal Link"),
                         QStringLiteral("Folder Link")};
    if (active) {
        keys << colInvoices;
        captions << QStringLiteral("Invoice Link");
    }
    keys << colStatus;
    captions << QStringLiteral("Event Status");
    const QStringList subKeys{QStringLiteral("SubEventName"), QStringLiteral("Date"), QStringLiteral("Time")};
    const QStringList contactKeys{QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Home Phone"),
                                  QStringLiteral("Work Phone"), QStringLiteral("Mobile Phone"), colEMail};
    // The keys of these columns are also their captions, so a caption cannot be reworded here
    // without changing the key used in the fill.
    if (subEvents) {
        keys << subKeys;
        captions << subKeys;
    }
    if (contacts) {
        keys << contactKeys;
        captions << contactKeys;
    }

    controls::Grid *grid = grdEvents[size_t(list)];
    grid->beginRefresh();
    grid->clearRows();
    // The frozen part belongs to the old columns and is taken away before they are replaced;
    // fitEventColumns sets a new one if the list needs it.
    grid->setFrozenColumns(0);
    grid->setColumns(keys, captions);
    for (int col = 0; col < 3; ++col)
        grid->setColumnHidden(col, true);
    grid->setRowCount(int(rows.size()));
    // The links run from column 6 to 10 in the active list. The prospects have no invoice column,
    // so theirs end at 9; looking both ends up by key covers the two cases.
    const int firstLink = grid->colIndex(colSummary), lastLink = grid->colIndex(colStatus);
    // Without contact info there is no such column and the index is negative, which the test in
    // the loop below relies on.
    const int emailCol = grid->colIndex(colEMail);
    for (int r = 0; r < rows.size(); ++r) {
        const EventListRow &row = rows[r];
        grid->setText(r, colEventID, QString::number(row.EventID));
        grid->setText(r, colEventTypeID, QString::number(row.EventTypeID));
        grid->setText(r, colEventStatusID, QString::number(row.EventStatusID));
        grid->setText(r, colEventName, row.EventName);
        grid->setText(r, QStringLiteral("EventType"), row.EventType);
        // An event without an end date gets an empty cell, as an invalid date is not handed to the
        // formatter. Dates and times of sub events are treated alike.
        grid->setText(r, QStringLiteral("EndDate"), row.EndDate.isValid() ? userlocale::Format(row.EndDate, m_dateFormat) : QString());
        grid->setText(r, colSummary, QStringLiteral("Summary"));
        grid->setText(r, colJournal, QStringLiteral("Journal"));
        grid->setText(r, colFolder, QStringLiteral("Folder"));
        if (active)
            grid->setText(r, colInvoices, QStringLiteral("Invoices"));
        grid->setText(r, colStatus, QStringLiteral("Change"));
        if (subEvents) {
            grid->setText(r, QStringLiteral("SubEventName"), row.SubEventName);
            grid->setText(r, QStringLiteral("Date"), row.Date.isValid() ? userlocale::Format(row.Date, m_dateFormat) : QString());
            grid->setText(r, QStringLiteral("Time"), row.Time.isValid() ? userlocale::Format(row.Time, m_gridTimeFormat) : QString());
        }
        if (contacts) {
            // The values are matched to contactKeys by position, so both lists have to keep the
            // same order and length.
            const QStringList values{row.FirstName, row.LastName, row.HomePhone, row.WorkPhone, row.MobilePhone, row.EMail};
            for (int i = 0; i < contactKeys.size(); ++i)
                grid->setText(r, contactKeys[i], values[i]);
        }
        for (int col = firstLink; col <= lastLink; ++col)
            grid->setCellLink(r, col, true);
        // A contact without an address gets no link, so there is nothing to click that would open
        // an empty mail.
        if (emailCol >= 0 && !row.EMail.isEmpty())
            grid->setCellLink(r, emailCol, true);
    }
    for (int col = 0; col < grid->columnCount(); ++col) {
        grid->setColumnMerge(col, true);
        grid->setColumnAlignment(col, Qt::AlignCenter);
    }
    grid->autoSizeColumns(1, grid->columnCount() - 1, 240, !subEvents && !contacts, SizingSample);
    grid->endRefresh();
    // Measured after the automatic sizing, because the widths it gave are taken over as the
    // designed ones. Fitting then works from these stored measurements and not from the rows.
    measureEventColumns(list);
    fitEventColumns(list);

    // The heading counts events, not rows. Three events with two sub events each fill six rows in
    // the widened list, yet the heading has to say 3.
    const int count = listStore.eventCount(status);
    lblLinks[active ? 1 : 2]->setText((active ? QStringLiteral("Active Events (") : QStringLiteral("Prospective Clients (")) +
                                      QString::number(count) + QLatin1Char(')'));
    connection.CloseConnection();
}

// Records what each visible column would like and what it can do with, so that fitEventColumns can
// be repeated at each resize without looking at the cells again. It has to run again whenever
// columns or rows have changed.
void frmOverview::measureEventColumns(int list)
{
    controls::Grid *grid = grdEvents[size_t(list)];
    const QStringList textKeys{colEventName, QStringLiteral("EventType"), QStringLiteral("SubEventName"),
                               QStringLiteral("First Name"), QStringLiteral("Last Name"), colEMail};
    EventColumns &columns = m_eventColumns[size_t(list)];
    // The old entries hold column numbers of the former layout, which may not exist in the new
    // one.
    columns.clear();
    for (int col = 0; col < grid->columnCount(); ++col) {
        if (grid->isColumnHidden(col))
            continue;
        EventColumn column;
        column.col = col;
        column.designed = grid->columnWidth(col);
        // The caption sets a floor for each column: a column of short values is still wide enough
        // to show its heading.
        const int caption = grid->captionWidth(col) + CellSlack;
        column.need = std::max(caption, grid->contentWidth(col) + CellSlack);
        const QString key = grid->columnKey(col);
        if (textKeys.contains(key)) {
            // With a caption of 60, a need of 200 and characters 7 pixels wide, ten characters and
            // the slack make 76, so least is 76. With a caption of 90 it would be 90.
            column.text = true;
            // The least a name takes: its caption and ten characters of it.
            column.least = std::max(caption, std::min(column.need, 10 * grid->fontMetrics().averageCharWidth() + CellSlack));
            column.weight = key == colEventName ? 2 : 1;
        }
        columns.append(column);
    }
}

void frmOverview::fitEventColumns(int list, bool whileResizing)
{
    controls::Grid *grid = grdEvents[size_t(list)];
    const EventColumns &columns = m_eventColumns[size_t(list)];
    // Changing widths can make a scroll bar come or go, which resizes the viewport and leads back
    // here through eventFilter; the flag stops that round. An empty record means that the list has
    // not been loaded yet.
    if (m_fittingEvents || columns.isEmpty())
        return;
    // The flag goes back to its former value on each way out of the function, the early returns
    // below included.
    const QScopedValueRollback fitting(m_fittingEvents, true);
    const int room = grid->viewport()->width();
    // Columns designed 300, 100 and 100 wide come to 500: with a room of 600 they keep these
    // widths, with a room of 400 they have to share.
    int designed = 0;
    for (const EventColumn &column : columns)
        designed += column.designed;
    QList<int> widths;
    if (designed <= room) {
        // The list's own widths where they fit.
        for (const EventColumn &column : columns)
            widths << column.designed;
    } else {
        // Links, dates, times and phones whole; the names share the rest by
        // weight, the event's name counting twice and taking what is left,
        // each at least its least. A list whose least widths come to more
        // than its width scrolls sideways with everything whole, its
        // event's name frozen.
        QList<controls::SharedWidth> shares;
        // The event's name is remembered by its place in shares, not by its column number, because
        // hidden columns have no entry there.
        int fill = -1;
        for (const EventColumn &column : columns) {
            if (grid->columnKey(column.col) == colEventName)
                fill = int(shares.size());
            // For a column that is not text, least equals need. A phone number needing 90 pixels
            // gets both as 90, which leaves the sharing nothing to take from it.
            shares.append({.need = column.need, .least = column.text ? column.least : column.need, .weight = column.weight});
        }
        widths = controls::shareWidths(shares, room, fill);
    }
    int total = 0;
    // Only widths that differ are set, so a fit that changes nothing touches no column.
    for (int i = 0; i < columns.size(); ++i) {
        total += widths[i];
        if (grid->columnWidth(columns[i].col) != widths[i])
            grid->setColumnWidth(columns[i].col, widths[i]);
    }
    // The event's name stays in view when the list scrolls sideways; a
    // list that fits its width does not scroll and needs no frozen part.
    // Within a resize (while the list is being shown) the frozen part
    // changes once the event is over.
    const int frozen = total > room ? grid->colIndex(colEventName) + 1 : 0;
    // Nothing is done when the frozen part is already right, which also spares the queued call in
    // most steps of a long resize.
    if (grid->frozenColumns() == frozen)
        return;
    if (!whileResizing) {
        grid->setFrozenColumns(frozen);
        return;
    }
    // The grid is the context of the queued call, so the call is dropped if the grid is destroyed
    // first. The test inside is repeated because another fit may have set the same part in the
    // meantime.
    QMetaObject::invokeMethod(grid, [grid, frozen] {
        if (grid->frozenColumns() != frozen)
            grid->setFrozenColumns(frozen);
    }, Qt::QueuedConnection);
}

// Finds the event by its ID in the hidden column, not by its name. With firstWhenMissing off, a
// list that lacks the event keeps its current row, which suits callers that try both lists.
void frmOverview::selectEvent(int list, qint32 eventID, bool firstWhenMissing)
{
    controls::Grid *grid = grdEvents[size_t(list)];
    const int col = grid->colIndex(colEventName);
    // An ID of 0 or less stands for no event and is not searched for.
    const int row = eventID > 0 ? grid->findRow(grid->colIndex(colEventID), QString::number(eventID)) : -1;
    if (row >= 0) {
        grid->setCurrentCell(row, col);
        grid->scrollTo(grid->model()->index(row, col));
    } else if (firstWhenMissing && grid->rowCount() > 0) {
        grid->setCurrentCell(0, col);
    }
}

void frmOverview::includeClicked(int list, int box)
{
    if (m_loading)
        return;
    const auto &boxes = list == ActiveEvents ? chkActiveInclude : chkProspectInclude;
    // The choice is saved before the reload, so it is kept even if the list cannot be read.
    saveBox(Options, includeKeys[list][box], boxes[size_t(box)]->isChecked());
    ErrorTrap::Run([&] {
        if (list == ActiveEvents)
            LoadActiveEvents();
        else
            LoadProspectiveClients(0);
    });
}

void frmOverview::eventLinkActivated(int list, int row, int col)
{
    controls::Grid *grid = grdEvents[size_t(list)];
    const QString key = grid->columnKey(col);
    const QString eventID = grid->text(row, colEventID);
    const QString eventTypeID = grid->text(row, colEventTypeID);
    // Event 12 of type 3 gives "EVT12TYP3", the key under which the host finds the event's node.
    // Folder and invoice nodes are keyed by the event alone, as in "FLD12".
    const QString eventKey = QStringLiteral("EVT") + eventID + QStringLiteral("TYP") + eventTypeID;
    if (key == colSummary || key == colJournal) {
        // Summary and Journal open the same node, so the host is told which one is wanted before
        // the node is clicked. It is set to false for Summary, so that an earlier Journal click
        // has no effect.
        m_host.SetOpenJournal(key == colJournal);
        m_host.NodeClicked(eventKey);
    } else if (key == colFolder) {
        m_host.NodeClicked(QStringLiteral("FLD") + eventID);
    } else if (key == colInvoices) {
        m_host.NodeClicked(QStringLiteral("INV") + eventID);
    } else if (key == colStatus) {
        changeStatus(list, row);
    } else if (key == colEMail) {
        shell::OpenMailTo(grid->text(row, col));
    }
}

void frmOverview::changeStatus(int list, int row)
{
    controls::Grid *grid = grdEvents[size_t(list)];
    // The IDs are read before anything else, because the reloads below rebuild the grid and the
    // row number then no longer points to this event.
    const qint32 eventID = grid->text(row, colEventID).toInt();
    const qint32 eventTypeID = grid->text(row, colEventTypeID).toInt();
    // The host's event is set first: it is what selectEvent looks for in both lists once they have
    // been reloaded.
    m_host.SetEventID(eventID);
    if (!frmEventStatus::Change(eventID, grid->text(row, colEventName), grid->text(row, colEventStatusID).toInt(), this))
        return;
    // A change of status can move the event from one list to the other, so both are read again.
    // The list that does not hold the event selects its first row.
    LoadProspectiveClients(0);
    selectEvent(ProspectiveClients, m_host.EventID(), true);
    LoadActiveEvents();
    selectEvent(ActiveEvents, m_host.EventID(), true);
    // The tree rebuilds its events and invoices branches; no node opens.
    emit m_host.Changes().eventStatusChanged(db(), {eventID, eventTypeID});
}

// ------------------------------------------------------ add and delete

void frmOverview::Add()
{
    qint32 eventTypeID = 0;
    // The dialog returns the new event's ID and fills in its type through the reference; 0 means
    // that no event was added and the page stays as it is.
    const qint32 eventID = EventCreation::AddThroughDialog(db(), eventTypeID, this);
    if (eventID == 0)
        return;
    ErrorTrap::Run([&] {
        LoadProspectiveClients(eventID);
        // The new event's node is opened by its key (names may repeat);
        // opening it closes this page.
        m_host.RefreshClients(m_host.GroupByEventStatus(), db(), QString());
        m_host.NodeClicked(NodeKeys::EventKey(eventID, eventTypeID));
    });
}

void frmOverview::Delete(controls::Grid *grdEvent)
{
    const int row = grdEvent->currentRow();
    if (row < 0)
        return;
    // ID, type and name are copied out now, because the row is removed before the change notifier
    // needs the two IDs.
    const qint32 eventID = grdEvent->text(row, colEventID).toInt();
    const qint32 eventTypeID = grdEvent->text(row, colEventTypeID).toInt();
    const QString name = grdEvent->text(row, colEventName);
    if (MsgBox(QStringLiteral("Are you sure that you want to delete the event ") + name + QStringLiteral("?  ") +
                   QStringLiteral("All information that you have entered about this event will be lost.  ") +
                   QStringLiteral("Do you want to continue?"),
               vbYesNo + vbQuestion, appinfo::ProductName()) != vbYes)
        return;
    // The database comes first: if the delete fails, the message is shown and the function returns
    // with the list untouched.
    try {
        EventStore(db()).deleteEvents({eventID});
    } catch (const std::exception &e) {
        // A database error is shown by its description; the cast gives null for any other
        // exception, whose what() text is shown instead.
        const auto *error = dynamic_cast<const ado::Error *>(&e);
        MsgBox(error ? error->description() : QString::fromLocal8Bit(e.what()), vbExclamation, appinfo::ProductName());
        return;
    }
    // Every row of the event goes: a widened list holds several.
    const int idCol = grdEvent->colIndex(colEventID);
    // Runs from the last row to the first, so a removal does not shift rows still to be visited.
    // Going forwards, removing row 4 would turn row 5 into row 4, and the loop would step past it.
    for (int r = grdEvent->rowCount() - 1; r >= 0; --r)
        if (grdEvent->text(r, idCol) == QString::number(eventID))
            grdEvent->removeRow(r);
    // The columns fitted to the rows left, as after every fill.
    for (int list : {ActiveEvents, ProspectiveClients})
        if (grdEvents[size_t(list)] == grdEvent) {
            measureEventColumns(list);
            fitEventColumns(list);
        }
    // The tree drops the event's nodes, its invoices node among them.
    ErrorTrap::Run([&] { emit m_host.Changes().eventsDeleted(db(), {{eventID, eventTypeID}}); });
    // The reminders are read again because the deleted event's tasks, payments and invoices may be
    // among the rows shown.
    loadAllReminders();
}

// ------------------------------------------------------------ printing

void frmOverview::PrintClicked()
{
    // A host without this menu returns no tool, and then there is nothing to enable or disable.
    controls::Tool *invoice = m_host.Tool(QStringLiteral("subBndPrintEvents"), OverviewPrint::InvoiceTool());
    if (!invoice)
        return;
    // The invoice report prints the current row of the invoice list, so the tool is enabled only
    // while that tab is in front, has a current row and the report can be had.
    invoice->setEnabled(tabReminder->currentIndex() == ReminderFilter::Invoices && vsfInvoices->rowCount() > 0 &&
                        vsfInvoices->currentRow() >= 0 && EventReports::Available(QStringLiteral("Invoice")));
}

void frmOverview::PrintReport(const QString &ButtonName, bool WithPics)
{
    OverviewPrint::Settings print{m_host.TimeFormat(), m_host.DateFormat(), db().ConnectionString(),
                                  EventStore(db()).companyTitle()};
    // Only the invoice report is about a single record. The other reports get their settings
    // without an event or invoice chosen here.
    if (ButtonName == OverviewPrint::InvoiceTool()) {
        const int row = vsfInvoices->currentRow();
        if (row < 0)
            return;
        print.EventID = vsfInvoices->text(row, QStringLiteral("EventID")).toInt();
        print.InvoiceID = vsfInvoices->text(row, QStringLiteral("InvoiceID")).toInt();
    }
    // The button's name decides the report; without a report for it nothing is shown.
    std::unique_ptr<ReportObject> report = EventReports::NewReport(OverviewPrint::ReportNameFor(ButtonName, WithPics));
    if (!report)
        return;
    OverviewPrint::Configure(*report, ButtonName, print);
    // The preview takes over ownership of the report, so it must be configured before this call
    // and not used after it.
    ReportPreview::Show(std::move(report));
}

// ----------------------------------------------------------- reminders

ReminderFilter::Filter frmOverview::filterFor(ReminderFilter::Kind kind, const QDate &today)
{
    controls::DateField *picker = dtmShowPast[size_t(kind)];
    // A blank or unreadable date is replaced in the picker itself, so the planner sees the date in
    // use: on 15 March it becomes 8 March. This happens even while the box is unticked.
    if (picker->isBlank() || !picker->date().isValid())
        picker->setDate(today.addDays(-7));
    // An empty value tells Build to leave done or paid rows out; a date alone, without the ticked
    // box, does not bring them in.
    std::optional<QDate> backTo;
    if (chkReminders[size_t(kind)]->isChecked())
        backTo = picker->date();
    return ReminderFilter::Build(kind, ReminderFilter::ReadSwitches(kind), today, backTo);
}

void frmOverview::loadReminder(int kind)
{
    // A reminder list that cannot be read stays empty; the page stays open.
    ErrorTrap::Run([&] {
        switch (kind) {
        case ReminderFilter::Tasks: LoadTaskReminders(); break;
        case ReminderFilter::Payments: LoadPaymentReminders(); break;
        default: LoadInvoiceReminders(); break;
        }
    });
    // Stands outside the trap, so the captions match the rows in the lists even when the load has
    // failed.
    setTabCaptions();
}

void frmOverview::loadAllReminders()
{
    for (int kind = 0; kind < 3; ++kind)
        loadReminder(kind);
}

void frmOverview::setTabCaptions()
{
    // The number is the count of rows in the list. The ampersand has to be repeated at each
    // change, or the tab loses its keyboard shortcut.
    tabReminder->setTabText(0, QStringLiteral("&Tasks (%1)").arg(vsfChecklistItems->rowCount()));
    tabReminder->setTabText(1, QStringLiteral("&Payment Schedule (%1)").arg(vsfPayments->rowCount()));
    tabReminder->setTabText(2, QStringLiteral("&Invoices (%1)").arg(vsfInvoices->rowCount()));
}

void frmOverview::colourByDueDate(controls::Grid *grid, int row, const QDate &due, const QDate &today)
{
    // On 10 March a row due on the 9th turns red and one due on the 10th blue; one due on the
    // 11th, or without a due date, keeps the normal colour. Whether the row is done or paid plays
    // no part.
    if (!due.isValid())
        return;
    if (due > today)
        return;
    const QColor colour = due < today ? QColor(255, 0, 0) : QColor(0, 0, 255);
    for (int col = 0; col < grid->columnCount(); ++col)
        grid->setCellForeColor(row, col, colour);
}

namespace {
QString dateText(const QDate &date, const QString &format)
{
    return date.isValid() ? userlocale::Format(date, format) : QString();
}
} // namespace

void frmOverview::LoadTaskReminders()
{
    const QDate today = QDate::currentDate();
    const ReminderFilter::Filter filter = filterFor(ReminderFilter::Tasks, today);
    controls::Grid *grid = vsfChecklistItems;
    const auto col = [grid](const char *key) { return grid->colIndex(QString::fromLatin1(key)); };
    const int eventName = col("EventName"), checklist = col("ChecklistName"), eventID = col("EventID"), itemID = col("ItemID"),
              done = col("Done"), item = col("Item"), due = col("DueDate"), time = col("Time"), assigned = col("AssignedTo");
    // The current task is remembered by its ItemID, since its row number may differ after the
    // load. A blank ID gives 0, which means that no row is looked for afterwards.
    const qint32 current = grid->currentRow() >= 0 ? grid->text(grid->currentRow(), itemID).toInt() : 0;
    // The rows are read before the grid is touched. If the read fails, the exception leaves from
    // here and the grid keeps what it showed.
    const QList<TaskReminder> rows = store().tasks(filter);
    grid->beginRefresh();
    grid->clearRows();
    // The columns get their formats at each load, which is when a format changed since the last
    // one takes effect.
    grid->setColumnFormat(due, m_dateFormat);
    grid->setColumnFormat(time, m_gridTimeFormat);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const TaskReminder &task = rows[r];
        grid->setText(r, eventName, task.EventName);
        grid->setText(r, checklist, task.ChecklistName);
        grid->setText(r, eventID, QString::number(task.EventID));
        // A row without an item gets a blank ID instead of "0"; beforeReminderEdit takes the blank
        // as the sign that there is nothing to edit.
        grid->setText(r, itemID, task.ItemID ? QString::number(task.ItemID) : QString());
        grid->setChecked(r, done, task.Done);
        grid->setText(r, item, task.Item);
        // Due date and time are set as values and not as text, and the column's format decides how
        // they look. floatingCommitted can then take the date or time straight from the cell.
        if (task.DueDate.isValid())
            grid->setCellValue(r, due, task.DueDate);
        if (task.Time.isValid())
            grid->setCellValue(r, time, task.Time);
        grid->setText(r, assigned, task.AssignedTo);
        colourByDueDate(grid, r, task.DueDate, today);
    }
    sizeReminderColumns(grid, rows.isEmpty());
    grid->endRefresh();
    // The host's Delete tool follows the task list alone: it is disabled when no task is shown,
    // whatever the other two lists hold.
    if (rows.isEmpty())
        m_host.DisableTool(QStringLiteral("btnDelete"));
    else
        m_host.EnableTool(QStringLiteral("btnDelete"));
    // The former task may have left the list, for instance when it was ticked as done; the
    // selection is then not restored.
    if (current > 0) {
        const int row = grid->findRow(itemID, QString::number(current));
        if (row >= 0)
            grid->setCurrentCell(row, item);
    }
    // The rows under an open editor have been replaced, so it is closed before it can write to a
    // different task.
    hideEditors();
}

void frmOverview::LoadPaymentReminders()
{
    const QDate today = QDate::currentDate();
    const ReminderFilter::Filter filter = filterFor(ReminderFilter::Payments, today);
    controls::Grid *grid = vsfPayments;
    const auto col = [grid](const char *key) { return grid->colIndex(QString::fromLatin1(key)); };
    const int eventID = col("EventID"), paymentID = col("PaymentID"), invoiceID = col("InvoiceID"), eventName = col("EventName"),
              company = col("CompanyName"), category = col("Category"), type = col("PaymentType"), amount = col("Amount"),
              due = col("DueDate"), link = col("CreateInvoice"), paid = col("Paid"), paidOn = col("PaymentDate"),
              method = col("PaymentMethod"), number = col("PaymentNumber");
    const QList<PaymentReminder> rows = store().payments(filter);
    grid->beginRefresh();
    grid->clearRows();
    grid->setColumnFormat(due, m_dateFormat);
    grid->setColumnFormat(paidOn, m_dateFormat);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const PaymentReminder &payment = rows[r];
        grid->setText(r, eventID, QString::number(payment.EventID));
        grid->setText(r, paymentID, QString::number(payment.PaymentID));
        // Payments on no invoice are written as "0" here, not blank; beforeReminderEdit and
        // paymentLink turn the text back into a number and test it against 0.
        grid->setText(r, invoiceID, QString::number(payment.InvoiceID));
        grid->setText(r, eventName, payment.EventName);
        grid->setText(r, company, payment.CompanyName);
        grid->setText(r, category, payment.Category);
        grid->setText(r, type, payment.PaymentType);
        grid->setText(r, amount, controls::CurrencyField::format(payment.Amount));
        // Dates go in as formatted text, unlike in the task list, and an invalid date leaves the
        // cell empty. floatingCommitted therefore has to be able to turn text back into a date.
        grid->setText(r, due, dateText(payment.DueDate, m_dateFormat));
        grid->setText(r, link, payment.CreateInvoice);
        grid->setChecked(r, paid, payment.Paid);
        grid->setText(r, paidOn, dateText(payment.PaymentDate, m_dateFormat));
        grid->setText(r, method, payment.PaymentMethod);
        grid->setText(r, number, payment.PaymentNumber);
        // Each row gets the link, whether it shows an invoice's number or "Create Invoice";
        // paymentLink tells the two apart by the InvoiceID.
        grid->setCellLink(r, link, true);
        colourByDueDate(grid, r, payment.DueDate, today);
        // A payment on an invoice is settled through the invoice.
        if (payment.InvoiceID != 0)
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->setCellReadOnly(r, c, true);
    }
    // Called after the fill, since the widths are measured on the rows, and before endRefresh, so
    // the sizing is part of the same refresh.
    sizeReminderColumns(grid, rows.isEmpty());
    grid->endRefresh();
}

void frmOverview::LoadInvoiceReminders()
{
    const QDate today = QDate::currentDate();
    const ReminderFilter::Filter filter = filterFor(ReminderFilter::Invoices, today);
    controls::Grid *grid = vsfInvoices;
    const auto col = [grid](const char *key) { return grid->colIndex(QString::fromLatin1(key)); };
    const int eventID = col("EventID"), invoiceID = col("InvoiceID"), eventName = col("EventName"), link = col("InvoiceNumber"),
              dated = col("InvoiceDate"), description = col("InvoiceDescription"), billTo = col("BillToName"),
              amount = col("Amount"), due = col("DueDate"), paid = col("PaymentReceived"), paidOn = col("PaymentDate"),
              method = col("PaymentMethod"), number = col("PaymentNumber");
    // Read ahead of clearRows, as in the other two loaders, so a failed read does not empty the
    // list.
    const QList<InvoiceReminder> rows = store().invoices(filter);
    grid->beginRefresh();
    grid->clearRows();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const InvoiceReminder &invoice = rows[r];
        grid->setText(r, eventID, QString::number(invoice.EventID));
        grid->setText(r, invoiceID, QString::number(invoice.InvoiceID));
        grid->setText(r, eventName, invoice.EventName);
        grid->setText(r, link, QString::number(invoice.InvoiceNumber));
        grid->setText(r, dated, dateText(invoice.InvoiceDate, m_dateFormat));
        grid->setText(r, description, invoice.InvoiceDescription);
        grid->setText(r, billTo, invoice.BillToName);
        grid->setText(r, amount, controls::CurrencyField::format(invoice.Amount));
        grid->setText(r, due, dateText(invoice.DueDate, m_dateFormat));
        grid->setChecked(r, paid, invoice.PaymentReceived);
        grid->setText(r, paidOn, dateText(invoice.PaymentDate, m_dateFormat));
        grid->setText(r, method, invoice.PaymentMethod);
        grid->setText(r, number, invoice.PaymentNumber);
        // The invoice number is a link in each row, and invoiceLink opens the invoice by the
        // hidden InvoiceID, not by the number shown.
        grid->setCellLink(r, link, true);
        colourByDueDate(grid, r, invoice.DueDate, today);
    }
    sizeReminderColumns(grid, rows.isEmpty());
    grid->endRefresh();
}

void frmOverview::remindersClicked(int kind)
{
    const bool ticked = chkReminders[size_t(kind)]->isChecked();
    // The picker can be used only while its box is ticked, because filterFor ignores the date
    // otherwise.
    dtmShowPast[size_t(kind)]->setEnabled(ticked);
    saveBox(OverViewReminders, includeReminderKeys[kind], ticked);
    loadReminder(kind);
}

void frmOverview::showPastChanged(int kind)
{
    // Display fills the pickers itself, and that must not be saved back or trigger a load before
    // the remaining pickers are set.
    if (m_loading)
        return;
    SaveSetting(app(), OverViewReminders, QString::fromLatin1(showPastKeys[kind]), dtmShowPast[size_t(kind)]->text());
    loadReminder(kind);
}

void frmOverview::hideRemindersClicked()
{
    const bool hidden = chkHideReminders->isChecked();
    saveBox(RemindersSection, "Hide Reminders", hidden);
    // The editors are closed before the panel disappears, so that none is still open when the
    // reminders are shown again.
    hideEditors();
    szrReminders->setVisible(!hidden);
}

// Closes the floating editors of all three lists, open or not. A caller that has to keep a date
// being typed commits it first, as the tab switch does for invoices.
void frmOverview::hideEditors()
{
    for (controls::FloatingEditor *editor : dtmDate)
        editor->drop();
    dtmTime->drop();
}

void frmOverview::followIntoEventLists(controls::Grid *grid, int row)
{
    // The current row is negative when a list loses its last row, and such a change must not be
    // looked up.
    if (row < 0 || row >= grid->rowCount())
        return;
    const qint32 eventID = grid->text(row, QStringLiteral("EventID")).toInt();
    // The event is looked for in both lists because a reminder does not say which one holds it.
    // The list without it keeps its own row.
    for (int list = 0; list < 2; ++list)
        selectEvent(list, eventID, false);
}

// Names the column that identifies a row of each kind; the sort handlers use it to find the row
// again. The names have to match the hidden columns set in buildReminderGrids.
QString frmOverview::keyColumnOf(int kind)
{
    return kind == ReminderFilter::Tasks      ? QStringLiteral("ItemID")
           : kind == ReminderFilter::Payments ? QStringLiteral("PaymentID")
                                              : QStringLiteral("InvoiceID");
}

controls::Grid *frmOverview::gridOf(int kind) const
{
    return kind == ReminderFilter::Tasks ? vsfChecklistItems : kind == ReminderFilter::Payments ? vsfPayments : vsfInvoices;
}

void frmOverview::beforeReminderEdit(int kind, int row, int col, bool &cancel)
{
    // The flag works once: it is cleared with the edit it refuses, so the next attempt goes ahead
    // as usual.
    if (m_suppressEdit) {
        m_suppressEdit = false;
        cancel = true;
        return;
    }
    controls::Grid *grid = gridOf(kind);
    const QString key = grid->columnKey(col);
    // A blank ItemID marks a row without a task, so there is no record that an edit could be
    // written to.
    if (kind == ReminderFilter::Tasks && grid->text(row, QStringLiteral("ItemID")).isEmpty()) {
        cancel = true;
        return;
    }
    // These rows are read-only already, and the refusal here holds for editors that ask through
    // beforeEdit too. The payment's values are changed through its invoice.
    if (kind == ReminderFilter::Payments && grid->text(row, QStringLiteral("InvoiceID")).toInt() != 0) {
        cancel = true;
        return;
    }
    // The date and time columns are edited in floating editors, so those are left alone here. An
    // edit in any other column closes them first.
    const bool floating = key == QStringLiteral("DueDate") || key == QStringLiteral("Time") || key == QStringLiteral("PaymentDate");
    if (!floating)
        hideEditors();
}

void frmOverview::validateReminderEdit(int kind, int row, int col, const QString &text, bool &cancel)
{
    controls::Grid *grid = gridOf(kind);
    const QString key = grid->columnKey(col);
    const bool checkBox = grid->isCheckBoxColumn(col);
    // The grid reports a check box as text, "True" when ticked; anything else counts as unticked.
    const bool ticked = text == QStringLiteral("True");
    // The write takes place before the grid accepts the value. If the database refuses its type,
    // trapWrite sets cancel and the cell does not take the text.
    trapWrite(cancel, [&] {
        OverviewStore writer = store();
        if (kind == ReminderFilter::Tasks) {
            writer.setTaskColumn(grid->text(row, QStringLiteral("ItemID")).toInt(), key, checkBox ? QVariant(ticked) : QVariant(text));
        } else if (kind == ReminderFilter::Payments) {
            const qint32 paymentID = grid->text(row, QStringLiteral("PaymentID")).toInt();
            // The tick has a call of its own, because it brings the worksheet's master budget up
            // to date as well; the other columns are plain writes of one value.
            if (checkBox)
                writer.setPaymentPaid(paymentID, ticked);
            else
                writer.setPaymentColumn(paymentID, key, text);
        } else {
            const qint32 invoiceID = grid->text(row, QStringLiteral("InvoiceID")).toInt();
            // Ticking an invoice also marks its items and payments and updates the budgets
            // concerned, while a text column is copied to the invoice's payments.
            if (checkBox)
                writer.setInvoicePaid(invoiceID, ticked);
            else
                writer.setInvoiceColumn(invoiceID, key, text);
        }
    });
}

void frmOverview::floatingCommitted(int kind, int row, int col)
{
    controls::Grid *grid = gridOf(kind);
    // The signal may name a row that a reload has since removed, or none at all.
    if (row < 0 || row >= grid->rowCount())
        return;
    const QString key = grid->columnKey(col);
    bool refused = false;
    trapWrite(refused, [&] {
        const QString text = grid->text(row, col).trimmed();
        QVariant value;
        // An empty cell leaves the value null, which is what clears the date or time in the
        // record; a cell of blanks counts as empty.
        if (!text.isEmpty()) {
            value = grid->cellValue(row, col);
            // The task list holds real dates and times, which are used as they are. The other
            // lists hold text, so a date such as the one paid is read back from the text through
            // the column's type.
            if (value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QTime)
                value = key == QStringLiteral("Time") ? QVariant(controls::TimeField::parse(text, m_gridTimeFormat))
                                                      : grid->valueFromText(col, text);
        }
        OverviewStore writer = store();
        if (kind == ReminderFilter::Tasks)
            writer.setTaskColumn(grid->text(row, QStringLiteral("ItemID")).toInt(), key, value);
        else if (kind == ReminderFilter::Payments)
            writer.setPaymentColumn(grid->text(row, QStringLiteral("PaymentID")).toInt(), key, value);
        else
            writer.setInvoiceColumn(grid->text(row, QStringLiteral("InvoiceID")).toInt(), key, value);
    });
}

void frmOverview::paymentLink(int row)
{
    const qint32 eventID = vsfPayments->text(row, QStringLiteral("EventID")).toInt();
    const qint32 invoiceID = vsfPayments->text(row, QStringLiteral("InvoiceID")).toInt();
    const qint32 paymentID = vsfPayments->text(row, QStringLiteral("PaymentID")).toInt();
    bool saved = false;
    // With an invoice the link opens it for editing. Without one it starts a new invoice from this
    // payment, with its due date, and a returned ID above 0 means that it was saved.
    if (invoiceID != 0)
        saved = frmInvoiceDetails::Edit(eventID, invoiceID, m_dateFormat, this);
    else
        saved = frmInvoiceDetails::Add(eventID, paymentID, vsfPayments->text(row, QStringLiteral("DueDate")), m_dateFormat, this) > 0;
    if (saved)
        invoiceSaved();
}

void frmOverview::invoiceLink(int row)
{
    const qint32 eventID = vsfInvoices->text(row, QStringLiteral("EventID")).toInt();
    const qint32 invoiceID = vsfInvoices->text(row, QStringLiteral("InvoiceID")).toInt();
    // The lists are reloaded only when the dialog reports a save, so cancelling leaves rows and
    // selection as they were.
    if (frmInvoiceDetails::Edit(eventID, invoiceID, m_dateFormat, this))
        invoiceSaved();
}

void frmOverview::invoiceSaved()
{
    // Both lists are read again because a saved invoice can change its own row and also the
    // payments on it, which show its number and become read-only. The rest of the program is told
    // afterwards.
    loadReminder(ReminderFilter::Payments);
    loadReminder(ReminderFilter::Invoices);
    emit m_host.Changes().invoicesChanged(db());
}
