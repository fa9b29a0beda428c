/*
 * Edits the timeline of one party inside a single transaction. Edit opens the transaction, loads
 * the stages and runs the dialog; from then on each added, deleted or edited stage goes straight
 * to the database, OK commits and reject rolls back. The grid is a view rebuilt by refresh:
 * m_order holds the stage ids in display order, and m_currentStage names the stage the cursor
 * returns to. A cell is written as the cursor leaves it, through beforeCellMove and storeCell.
 * m_quiet holds that writing off while the code itself replaces or removes rows, and m_changes
 * decides whether cancelling asks first.
 */
#include "frmTimeline.h"

#include "controls/DialogSize.h"
#include "shell/ErrorTrap.h"
#include "controls/Fields.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "controls/Help.h"
#include "core/Screen.h"
#include "TimelineStages.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "frmSongs.h"
#include "msgbox.h"
#include "userlocale.h"
#include "shell/PageWidgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString cancelQuestion = QStringLiteral(
    "You have made changes.  Are you sure that you want to cancel and lose the changes that you have made?");

const QStringList columnKeys{QStringLiteral("StageOfEventID"), QStringLiteral("PartyID"),
                             QStringLiteral("EventOrder"),     QStringLiteral("EventTime"),
                             QStringLiteral("StageOfEvent"),   QStringLiteral("Song"),
                             QStringLiteral("SungBy"),         QStringLiteral("Notes")};

} // namespace

frmTimeline::frmTimeline(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTimeline"));
    setSizeGripEnabled(true);

    vsfMusic = new controls::Grid(this);
    PageWidgets::nameView(vsfMusic, QStringLiteral("Timeline"));
    vsfMusic->setColumns(columnKeys, {QString(), QString(), QStringLiteral("Event Order"), QStringLiteral("Event Time"),
                                      QStringLiteral("Event Description"), QStringLiteral("Song"),
                                      QStringLiteral("Sung By"), QStringLiteral("Notes")});
    vsfMusic->setColumnHidden(column("StageOfEventID"), true);
    vsfMusic->setColumnHidden(column("PartyID"), true);
    // Widths at 15 twips to the pixel.
    const QList<QPair<const char *, int>> widths{
        {"EventOrder", 64}, {"EventTime", 64}, {"StageOfEvent", 119}, {"Song", 127}, {"SungBy", 64}, {"Notes", 64}};
    // A column is never narrower than its caption.
    for (const auto &[key, width] : widths)
        vsfMusic->setColumnWidth(column(key), std::max(width, vsfMusic->horizontalHeader()->sectionSizeHint(column(key))));
    vsfMusic->setColumnAlignment(column("Song"), Qt::AlignLeft | Qt::AlignVCenter);
    vsfMusic->horizontalHeader()->setStretchLastSection(true);
    vsfMusic->verticalHeader()->setVisible(true);
    vsfMusic->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vsfMusic->setTextElideMode(Qt::ElideRight);
    vsfMusic->setSelectionBehavior(QAbstractItemView::SelectItems);
    vsfMusic->setColumnDataType(column("EventOrder"), controls::DataType::Long);
    vsfMusic->setColumnDataType(column("EventTime"), controls::DataType::Time);
    vsfMusic->setEditable(true);
    vsfMusic->setUserSort(true);

    m_timePopup = new controls::FloatingEditor(vsfMusic, controls::FloatingEditor::Kind::Time);
    m_timePopup->setColumns({column("EventTime")});
    m_timePopup->setLiveUpdate(true);
    dtmTime = m_timePopup->timeField();

    const QStringList captions{QStringLiteral("&Add"), QStringLiteral("&Delete"), QStringLiteral("&OK"),
                               QStringLiteral("&Cancel"), QStringLiteral("&Help")};
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < int(cmdButtons.size()); ++i) {
        cmdButtons[i] = new QPushButton(captions[i], this);
        // An auto-default button would become the default as it takes the focus; with this off,
        // Enter stays with OK.
        cmdButtons[i]->setAutoDefault(false);
        buttons->addWidget(cmdButtons[i]);
        connect(cmdButtons[i], &QPushButton::clicked, this, [this, i] { cmdButtons_Click(i); });
        if (i == 1)
            buttons->addStretch();
    }
    cmdButtons[2]->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vsfMusic);
    layout->addLayout(buttons);
    controls::rememberSize(this, QSize(std::max(640, GridDialogWidth(vsfMusic, layout)), 360));

    connect(vsfMusic, &controls::Grid::beforeRowColChange, this, &frmTimeline::beforeCellMove);
    // Keeps m_currentStage in step with the cursor, so a later refresh can find the same stage
    // even if its row has moved.
    connect(vsfMusic, &controls::Grid::afterRowColChange, this, [this](int, int, int row, int) {
        if (row >= 0)
            m_currentStage = stageAt(row);
    });
    connect(vsfMusic, &controls::Grid::validateEdit, this,
            [this](int row, int col, const QString &text, bool &) { validateEdit(row, col, text); });
    connect(vsfMusic, &controls::Grid::afterEdit, this, &frmTimeline::afterEdit);
    connect(vsfMusic, &controls::Grid::cellButtonClicked, this, &frmTimeline::songButtonPressed);
    // The popup time field gives its value to its cell before the grid
    // scrolls or sorts under it; the cell is written then.
    connect(m_timePopup, &controls::FloatingEditor::committed, this, [this](int row, int col) {
        if (!m_quiet)
            storeCell(row, col);
    });
}

