/*
 * Shows one setup list at a time in an editable grid: sub-events, roles, guest categories,
 * stationery types, stationery per sub-event, timeline stages or default payments. Display stores
 * the kind of list and calls Load, which opens the connection and the store, fills the event type
 * chooser and, through cboEventTypes_Click, the grid. The kind held in m_objectType then steers
 * captions, read-only cells, tools, editing, adding and deleting. Edits are stored while the grid
 * validates them; validateEdit leaves flags that afterEdit acts on. Load must have run before
 * anything that reaches m_store, and Unload ends its use.
 */
#include "frmGenericEdit.h"

#include "core/CDBConnection.h"
#include "shell/ErrorTrap.h"
#include "ObjectType.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "SetupStore.h"
#include "appinfo.h"
#include "core/frmAdd.h"
#include "designer/frmStationeryDesign.h"
#include "msgbox.h"

#include "controls/Grid.h"
#include "controls/Help.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString btnAdd = QStringLiteral("btnAdd");
const QString btnDelete = QStringLiteral("btnDelete");
const QString btnDetail = QStringLiteral("btnDetail");
const QString KeyValueColumn = QStringLiteral("KeyValue");
// What ID identifies depends on the kind. In the stationery list it is the sub-event, with
// StationeryTypeID for the linked type; in the timeline it is the stage, with ID2 for the
// sub-event; in the other kinds it is the entry itself.
const QString ID = QStringLiteral("ID");
const QString StationeryTypeID = QStringLiteral("StationeryTypeID");
const QString SubEventName = QStringLiteral("SubEventName");
const QString StageOrder = QStringLiteral("StageOrder");
const QString FinalPayment = QStringLiteral("FinalPayment");
const QString CrLf = QStringLiteral("\r\n");

// What sets one kind of list apart on the page: its header, whether the event type chooser shows,
// the mask passed to DisplayButtons and the help topic. A new kind also needs its cases in
// captionsOf and Delete.
struct Kind
{
    int code;
    const char *header;
    bool chooser;
    int mask; // 0: the tree's tools stay
    std::optional<help::Topic> help;
};

const Kind &kindOf(int code)
{
    static const QList<Kind> kinds{
        {ObjectType::SubEvents, "Sub-Events ", true, 2, help::Topic::SubEventNames},
        {ObjectType::EventRoles, "Event Roles", true, 2, help::Topic::EventRoles},
        {ObjectType::GuestCategories, "Guest Categories", true, 2, help::Topic::GuestCategories},
        {ObjectType::StationeryTypes, "Stationery Types", true, 10, help::Topic::StationeryTypes},
        {ObjectType::SubEventStationery, "Stationery For: ", true, 0, help::Topic::StationeryTypes},
        {ObjectType::TimelineStages, "Event Timelines", true, 2, help::Topic::TimelineStages},
        {ObjectType::Payments, "Default Payments", false, 2, help::Topic::DefaultPayments},
    };
    // Stands in for a code that is not in the list, so callers get a valid reference without a
    // check. It has no help topic, which makes Help fall back to the contents.
    static const Kind none{0, "", true, 2, std::nullopt};
    for (const Kind &kind : kinds)
        if (kind.code == code)
            return kind;
    return none;
}

// The caption of each shown column of a kind; the other columns are hidden.
QHash<QString, QString> captionsOf(int code)
{
    // The keys must match the recordset's column names, because layOutGrid looks each grid column
    // up here and hides what it does not find. A kind without a case would therefore show no
    // column.
    switch (code) {
    case ObjectType::SubEvents: return {{KeyValueColumn, QStringLiteral("Sub-Event Name")}};
    case ObjectType::EventRoles:
        return {{KeyValueColumn, QStringLiteral("Role Name")}, {QStringLiteral("NoGuestAllowed"), QStringLiteral("No Guest Allowed")}};
    case ObjectType::GuestCategories: return {{KeyValueColumn, QStringLiteral("Guest Category Name")}};
    case ObjectType::StationeryTypes: return {{KeyValueColumn, QStringLiteral("Stationery Type")}};
    case ObjectType::SubEventStationery:
        return {{SubEventName, QStringLiteral("Sub Event Name")}, {KeyValueColumn, QStringLiteral("Stationery Type")}};
    case ObjectType::TimelineStages:
        return {{SubEventName, QStringLiteral("Sub Event Name")}, {StageOrder, QStringLiteral("Sequence")}, {KeyValueColumn, QStringLiteral("Events")}};
    case ObjectType::Payments:
        return {{QStringLiteral("SortOrder"), QStringLiteral("Order")}, {QStringLiteral("Default"), QStringLiteral("Default")},
                {KeyValueColumn, QStringLiteral("Payment Type")}};
    default: return {};
    }
}

