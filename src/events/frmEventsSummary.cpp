/*
 * Shows the events of one status filter in an editable grid, where each accepted edit goes
 * straight to the database. Display opens the page's connection and reads the lookup lists, then
 * FillGrid loads the rows; whatever calls store() depends on that connection. Ordinary cells pass
 * through beforeEdit, validateEdit, which writes, and afterEdit, which tidies the display. Start
 * and end dates bypass that path: a single date field is laid over the cell, and commitDate writes
 * its value. The buttons and tool commands hand the chosen events on to the host.
 */
#include "frmEventsSummary.h"

#include "reportslib/ReportPreview.h"
#include "core/CDBConnection.h"
#include "checklists/CheckListGeneration.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "shell/NodeKeys.h"
#include "EventCreation.h"
#include "EventReports.h"
#include "EventTexts.h"
#include "controls/KeyedTree.h"
#include "checklists/Module1Checklists.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "reportslib/Report.h"
#include "core/Screen.h"
#include "controls/Validation.h"
#include "settings.h"

#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/SharedWidths.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These keys name the grid's columns. The two date keys are also passed to setEventColumn as they
// stand, so they must match the stored column names; Status does not, and is written as
// EventStatusID.
const QString colEventID = QStringLiteral("EventID");
const QString colEventName = QStringLiteral("EventName");
const QString colEventType = QStringLiteral("EventTypeID");
const QString colBudget = QStringLiteral("Budget");
const QString colStart = QStringLiteral("EventStartDate");
const QString colEnd = QStringLiteral("EventEndDate");
const QString colStatus = QStringLiteral("Status");
const QString colSource = QStringLiteral("Source");

// Joins id and text pairs into one combo list: the items 1 Open and 2 Closed become
// "#1;Open|#2;Closed". An empty list gives an empty string.
QString mappedList(const QList<ListItem> &items)
{
    QStringList parts;
    for (const auto &item : items)
        parts.append(QStringLiteral("#%1;%2").arg(item.id).arg(item.text));
    return parts.join(u'|');
}

// The columns of values, as wide as their widest value and caption.
QStringList summaryValueColumns()
{
    return {colBudget, colStart, colEnd};
}

// The columns of names and free text, with their shares of the room the
// values leave: the event's name takes the most.
QList<std::pair<QString, int>> summaryTextColumns()
{
    // The shares add up to 7, so the name weighs 3/7 and the source 2/7 when widths are shared
    // out.
    return {{colEventName, 3}, {colEventType, 1}, {colStatus, 1}, {colSource, 2}};
}

} // namespace

// Builds the widgets and connections only. There is no connection to read from until Display runs.
frmEventsSummary::frmEventsSummary(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmEventsSummary"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Events"));
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Events"), this);

    chkGroupByStatus = new QCheckBox(QStringLiteral("Group By Status"), this);
    cmdButton[0] = new QPushButton(QStringLiteral("View Contact Info"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("View Event Details"), this);

    vsfSummary = new controls::Grid(this);
    // Keys and captions are matched by position, so a new column needs an entry in both lists at
    // the same place.
    vsfSummary->setColumns({colEventID, colEventName, colEventType, colBudget, colStart, colEnd, colStatus, colSource},
                           {QStringLiteral("EventID"), QStringLiteral("Event Name"), QStringLiteral("Type Of Event"),
                            QStringLiteral("Budget"), QStringLiteral("Start Date"), QStringLiteral("End Date"),
                            QStringLiteral("Event Status"), QStringLiteral("Source")});
    vsfSummary->setColumnHidden(vsfSummary->colIndex(colEventID), true);
    vsfSummary->setColumnAlignment(vsfSummary->colIndex(colBudget), Qt::AlignRight | Qt::AlignVCenter);
    vsfSummary->setEditable(true);
    vsfSummary->setUserSort(true);
    vsfSummary->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The filter sits on both objects because key presses arrive at the grid, while a change of
    // the visible width arrives as a resize of its viewport.
    vsfSummary->installEventFilter(this);
    vsfSummary->viewport()->installEventFilter(this);
    PageWidgets::nameView(vsfSummary, lblHeader->text());

    // One field serves both date columns. As a child of the grid it is positioned in the grid's
    // coordinates.
    dtmDate = new controls::DateField(vsfSummary);
    dtmDate->hide();
    dtmDate->installEventFilter(this);
    // commitDate answers true when no date is being edited, so a check made while the field is
    // hidden passes.
    controls::Validation::attach(dtmDate, [this] { return commitDate(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkGroupByStatus);
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblHeader);
    layout->addLayout(buttons);
    layout->addWidget(vsfSummary, 1);

    connect(vsfSummary, &controls::Grid::beforeEdit, this, &frmEventsSummary::beforeEdit);
    connect(vsfSummary, &controls::Grid::validateEdit, this, &frmEventsSummary::validateEdit);
    connect(vsfSummary, &controls::Grid::afterEdit, this, &frmEventsSummary::afterEdit);
    connect(vsfSummary, &controls::Grid::afterSort, this, &frmEventsSummary::afterSort);
    // Connected to clicked, not toggled: Display's setChecked then neither saves the setting again
    // nor refreshes the client tree.
    connect(chkGroupByStatus, &QCheckBox::clicked, this, &frmEventsSummary::chkGroupByStatus_Click);
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { ErrorTrap::Run([this] { cmdViewContactInfo_Click(); }); });
    connect(cmdButton[1], &QPushButton::clicked, this, [this] { ErrorTrap::Run([this] { cmdViewEventDetails_Click(); }); });
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("PrintSummaryOfEvents"), [this](const QString &) { PrintSummaryOfEvents(); });
}

