#include "frmTimeline.h"

#include "Fields.h"
#include "Grid.h"
#include "Help.h"
#include "Screen.h"
#include "TimelineStages.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "frmSongs.h"
#include "msgbox.h"
#include "userlocale.h"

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

const QString invalidData = QStringLiteral("Invalid data.  Please enter a valid value for this field.");
const QString cancelQuestion = QStringLiteral(
    "You have made changes.  Are you sure that you want to cancel and lose the changes that you have made?");

const QStringList columnKeys{QStringLiteral("StageOfEventID"), QStringLiteral("PartyID"),
                             QStringLiteral("EventOrder"),     QStringLiteral("EventTime"),
                             QStringLiteral("StageOfEvent"),   QStringLiteral("Song"),
                             QStringLiteral("SungBy"),         QStringLiteral("Notes")};

// A 16 x 16 push button, raised or pressed, with three dots for "choose".
QPixmap buttonPicture(bool pressed)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionButton option;
    option.rect = picture.rect();
    option.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    QApplication::style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter);
    painter.setPen(QApplication::palette().color(QPalette::ButtonText));
    const int offset = pressed ? 1 : 0;
    for (int x : {4, 7, 10})
        painter.drawPoint(x + offset, 10 + offset);
    return picture;
}

// The stage grid: draws the song button at the right edge of every Song cell
// and can close its open editor on request.
class MusicGrid : public controls::Grid
{
public:
    using controls::Grid::Grid;

    const QMap<QString, QPixmap> *pictures = nullptr;
    int songColumn = -1;
    int pressedRow = -1;

    // Commits the value of an open in-place editor and closes it.
    void finishEdit()
    {
        QWidget *editor = activeEditor();
        if (editor && state() == QAbstractItemView::EditingState) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        controls::Grid::paintEvent(event);
        if (!pictures || songColumn < 0)
            return;
        QPainter painter(viewport());
        for (int row = 0; row < rowCount(); ++row) {
            const QRect r = visualRect(model()->index(row, songColumn));
            if (!r.isValid() || !viewport()->rect().intersects(r))
                continue;
            const QPixmap picture = pictures->value(row == pressedRow ? QStringLiteral("ButtonDown")
                                                                      : QStringLiteral("ButtonUp"));
            painter.drawPixmap(r.right() - picture.width(), r.top() + (r.height() - picture.height()) / 2, picture);
        }
    }
};

MusicGrid *music(controls::Grid *grid)
{
    return static_cast<MusicGrid *>(grid);
}

void showUnexpected(const ado::Error &e)
{
    MsgBox(msgbox::UnexpectedErrorText(e.number(), e.description()), vbExclamation, appinfo::ProductName());
}

} // namespace

frmTimeline::frmTimeline(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTimeline"));
    setSizeGripEnabled(true);
    imlButtons.insert(QStringLiteral("ButtonUp"), buttonPicture(false));
    imlButtons.insert(QStringLiteral("ButtonDown"), buttonPicture(true));

    auto *grid = new MusicGrid(this);
    vsfMusic = grid;
    vsfMusic->setColumns(columnKeys, {QString(), QString(), QStringLiteral("Event Order"), QStringLiteral("Event Time"),
                                      QStringLiteral("Event Description"), QStringLiteral("Song"),
                                      QStringLiteral("Sung By"), QStringLiteral("Notes")});
    vsfMusic->setColumnHidden(column("StageOfEventID"), true);
    vsfMusic->setColumnHidden(column("PartyID"), true);
    // Widths at 15 twips to the pixel.
    const QList<QPair<const char *, int>> widths{
        {"EventOrder", 64}, {"EventTime", 64}, {"StageOfEvent", 119}, {"Song", 127}, {"SungBy", 64}, {"Notes", 64}};
    for (const auto &[key, width] : widths)
        vsfMusic->setColumnWidth(column(key), width);
    vsfMusic->setColumnAlignment(column("Song"), Qt::AlignLeft | Qt::AlignVCenter);
    vsfMusic->horizontalHeader()->setStretchLastSection(true);
    vsfMusic->verticalHeader()->setVisible(true);
    vsfMusic->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vsfMusic->setTextElideMode(Qt::ElideRight);
    vsfMusic->setSelectionBehavior(QAbstractItemView::SelectItems);
    vsfMusic->setEditable(true);
    vsfMusic->setUserSort(true);
    grid->pictures = &imlButtons;
    grid->songColumn = column("Song");
    vsfMusic->viewport()->installEventFilter(this);

    dtmTime = new controls::TimeField(vsfMusic);
    dtmTime->hide();

    const QStringList captions{QStringLiteral("&Add"), QStringLiteral("&Delete"), QStringLiteral("&OK"),
                               QStringLiteral("&Cancel"), QStringLiteral("&Help")};
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < int(cmdButtons.size()); ++i) {
        cmdButtons[i] = new QPushButton(captions[i], this);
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
    resize(640, 360);

    connect(vsfMusic, &controls::Grid::currentCellChanged, this, &frmTimeline::currentCellMoved);
    connect(vsfMusic, &controls::Grid::beforeEdit, this, &frmTimeline::beforeEdit);
    connect(vsfMusic, &controls::Grid::validateEdit, this,
            [this](int row, int col, const QString &text, bool &) { validateEdit(row, col, text); });
    connect(vsfMusic, &controls::Grid::afterEdit, this, &frmTimeline::afterEdit);
    connect(dtmTime, &QLineEdit::textChanged, this, &frmTimeline::timeChanged);
    // The popup time field gives its value to its cell before the grid
    // scrolls or sorts under it.
    const auto beforeScroll = [this] {
        if (!dtmTime->isHidden())
            putTimeBackAndStore();
    };
    connect(vsfMusic->verticalScrollBar(), &QScrollBar::valueChanged, this, beforeScroll);
    connect(vsfMusic->horizontalScrollBar(), &QScrollBar::valueChanged, this, beforeScroll);
    connect(vsfMusic->horizontalHeader(), &QHeaderView::sectionPressed, this, beforeScroll);
}