// A dialog discarded without OK or Cancel leaves nothing behind: the
// transaction goes with it.
frmTimeline::~frmTimeline() = default;

// The transaction must be open before Form_Load and exec, since every write made in the dialog
// relies on it to be undone by Cancel. The connection is kept in m_db because the transaction
// works on it.
void frmTimeline::Edit(qint32 lngPartyID, const QString &strPartyName, ado::ConnectionPtr cnnNuptiva)
{
    m_partyID = lngPartyID;
    m_db = std::move(cnnNuptiva);
    m_transaction.emplace(*m_db);
    m_partyName = strPartyName;
    Form_Load();
    exec();
}

int frmTimeline::column(const char *key) const
{
    return vsfMusic->colIndex(QString::fromLatin1(key));
}

// Reads the id from the hidden first column, so it holds however the user has sorted the rows.
// Text that is no number gives 0, which refresh treats as no stage.
qint32 frmTimeline::stageAt(int row) const
{
    return vsfMusic->text(row, column("StageOfEventID")).toInt();
}

void frmTimeline::Form_Load()
{
    const Screen::BusyScope busy;
    dtmTime->setDisplayFormat(m_timeFormat);
    vsfMusic->setColumnFormat(column("EventTime"), m_gridTimeFormat);
    m_changes = false;
    // refresh only filters and sorts m_order and never adds to it, so the ids have to be collected
    // here first.
    m_order.clear();
    for (const TimelineStages::Stage &stage : TimelineStages::Load(*m_db, m_partyID))
        m_order.append(stage.StageOfEventID);
    refresh();
    fitDescriptions();
    setWindowTitle(QStringLiteral("Timeline for the ") + m_partyName);
}

// The stages' descriptions, songs and singers show whole, up to forty
// characters or so; the window widens with the columns.
void frmTimeline::fitDescriptions()
{
    for (const char *key : {"StageOfEvent", "Song", "SungBy"}) {
        const int col = column(key);
        const int least = vsfMusic->columnWidth(col);
        vsfMusic->resizeColumnToContents(col);
        // With an average character of 7 pixels the cap is 280: a song needing 350 gets 280, one
        // needing 200 gets 200, and one needing 90 keeps the column's earlier 119.
        vsfMusic->setColumnWidth(col, std::clamp(vsfMusic->columnWidth(col), least, fontMetrics().averageCharWidth() * 40));
    }
    // Runs after the columns have grown and only ever widens the window, so a larger remembered
    // size is kept.
    resize(std::max(width(), GridDialogWidth(vsfMusic, layout())), height());
}