// Destroying m_db needs the full CDBConnection type, which is known here.
frmEventsSummary::~frmEventsSummary() = default;

void frmEventsSummary::Display(const QVariantList &arguments)
{
    // A missing argument reads as 0, so the page is then shown with a status filter of 0.
    Display(qint32(arguments.value(0).toLongLong()));
}

void frmEventsSummary::Display(qint32 StatusFilter)
{
    m_grouped = settings::GetFlag(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupClientsByStatus"));
    m_statusFilter = StatusFilter;
    // A fresh connection replaces that of an earlier Display. It has to come before the first
    // store() call below, since store() dereferences it.
    m_db = std::make_unique<CDBConnection>();
    chkGroupByStatus->setChecked(m_grouped);
    dtmDate->setDisplayFormat(m_host.DateFormat());
    m_statuses = store().statuses();
    m_types = store().eventTypes();
    // The rows carry only the ids of status and type, so the lists that map them to texts are in
    // place before FillGrid measures the columns.
    vsfSummary->setColumnComboList(vsfSummary->colIndex(colStatus), mappedList(m_statuses));
    vsfSummary->setColumnComboList(vsfSummary->colIndex(colEventType), mappedList(m_types));
    FillGrid();
    // The order for printing until the user sorts a column, when afterSort replaces it.
    m_printOrder = QStringLiteral("ORDER BY EventStartDate");
    show();
}

// Reloads every row from the database and makes the first one current, so callers lose the
// previous selection.
void frmEventsSummary::FillGrid()
{
    // The cell under the date editor is about to go, so the editor closes and an uncommitted date
    // is dropped.
    closeDateEditor();
    // The events are read before the grid is touched: if the read throws, the old rows stay and
    // screen updates are not left switched off.
    const QList<EventRow> events = store().events(m_statusFilter);
    vsfSummary->setUpdatesEnabled(false);
    // With sorting off, no row can move between two of fillRow's writes and send the later cells
    // to another event.
    vsfSummary->setSortingEnabled(false);
    vsfSummary->clearRows();
    vsfSummary->setRowCount(int(events.size()));
    for (int row = 0; row < events.size(); ++row)
        fillRow(row, events[row]);
    fitColumns();
    vsfSummary->setUpdatesEnabled(true);
    setTools();
    RebuildSources();
}

// The values as wide as they need; the texts as wide as theirs where the
// room allows, sharing what is left over by their shares. Where the texts
// need more than the room, each takes its share of it, a text that needs
// less than its share giving the rest to the others; a column is never
// narrower than its caption.
void frmEventsSummary::fitColumns()
{
    controls::Grid &g = *vsfSummary;
    const QHeaderView *header = g.horizontalHeader();
    // A column needs the larger of its caption and its content: a caption of 60 over content of
    // 140 needs 140, and 60 stays its least width.
    const auto need = [&](int col) { return std::max(header->sectionSizeHint(col), g.contentWidth(col)); };
    // The value columns are served first. In a viewport of 800, values of 90, 80 and 80 leave 550
    // for the texts.
    int room = g.viewport()->width();
    for (const QString &key : summaryValueColumns()) {
        const int col = g.colIndex(key);
        g.setColumnWidth(col, need(col));
        room -= g.columnWidth(col);
    }
    QList<int> cols;
    QList<controls::SharedWidth> texts;
    for (const auto &[key, share] : summaryTextColumns()) {
        const int col = g.colIndex(key);
        cols << col;
        texts.append({.need = need(col), .least = std::min(need(col), header->sectionSizeHint(col)), .weight = share});
    }
    const QList<int> widths = controls::shareWidths(texts, room);
    for (qsizetype i = 0; i < cols.size(); ++i)
        g.setColumnWidth(cols[i], widths[i]);
}

void frmEventsSummary::fillRow(int row, const EventRow &event)
{
    controls::Grid &g = *vsfSummary;
    g.setText(row, colEventID, QString::number(event.EventID));
    // The id kept as row data is what eventIDOfRow reads and what commitDate uses to find the row
    // again.
    g.setRowData(row, event.EventID);
    g.setText(row, colEventName, event.EventName);
    g.setCellValue(row, g.colIndex(colEventType), event.EventTypeID);
    g.setText(row, colBudget, event.Budget ? controls::CurrencyField::format(*event.Budget) : QString());
    // Sorting goes by the number, not the formatted text, in which 1,000 would come before 200. An
    // event without a budget has a blank cell and an empty sort value.
    g.setSortValue(row, g.colIndex(colBudget), event.Budget ? QVariant(qlonglong(event.Budget->raw())) : QVariant());
    // Both dates sort by day number, whatever the display format: 1 January 2000 counts as
    // 2451545. A missing date counts as 0 and so sorts before it.
    for (const auto &[key, date] : {std::pair{colStart, event.EventStartDate}, std::pair{colEnd, event.EventEndDate}}) {
        g.setText(row, key, EventTexts::DateText(date, m_host.DateFormat()));
        g.setSortValue(row, g.colIndex(key), date.isValid() ? QVariant(date.toJulianDay()) : QVariant(qint64(0)));
    }
    g.setCellValue(row, g.colIndex(colStatus), event.EventStatusID);
    g.setText(row, colSource, event.Source);
}

EventStore frmEventsSummary::store() const
{
    // Built anew for each call over the current connection, so no store outlives a connection that
    // Display replaces.
    return EventStore(*m_db->DBConnection());
}

void frmEventsSummary::setTools()
{
    m_host.EnableTool(QStringLiteral("btnAdd"));
    if (vsfSummary->rowCount() == 0) {
        m_host.DisableTool(QStringLiteral("btnDelete"));
        m_host.DisableTool(QStringLiteral("btnPrint"));
    } else {
        // Besides setting the tools, this gives the page a current row, which the view buttons and
        // Delete's fallback work on.
        vsfSummary->setCurrentCell(0, vsfSummary->colIndex(colEventName));
        m_host.EnableTool(QStringLiteral("btnDelete"));
        if (EventReports::Available(EventReports::SummaryOfEventsReportName()))
            m_host.EnableTool(QStringLiteral("btnPrint"));
        else
            m_host.DisableTool(QStringLiteral("btnPrint"));
    }
    m_host.RecalcLayout();
}

void frmEventsSummary::RebuildSources()
{
    // Read again after each edit of a source, so that a text typed for one event can be picked for
    // the next.
    vsfSummary->setColumnComboList(vsfSummary->colIndex(colSource),
                                   EventTexts::SourcesComboList(store().sources()));
}

qint32 frmEventsSummary::eventIDOfRow(int row) const
{
    return vsfSummary->rowData(row).toInt();
}

qint32 frmEventsSummary::eventTypeOfRow(int row) const
{
    // Gives the type's id, not the text shown, because fillRow stores the id as the cell's value.
    return vsfSummary->cellValue(row, vsfSummary->colIndex(colEventType)).toInt();
}

// ------------------------------------------------------------- editing

void frmEventsSummary::beforeEdit(int row, int col, bool &cancel)
{
    const QString key = vsfSummary->columnKey(col);
    // The grid's own editor is cancelled for dates and the date field opens in its place. The
    // event type is cancelled as well, with nothing in its place, so it can't be changed here.
    if (key == colStart || key == colEnd) {
        cancel = true;
        openDateEditor(row, col, QString());
        return;
    }
    closeDateEditor();
    if (key == colEventType)
        cancel = true;
}

// Writes the new value before the grid takes it over. Each refusal sets cancel and returns ahead
// of the write, so the record keeps its old value.
void frmEventsSummary::validateEdit(int row, int col, const QString &text, bool &cancel)
{
    const QString key = vsfSummary->columnKey(col);
    const qint32 eventID = eventIDOfRow(row);
    if (key == colEventName) {
        // Only the test is trimmed: a name of spaces alone is refused, while other names are
        // stored as typed.
        if (text.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("An event name cannot be blank."), vbExclamation + vbOKOnly, appinfo::ProductName());
            cancel = true;
            return;
        }
        store().setEventColumn(eventID, QStringLiteral("EventName"), text);
    } else if (key == colBudget) {
        const auto budget = EventTexts::ParseBudget(text);
        if (!budget) {
            MsgBox(QStringLiteral("Invalid Data.  Please enter a valid value."), vbExclamation, appinfo::ProductName());
            cancel = true;
            return;
        }
        store().setEventColumn(eventID, QStringLiteral("Budget"), QVariant::fromValue(*budget));
    } else if (key == colStatus) {
        // Turns the chosen text back into its id through the column's own list: with "#2;Closed"
        // in it, Closed gives 2. A text that isn't in the list has no id and is refused without a
        // message.
        const QVariant status = controls::ComboList::parse(vsfSummary->columnComboList(col)).valueOf(text);
        if (!status.isValid()) {
            cancel = true;
            return;
        }
        store().setEventColumn(eventID, QStringLiteral("EventStatusID"), status.toInt());
    } else if (key == colSource) {
        store().setEventColumn(eventID, QStringLiteral("Source"), text);
    }
}