bool isCheckColumn(int code, const QString &key)
{
    // These columns are filled with setChecked rather than text, and their edits arrive as the
    // text "True" or something else, so loadList, layOutGrid and validateEdit must agree on them
    // through this one test.
    return (code == ObjectType::EventRoles && key == QStringLiteral("NoGuestAllowed")) ||
           (code == ObjectType::Payments && key == QStringLiteral("Default"));
}

bool isNumberColumn(const QString &key)
{
    return key == StageOrder || key == QStringLiteral("SortOrder");
}

// A number column's text as its value, Null for blank text. A text that is
// no whole number does not fit the column: it is refused as the database
// refuses a value too big for its field.
QVariant numberValue(const QString &text)
{
    // For example " 12 " gives 12 and blank text gives Null, while "1.5" and "3000000000" both
    // make toInt fail and are refused, the latter because it exceeds the int range.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool number = false;
    const int n = trimmed.toInt(&number);
    if (!number)
        throw ado::Error(ado::ErrorNumber::CannotStoreValue, QStringLiteral("The value is not a whole number."));
    return n;
}

QString cellText(const QVariant &value)
{
    // Null has to become empty text, not the default of its type: a Null integer would read "0"
    // from toString, and isEmptyCell could no longer tell a row without an entry from one with an
    // ID.
    return value.isNull() || !value.isValid() ? QString() : value.toString();
}

QString lines(const QStringList &names)
{
    // The break follows each name, the last one included, so the sentence that Delete appends
    // starts on its own line: A and B give "A\r\nB\r\n".
    QString text;
    for (const QString &name : names)
        text += name + CrLf;
    return text;
}

} // namespace

frmGenericEdit::frmGenericEdit(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmGenericEdit"), parent), m_host(host)
{
    lblHeader = PageWidgets::headerLabel(QString(), this);
    lblEventTypes = new QLabel(QStringLiteral("Event Types:"), this);
    cboEventTypes = new QComboBox(this);
    cboEventTypes->setEditable(false);
    cboEventTypes->setMinimumContentsLength(24);
    lblEventTypes->setBuddy(cboEventTypes);
    vsfValues = new controls::Grid(this);
    vsfValues->setEditable(true);
    vsfValues->setStretchLastColumn(true);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 8, 0);
    bar->addWidget(lblHeader, 1);
    bar->addWidget(lblEventTypes);
    bar->addWidget(cboEventTypes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(vsfValues, 1);

    // The activated signal comes from the user's choice and not from setCurrentIndex, so filling
    // the chooser in Load does not trigger a reload for each change.
    connect(cboEventTypes, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboEventTypes_Click(); }); });
    // Moving sideways within a row changes neither the current entry nor the tools, so it is
    // filtered out here.
    connect(vsfValues, &controls::Grid::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow)
            rowChanged(row);
    });
    connect(vsfValues, &controls::Grid::beforeEdit, this, &frmGenericEdit::beforeEdit);
    connect(vsfValues, &controls::Grid::validateEdit, this, &frmGenericEdit::validateEdit);
    connect(vsfValues, &controls::Grid::afterEdit, this, &frmGenericEdit::afterEdit);
    connect(vsfValues, &controls::Grid::beforeSort, this, &frmGenericEdit::beforeSort);

    // The host's tools reach the page by these names; the text argument of an operation is not
    // used.
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("ShowDetails"), [this](const QString &) { ShowDetails(); });
    setOperation(QStringLiteral("Help"), [this](const QString &) { Help(); });
}

frmGenericEdit::~frmGenericEdit() = default;

void frmGenericEdit::Display(const QVariantList &arguments)
{
    // Missing arguments come out of value() as invalid variants and so turn into 0, empty text and
    // 0; an object type of 0 then falls to the default kind in kindOf.
    Display(arguments.value(0).toInt(), arguments.value(1).toString(), qint32(arguments.value(2).toLongLong()));
}

void frmGenericEdit::Display(int objectType, const QString &parentText, qint32 parentID)
{
    // The kind must be set before Load, which reads it for the header, the query, the columns and
    // the tools.
    m_objectType = objectType;
    m_parent = parentText;
    m_parentID = parentID;
    Load();
    show();
}

