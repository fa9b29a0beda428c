/*
 * Runs the page where default checklists are kept: a tree of event types, sub-events and
 * checklists on the left, the selected checklist's tasks in a grid on the right. Display opens a
 * connection and fills the event type box, whose choice rebuilds the tree; a selected node then
 * sets the current event type and checklist and refills the grid. Tree keys carry both the kind of
 * node and its database key, and most actions start by taking them apart. Add and Delete also
 * depend on which side was last active. Database work needs the connection that lives from Display
 * to Unload.
 */
#include "frmDefaultCheckLists.h"

#include "CheckListStore.h"

#include "ado/Error.h"
#include "appinfo.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "msgbox.h"
#include "setup/frmAddParentChild.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {


// The prefix must be three characters long, because idOf drops exactly three: "CHK" with 42 gives
// "CHK42". Event types use "ETP", sub-events "SUB" and checklists "CHK", so equal numbers from
// different tables do not clash in the tree.
QString defaultKeyOf(const char *prefix, qint64 id)
{
    return QString::fromLatin1(prefix) + QString::number(id);
}

bool isDuplicate(const ado::Error &e)
{
    return e.number() == ado::ErrorNumber::DuplicateKey;
}

} // namespace

// Only builds and wires the widgets; no data is read until Display, since there is no connection
// before that.
frmDefaultCheckLists::frmDefaultCheckLists(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmDefaultCheckLists"), parent), m_host(host)
{
    lblHeader = PageWidgets::headerLabel(QString(), this);
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    cboEvents = new QComboBox(left);
    leftLayout->addWidget(PageWidgets::fieldLabel(QStringLiteral("Show Checklist For Event Type:"), cboEvents, left));
    leftLayout->addWidget(cboEvents);
    tvwChecklists = new controls::KeyedTree(left);
    PageWidgets::nameView(tvwChecklists, QStringLiteral("Checklists"));
    tvwChecklists->setHeaderHidden(true);
    tvwChecklists->setLabelEditing(true);
    const QStyle *style = QApplication::style();
    tvwChecklists->addImage(QStringLiteral("EventTypes"), style->standardIcon(QStyle::SP_DirClosedIcon));
    tvwChecklists->addImage(QStringLiteral("SubEvent"), style->standardIcon(QStyle::SP_DirOpenIcon));
    tvwChecklists->addImage(QStringLiteral("CheckList"), style->standardIcon(QStyle::SP_FileIcon));
    leftLayout->addWidget(tvwChecklists, 1);

    szrCheckListItems = new QGroupBox(QStringLiteral("No Checklist Selected"), this);
    auto *rightLayout = new QVBoxLayout(szrCheckListItems);
    auto *sorts = new QHBoxLayout;
    optSort[0] = new QRadioButton(QStringLiteral("Sort Ascending"), szrCheckListItems);
    optSort[1] = new QRadioButton(QStringLiteral("Sort Descending"), szrCheckListItems);
    optSort[0]->setChecked(true);
    sorts->addWidget(optSort[0]);
    sorts->addWidget(optSort[1]);
    sorts->addStretch();
    rightLayout->addLayout(sorts);
    vsfCheckListItems = new controls::Grid(szrCheckListItems);
    PageWidgets::nameView(vsfCheckListItems, QStringLiteral("Checklist Items"));
    // Other methods rely on this order and these keys: validateEdit and Delete read the task's key
    // from column 1, Delete reads its text from column 2, and validateEdit passes the column key
    // on as the name of the field to store.
    vsfCheckListItems->setColumns({QStringLiteral("DefCheckListID"), QStringLiteral("DefCheckListItemID"),
                                   QStringLiteral("CheckListItem"), QStringLiteral("Month"), QStringLiteral("Week"),
                                   QStringLiteral("Day"), QStringLiteral("SortOrder")},
                                  {QStringLiteral("DefCheckListID"), QStringLiteral("DefCheckListItemID"),
                                   QStringLiteral("Checklist Item"), QStringLiteral("# Months"), QStringLiteral("# Weeks"),
                                   QStringLiteral("# Days"), QStringLiteral("Day Of Order")});
    vsfCheckListItems->setColumnHidden(0, true);
    vsfCheckListItems->setColumnHidden(1, true);
    vsfCheckListItems->setColumnMaxLength(2, 255);
    for (int col = 3; col <= 6; ++col)
        vsfCheckListItems->setColumnAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    vsfCheckListItems->verticalHeader()->setVisible(true);
    vsfCheckListItems->verticalHeader()->setFixedWidth(18);
    vsfCheckListItems->setEditable(true);
    vsfCheckListItems->setStretchLastColumn(true);
    rightLayout->addWidget(vsfCheckListItems, 1);
    // Stays disabled until nodeClicked gets a checklist, because an event type or sub-event has no
    // tasks to edit.
    szrCheckListItems->setEnabled(false);

    mnuCheckLists = new QMenu(this);
    mnuPopUpCopy = mnuCheckLists->addAction(QStringLiteral("Copy"));
    mnuPopUpPaste = mnuCheckLists->addAction(QStringLiteral("Paste"));

    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(szrCheckListItems);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 700});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addWidget(splitter, 1);

    // Filling the box changes its index. Without the guard, the first item added in Load would
    // reach comboChosen, which would blank the remembered event type before Load has looked it up.
    connect(cboEvents, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            comboChosen();
    });
    connect(tvwChecklists, &controls::KeyedTree::nodeClick, this,
            [this](QTreeWidgetItem *node) { nodeClicked(controls::KeyedTree::keyOf(node)); });
    // Labels can be edited only on checklists; event types and sub-events are refused here, so
    // afterLabelEdit can take its key for a checklist's.
    connect(tvwChecklists, &controls::KeyedTree::beforeLabelEdit, this,
            [](const QString &key, bool &cancel) { cancel = !key.startsWith(QLatin1String("CHK")); });
    connect(tvwChecklists, &controls::KeyedTree::afterLabelEdit, this, &frmDefaultCheckLists::afterLabelEdit);
    // A click beside the nodes opens no menu. RightClick has to run before the menu pops up,
    // because it enables or disables Copy and Paste for that node.
    connect(tvwChecklists, &controls::KeyedTree::nodeRightClick, this, [this](const QString &key, const QPoint &pos) {
        if (key.isEmpty())
            return;
        RightClick(key);
        mnuCheckLists->popup(pos);
    });
    connect(mnuPopUpCopy, &QAction::triggered, this, &frmDefaultCheckLists::Copy);
    connect(mnuPopUpPaste, &QAction::triggered, this, &frmDefaultCheckLists::Paste);
    // The clicked signal comes once for a user's click; toggled would come from both buttons at
    // each change and fill the grid twice.
    for (QRadioButton *option : optSort)
        connect(option, &QRadioButton::clicked, this, &frmDefaultCheckLists::FillChecklistItems);
    connect(vsfCheckListItems, &controls::Grid::validateEdit, this, &frmDefaultCheckLists::validateEdit);
    // Together with eventFilter this keeps m_leftActive, from which Add and Delete decide between
    // a checklist and a task.
    connect(vsfCheckListItems, &controls::Grid::gotFocus, this, [this] { m_leftActive = false; });
    tvwChecklists->installEventFilter(this);
    left->installEventFilter(this);
    szrCheckListItems->installEventFilter(this);

    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
}