// Runs after validateEdit has written the value, so those told of a status change can already read
// the new one on the connection they are given.
void frmEventsSummary::afterEdit(int row, int col)
{
    const QString key = vsfSummary->columnKey(col);
    if (key == colBudget) {
        // The typed text is parsed again to show it in currency format, and the sort value is
        // renewed with it; otherwise the row would still sort by the old amount.
        const Currency budget = EventTexts::ParseBudget(vsfSummary->text(row, col)).value_or(Currency());
        vsfSummary->setText(row, col, controls::CurrencyField::format(budget));
        vsfSummary->setSortValue(row, col, qlonglong(budget.raw()));
    } else if (key == colStatus) {
        emit m_host.Changes().eventStatusChanged(*m_db->DBConnection(), {eventIDOfRow(row), eventTypeOfRow(row)});
    } else if (key == colSource) {
        ErrorTrap::Run([this] { RebuildSources(); });
    }
    fitColumns();
}

void frmEventsSummary::afterSort(int col, Qt::SortOrder order)
{
    // The rows have moved, so an open date editor would now lie over another event's cell.
    closeDateEditor();
    m_printOrder = EventTexts::PrintOrder(vsfSummary->columnKey(col), order == Qt::AscendingOrder);
}

// --------------------------------------------------------- date editor

