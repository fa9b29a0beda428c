/*
 * One modal dialog that either adds a checklist or a task to an event, or confirms which of the
 * two to delete. The static Add and Delete each build it, load it in mode 1 or 2, run it and turn
 * the outcome into a result code. A choice runs down one chain: event, sub-event, checklist lists,
 * option, then the state of OK. While m_filling is set, the combo and option handlers stay quiet,
 * so code that fills controls starts the chain itself. Adding stores from within accept, while the
 * dialog is still open; deleting only reports the choice.
 */
#include "frmEditCheckLists.h"

#include "ado/Connection.h"
#include "appinfo.h"
#include "controls/Fields.h"
#include "core/Screen.h"
#include "msgbox.h"
#include "shell/PageWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {


// Each entry's id travels as the item's data, which is what the lookups and the store read back
// later; the name is only for display.
void fillCombo(QComboBox *combo, const QList<CheckListStore::Entry> &entries)
{
    combo->clear();
    for (const CheckListStore::Entry &entry : entries)
        combo->addItem(entry.name, entry.id);
}

// The entry of that name, else the first.
void chooseByName(QComboBox *combo, const QString &name)
{
    // MatchFixedString compares the whole text but ignores case, so "venue" finds "Venue" but not
    // "Venue hire".
    const int index = combo->findText(name, Qt::MatchFixedString);
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

} // namespace

// Index 0 of the paired controls belongs to the task side and index 1 to the checklist side. The
// labels are numbered across both: 0 and 1 for the event rows, 2 to 6 for the task box, 7 for the
// checklist box.
frmEditCheckLists::frmEditCheckLists(const QString &dateFormat, const QString &timeFormat, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmEditCheckLists"));
    const QStringList labels{QStringLiteral("Event Name:"), QStringLiteral("Sub-Event:"),  QStringLiteral("Checklist:"),
                             QStringLiteral("Task:"),       QStringLiteral("Date:"),       QStringLiteral("Time:"),
                             QStringLiteral("Assigned to:"), QStringLiteral("Name:")};
    for (int i = 0; i < int(lblCheckList.size()); ++i)
        lblCheckList[i] = new QLabel(labels[i], this);

    cboEvents = new QComboBox(this);
    cboSubEvents = new QComboBox(this);
    optCheckList[0] = new QRadioButton(QStringLiteral("Task"), this);
    optCheckList[1] = new QRadioButton(QStringLiteral("Checklist"), this);
    fraCheckList[0] = new QGroupBox(this);
    fraCheckList[1] = new QGroupBox(this);
    for (int i = 0; i < 2; ++i) {
        cboCheckLists[i] = new QComboBox(fraCheckList[i]);
        cboCheckLists[i]->setMinimumContentsLength(24);
    }
    txtCheckListItem = new QLineEdit(fraCheckList[0]);
    txtCheckListItem->setMaxLength(255);
    dtmDate = new controls::DateField(fraCheckList[0]);
    dtmDate->setDisplayFormat(dateFormat);
    dtmTime = new controls::TimeField(fraCheckList[0]);
    dtmTime->setDisplayFormat(timeFormat);
    cboAssignedTo = new QComboBox(fraCheckList[0]);
    cboAssignedTo->setEditable(true);
    cboAssignedTo->setInsertPolicy(QComboBox::NoInsert);
    cboAssignedTo->lineEdit()->setMaxLength(255);
    cmdButton[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdButton[0]->setDefault(true);
    // OK starts disabled; taskTextChanged enables it when adding, loadDelete when deleting.
    cmdButton[0]->setEnabled(false);

    // The order must match the label texts above, since field i is named by label i;
    // cboCheckLists[1] therefore comes last, beside "Name:".
    const std::array<QWidget *, 8> fields{cboEvents, cboSubEvents, cboCheckLists[0], txtCheckListItem,
                                          dtmDate,   dtmTime,      cboAssignedTo,    cboCheckLists[1]};
    for (int i = 0; i < int(fields.size()); ++i)
        PageWidgets::nameBy(lblCheckList[i], fields[i]);

    auto *top = new QGridLayout;
    top->addWidget(lblCheckList[0], 0, 0);
    top->addWidget(cboEvents, 0, 1);
    top->addWidget(lblCheckList[1], 1, 0);
    top->addWidget(cboSubEvents, 1, 1);
    auto *options = new QHBoxLayout;
    options->addWidget(optCheckList[0]);
    options->addWidget(optCheckList[1]);
    options->addStretch();
    auto *task = new QGridLayout(fraCheckList[0]);
    task->addWidget(lblCheckList[2], 0, 0);
    task->addWidget(cboCheckLists[0], 0, 1, 1, 3);
    task->addWidget(lblCheckList[3], 1, 0);
    task->addWidget(txtCheckListItem, 1, 1, 1, 3);
    task->addWidget(lblCheckList[4], 2, 0);
    task->addWidget(dtmDate, 2, 1);
    task->addWidget(lblCheckList[5], 2, 2);
    task->addWidget(dtmTime, 2, 3);
    task->addWidget(lblCheckList[6], 3, 0);
    task->addWidget(cboAssignedTo, 3, 1, 1, 3);
    auto *checkList = new QGridLayout(fraCheckList[1]);
    checkList->addWidget(lblCheckList[7], 0, 0);
    checkList->addWidget(cboCheckLists[1], 0, 1);
    checkList->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addWidget(fraCheckList[0]);
    layout->addWidget(fraCheckList[1]);
    layout->addLayout(buttons);

    // currentIndexChanged also fires when code changes the index, so without the m_filling test a
    // half-filled combo would already start queries.
    connect(cboEvents, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            eventChanged();
    });
    connect(cboSubEvents, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            subEventChanged();
    });
    // Switching options toggles both buttons, one off and one on; acting only on the one turned on
    // runs optionChanged once per switch.
    for (int i = 0; i < 2; ++i)
        connect(optCheckList[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_filling)
                optionChanged(i);
        });
    connect(txtCheckListItem, &QLineEdit::textChanged, this, &frmEditCheckLists::taskTextChanged);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmEditCheckLists::accept);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmEditCheckLists::reject);
}