void frmGenericEdit::Load()
{
    m_db = std::make_unique<CDBConnection>();
    m_store = std::make_unique<SetupStore>(*m_db->DBConnection());
    const Kind &kind = kindOf(m_objectType);
    vsfValues->setUserSort(true);

    // The event type last chosen on a setup page is looked up by its name in the host. If no name
    // matches, the first entry is taken.
    int select = 0;
    cboEventTypes->clear();
    const QList<EventTypeRow> types = m_store->eventTypes();
    for (const EventTypeRow &type : types) {
        if (type.EventType == m_host.SetupEventType())
            select = cboEventTypes->count();
        cboEventTypes->addItem(type.EventType, type.EventTypeID);
    }
    if (cboEventTypes->count() > 0) {
        cboEventTypes->setCurrentIndex(select);
        // setCurrentIndex does not emit activated, so the list is loaded by a direct call. The
        // chooser is filled for kinds that hide it as well, since this call is also what loads the
        // default payments. Without event types the grid is not filled here.
        cboEventTypes_Click();
    }

    lblHeader->setText(QString::fromLatin1(kind.header));
    PageWidgets::nameView(vsfValues, lblHeader->text());
    lblEventTypes->setVisible(kind.chooser);
    cboEventTypes->setVisible(kind.chooser);
    if (kind.mask != 0)
        m_host.DisplayButtons(kind.mask);
    // The tool states are set once more after DisplayButtons. Stationery depends on the current
    // row having a linked type and the other lists on having rows; the timeline is left out
    // because afterFill and rowChanged have already set Delete from the row's stage ID.
    const bool entries = m_listLoaded && vsfValues->rowCount() > 0;
    if (m_objectType == ObjectType::SubEventStationery) {
        setStationeryTools(vsfValues->currentRow());
    } else if (m_objectType != ObjectType::TimelineStages) {
        if (entries)
            m_host.EnableTool(btnDelete);
        else
            m_host.DisableTool(btnDelete);
    }
    m_host.RecalcLayout();
}

void frmGenericEdit::Unload()
{
    // The store is built on the connection's database object, so it goes first, then the
    // connection is closed and released. The test covers a page that is unloaded without having
    // been loaded.
    Page::Unload();
    m_store.reset();
    if (m_db)
        m_db->CloseConnection();
    m_db.reset();
}

std::optional<help::Topic> frmGenericEdit::HelpTopic() const
{
    return kindOf(m_objectType).help;
}

void frmGenericEdit::Help()
{
    if (const auto topic = HelpTopic())
        help::Show(*topic);
    else
        help::ShowContents();
}

qint32 frmGenericEdit::chosenEventType() const
{
    // Payments hide the chooser and belong to no event type, hence 0. isVisibleTo ignores whether
    // the page itself is on screen, so the answer is the same before show(). For the other kinds a
    // missing choice is thrown as an error, which the trap in Add reports.
    if (!cboEventTypes->isVisibleTo(this) && m_objectType == ObjectType::Payments)
        return 0;
    if (cboEventTypes->currentIndex() < 0)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("No event type has been chosen."));
    return qint32(cboEventTypes->currentData().toLongLong());
}

// ------------------------------------------------------------- loading

void frmGenericEdit::cboEventTypes_Click()
{
    // Remembered by name in the host, where Load finds it again when another list is opened.
    m_host.SetSetupEventType(cboEventTypes->currentText());
    loadList();
}

void frmGenericEdit::loadList()
{
    // Rebuilds the grid from the store. The order matters: columns before rows, cells before
    // layOutGrid and afterFill, which read the column keys and cell texts, and the current cell
    // last. Callers that want another row than the first must select it again afterwards, as Add,
    // Delete and afterEdit do.
    const qint32 eventType = cboEventTypes->currentIndex() < 0 ? 0 : qint32(cboEventTypes->currentData().toLongLong());
    ado::Recordset rs = m_store->list(m_objectType, eventType);
    m_listLoaded = true;
    vsfValues->beginRefresh();
    vsfValues->clearRows();
    vsfValues->setColumns(rs.columns(), rs.columns());
    vsfValues->setRowCount(rs.RecordCount());
    for (int row = 0; row < rs.RecordCount(); ++row) {
        for (int col = 0; col < rs.columns().size(); ++col) {
            const QVariant value = rs.row(row).value(col);
            // Any value other than 0 ticks the box, so both 1 and -1 count as true; Null converts
            // to 0 and leaves it clear.
            if (isCheckColumn(m_objectType, rs.columns().at(col)))
                vsfValues->setChecked(row, col, value.toLongLong() != 0);
            else
                vsfValues->setText(row, col, cellText(value));
        }
    }
    layOutGrid();
    vsfValues->endRefresh();
    afterFill();
    vsfValues->autoSizeColumns(0, vsfValues->columnCount() - 1, 500);
    // Selecting the first row leads through currentCellChanged to rowChanged, which sets
    // m_currentID. An empty list has no row to select; rowChanged(-1) returns at once and leaves
    // m_currentID as it was.
    if (vsfValues->rowCount() > 0)
        vsfValues->setCurrentCell(0, vsfValues->colIndex(KeyValueColumn));
    else
        rowChanged(-1);
}