void frmEventsSummary::openDateEditor(int row, int col, const QString &typed)
{
    // Remembers the event and column rather than the row number, which may no longer fit by the
    // time the date is committed.
    m_dateEventID = eventIDOfRow(row);
    m_dateColumn = vsfSummary->columnKey(col);
    // Kept to recognise an unchanged date in commitDate and to restore the text on Escape.
    m_dateOriginal = vsfSummary->text(row, col);
    // Making a cell current can scroll the grid, so its rectangle is read only afterwards.
    vsfSummary->setCurrentCell(row, col);
    dtmDate->setGeometry(vsfSummary->cellRect(row, col));
    dtmDate->setText(typed.isEmpty() ? m_dateOriginal : typed);
    dtmDate->show();
    dtmDate->setFocus(Qt::OtherFocusReason);
    // The existing date is selected so that the next key replaces it. A character that opened the
    // editor is left unselected, so typing goes on after it.
    if (typed.isEmpty())
        dtmDate->selectAll();
}

void frmEventsSummary::closeDateEditor()
{
    // The target is cleared before the focus moves: a commitDate set off by that move finds
    // nothing to write.
    m_dateEventID = 0;
    m_dateColumn.clear();
    if (dtmDate->isVisible()) {
        // The focus goes back to the grid first: hiding the focused editor
        // would let the grid move its current cell on.
        if (dtmDate->hasFocus())
            vsfSummary->setFocus(Qt::OtherFocusReason);
        dtmDate->hide();
    }
}