// Rebuilds the grid from what the database holds now, in the order of m_order. Without sortByOrder
// the rows stay where they were, so a new stage remains at the end; with it they follow
// EventOrder.
void frmTimeline::refresh(bool sortByOrder)
{
    QHash<qint32, TimelineStages::Stage> stages;
    for (const TimelineStages::Stage &stage : TimelineStages::Load(*m_db, m_partyID))
        stages.insert(stage.StageOfEventID, stage);
    // Ids whose stage is no longer stored go first, so the lookups below always find an entry.
    m_order.removeIf([&stages](qint32 id) { return !stages.contains(id); });
    if (sortByOrder)
        std::stable_sort(m_order.begin(), m_order.end(), [&stages](qint32 a, qint32 b) {
            return stages.value(a).EventOrder < stages.value(b).EventOrder;
        });

    const int keepColumn = vsfMusic->currentColumn();
    {
        // Clearing the rows and placing the cursor would otherwise make beforeCellMove write cells
        // of rows that are being replaced.
        const QScopedValueRollback quiet(m_quiet, true);
        vsfMusic->clearRows();
        for (qint32 id : std::as_const(m_order)) {
            const TimelineStages::Stage &s = stages[id];
            const int row = vsfMusic->addRow({QString::number(s.StageOfEventID), QString::number(s.PartyID),
                                              QString::number(s.EventOrder),
                                              s.EventTime.isValid() ? userlocale::Format(s.EventTime, m_gridTimeFormat)
                                                                    : QString(),
                                              s.StageOfEvent, s.Song, s.SungBy, s.Notes});
            // Sorting by the number keeps 10 after 2, which the text would not; likewise times
            // sort by value and not by their formatted text.
            vsfMusic->setSortValue(row, column("EventOrder"), s.EventOrder);
            vsfMusic->setSortValue(row, column("EventTime"), s.EventTime.isValid() ? QVariant(s.EventTime) : QVariant());
            vsfMusic->setCellButton(row, column("Song"), true);
        }
        if (vsfMusic->rowCount() > 0) {
            // Row 0 is the fallback when the current stage is gone or none was set.
            int row = 0;
            for (int r = 0; r < vsfMusic->rowCount(); ++r) {
                if (m_currentStage > 0 && stageAt(r) == m_currentStage)
                    row = r;
            }
            // The cursor keeps its column across the rebuild, unless there was none or it is
            // hidden; then it goes to the event order.
            const bool shown = keepColumn >= 0 && !vsfMusic->isColumnHidden(keepColumn);
            vsfMusic->setCurrentCell(row, shown ? keepColumn : column("EventOrder"));
        }
    }
    afterRefresh();
}

void frmTimeline::afterRefresh()
{
    if (vsfMusic->rowCount() > 0 && vsfMusic->currentRow() >= 0)
        m_currentStage = stageAt(vsfMusic->currentRow());
    cmdButtons[1]->setEnabled(vsfMusic->rowCount() > 0);
    // The popup field was opened over a row that has just been replaced, so it must not write back
    // to it.
    m_timePopup->drop();
    restoreLook();
}

void frmTimeline::restoreLook()
{
    // Makes the row header as wide as the column header is high, giving a square corner. Fixing
    // the width also sets its minimum width, which GridDialogWidth takes into account.
    vsfMusic->verticalHeader()->setFixedWidth(vsfMusic->horizontalHeader()->sizeHint().height());
    vsfMusic->viewport()->update();
}

void frmTimeline::cmdButtons_Click(int index)
{
    switch (index) {
    case 0: Add(); break;
    case 1: Delete(); break;
    case 2: OK(); break;
    case 3: reject(); break;
    case 4: help::Show(help::Topic::Timeline); break;
    default: break;
    }
}

void frmTimeline::Add()
{
    // A time still in the popup is given to its cell first, because the refresh below drops the
    // popup and reloads the rows.
    m_timePopup->commit();
    // The new stage goes last: with four rows it gets order 5.
    const qint32 order = vsfMusic->rowCount() + 1;
    try {
        const qint32 id = TimelineStages::Add(*m_db, m_partyID, order);
        m_order.append(id);
        // Makes refresh put the cursor on the new stage. If the insert throws, neither m_order nor
        // m_currentStage has been touched.
        m_currentStage = id;
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
        return;
    }
    refresh();
    m_changes = true;
    cmdButtons[1]->setEnabled(true);
}

void frmTimeline::Delete()
{
    const int row = vsfMusic->currentRow();
    if (row < 0)
        return;
    // What was typed into the time field belongs to the stage going away.
    m_timePopup->drop();
    const qint32 id = stageAt(row);
    try {
        // The database goes first, so a failed delete leaves the grid and m_order as they were.
        TimelineStages::Delete(*m_db, id);
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
        return;
    }
    m_order.removeAll(id);
    RemoveCurrentRow(vsfMusic);
    if (vsfMusic->rowCount() == 0)
        cmdButtons[1]->setEnabled(false);
    else
        restoreLook();
    m_changes = true;
}

// Removes the current row and opens the editor in the row that takes its place, in the same
// column. The caller must make sure there is a current row.
void frmTimeline::RemoveCurrentRow(controls::Grid *grid)
{
    const int n = grid->rowCount();
    // r counts from 1, next from 0. Of five rows, removing the third (r = 3) gives next = 2, the
    // row that moved up; removing the fifth gives next = 3, the new last one; removing the only
    // row gives -1.
    const int r = grid->currentRow() + 1;
    const int col = grid->currentColumn();
    int next = -1; // counted from 0
    if (n == 1)
        next = -1;
    else if (r == 1)
        next = 0;
    else if (r == n)
        next = n - 2;
    else
        next = r - 1;
    {
        // The row's stage is already deleted, so leaving its cell must not try to store it.
        const QScopedValueRollback quiet(m_quiet, true);
        grid->removeRow(r - 1);
        if (next >= 0)
            grid->setCurrentCell(next, col);
    }
    if (next < 0) {
        m_currentStage = 0;
        return;
    }
    m_currentStage = stageAt(next);
    grid->startEdit(next, col);
}