void frmGenericEdit::layOutGrid()
{
    // Runs after each fill because setColumns has just replaced the columns. Hidden columns stay
    // in the grid on purpose: idOf, rowOf and isEmptyCell read the IDs and flags from them.
    const QHash<QString, QString> captions = captionsOf(m_objectType);
    for (int col = 0; col < vsfValues->columnCount(); ++col) {
        const QString key = vsfValues->columnKey(col);
        const bool shown = captions.contains(key);
        vsfValues->setColumnHidden(col, !shown);
        vsfValues->setColumnCaption(col, captions.value(key, key));
        if (isCheckColumn(m_objectType, key))
            vsfValues->setColumnCheckBox(col, true);
        if (!shown)
            continue;
        if (isNumberColumn(key))
            vsfValues->setColumnAlignment(col, Qt::AlignCenter);
        // Limits typing to the field's size in the database where the store reports one; a size of
        // 0 or less sets no limit.
        if (const int size = m_store->definedSize(m_objectType, key); size > 0 && !isCheckColumn(m_objectType, key))
            vsfValues->setColumnMaxLength(col, size);
    }
    // These two lists repeat a sub-event's name on each of its rows, so equal names may be drawn
    // as one cell. The setting is written for the other kinds too, which clears what an earlier
    // kind left on the grid.
    const bool merging = m_objectType == ObjectType::SubEventStationery || m_objectType == ObjectType::TimelineStages;
    vsfValues->setMergeMode(merging ? controls::MergeMode::RestrictColumns : controls::MergeMode::Never);
    for (int col = 0; col < vsfValues->columnCount(); ++col) {
        const QString key = vsfValues->columnKey(col);
        vsfValues->setColumnMerge(col, merging && (key == SubEventName || key == QStringLiteral("EventType")));
    }
}

// What each fill of the grid sets: the tools and the read-only cells.
void frmGenericEdit::afterFill()
{
    m_host.EnableTool(btnAdd);
    const int rows = vsfValues->rowCount();
    // Add stays available for an empty list, whereas Delete and the details tool need a row to act
    // on.
    if (rows == 0) {
        m_host.DisableTool(btnDelete);
        if (m_objectType == ObjectType::StationeryTypes || m_objectType == ObjectType::SubEventStationery)
            m_host.DisableTool(btnDetail);
        return;
    }
    m_host.EnableTool(btnDelete);
    const auto paint = [&](int row, int col) { vsfValues->setCellReadOnly(row, col, true); };
    if (m_objectType == ObjectType::SubEventStationery) {
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < vsfValues->columnCount(); ++col)
                paint(row, col);
        // loadList is about to select row 0, so the tools are set for that row already.
        setStationeryTools(0);
    } else if (m_objectType == ObjectType::StationeryTypes) {
        m_host.EnableTool(btnDetail);
    } else if (m_objectType == ObjectType::TimelineStages) {
        const int subEvent = vsfValues->colIndex(SubEventName);
        for (int row = 0; row < rows; ++row) {
            paint(row, subEvent);
            // A sub-event without stages shows its name only.
            if (isEmptyCell(row, ID))
                for (int col = 0; col < vsfValues->columnCount(); ++col)
                    paint(row, col);
        }
        // An ID of 0 marks a sub-event without stages, where there is nothing to delete. This
        // overrides the general enabling of Delete above.
        m_currentID = qint32(idOf(0));
        if (m_currentID != 0)
            m_host.EnableTool(btnDelete);
        else
            m_host.DisableTool(btnDelete);
    } else if (m_objectType == ObjectType::Payments) {
        // The final payment is kept last: its order and default are fixed.
        for (int row = 0; row < rows; ++row)
            if (idOf(row, FinalPayment) != 0) {
                paint(row, vsfValues->colIndex(QStringLiteral("SortOrder")));
                paint(row, vsfValues->colIndex(QStringLiteral("Default")));
            }
    }
}