// Writes the edited date and returns whether the editor may be left. On false it stays open with
// its text, so the user can correct it or try again.
bool frmEventsSummary::commitDate()
{
    if (m_dateEventID == 0)
        return true;
    const int row = vsfSummary->findRowByData(m_dateEventID);
    // An unchanged text closes the editor without a write, and so without re-dating checklists
    // either.
    if (row < 0 || dtmDate->text().trimmed() == m_dateOriginal.trimmed()) {
        closeDateEditor();
        return true;
    }
    if (!dtmDate->isValidText()) {
        MsgBox(QStringLiteral("Invalid Data.  Please enter a valid value."), vbExclamation, appinfo::ProductName());
        return false;
    }
    const QDate date = dtmDate->date();
    const int col = vsfSummary->colIndex(m_dateColumn);
    ado::Connection &db = *m_db->DBConnection();
    QDate previous;
    const bool written = ErrorTrap::Run([&] {
        const std::optional<EventRow> event = store().event(m_dateEventID);
        // The earlier date comes from the record, not from the cell's formatted text, so that it
        // can be put back exactly if the checklists refuse the new one.
        previous = !event ? QDate() : m_dateColumn == colStart ? event->EventStartDate : event->EventEndDate;
        store().setEventColumn(m_dateEventID, m_dateColumn, date);
    });
    if (!written)
        return false;
    // Sets text and sort value together, for the new date and for a return to the previous one.
    const auto showDate = [&](const QDate &shown) {
        vsfSummary->setText(row, col, EventTexts::DateText(shown, m_host.DateFormat()));
        vsfSummary->setSortValue(row, col, shown.isValid() ? QVariant(shown.toJulianDay()) : QVariant(qint64(0)));
    };
    showDate(date);
    // A new start date re-dates the event's own checklists; when that is
    // refused the previous date goes back into the record and the cell.
    if (m_dateColumn == colStart &&
        Module1::CreateEventChecklists(date, eventTypeOfRow(row), m_dateEventID, 0, db) == CheckListGeneration::DateRefused) {
        ErrorTrap::Run([&] { store().setEventColumn(m_dateEventID, m_dateColumn, previous); });
        showDate(previous);
    }
    closeDateEditor();
    return true;
}