frmTimeline::~frmTimeline()
{
    // A dialog discarded without OK or Cancel leaves nothing behind.
    if (m_inTransaction && m_db && m_db->IsOpen())
        m_db->RollbackTrans();
}

void frmTimeline::Edit(qint32 lngPartyID, const QString &strPartyName, ado::ConnectionPtr cnnNuptiva)
{
    m_partyID = lngPartyID;
    m_db = std::move(cnnNuptiva);
    m_db->BeginTrans();
    m_inTransaction = true;
    m_partyName = strPartyName;
    Form_Load();
    exec();
}

int frmTimeline::column(const char *key) const
{
    return vsfMusic->colIndex(QString::fromLatin1(key));
}

qint32 frmTimeline::stageAt(int row) const
{
    return vsfMusic->text(row, column("StageOfEventID")).toInt();
}

void frmTimeline::Form_Load()
{
    const Screen::BusyScope busy;
    dtmTime->setDisplayFormat(m_timeFormat);
    m_changes = false;
    m_order.clear();
    for (const TimelineStages::Stage &stage : TimelineStages::Load(*m_db, m_partyID))
        m_order.append(stage.StageOfEventID);
    refresh();
    setWindowTitle(QStringLiteral("Timeline for the ") + m_partyName);
}

void frmTimeline::refresh(bool sortByOrder)
{
    QHash<qint32, TimelineStages::Stage> stages;
    for (const TimelineStages::Stage &stage : TimelineStages::Load(*m_db, m_partyID))
        stages.insert(stage.StageOfEventID, stage);
    m_order.removeIf([&stages](qint32 id) { return !stages.contains(id); });
    if (sortByOrder)
        std::stable_sort(m_order.begin(), m_order.end(), [&stages](qint32 a, qint32 b) {
            return stages.value(a).EventOrder < stages.value(b).EventOrder;
        });

    const int keepColumn = vsfMusic->currentColumn();
    {
        const QScopedValueRollback quiet(m_quiet, true);
        vsfMusic->clearRows();
        for (qint32 id : std::as_const(m_order)) {
            const TimelineStages::Stage &s = stages[id];
            const int row = vsfMusic->addRow({QString::number(s.StageOfEventID), QString::number(s.PartyID),
                                              QString::number(s.EventOrder),
                                              s.EventTime.isValid() ? userlocale::Format(s.EventTime, m_gridTimeFormat)
                                                                    : QString(),
                                              s.StageOfEvent, s.Song, s.SungBy, s.Notes});
            vsfMusic->setSortValue(row, column("EventOrder"), s.EventOrder);
            vsfMusic->setSortValue(row, column("EventTime"), s.EventTime.isValid() ? QVariant(s.EventTime) : QVariant());
        }
        if (vsfMusic->rowCount() > 0) {
            int row = 0;
            for (int r = 0; r < vsfMusic->rowCount(); ++r) {
                if (m_currentStage > 0 && stageAt(r) == m_currentStage)
                    row = r;
            }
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
    dtmTime->hide();
    restoreLook();
}

void frmTimeline::restoreLook()
{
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
    case 4: help::ShowContext(1042); break;
    default: break;
    }
}

void frmTimeline::Add()
{
    if (!dtmTime->isHidden())
        putTimeBackAndStore();
    const qint32 order = vsfMusic->rowCount() + 1;
    try {
        const qint32 id = TimelineStages::Add(*m_db, m_partyID, order);
        m_order.append(id);
        m_currentStage = id;
    } catch (const ado::Error &e) {
        showUnexpected(e);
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
    dtmTime->hide();
    m_timeCell = QPersistentModelIndex();
    const qint32 id = stageAt(row);
    try {
        TimelineStages::Delete(*m_db, id);
    } catch (const ado::Error &e) {
        showUnexpected(e);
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

void frmTimeline::RemoveCurrentRow(controls::Grid *grid)
{
    const int n = grid->rowCount();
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

void frmTimeline::currentCellMoved(int row, int col, int oldRow, int oldCol)
{
    if (!m_quiet && oldRow >= 0 && oldCol >= 0 && oldRow < vsfMusic->rowCount()) {
        if (oldCol == column("EventTime") && !dtmTime->isHidden())
            putTimeBack();
        if (!storeCell(oldRow, oldCol)) {
            // A value of the wrong type keeps the cursor in its cell.
            const QScopedValueRollback quiet(m_quiet, true);
            vsfMusic->setCurrentCell(oldRow, oldCol);
            m_currentStage = stageAt(oldRow);
            return;
        }
    }
    if (row >= 0 && col >= 0)
        m_currentStage = stageAt(row);
}

void frmTimeline::putTimeBack()
{
    const QString text = dtmTime->isBlank()        ? QString()
                         : dtmTime->time().isValid() ? dtmTime->text()
                                                     : dtmTime->property("tag").toString();
    dtmTime->hide();
    if (m_timeCell.isValid())
        vsfMusic->setText(m_timeCell.row(), m_timeCell.column(), text);
}

void frmTimeline::putTimeBackAndStore()
{
    const QPersistentModelIndex cell = m_timeCell;
    putTimeBack();
    if (cell.isValid())
        storeCell(cell.row(), cell.column());
}

bool frmTimeline::storeCell(int row, int col)
{
    const QString key = vsfMusic->columnKey(col);
    if (vsfMusic->isColumnHidden(col) || vsfMusic->rowCount() == 0)
        return true;
    try {
        TimelineStages::StoreCell(*m_db, stageAt(row), key, vsfMusic->text(row, col), m_gridTimeFormat);
    } catch (const ado::Error &e) {
        if (e.number() == TimelineStages::TypeMismatch) {
            MsgBox(invalidData, vbExclamation, appinfo::ProductName());
            return false;
        }
        showUnexpected(e);
    }
    return true;
}

void frmTimeline::beforeEdit(int row, int col, bool &cancel)
{
    if (col != column("EventTime")) {
        dtmTime->hide();
        return;
    }
    cancel = true;
    const QString text = vsfMusic->text(row, col);
    m_timeCell = QPersistentModelIndex(vsfMusic->model()->index(row, col));
    dtmTime->setGeometry(vsfMusic->cellRect(row, col));
    dtmTime->setText(text);
    dtmTime->setProperty("tag", text);
    dtmTime->show();
    dtmTime->setFocus(Qt::OtherFocusReason);
}

void frmTimeline::validateEdit(int row, int col, const QString &text)
{
    if (text != vsfMusic->text(row, col))
        m_changes = true;
}

void frmTimeline::afterEdit(int row, int col)
{
    if (col != column("EventOrder"))
        return;
    storeCell(row, col);
    m_currentStage = stageAt(row);
    refresh(true);
}

void frmTimeline::timeChanged()
{
    if (dtmTime->isHidden() || !m_timeCell.isValid() || !dtmTime->time().isValid())
        return;
    vsfMusic->setText(m_timeCell.row(), m_timeCell.column(), dtmTime->text());
}

bool frmTimeline::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vsfMusic->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton && songButtonPressed(press->position().toPoint()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmTimeline::songButtonPressed(const QPoint &position)
{
    MusicGrid *grid = music(vsfMusic);
    const QModelIndex index = vsfMusic->indexAt(position);
    if (!index.isValid() || index.column() != grid->songColumn)
        return false;
    const QRect cell = vsfMusic->visualRect(index);
    if (cell.right() - position.x() >= imlButtons.value(QStringLiteral("ButtonUp")).width())
        return false;

    const int row = index.row();
    const int songCol = grid->songColumn;
    vsfMusic->setCurrentCell(row, songCol);
    grid->pressedRow = row;
    vsfMusic->viewport()->update();
    const qint32 id = stageAt(row);
    QString picked;
    if (frmSongs::SelectSong(vsfMusic->text(row, QStringLiteral("StageOfEvent")), picked, this)) {
        const auto [song, sungBy] = TimelineStages::SplitSong(picked);
        vsfMusic->setText(row, songCol, song);
        vsfMusic->setText(row, column("SungBy"), sungBy);
        try {
            TimelineStages::StoreSong(*m_db, id, song, sungBy);
        } catch (const ado::Error &e) {
            showUnexpected(e);
        }
    }
    grid->pressedRow = -1;
    vsfMusic->viewport()->update();
    return true;
}

void frmTimeline::OK()
{
    music(vsfMusic)->finishEdit();
    if (vsfMusic->rowCount() > 0) {
        const int col = vsfMusic->currentColumn();
        vsfMusic->setCurrentCell(0, col >= 0 ? col : column("EventOrder"));
        vsfMusic->setCurrentCell(0, column("EventOrder"));
        vsfMusic->setCurrentCell(0, column("EventTime"));
    }
    try {
        m_db->CommitTrans();
    } catch (const ado::Error &e) {
        showUnexpected(e);
        return;
    }
    m_inTransaction = false;
    accept();
}

void frmTimeline::reject()
{
    if (m_inTransaction) {
        if (m_changes && MsgBox(cancelQuestion, vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes)
            return;
        try {
            m_db->RollbackTrans();
        } catch (const ado::Error &e) {
            showUnexpected(e);
            return;
        }
        m_inTransaction = false;
    }
    QDialog::reject();
}