// The arguments go both ways: they preselect the event, sub-event and checklist, and after a
// successful store carry back the new ids and the chosen values. Lookups use the dialog's own
// db(), while the new rows are written through pageConnection.
int frmEditCheckLists::Add(AddArgs &args, ado::Connection &pageConnection, bool myCheckLists, const QString &dateFormat,
                           const QString &timeFormat, QWidget *owner)
{
    frmEditCheckLists dialog(dateFormat, timeFormat, owner);
    dialog.loadAdd(args.EventID, args.SubEventID, args.CheckListName, myCheckLists);
    int result = Cancelled;
    // Runs from accept, inside exec, so the captured references to args, result and dialog are
    // still alive. The args are assigned only once the store call has returned.
    dialog.m_store = [&] {
        const qint32 eventID = dialog.currentKey(dialog.cboEvents);
        const qint32 subEventID = dialog.currentKey(dialog.cboSubEvents);
        if (dialog.option() == 1) {
            const qint64 defID = dialog.cboCheckLists[1]->currentData().toLongLong();
            const QString name = dialog.cboCheckLists[1]->currentText();
            args.CheckListID = CheckListStore::AddCheckList(pageConnection, eventID, subEventID, defID, name, myCheckLists);
            args.CheckListName = name;
            result = CheckListChosen;
        } else {
            const qint64 checkListID = dialog.cboCheckLists[0]->currentData().toLongLong();
            const QString item = dialog.txtCheckListItem->text().trimmed();
            args.TaskID = CheckListStore::AddTask(pageConnection, checkListID, item, dialog.dtmDate->date(), dialog.dtmTime->time(),
                                                  dialog.cboAssignedTo->currentText().trimmed());
            args.CheckListID = checkListID;
            args.Item = item;
            result = TaskChosen;
        }
        args.EventID = eventID;
        args.SubEventID = subEventID;
        return true;
    };
    dialog.exec();
    return dialog.m_confirmed ? result : Cancelled;
}

// Deletes nothing itself: the result tells the caller whether the task or the whole checklist was
// confirmed.
int frmEditCheckLists::Delete(const DeleteArgs &args, bool myCheckLists, const QString &dateFormat,
                              const QString &timeFormat, QWidget *owner)
{
    frmEditCheckLists dialog(dateFormat, timeFormat, owner);
    dialog.loadDelete(args, myCheckLists);
    dialog.exec();
    if (!dialog.m_confirmed)
        return Cancelled;
    return dialog.option() == 0 ? TaskChosen : CheckListChosen;
}

// Gives 0 when nothing is selected, the same value as the blank sub-event row, so 0 stands for "no
// sub-event" in the store calls.
qint32 frmEditCheckLists::currentKey(QComboBox *combo) const
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

int frmEditCheckLists::option() const
{
    return optCheckList[1]->isChecked() ? 1 : 0;
}