bool frmEventsSummary::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only noted here and still goes on to its normal handling below.
    if (watched == vsfSummary->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == dtmDate) {
        if (key->key() == Qt::Key_Escape) {
            dtmDate->setText(m_dateOriginal);
            closeDateEditor();
            return true;
        }
        // The key is consumed even when the date is refused; the focus then stays in the editor.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (commitDate())
                vsfSummary->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    // Arrow keys carry no text, and Space, Tab and Return trim to nothing, so they keep their
    // usual effect in the grid. Typing 5 on a date cell opens the editor holding "5".
    if (watched == vsfSummary && !vsfSummary->isEditing() && !key->text().trimmed().isEmpty() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Typing on a date cell starts the date editor with what was typed.
        const int row = vsfSummary->currentRow(), col = vsfSummary->currentColumn();
        const QString columnKey = vsfSummary->columnKey(col);
        if (row >= 0 && (columnKey == colStart || columnKey == colEnd)) {
            openDateEditor(row, col, key->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------ commands

void frmEventsSummary::chkGroupByStatus_Click(bool checked)
{
    m_grouped = checked;
    // Display reads this same setting back, so the choice holds the next time the page is shown.
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("GroupClientsByStatus"),
                checked ? QStringLiteral("True") : QStringLiteral("False"));
    Screen::SetBusy(true);
    // A failed refresh is trapped here, so the busy state is still ended below.
    ErrorTrap::Run([this] { m_host.RefreshClients(m_grouped, *m_db->DBConnection(), QString()); });
    Screen::SetBusy(false);
}

void frmEventsSummary::cmdViewContactInfo_Click()
{
    const int row = vsfSummary->currentRow();
    if (row < 0)
        return;
    m_host.DisplayButtons(132);
    const qint32 type = eventTypeOfRow(row);
    // The host learns the event type before the node is opened, as the click may already depend on
    // it.
    m_host.SetEventTypeID(type);
    m_host.NodeClicked(NodeKeys::EventKey(eventIDOfRow(row), type));
}

void frmEventsSummary::cmdViewEventDetails_Click()
{
    const int row = vsfSummary->currentRow();
    if (row < 0)
        return;
    // The folder key is made from the event id alone, so the name and type reach the host
    // separately, and before the click.
    m_host.SetEventID(eventIDOfRow(row));
    m_host.SetEventName(vsfSummary->text(row, colEventName));
    m_host.SetEventTypeID(eventTypeOfRow(row));
    m_host.NodeClicked(NodeKeys::FolderKey(eventIDOfRow(row)));
}

void frmEventsSummary::Add()
{
    // An edit in progress must be accepted first; if it is refused, no event is added.
    if (!controls::Validation::validateFocused(this))
        return;
    ado::Connection &db = *m_db->DBConnection();
    qint32 eventTypeID = 0;
    // The dialog also fills in eventTypeID, which the node key below needs. An id of 0 means that
    // no event was added.
    const qint32 eventID = EventCreation::AddThroughDialog(db, eventTypeID, this);
    if (eventID == 0)
        return;
    ErrorTrap::Run([&] {
        FillGrid();
        // The new event's node is opened by its key: another event may bear
        // the same name. Opening it closes this page.
        m_host.RefreshClients(m_grouped, db, QString());
        m_host.NodeClicked(NodeKeys::EventKey(eventID, eventTypeID));
    });
}

void frmEventsSummary::Delete()
{
    if (!controls::Validation::validateFocused(this))
        return;
    if (MsgBox(QStringLiteral("Are you sure that you want to delete the selected event(s)?  ") +
                   QStringLiteral("All information that you have entered about this event will be lost.  ") +
                   QStringLiteral("Do you want to continue?"),
               vbYesNo + vbQuestion, appinfo::ProductName()) != vbYes)
        return;
    // Ids and types are gathered before the deletion, because they are read from the rows and the
    // listeners need both once the records are gone.
    QList<ChangedEvent> events;
    for (const QModelIndex &index : vsfSummary->selectionModel()->selectedRows())
        events.append({eventIDOfRow(index.row()), eventTypeOfRow(index.row())});
    // selectedRows reports only rows selected across all columns; if there are none, the current
    // row is taken.
    if (events.isEmpty() && vsfSummary->currentRow() >= 0)
        events.append({eventIDOfRow(vsfSummary->currentRow()), eventTypeOfRow(vsfSummary->currentRow())});
    QList<qint32> eventIDs;
    for (const ChangedEvent &event : std::as_const(events))
        eventIDs.append(event.EventID);
    try {
        ado::Connection &db = *m_db->DBConnection();
        store().deleteEvents(eventIDs);
        // Reached only when the deletion has not thrown, so listeners never hear of a deletion
        // that failed.
        emit m_host.Changes().eventsDeleted(db, events);
    } catch (const ado::Error &e) {
        MsgBox(e.description(), vbExclamation, appinfo::ProductName());
    }
    // Done after a failure too, so the grid shows what the database really holds.
    ErrorTrap::Run([this] { FillGrid(); });
}

void frmEventsSummary::PrintSummaryOfEvents()
{
    std::unique_ptr<ReportObject> report = EventReports::NewReport(EventReports::SummaryOfEventsReportName());
    if (!report)
        return;
    ado::Connection &db = *m_db->DBConnection();
    const controls::KeyedTree *tree = m_host.tvwMain();
    // The report's filter follows the grouping and the node selected in the tree, not the status
    // filter the grid was loaded with.
    const auto filter = EventTexts::SummaryFilterFor(m_grouped, tree ? tree->selectedKey() : QString());
    // Stays empty when the filter's status id matches none of the loaded statuses.
    QString statusName;
    for (const auto &status : std::as_const(m_statuses)) {
        if (status.id == filter.statusID)
            statusName = status.text;
    }
    EventReports::Configure(*report, {m_host.TimeFormat(), m_host.DateFormat(), db.ConnectionString(),
                                      store().companyTitle(), filter.SQLWhere, statusName, m_printOrder});
    // The preview takes over ownership of the report, so it must be fully configured by now.
    ReportPreview::Show(std::move(report));
}