void frmGenericEdit::setStationeryTools(int row)
{
    // Both tools act on the linked stationery type. A sub-event with no link has an empty
    // StationeryTypeID, and a row of -1, which Delete passes when the sub-event is no longer
    // listed, turns them off as well. The range is tested first because isEmptyCell does not check
    // the row.
    if (row >= 0 && row < vsfValues->rowCount() && !isEmptyCell(row, StationeryTypeID)) {
        m_host.EnableTool(btnDelete);
        m_host.EnableTool(btnDetail);
    } else {
        m_host.DisableTool(btnDelete);
        m_host.DisableTool(btnDetail);
    }
}

void frmGenericEdit::rowChanged(int row)
{
    if (row < 0)
        return;
    // Keeps the ID apart from the grid's current row: deleting a stage and the reselection in
    // afterEdit work from this value.
    m_currentID = qint32(idOf(row));
    if (m_objectType == ObjectType::SubEventStationery) {
        setStationeryTools(row);
    } else if (m_objectType == ObjectType::TimelineStages) {
        if (isEmptyCell(row, ID))
            m_host.DisableTool(btnDelete);
        else
            m_host.EnableTool(btnDelete);
    }
}

int frmGenericEdit::rowOf(const QString &key, qint64 id, int from) const
{
    // IDs are compared as text, as loadList wrote them: 17 is searched as "17". A negative result
    // means that the column or the row was not found.
    const int col = vsfValues->colIndex(key);
    return col < 0 ? -1 : vsfValues->findRow(col, QString::number(id), from);
}

qint64 frmGenericEdit::idOf(int row, const QString &key) const
{
    // Returns 0 for a row or column that does not exist and for blank or non-numeric text, so
    // callers can treat 0 as no entry or, for FinalPayment, as a flag that is not set.
    const int col = vsfValues->colIndex(key);
    if (row < 0 || row >= vsfValues->rowCount() || col < 0)
        return 0;
    return vsfValues->text(row, col).toLongLong();
}

bool frmGenericEdit::isEmptyCell(int row, const QString &key) const
{
    // A missing column counts as empty. The row is not checked here, so callers pass one that
    // exists.
    const int col = vsfValues->colIndex(key);
    return col < 0 || vsfValues->text(row, col).isEmpty();
}

// ------------------------------------------------------------- editing

void frmGenericEdit::beforeEdit(int row, int col, bool &cancel)
{
    const QString key = vsfValues->columnKey(col);
    // Kept for afterEdit, which puts this text back if the store refuses the new one.
    m_textBeforeEdit = vsfValues->text(row, col);
    if (m_objectType == ObjectType::SubEventStationery) {
        cancel = true;
    } else if (m_objectType == ObjectType::TimelineStages) {
        // The name belongs to the sub-event rather than to the stage, and a row without an ID has
        // no stage that an edit could be stored in.
        cancel = key == SubEventName || isEmptyCell(row, ID);
    } else if (m_objectType == ObjectType::Payments) {
        const bool final = idOf(row, FinalPayment) != 0;
        // The final payment may be renamed but not deleted, so starting to edit a name also
        // switches Delete to suit the row. Its other columns stay fixed.
        if (key == KeyValueColumn) {
            if (final)
                m_host.DisableTool(btnDelete);
            else
                m_host.EnableTool(btnDelete);
        } else if (final) {
            cancel = true;
        }
    }
}

void frmGenericEdit::validateEdit(int row, int col, const QString &text, bool &cancel)
{
    const QString key = vsfValues->columnKey(col);
    const qint64 id = idOf(row);
    // The column is not looked at here, so a blank sequence takes this path as well as a blank
    // name. Delete works on m_currentID, which is why that is set first, and it may ask and be
    // declined; the reload left to afterEdit then brings the stored text back.
    if (m_objectType == ObjectType::TimelineStages && text.trimmed().isEmpty()) {
        // A cleared stage is deleted rather than stored empty.
        m_currentID = qint32(id);
        Delete();
        m_reloadAfterEdit = true;
        return;
    }
    try {
        // Converts to the column's type before storing: a tick becomes a bool, a number column an
        // int or Null, and the rest stays text. numberValue throws inside the try, so its refusal
        // gets the same message as the database's.
        QVariant value = text;
        if (isCheckColumn(m_objectType, key))
            value = text == QStringLiteral("True");
        else if (isNumberColumn(key))
            value = numberValue(text);
        m_store->setListValue(m_objectType, id, key, value);
    } catch (const ado::Error &e) {
        if (e.number() == ado::ErrorNumber::CannotStoreValue)
            MsgBox(QStringLiteral("The data that you tried to enter is too big for this field."), vbOKOnly, QString());
        else
            ErrorTrap::Show(e);
        // A tick that was not stored stays as it was; a text is put back.
        if (isCheckColumn(m_objectType, key))
            cancel = true;
        else
            m_restoreAfterEdit = true;
    }
}