frmDefaultCheckLists::~frmDefaultCheckLists() = default;

// "CHK42" gives 42. An empty key, or one without a number after the prefix, gives 0, which the
// page uses for "none".
qint64 frmDefaultCheckLists::idOf(const QString &key)
{
    return key.mid(3).toLongLong();
}

bool frmDefaultCheckLists::eventFilter(QObject *watched, QEvent *event)
{
    // Focus in the tree marks the left side even when it came by keyboard; the grid reports its
    // own focus through gotFocus.
    if (watched == tvwChecklists && event->type() == QEvent::FocusIn) {
        m_leftActive = true;
    } else if (event->type() == QEvent::MouseButtonPress && watched != tvwChecklists) {
        // A click on a panel outside its tree or grid marks it and moves the focus in.
        const bool left = watched != szrCheckListItems;
        // Set directly and not left to the focus change, because a disabled grid takes no focus
        // and would not report it.
        m_leftActive = left;
        if (left)
            tvwChecklists->setFocus();
        else if (vsfCheckListItems->isEnabled())
            vsfCheckListItems->setFocus();
    }
    // The event is passed on, so the widgets still handle the click or focus change themselves.
    return Page::eventFilter(watched, event);
}

void frmDefaultCheckLists::Display(const QVariantList &arguments)
{
    // Without an argument the page shows the planner's own checklists.
    m_mine = arguments.value(0, true).toBool();
    ErrorTrap::Run([this] { Load(); });
}