// Selects the given event, or the first one if it is not in the list. The guard holds back the
// change signals, so eventChanged runs once at the end; with no events it does not run and the
// dependent lists stay empty.
void frmEditCheckLists::fillEvents(const QList<CheckListStore::Entry> &events, qint32 eventID)
{
    {
        const QScopedValueRollback filling(m_filling, true);
        fillCombo(cboEvents, events);
        const int index = cboEvents->findData(eventID);
        cboEvents->setCurrentIndex(index >= 0 ? index : (events.isEmpty() ? -1 : 0));
    }
    if (cboEvents->currentIndex() >= 0)
        eventChanged();
}

// Mode, sub-event and checklist name must be set before fillEvents, because the chain it starts
// reads them. With mine set, the user may pick among the open events; otherwise the one event is
// fixed.
void frmEditCheckLists::loadAdd(qint32 eventID, qint32 subEventID, const QString &checkListName, bool mine)
{
    m_mode = 1;
    m_mine = mine;
    m_subEventID = subEventID;
    m_checkListName = checkListName;
    setWindowTitle(QStringLiteral("Add Checklist or Task"));
    optCheckList[0]->setChecked(true);
    fillEvents(mine ? CheckListStore::OpenEvents(db()) : CheckListStore::OneEvent(db(), eventID), eventID);
    cboAssignedTo->addItems(CheckListStore::AssignableNames(db(), mine, eventID));
    // Adding items to an empty combo selects the first, which would put that name in the edit
    // field; clearing the text lets a new task start unassigned.
    cboAssignedTo->setEditText(QString());
    cboEvents->setEnabled(mine);
    optionChanged(option());
}

// Shows the selected row's values for confirmation only: every field is disabled, leaving just the
// options and the buttons usable.
void frmEditCheckLists::loadDelete(const DeleteArgs &args, bool mine)
{
    m_mode = 2;
    m_mine = mine;
    m_itemsExist = args.ItemsExist;
    m_itemID = args.ItemID;
    m_subEventID = args.SubEventID;
    m_checkListName = args.CheckListName;
    setWindowTitle(QStringLiteral("Delete Checklist or Task"));
    {
        // Task is preselected only if a task row exists and has text, otherwise Checklist. The
        // guard keeps optionChanged from running before the lists are filled.
        const QScopedValueRollback filling(m_filling, true);
        optCheckList[args.ItemsExist && !args.ChecklistItem.isEmpty() ? 0 : 1]->setChecked(true);
    }
    fillEvents(mine ? CheckListStore::OpenEvents(db()) : CheckListStore::OneEvent(db(), args.EventID), args.EventID);
    if (args.ChecklistItem.isEmpty())
        optCheckList[1]->setChecked(true);
    txtCheckListItem->setText(args.ChecklistItem);
    dtmDate->setText(args.DueDate);
    dtmTime->setText(args.TimeDue);
    cboAssignedTo->setEditText(args.AssignedTo);
    for (QWidget *w : std::initializer_list<QWidget *>{txtCheckListItem, cboEvents, cboSubEvents, cboCheckLists[0],
                                                       cboCheckLists[1], dtmDate, dtmTime, cboAssignedTo})
        w->setEnabled(false);
    // Has to be done here, since taskTextChanged leaves OK alone in mode 2.
    cmdButton[0]->setEnabled(true);
    optionChanged(option());
}

// Refills the sub-events, then the checklist lists. It reads m_subEventID but does not overwrite
// it: if 7 is wanted and the new event lacks it, the blank row is shown, yet 7 is selected again
// on returning to an event that has it.
void frmEditCheckLists::eventChanged()
{
    m_eventID = currentKey(cboEvents);
    m_eventTypeID = CheckListStore::EventTypeOf(db(), m_eventID);
    {
        const QScopedValueRollback filling(m_filling, true);
        cboSubEvents->clear();
        // The blank row with id 0 means the event itself and is always present, which is why the
        // combo is enabled below only when it holds more than one row.
        cboSubEvents->addItem(QString(), 0);
        for (const CheckListStore::Entry &entry : CheckListStore::DatedSubEvents(db(), m_eventID))
            cboSubEvents->addItem(entry.name, entry.id);
        const int index = cboSubEvents->findData(m_subEventID);
        cboSubEvents->setCurrentIndex(index >= 0 ? index : 0);
        if (m_mode == 1)
            cboSubEvents->setEnabled(cboSubEvents->count() > 1);
    }
    FillChecklistLists();
}

// Only a choice made by the user gets here, so this is where the remembered sub-event changes,
// including to 0 for the blank row.
void frmEditCheckLists::subEventChanged()
{
    m_subEventID = currentKey(cboSubEvents);
    FillChecklistLists();
}