void frmGenericEdit::afterEdit(int row, int col)
{
    if (m_reloadAfterEdit) {
        m_reloadAfterEdit = false;
        // Copied before the reload, because loadList selects the first row and thereby overwrites
        // m_currentID. If the stage has been deleted, Delete has already moved the ID to the row
        // that became current.
        const qint32 current = m_currentID;
        ErrorTrap::Run([this] { loadList(); });
        const int at = current == 0 ? -1 : rowOf(ID, current);
        if (at >= 0)
            vsfValues->setCurrentCell(at, vsfValues->colIndex(KeyValueColumn));
        return;
    }
    if (m_restoreAfterEdit) {
        m_restoreAfterEdit = false;
        // The row is tested again because the grid may have become shorter since the edit began.
        if (row < vsfValues->rowCount())
            vsfValues->setText(row, col, m_textBeforeEdit);
    }
}

void frmGenericEdit::beforeSort(int col, bool &cancel)
{
    if (m_objectType != ObjectType::TimelineStages)
        return;
    // The timeline stays in event type, sub-event and sequence order, all in
    // the direction the planner chose: each click on a caption turns it.
    cancel = true;
    // Must run before m_sortColumn is updated, as it compares with the column of the previous
    // click. Clicking one caption repeatedly gives ascending, descending, ascending; a click on a
    // different caption starts with ascending.
    m_sortOrder = col == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = col;
    const int stageOrder = vsfValues->colIndex(StageOrder);
    // Numeric sort values put 10 after 9, where text order would put it right after 1. A blank
    // sequence, as on a sub-event without stages, counts as -1 and so comes before 0 and above
    // when ascending.
    for (int row = 0; row < vsfValues->rowCount(); ++row) {
        const QString order = vsfValues->text(row, stageOrder);
        vsfValues->setSortValue(row, stageOrder, order.isEmpty() ? QVariant(qint64(-1)) : QVariant(order.toLongLong()));
    }
    QList<QPair<int, Qt::SortOrder>> keys;
    for (const QString &key : {QStringLiteral("EventType"), SubEventName, StageOrder})
        keys.append({vsfValues->colIndex(key), m_sortOrder});
    vsfValues->sortByColumns(keys);
}

// ------------------------------------------------------------- tools

void frmGenericEdit::Add()
{
    ErrorTrap::Run([this] {
        const qint32 eventType = chosenEventType();
        const int row = vsfValues->currentRow();
        QString parentName;
        qint32 parentID = 0;
        qint64 subEvent = 0;
        // These two kinds add below a sub-event, which is taken from the current row, so an empty
        // grid is refused. The sub-event's ID is in ID for stationery and in ID2 for the timeline;
        // the prompt receives it as parentID for stationery, while the store receives it for both.
        if (m_objectType == ObjectType::SubEventStationery || m_objectType == ObjectType::TimelineStages) {
            if (row < 0)
                throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("No sub-event has been chosen."));
            parentName = vsfValues->text(row, SubEventName);
            subEvent = idOf(row, m_objectType == ObjectType::SubEventStationery ? ID : QStringLiteral("ID2"));
            if (m_objectType == ObjectType::SubEventStationery)
                parentID = qint32(subEvent);
        }
        const int maxLength = m_store->definedSize(m_objectType, KeyValueColumn);
        // The entry is added on OK while the prompt is open: a refused one
        // keeps what was typed.
        qint64 added = 0;
        const QString text = frmAdd::Add(m_objectType, parentName, parentID, eventType, maxLength, this, [&](const QString &value) {
            added = m_store->addListEntry(m_objectType, eventType, value, subEvent);
            return true;
        });
        // Empty text means that nothing was added, so the grid and its current row are left alone.
        if (text.isEmpty())
            return;
        loadList();
        int at = -1;
        if (m_objectType == ObjectType::SubEventStationery) {
            // A stationery type can be linked to several sub-events, so the search for the type
            // starts at the first row of this sub-event. If sub-event 5 starts at row 3, the same
            // type at row 1 is passed over.
            const int first = rowOf(ID, subEvent);
            at = first < 0 ? -1 : rowOf(StationeryTypeID, added, first);
        } else if (m_objectType == ObjectType::TimelineStages) {
            // The first stage of the sub-event that bears the name.
            const int nameCol = vsfValues->colIndex(KeyValueColumn);
            for (int r = rowOf(QStringLiteral("ID2"), subEvent); r >= 0 && r < vsfValues->rowCount() && at < 0; ++r)
                if (idOf(r, QStringLiteral("ID2")) == subEvent && vsfValues->text(r, nameCol) == text)
                    at = r;
            // If the name is not found, or the sub-event has no row, no stage is current and the
            // ID is 0.
            m_currentID = at < 0 ? 0 : qint32(idOf(at));
        } else {
            m_currentID = qint32(added);
            at = rowOf(ID, added);
        }
        if (at >= 0)
            vsfValues->setCurrentCell(at, vsfValues->colIndex(KeyValueColumn));
        if (m_objectType == ObjectType::SubEventStationery)
            m_host.EnableTool(btnDetail);
        if (vsfValues->rowCount() == 1)
            m_host.EnableTool(btnDelete);
        m_host.RecalcLayout();
    });
}