void frmDefaultCheckLists::Load()
{
    m_db = std::make_unique<CDBConnection>();
    m_host.EnableTool(QStringLiteral("btnAdd"));
    lblHeader->setText(m_mine ? QStringLiteral("My Default Checklists") : QStringLiteral("Default Checklists for Clients"));
    {
        const QScopedValueRollback filling(m_filling, true);
        cboEvents->clear();
        cboEvents->addItem(QStringLiteral("View All Event Types"), 0);
        for (const CheckListStore::Entry &type : CheckListStore::EventTypes(*m_db->DBConnection()))
            cboEvents->addItem(type.name, type.id);
        // Finds the event type last chosen by its name. No match gives -1, which falls back to
        // item 0; that item carries the value 0, which the queries take as every event type.
        const int index = cboEvents->findText(m_host.SetupEventType(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        cboEvents->setCurrentIndex(index > 0 ? index : 0);
    }
    // Called by hand because the guard held back the box's signals; this is what first fills the
    // tree.
    comboChosen();
}

// Drops the copied checklist and the connection; the next Display makes a new connection through
// Load.
void frmDefaultCheckLists::Unload()
{
    Page::Unload();
    m_copiedKey.clear();
    m_db.reset();
}

void frmDefaultCheckLists::comboChosen()
{
    // The first item is remembered as an empty name, so the next Load finds no match and shows all
    // event types again.
    m_host.SetSetupEventType(cboEvents->currentIndex() > 0 ? cboEvents->currentText() : QString());
    // A copy does not outlive a change of event type. Paste rebuilds the tree without coming
    // through here, so one copy can be pasted several times.
    m_copiedKey.clear();
    FillChecklistTree();
}

// Adds the event types and sub-events first, as a checklist needs its parent node in place, then
// the checklists, and finally selects the first event type.
void frmDefaultCheckLists::FillChecklistTree()
{
    ErrorTrap::Run([this] {
        ado::Connection &db = *m_db->DBConnection();
        const qint32 typeID = cboEvents->currentData().toInt();
        tvwChecklists->hide();
        tvwChecklists->clearNodes();
        QString lastType;
        for (const CheckListStore::TypeRow &row : CheckListStore::EventTypeTree(db, typeID)) {
            const QString typeKey = defaultKeyOf("ETP", row.EventTypeID);
            // An event type with three sub-events comes as three rows; only the first of such a
            // run adds its node.
            if (typeKey != lastType) {
                tvwChecklists->addNode({}, typeKey, row.EventType, 1);
                lastType = typeKey;
            }
            // The key holds no event type, so a sub-event gets one node in the whole tree, under
            // the first event type that lists it.
            if (row.SubEventID != 0 && !tvwChecklists->hasNode(defaultKeyOf("SUB", row.SubEventID))) {
                tvwChecklists->addNode(typeKey, defaultKeyOf("SUB", row.SubEventID), row.SubEventName, 2);
                tvwChecklists->expandNode(typeKey);
            }
        }
        for (const CheckListStore::DefaultRow &row : CheckListStore::Defaults(db, m_mine, typeID)) {
            const QString parent = row.SubEventID != 0 ? defaultKeyOf("SUB", row.SubEventID) : defaultKeyOf("ETP", row.EventTypeID);
            // For a sub-event it is not enough that the node exists; it must hang under the
            // default's own event type. A default of type 2 and sub-event 7 is not placed when
            // "SUB7" sits under "ETP1".
            const bool placed = tvwChecklists->hasNode(parent) &&
                                (row.SubEventID == 0 ||
                                 tvwChecklists->parentKey(parent) == defaultKeyOf("ETP", row.EventTypeID));
            if (!placed) {
                // Only a default whose event type or sub-event is gone is removed.
                if (!CheckListStore::PlaceExists(db, row.EventTypeID, row.SubEventID))
                    CheckListStore::DeleteDefault(db, row.DefCheckListID);
                continue;
            }
            tvwChecklists->addNode(parent, defaultKeyOf("CHK", row.DefCheckListID), row.CheckListName, 3);
            tvwChecklists->ensureVisible(defaultKeyOf("CHK", row.DefCheckListID));
        }
        tvwChecklists->show();
        const QStringList roots = tvwChecklists->rootKeys();
        // Selecting is paired with nodeClicked so that the current keys, the Delete tool, the
        // title and the grid all match the selected node.
        if (!roots.isEmpty()) {
            tvwChecklists->selectNode(roots.first());
            nodeClicked(roots.first());
        } else {
            vsfCheckListItems->clearRows();
        }
    });
    // Stands outside the trap, so the tree comes back even when filling failed while it was
    // hidden.
    tvwChecklists->show();
}

void frmDefaultCheckLists::nodeClicked(const QString &key)
{
    // Taken from the root above the node, however deep it lies, so Add knows the event type when a
    // sub-event or checklist is selected.
    m_currentEventType = qint32(idOf(tvwChecklists->rootKey(key)));
    const bool checkList = key.startsWith(QLatin1String("CHK"));
    // With 0 no checklist is current, and the refill below runs with that key and not with the
    // previous checklist's.
    m_currentCheckList = checkList ? idOf(key) : 0;
    if (checkList) {
        m_host.EnableTool(QStringLiteral("btnDelete"));
        szrCheckListItems->setTitle(tvwChecklists->nodeText(key) + QStringLiteral(" Checklist Items"));
    } else {
        m_host.DisableTool(QStringLiteral("btnDelete"));
        szrCheckListItems->setTitle(QStringLiteral("No Checklist Selected"));
    }
    szrCheckListItems->setEnabled(checkList);
    m_host.RecalcLayout();
    FillChecklistItems();
}

void frmDefaultCheckLists::FillChecklistItems()
{
    ErrorTrap::Run([this] {
        // The tasks are read before the grid is cleared, so a failed read leaves the rows that
        // were shown.
        const QList<CheckListStore::DefaultItem> items =
            CheckListStore::DefaultItems(*m_db->DBConnection(), m_currentCheckList, optSort[1]->isChecked());
        controls::Grid *grid = vsfCheckListItems;
        grid->beginRefresh();
        grid->clearRows();
        // A task without an order number shows a blank cell, while months, weeks and days show 0.
        for (const CheckListStore::DefaultItem &item : items)
            grid->addRow({QString::number(item.DefCheckListID), QString::number(item.DefCheckListItemID),
                          item.CheckListItem, QString::number(item.Month), QString::number(item.Week),
                          QString::number(item.Day), item.SortOrder.isNull() ? QString() : item.SortOrder.toString()});
        grid->endRefresh();
        grid->autoSizeColumns(2, grid->columnCount() - 1, 100);
    });
}

// Stores a cell as soon as its edit ends; there is no separate save. The grid's text goes on as
// typed, and the store decides whether the column can take it.
void frmDefaultCheckLists::validateEdit(int row, int col, const QString &text, bool &cancel)
{
    if (vsfCheckListItems->rowCount() == 0)
        return;
    // Caught here and not by the error trap, because a value of the wrong type must also set
    // cancel to refuse the edit.
    try {
        CheckListStore::StoreDefaultItemCell(*m_db->DBConnection(), vsfCheckListItems->text(row, 1).toLongLong(),
                                             vsfCheckListItems->columnKey(col), text);
    } catch (const ado::Error &e) {
        if (e.number() == CheckListStore::TypeMismatch) {
            MsgBox(msgbox::InvalidDataText(), vbExclamation, appinfo::ProductName());
            cancel = true;
        } else {
            ErrorTrap::Show(e);
        }
    }
}

void frmDefaultCheckLists::Add()
{
    ErrorTrap::Run([this] {
        // Ends a cell edit still open, so that it is dealt with before the dialog appears.
        vsfCheckListItems->commitEditor();
        // Level 0 stands for a checklist and 1 for a task, here and in Delete; the side last
        // active gives the starting choice.
        int level = m_leftActive ? 0 : 1;
        const QString selected = tvwChecklists->selectedKey();
        if (selected.isEmpty())
            return;
        QString parentName, childName, place;
        bool disableChild = false;
        // With a checklist selected, a new checklist goes beside it under the same parent and a
        // new task goes into it. With an event type or sub-event selected there is no checklist to
        // hold a task, so that choice is disabled.
        if (selected.startsWith(QLatin1String("CHK"))) {
            place = tvwChecklists->parentKey(selected);
            parentName = tvwChecklists->nodeText(place);
            childName = tvwChecklists->nodeText(selected);
            m_currentCheckList = idOf(selected);
        } else {
            place = selected;
            parentName = tvwChecklists->nodeText(selected);
            disableChild = true;
            m_currentCheckList = 0;
        }
        // The name is added on OK while the dialog is open: a duplicate is
        // told and keeps what was typed.
        ado::Connection &db = *m_db->DBConnection();
        // Place "SUB7" gives sub-event 7; place "ETP3" gives 0, a checklist directly under the
        // event type.
        const qint32 subEventID = place.startsWith(QLatin1String("SUB")) ? qint32(idOf(place)) : 0;
        qint64 newID = 0;
        // Returning true tells the dialog that the value is stored. Errors other than a duplicate
        // are thrown on to the trap around the whole method, and newID carries the new checklist's
        // key out to the tree.
        const auto store = [&](const QString &value, int chosen, qint32) {
            try {
                if (chosen == 0)
                    newID = CheckListStore::AddDefault(db, m_currentEventType, subEventID, value, m_mine);
                else
                    CheckListStore::AddDefaultItem(db, m_currentCheckList, value);
                return true;
            } catch (const ado::Error &e) {
                if (!isDuplicate(e))
                    throw;
                MsgBox(QStringLiteral("You alreadt have a checklist named ") + value +
                           QStringLiteral(".  Duplicate names are not allowed."),
                       vbInformation, appinfo::ProductName());
                return false;
            }
        };
        QString text;
        qint32 id = 0;
        if (!frmAddParentChild::Add(text, level, id, frmAddParentChild::CheckLists, parentName, childName, 0, disableChild,
                                    window(), store))
            return;
        // The new node goes into the tree as it stands, without a rebuild, which would move the
        // selection back to the first event type.
        if (level == 0) {
            const QString key = defaultKeyOf("CHK", newID);
            tvwChecklists->addNode(place, key, text, 3);
            tvwChecklists->setSortedRoots(true);
            tvwChecklists->setSortedRoots(false);
            tvwChecklists->selectNode(key);
            nodeClicked(key);
        } else {
            FillChecklistItems();
        }
    });
}

void frmDefaultCheckLists::Delete()
{
    ErrorTrap::Run([this] {
        vsfCheckListItems->commitEditor();
        const QString selected = tvwChecklists->selectedKey();
        // A task too can be deleted only while its checklist is selected in the tree.
        if (!selected.startsWith(QLatin1String("CHK")))
            return;
        int level = m_leftActive ? 0 : 1;
        const QString name = tvwChecklists->nodeText(selected);
        const qint64 defID = idOf(selected);
        const int row = vsfCheckListItems->currentRow();
        // The grid may be empty or have no current row; the task key then stays 0, and choosing to
        // delete a task does nothing.
        const bool task = vsfCheckListItems->rowCount() > 0 && row >= 0;
        const QString childName = task ? vsfCheckListItems->text(row, 2) : QString();
        const qint64 taskID = task ? vsfCheckListItems->text(row, 1).toLongLong() : 0;
        if (!frmAddParentChild::Delete(level, frmAddParentChild::CheckLists, name, childName, false, window()))
            return;
        ado::Connection &db = *m_db->DBConnection();
        if (level == 1) {
            if (taskID == 0)
                return;
            // The database comes first, so when the delete fails the row stays in the grid.
            CheckListStore::DeleteDefaultItem(db, taskID);
            vsfCheckListItems->removeRow(row);
            return;
        }
        // Looked up before deleting, since the events' checklists go together with the default. If
        // there are any, the user has to agree a second time; an event with two such checklists is
        // named twice.
        const QStringList events = CheckListStore::EventsUsingDefault(db, defID);
        if (!events.isEmpty()) {
            QString question = QStringLiteral("\nThe checklist ") + name + QStringLiteral(" is being used in the following events: ");
            for (const QString &event : events)
                question += QLatin1Char('\n') + event;
            question += QStringLiteral("\nIf you delete the checklist, the checklist will be deleted "
                                       "from the events listed.  Are you sure that you want to delete the checklist ") +
                        name + QLatin1Char('?');
            if (MsgBox(question, vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes)
                return;
        }
        CheckListStore::DeleteDefault(db, defID);
        // Sent only when events lost checklists; deleting an unused default changes nothing
        // outside this page.
        if (!events.isEmpty())
            emit m_host.Changes().checklistsChanged(db, 0);
        tvwChecklists->removeNode(selected);
        // The tree may have moved its selection to another node, so the current checklist, title
        // and grid are brought into line with it.
        const QString now = tvwChecklists->selectedKey();
        if (!now.isEmpty())
            nodeClicked(now);
    });
}

void frmDefaultCheckLists::afterLabelEdit(const QString &key, QString &text, bool &cancel)
{
    // Both text and cancel go back to the tree: the label takes the trimmed name, or a name of
    // blanks alone is refused.
    text = text.trimmed();
    if (text.isEmpty()) {
        MsgBox(QStringLiteral("A checklist must have a name."), vbExclamation, appinfo::ProductName());
        cancel = true;
        return;
    }
    try {
        CheckListStore::RenameDefault(*m_db->DBConnection(), idOf(key), text);
        // Built from the new text because the edit is not yet finished here, and cancel could
        // still refuse it.
        szrCheckListItems->setTitle(text + QStringLiteral(" Checklist Items"));
    } catch (const ado::Error &e) {
        cancel = true;
        if (isDuplicate(e))
            MsgBox(QStringLiteral("There already is a checklist named ") + text +
                       QStringLiteral(" here.  The checklist keeps its name."),
                   vbInformation, appinfo::ProductName());
        else
            ErrorTrap::Show(e);
    }
}

// A checklist can be pasted only onto the kind of node it was copied from. Copied from under
// "SUB7", it may go to "SUB12" but not to "ETP3". A checklist is refused as a target, since no
// copied parent has the prefix "CHK".
bool frmDefaultCheckLists::pasteAllowed(const QString &target) const
{
    if (m_copiedKey.isEmpty())
        return false;
    return target.left(3) == m_copiedParentKey.left(3);
}

void frmDefaultCheckLists::RightClick(const QString &key)
{
    // The node is selected first, so the title and grid show the same checklist the menu will act
    // on. Copy and Paste then use m_rightClicked, not the tree's selection.
    tvwChecklists->selectNode(key);
    nodeClicked(key);
    m_rightClicked = key;
    mnuPopUpCopy->setEnabled(key.startsWith(QLatin1String("CHK")));
    mnuPopUpPaste->setEnabled(pasteAllowed(key));
}

void frmDefaultCheckLists::Copy()
{
    if (!m_rightClicked.startsWith(QLatin1String("CHK")))
        return;
    // Only the key, the parent's key and the name are noted. The tasks are read when pasting, so
    // changes made to them after copying are included.
    m_copiedKey = m_rightClicked;
    m_copiedParentKey = tvwChecklists->parentKey(m_copiedKey);
    m_copiedName = tvwChecklists->nodeText(m_copiedKey);
}

void frmDefaultCheckLists::Paste()
{
    if (!pasteAllowed(m_rightClicked))
        return;
    ErrorTrap::Run([this] {
        const QString target = m_rightClicked;
        const bool sub = target.startsWith(QLatin1String("SUB"));
        // Target "SUB7" under "ETP3" gives type 3 and sub-event 7; target "ETP3" gives type 3 and
        // sub-event 0.
        const qint32 typeID = qint32(idOf(sub ? tvwChecklists->parentKey(target) : target));
        const qint32 subEventID = sub ? qint32(idOf(target)) : 0;
        qint64 copy = 0;
        try {
            copy = CheckListStore::PasteDefault(*m_db->DBConnection(), idOf(m_copiedKey), typeID, subEventID);
        } catch (const ado::Error &e) {
            if (!isDuplicate(e))
                throw;
            // Nothing was stored in this case, so the tree can stay as it is and the copy can
            // still be pasted elsewhere.
            MsgBox(tvwChecklists->nodeText(target) + QStringLiteral(" already has a check list named ") + m_copiedName,
                   vbInformation, appinfo::ProductName());
            return;
        }
        // The rebuild ends with the first event type selected, so the new copy has to be selected
        // after it.
        FillChecklistTree();
        const QString key = defaultKeyOf("CHK", copy);
        // FillChecklistTree shows its own errors and returns normally, so the copy's node may be
        // absent after a failed fill.
        if (tvwChecklists->hasNode(key)) {
            tvwChecklists->selectNode(key);
            nodeClicked(key);
        }
    });
}
