/*
 * Shows event types beside the sub-events of the current type, and adds or deletes at either level
 * through a shared dialog. A change of the current type row reloads the sub-events and tells the
 * host which type was chosen, so that the choice survives a reload. m_currentEventTypeID follows
 * the current row and is 0 when there are no types. m_filling silences the row-change handler
 * while code fills or positions the type grid. Load must come first, because it creates the
 * connection and the store that the other methods use.
 */
#include "frmEventTypes.h"

#include "core/CDBConnection.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "shell/NodeKeys.h"
#include "ObjectType.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "ParentChildPrompt.h"
#include "SetupStore.h"
#include "appinfo.h"
#include "msgbox.h"

#include "controls/Grid.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString TypesDeleteTool = QStringLiteral("btnDelete");

// Shows just the last key's column, under the caption given. For EventTypeID and EventType, column
// 0 is hidden and column 1 appears as Event Type. Other methods rely on the visible column being
// the last.
controls::Grid *paneGrid(QGroupBox *pane, const QStringList &keys, const QString &caption)
{
    auto *grid = new controls::Grid(pane);
    QStringList captions = keys;
    captions.last() = caption;
    grid->setColumns(keys, captions);
    for (int col = 0; col + 1 < keys.size(); ++col)
        grid->setColumnHidden(col, true);
    grid->setStretchLastColumn(true);
    grid->setUserSort(true);
    auto *layout = new QVBoxLayout(pane);
    layout->addWidget(grid);
    return grid;
}

bool confirm(const QString &question)
{
    return MsgBox(question, vbYesNo + vbQuestion, appinfo::ProductName()) == vbYes;
}

} // namespace

frmEventTypes::frmEventTypes(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmEventTypes"), parent), m_host(host)
{
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Event Types and Sub Events"), this);
    szrEventTypes = new QGroupBox(QStringLiteral("Event Types"), this);
    szrSubEvents = new QGroupBox(QStringLiteral("Sub Events"), this);
    vsfEventTypes = paneGrid(szrEventTypes, {QStringLiteral("EventTypeID"), QStringLiteral("EventType")}, QStringLiteral("Event Type"));
    vsfSubEvents = paneGrid(szrSubEvents,
                            {QStringLiteral("EventTypeID"), QStringLiteral("SubEventID"), QStringLiteral("SysGen"), QStringLiteral("SubEventName")},
                            QStringLiteral("Sub Event Name"));

    auto *panes = new QHBoxLayout;
    panes->addWidget(szrEventTypes, 2);
    panes->addWidget(szrSubEvents, 5);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeader);
    layout->addLayout(panes, 1);

    // Moves within a row need no reload, and while m_filling is set the code that moves the row
    // loads the sub-events itself.
    connect(vsfEventTypes, &controls::Grid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow && row >= 0 && !m_filling)
            ErrorTrap::Run([&] { eventTypeRowChanged(row); });
    });
    // The grid that last had the focus decides which level the add and delete dialog starts with.
    connect(vsfEventTypes, &controls::Grid::gotFocus, this, [this] { m_eventTypesActive = true; });
    connect(vsfSubEvents, &controls::Grid::gotFocus, this, [this] { m_eventTypesActive = false; });
    szrEventTypes->installEventFilter(this);
    szrSubEvents->installEventFilter(this);

    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
}

// The unique_ptr members need the complete types of the connection and the store, which are known
// here.
frmEventTypes::~frmEventTypes() = default;

bool frmEventTypes::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a pane outside its grid puts the focus into the grid.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == szrEventTypes)
            vsfEventTypes->setFocus(Qt::MouseFocusReason);
        else if (watched == szrSubEvents)
            vsfSubEvents->setFocus(Qt::MouseFocusReason);
    }
    return Page::eventFilter(watched, event);
}

void frmEventTypes::Display(const QVariantList &)
{
    Load();
    show();
}