// Writes the cell being left. Moves made under m_quiet, or from a cell that does not exist, have
// nothing to store.
void frmTimeline::beforeCellMove(int oldRow, int oldCol, int, int, bool &cancel)
{
    if (m_quiet || oldRow < 0 || oldCol < 0 || oldRow >= vsfMusic->rowCount())
        return;
    // A value of the wrong type keeps the cursor in its cell.
    cancel = !storeCell(oldRow, oldCol);
}

// Returns false only for a value of the wrong type, which is what holds the cursor in place. Any
// other database error is shown and still returns true, so the user can leave the cell. Hidden
// columns are never written.
bool frmTimeline::storeCell(int row, int col)
{
    const QString key = vsfMusic->columnKey(col);
    if (vsfMusic->isColumnHidden(col) || vsfMusic->rowCount() == 0)
        return true;
    try {
        TimelineStages::StoreCell(*m_db, stageAt(row), key, vsfMusic->valueFromText(col, vsfMusic->text(row, col)));
    } catch (const ado::Error &e) {
        if (e.number() == TimelineStages::TypeMismatch) {
            MsgBox(msgbox::InvalidDataText(), vbExclamation, appinfo::ProductName());
            return false;
        }
        ErrorTrap::Show(e);
    }
    return true;
}

// Only notes that something changed; the type is checked later, when storeCell writes the value.
void frmTimeline::validateEdit(int row, int col, const QString &text)
{
    if (text != vsfMusic->text(row, col))
        m_changes = true;
}

void frmTimeline::afterEdit(int row, int col)
{
    if (col != column("EventOrder"))
        return;
    // Must be stored before the refresh, which sorts by the order numbers in the database. A
    // refused number needs no handling here, as the refresh shows the stored one again.
    storeCell(row, col);
    m_currentStage = stageAt(row);
    refresh(true);
}

void frmTimeline::songButtonPressed(int row, int col)
{
    if (row < 0 || col != column("Song"))
        return;
    // The id is taken before the picker opens, so the song goes to the stage whose button was
    // pressed.
    const qint32 id = stageAt(row);
    // The song is stored as the picker's Select is pressed: a refused one
    // stays chosen in the picker, and the grid shows only what is stored.
    QString picked;
    const auto store = [&](const QString &choice) {
        const auto [song, sungBy] = TimelineStages::SplitSong(choice);
        TimelineStages::StoreSong(*m_db, id, song, sungBy);
        // A failed write throws before this line, so the picker never sees true for a song that
        // was not stored.
        return true;
    };
    if (!frmSongs::SelectSong(vsfMusic->text(row, QStringLiteral("StageOfEvent")), picked, this, store))
        return;
    const auto [song, sungBy] = TimelineStages::SplitSong(picked);
    vsfMusic->setText(row, col, song);
    vsfMusic->setText(row, column("SungBy"), sungBy);
}

void frmTimeline::OK()
{
    vsfMusic->commitEditor();
    if (vsfMusic->rowCount() > 0) {
        // Moving the cursor makes beforeCellMove store the cell it leaves. One move might go
        // nowhere: from row 0 in the event time the first changes nothing and the second leaves
        // the cell, while from row 0 in the event order only the third does.
        const int col = vsfMusic->currentColumn();
        vsfMusic->setCurrentCell(0, col >= 0 ? col : column("EventOrder"));
        vsfMusic->setCurrentCell(0, column("EventOrder"));
        vsfMusic->setCurrentCell(0, column("EventTime"));
    }
    try {
        m_transaction->commit();
    } catch (const ado::Error &e) {
        ErrorTrap::Show(e);
        return;
    }
    // With the transaction gone, a later reject finds nothing to ask about or roll back. A failed
    // commit returns earlier and keeps both the transaction and the dialog open.
    m_transaction.reset();
    accept();
}

// Escape and the title bar's close button arrive here as well as Cancel, so they get the same
// question and rollback. Answering anything but Yes, or a failing rollback, leaves the dialog open
// with its transaction.
void frmTimeline::reject()
{
    if (m_transaction) {
        if (m_changes && MsgBox(cancelQuestion, vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes)
            return;
        try {
            m_transaction->rollback();
        } catch (const ado::Error &e) {
            ErrorTrap::Show(e);
            return;
        }
        m_transaction.reset();
    }
    QDialog::reject();
}