bool frmGenericEdit::confirm(const QString &question)
{
    // Anything but Yes counts as a refusal, so dismissing the question deletes nothing.
    return MsgBox(question, vbYesNo + vbQuestion, appinfo::ProductName()) == vbYes;
}

void frmGenericEdit::Delete()
{
    // Asks first only where the entry is in use, then deletes through the store. An error from the
    // store leaves through the trap before removeRow is set, so the row stays in the grid as long
    // as its entry was not deleted.
    ErrorTrap::Run([this] {
        const int row = vsfValues->currentRow();
        if (row < 0 || row >= vsfValues->rowCount())
            return;
        const QString name = vsfValues->text(row, KeyValueColumn);
        const qint32 key = qint32(idOf(row));
        // Entries deleted from the list leave the grid without a reload.
        bool removeRow = false;
        switch (m_objectType) {
        case ObjectType::SubEvents:
            if (!m_store->subEventHasParties(key) ||
                confirm(QStringLiteral("The sub-event type ") + name + QStringLiteral(" has been assigned to several events.  ") +
                        QStringLiteral("If you delete the sub-event type ") + name + QStringLiteral(", the sub-events will be deleted ") +
                        QStringLiteral("from the respective events.  You will lose all information about ") +
                        QStringLiteral("the sub-events.  Do you want to continue?"))) {
                m_store->deleteSubEvent(key);
                removeRow = true;
            }
            break;
        case ObjectType::EventRoles:
            if (!m_store->roleInUse(key) ||
                confirm(QStringLiteral("The role ") + name + QStringLiteral(" has been assigned to participants in several events.  ") +
                        QStringLiteral("If you delete the role ") + name + QStringLiteral(", the participants that have been assigned the ") +
                        QStringLiteral("role of ") + name + QStringLiteral(" will have their roles removed.  Do you want to continue?"))) {
                m_store->deleteRole(key);
                removeRow = true;
            }
            break;
        case ObjectType::GuestCategories: {
            const QStringList events = m_store->eventsUsingGuestCategory(key);
            if (events.isEmpty() ||
                confirm(QStringLiteral("The guest category ") + name + QStringLiteral(" has been assigned to guests ") +
                        QStringLiteral("in the following events: ") + CrLf + lines(events) +
                        QStringLiteral("If you delete the guest category ") + name + QStringLiteral(" ") +
                        QStringLiteral("the guests that have been assigned this category will no longer be ") +
                        QStringLiteral("assigned to a category.  Do you want to continue?"))) {
                m_store->deleteGuestCategory(key);
                removeRow = true;
            }
            break;
        }
        case ObjectType::StationeryTypes:
            if (!m_store->stationeryTypeHasTemplates(key) ||
                confirm(QStringLiteral("The stationery type ") + name + QStringLiteral(" has stationery templates.  ") +
                        QStringLiteral("If you delete the stationery type ") + name + QStringLiteral(", you will lose ") +
                        QStringLiteral("the stationery template.  Do you want to continue?"))) {
                m_store->deleteStationeryType(key);
                removeRow = true;
            }
            break;
        case ObjectType::SubEventStationery: {
            // The link is identified by the pair of sub-event and stationery type: key holds the
            // sub-event's ID here, not that of the type.
            const qint32 type = qint32(idOf(row, StationeryTypeID));
            const QStringList events = m_store->eventsUsingStationeryLink(key, type);
            if (!events.isEmpty() &&
                !confirm(QStringLiteral("The stationery type ") + name + QStringLiteral(" is in use in the following areas. ") + CrLf +
                         lines(events) + QStringLiteral("If you delete the stationery type ") + name +
                         QStringLiteral(", you will lose ") +
                         QStringLiteral("the stationery defined in the events listed above.  Do you want to continue?")))
                break;
            m_store->deleteStationeryLink(key, type);
            // This list is reloaded instead of losing one row, since rows of the same sub-event
            // belong together. The sub-event's first row is then selected, and the tools follow
            // it.
            loadList();
            const int first = rowOf(ID, key);
            if (first >= 0)
                vsfValues->setCurrentCell(first, vsfValues->colIndex(KeyValueColumn));
            setStationeryTools(first);
            break;
        }
        case ObjectType::TimelineStages: {
            // Uses m_currentID rather than key, because validateEdit sets it to the stage whose
            // text was cleared before calling here.
            const QStringList events = m_store->eventsUsingStage(m_currentID);
            if (events.isEmpty() ||
                confirm(QStringLiteral("The event ") + name + QStringLiteral(" is in use in the following events. ") + CrLf +
                        lines(events) + QStringLiteral("If you delete the event ") + name + QStringLiteral(", ") +
                        QStringLiteral("the event will be deleted from the events listed above.  ") +
                        QStringLiteral("Do you want to continue?"))) {
                m_store->deleteStage(m_currentID);
                loadList();
            }
            // Read again whether or not the stage was deleted: after a reload the current row is a
            // different one, and it may be a sub-event without stages, for which Delete is turned
            // off.
            const int current = vsfValues->currentRow();
            if (vsfValues->rowCount() > 0) {
                m_currentID = qint32(idOf(current));
                if (current >= 0 && !isEmptyCell(current, ID))
                    m_host.EnableTool(btnDelete);
                else
                    m_host.DisableTool(btnDelete);
            }
            break;
        }
        case ObjectType::Payments: {
            // Tested before the question about use, because the final payment is refused whatever
            // the answer would be.
            if (m_store->isFinalPayment(key)) {
                MsgBox(QStringLiteral("This payment type cannot be deleted.  It is used as the final payment."), vbOKOnly + vbQuestion,
                       appinfo::ProductName());
                break;
            }
            const QStringList events = m_store->eventsUsingPaymentType(key);
            if (events.isEmpty() ||
                confirm(QStringLiteral("The payment type ") + name + QStringLiteral(" is in use in the following events:. ") + CrLf +
                        lines(events) + QStringLiteral("If you delete the payment type ") + name + QStringLiteral(", it ") +
                        QStringLiteral("also be removed from the list above.  Do you want to continue?"))) {
                m_store->deletePaymentType(key);
                removeRow = true;
            }
            break;
        }
        default:
            break;
        }
        if (removeRow)
            vsfValues->removeRow(row);
        if (vsfValues->rowCount() == 0) {
            m_host.DisableTool(btnDelete);
            m_host.RecalcLayout();
        }
    });
}

void frmGenericEdit::ShowDetails()
{
    const int row = vsfValues->currentRow();
    if (row < 0 || row >= vsfValues->rowCount())
        return;
    // Works out the stationery type and the mode for the designer: mode 2 from the list of types,
    // mode 1 from a sub-event's link. With other kinds, or a sub-event without a link, mode stays
    // 0 and nothing opens.
    qint32 type = 0;
    int mode = 0;
    if (m_objectType == ObjectType::StationeryTypes) {
        type = qint32(idOf(row));
        mode = 2;
    } else if (m_objectType == ObjectType::SubEventStationery && !isEmptyCell(row, StationeryTypeID)) {
        type = qint32(idOf(row, StationeryTypeID));
        mode = 1;
    }
    if (mode == 0)
        return;
    // For a sub-event's link this replaces the sub-event's ID with that of the stationery type,
    // until rowChanged next sets the field.
    m_currentID = type;
    ErrorTrap::Run([&] { frmStationeryDesign::EditStationery(-1, type, mode, QStringLiteral("Default"), this); });
}