// Opens a connection, fills the types and returns to the type the host remembers. If that name is
// empty or not found, LoadSubEvents falls back on the current or first row.
void frmEventTypes::Load()
{
    m_db = std::make_unique<CDBConnection>();
    m_store = std::make_unique<SetupStore>(*m_db->DBConnection());
    fillEventTypes();
    // Without event types there is nothing to delete and no parent for sub-events, so old rows and
    // the old id are cleared too.
    if (vsfEventTypes->rowCount() == 0) {
        m_host.DisableTool(TypesDeleteTool);
        vsfSubEvents->clearRows();
        m_currentEventTypeID = 0;
        return;
    }
    m_host.EnableTool(TypesDeleteTool);
    const QString chosen = m_host.SetupEventType();
    if (!chosen.isEmpty()) {
        const int row = vsfEventTypes->findRow(1, chosen);
        // findRow compares as text, letter case ignored; the name must match exactly.
        for (int r = row; r >= 0 && r < vsfEventTypes->rowCount(); ++r)
            if (vsfEventTypes->text(r, 1) == chosen) {
                // Without the flag this move would load the sub-events, and the call at the end
                // would load them a second time.
                m_filling = true;
                vsfEventTypes->setCurrentCell(r, 1);
                m_filling = false;
                break;
            }
    }
    LoadSubEvents();
}

// The store is dropped before the connection it was built on is closed. A second call finds both
// pointers empty and does nothing with them.
void frmEventTypes::Unload()
{
    Page::Unload();
    m_store.reset();
    if (m_db)
        m_db->CloseConnection();
    m_db.reset();
}

// Refills the type grid alone. With m_filling set no sub-events are loaded on the way, so a caller
// has to select a row and call LoadSubEvents afterwards.
void frmEventTypes::fillEventTypes()
{
    m_filling = true;
    vsfEventTypes->beginRefresh();
    vsfEventTypes->clearRows();
    for (const EventTypeRow &type : m_store->eventTypes()) {
        const int row = vsfEventTypes->addRow({QString::number(type.EventTypeID), type.EventType});
        // The row id holds EventTypeID, so a type is found again by id even after the user has
        // sorted the grid.
        vsfEventTypes->setRowData(row, type.EventTypeID);
    }
    vsfEventTypes->endRefresh();
    m_filling = false;
}

// Takes the event type from the current row, making the first row current if there is none, and
// fills the sub-events from it. This is where m_currentEventTypeID gets its value for a chosen
// type.
void frmEventTypes::LoadSubEvents()
{
    if (vsfEventTypes->rowCount() == 0) {
        m_currentEventTypeID = 0;
    } else {
        if (vsfEventTypes->currentRow() < 0) {
            m_filling = true;
            vsfEventTypes->setCurrentCell(0, 1);
            m_filling = false;
        }
        m_currentEventTypeID = qint32(vsfEventTypes->rowId(vsfEventTypes->currentRow()));
    }
    vsfSubEvents->beginRefresh();
    vsfSubEvents->clearRows();
    if (m_currentEventTypeID != 0)
        for (const SetupSubEvent &subEvent : m_store->subEvents(m_currentEventTypeID)) {
            // The cells must stand in the order of the keys given to paneGrid. SysGen is kept as
            // the text -1 for true and 0 for false in a hidden column.
            const int row = vsfSubEvents->addRow({QString::number(subEvent.EventTypeID), QString::number(subEvent.SubEventID),
                                                  subEvent.SysGen ? QStringLiteral("-1") : QStringLiteral("0"), subEvent.SubEventName});
            vsfSubEvents->setRowData(row, subEvent.SubEventID);
        }
    vsfSubEvents->endRefresh();
    // Column 3 is SubEventName, the visible one.
    if (vsfSubEvents->rowCount() > 0)
        vsfSubEvents->setCurrentCell(0, 3);
}

// The host is told after the load, so a load that throws leaves the type remembered before in
// place.
void frmEventTypes::eventTypeRowChanged(int row)
{
    LoadSubEvents();
    m_host.SetSetupEventType(vsfEventTypes->text(row, 1));
}

// Makes the row with this id current in its last column, the one paneGrid leaves visible. An id
// that is not found changes nothing.
void frmEventTypes::selectRow(controls::Grid *grid, qint64 id)
{
    const int row = grid->findRowByData(id);
    if (row >= 0)
        grid->setCurrentCell(row, grid->columnCount() - 1);
}

// Gives an empty text when no row is current, which the dialog then gets as the name.
QString frmEventTypes::currentText(controls::Grid *grid, const QString &key) const
{
    const int row = grid->currentRow();
    return row < 0 || row >= grid->rowCount() ? QString() : grid->text(row, key);
}