// The first list holds the event's existing checklists. The second depends on the mode: defaults
// not yet used when adding, the event's own checklists when deleting. It then settles which
// options are available.
void frmEditCheckLists::FillChecklistLists()
{
    const qint32 eventID = currentKey(cboEvents);
    const qint32 subEventID = currentKey(cboSubEvents);
    fillCombo(cboCheckLists[0], CheckListStore::EventCheckLists(db(), eventID, subEventID));
    chooseByName(cboCheckLists[0], m_checkListName);
    bool taskEnabled = cboCheckLists[0]->count() > 0;
    if (m_mode == 1) {
        fillCombo(cboCheckLists[1], CheckListStore::UnusedDefaults(db(), eventID, m_eventTypeID, subEventID));
    } else {
        fillCombo(cboCheckLists[1], CheckListStore::EventCheckLists(db(), eventID, subEventID));
        // When deleting, the task option depends on a task having been passed in, not on whether
        // the event has checklists.
        taskEnabled = m_itemID != 0;
    }
    chooseByName(cboCheckLists[1], m_checkListName);
    optCheckList[0]->setEnabled(taskEnabled);
    const bool checkListEnabled = cboCheckLists[1]->count() > 0;
    optCheckList[1]->setEnabled(checkListEnabled);
    // Moves off an option that has just become unavailable, for example when adding to an event
    // that has no checklist yet but has unused defaults.
    if (!taskEnabled && checkListEnabled)
        optCheckList[1]->setChecked(true);
    // Needed even if the option did not change, because toggled is not emitted then and the
    // enabled states depend on the new lists.
    optionChanged(option());
}

// Enables the fields of the chosen side and disables those of the other, then has taskTextChanged
// work out OK again.
void frmEditCheckLists::optionChanged(int chosen)
{
    const Screen::BusyScope busy;
    if (m_mode == 2) {
        // Only the two options and the buttons can be used; without a task
        // row only the checklist can go.
        if (!m_itemsExist) {
            optCheckList[0]->setEnabled(false);
            fraCheckList[0]->setEnabled(false);
        }
        // Leaving here keeps the fields disabled as loadDelete set them; the code below would
        // enable one side again.
        return;
    }
    const bool task = chosen == 0;
    for (int i = 2; i <= 6; ++i)
        lblCheckList[i]->setEnabled(task);
    for (QWidget *w : std::initializer_list<QWidget *>{cboCheckLists[0], txtCheckListItem, dtmDate, dtmTime, cboAssignedTo})
        w->setEnabled(task);
    const bool names = cboCheckLists[1]->count() > 0;
    lblCheckList[7]->setEnabled(!task && names);
    cboCheckLists[1]->setEnabled(!task && names);
    taskTextChanged();
}

// Decides whether OK is available when adding. The option button must itself be enabled, since a
// disabled one can still be checked. A task text of spaces only counts as empty.
void frmEditCheckLists::taskTextChanged()
{
    if (m_mode != 1)
        return;
    if (option() == 1)
        cmdButton[0]->setEnabled(optCheckList[1]->isEnabled() && cboCheckLists[1]->count() > 0);
    else
        // Without a checklist to put it in, a task cannot be added.
        cmdButton[0]->setEnabled(optCheckList[0]->isEnabled() && cboCheckLists[0]->count() > 0 &&
                                 !txtCheckListItem->text().trimmed().isEmpty());
}

// Checks come first, then the store, then closing; each failure returns with the dialog still open
// and the entries kept. Only a new task is checked, for readable date and time and for a duplicate
// in its checklist.
void frmEditCheckLists::accept()
{
    if (m_mode == 1 && option() == 0) {
        if (!dtmDate->isValidText() || !dtmTime->isValidText()) {
            MsgBox(msgbox::InvalidDataText(), vbExclamation, appinfo::ProductName());
            (dtmDate->isValidText() ? static_cast<QWidget *>(dtmTime) : dtmDate)->setFocus();
            return;
        }
        // Trimmed just as the store step does it, so the name tested for duplicates is the name
        // that gets written.
        const QString text = txtCheckListItem->text().trimmed();
        if (CheckListStore::TaskExists(db(), cboCheckLists[0]->currentData().toLongLong(), text)) {
            MsgBox(QStringLiteral("An item already exists with the same name in the ") + cboCheckLists[0]->currentText() +
                       QStringLiteral(" checklist!"),
                   vbInformation, appinfo::ProductName());
            return;
        }
    }
    // Mode 2 has no store step and goes straight on to confirm.
    if (m_mode == 1 && !controls::RunStoreOnOK(m_store))
        return;
    // Add and Delete read this flag rather than the value of exec, so it is set only once nothing
    // can stop the dialog from closing.
    m_confirmed = true;
    QDialog::accept();
}