void frmEventTypes::Add()
{
    // A database error raised inside ends the whole action and is handled by ErrorTrap, so the
    // reloads below do not run after it.
    ErrorTrap::Run([this] {
        ParentChildPrompt::Request request;
        request.DefaultOption = m_eventTypesActive ? 0 : 1;
        request.ObjectType = ObjectType::EventTypes;
        request.ParentName = currentText(vsfEventTypes, QStringLiteral("EventType"));
        // The name is added on OK while the dialog is open: a refused one
        // keeps what was typed.
        qint32 id = 0;
        // A refusal leaves this function as an exception, so reaching the end means true. A
        // sub-event without a current event type adds nothing and leaves id at 0.
        request.Store = [&](const ParentChildPrompt::Request &answer) {
            if (answer.DefaultOption == 0)
                id = m_store->addEventType(answer.Value);
            else if (m_currentEventTypeID != 0)
                id = m_store->addSubEvent(m_currentEventTypeID, answer.Value);
            return true;
        };
        if (!ParentChildPrompt::Ask(request, this))
            return;
        if (request.DefaultOption == 0) {
            fillEventTypes();
            // The new type may be the first one, in which case Load had switched the Delete tool
            // off.
            m_host.EnableTool(TypesDeleteTool);
            selectRow(vsfEventTypes, id);
            // selectRow loads the sub-events through the row-change handler only if the row really
            // changes. This call covers the case where the new type already is the current row.
            LoadSubEvents();
        } else if (request.DefaultOption == 1 && m_currentEventTypeID != 0) {
            LoadSubEvents();
            selectRow(vsfSubEvents, id);
        }
    });
}

void frmEventTypes::Delete()
{
    ErrorTrap::Run([this] {
        ParentChildPrompt::Request request;
        request.deleting = true;
        request.DefaultOption = m_eventTypesActive ? 0 : 1;
        request.ObjectType = ObjectType::EventTypes;
        const QString eventType = currentText(vsfEventTypes, QStringLiteral("EventType"));
        const QString subEvent = currentText(vsfSubEvents, QStringLiteral("SubEventName"));
        request.ParentName = eventType;
        request.ChildName = subEvent;
        // The last sub-event of an event type stays.
        if (vsfSubEvents->rowCount() < 2) {
            // With one sub-event left, or none, the dialog opens at the event type and the child
            // level is disabled, whichever grid had the focus.
            request.DefaultOption = 0;
            request.DisableChild = true;
        }
        if (!ParentChildPrompt::Ask(request, this))
            return;
        if (request.DefaultOption == 0 && m_currentEventTypeID != 0) {
            const qint32 id = m_currentEventTypeID;
            // The warning appears just for a type that is in use; an unused one is deleted without
            // a further question.
            if (!m_store->eventTypeInUse(id) ||
                confirm(QStringLiteral("If you delete the event type ") + eventType + QStringLiteral(" you will lose all ") +
                        QStringLiteral("configurations you have done for this event type as well as all ") +
                        QStringLiteral("events that are of this event type.  Are you sure that you want to continue?"))) {
                // The events are listed before the deletion, because afterwards they can no longer
                // be found by this type. The list is what eventsDeleted passes on.
                const QList<qint32> events = m_store->eventsOfType(id);
                m_store->deleteEventType(id);
                ado::Connection &db = *m_db->DBConnection();
                QList<ChangedEvent> gone;
                for (qint32 event : events)
                    gone.append({event, id});
                // Sent only when events went with the type, whereas professionalsChanged follows
                // each deletion of a type.
                if (!gone.isEmpty())
                    emit m_host.Changes().eventsDeleted(db, gone);
                emit m_host.Changes().professionalsChanged(db);
            }
            // The page opens afresh, after a No as well.
            m_host.NodeClicked(NodeKeys::EventTypes);
        } else if (request.DefaultOption == 1 && vsfSubEvents->currentRow() >= 0) {
            const qint32 id = qint32(vsfSubEvents->rowId(vsfSubEvents->currentRow()));
            if (!m_store->subEventInUse(id) ||
                confirm(QStringLiteral("If you delete the sub-event ") + subEvent + QStringLiteral(" you will lose all ") +
                        QStringLiteral("configurations you have done for this sub-event.  The sub-event will also be removed from ") +
                        QStringLiteral("all events that have this sub-event.  Are you sure that you want to continue?"))) {
                m_store->deleteSubEvent(id);
                // The reload makes the first remaining sub-event current.
                LoadSubEvents();
            }
        }
    });
}
