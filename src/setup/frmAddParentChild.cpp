/*
 * Shows one modal dialog that adds or deletes either a parent entry or a child entry of a setup
 * list, with a radio button to choose between the two. The static Add and Delete build a dialog,
 * hand their arguments to run, and read the outcome from its members once exec returns. prepare
 * sets captions, limits and the starting choice from the mode and object type before the dialog is
 * shown. Adding can store the entry from within accept, so a failed store leaves the dialog open;
 * deleting only reports which of the two was confirmed. The option is 0 for the parent, 1 for the
 * child and -1 after a cancel.
 */
#include "frmAddParentChild.h"

#include "controls/LabelledName.h"
#include "controls/StoreOnOK.h"
#include "core/CDBConnection.h"
#include "core/Module1.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

frmAddParentChild::frmAddParentChild(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAddParentChild"));
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        // Both radio buttons have the dialog as parent, so Qt's auto-exclusion lets at most one be
        // checked; the toggled handler reacts only to the one switched on.
        optPC[i] = new QRadioButton(this);
        txtValue[i] = new QLineEdit(this);
        cboValue[i] = new QComboBox(this);
        cboValue[i]->setEditable(true);
        // Without NoInsert, Enter would add the typed text to the list as an item without data,
        // and accept would then take it for a listed entry with id 0.
        cboValue[i]->setInsertPolicy(QComboBox::NoInsert);
        cboValue[i]->hide();
        cboValue[i]->installEventFilter(this);
        cboValue[i]->lineEdit()->installEventFilter(this);
        layout->addWidget(optPC[i]);
        layout->addWidget(txtValue[i]);
        layout->addWidget(cboValue[i]);
        connect(optPC[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optionChosen(i);
        });
        // textEdited fires for typing only, so the setText calls in prepare don't switch the
        // option. editTextChanged also fires for changes made by code, which is why
        // comboTextChanged checks the choice itself.
        connect(txtValue[i], &QLineEdit::textEdited, this, [this, i] { textChanged(i); });
        connect(cboValue[i], &QComboBox::editTextChanged, this, [this, i] { comboTextChanged(i); });
    }
    auto *buttons = new QHBoxLayout;
    cmdButton[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdButton[0]->setDefault(true);
    cmdButton[0]->setEnabled(false);
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    layout->addLayout(buttons);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmAddParentChild::accept);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmAddParentChild::reject);
    setMinimumWidth(300);
}

// id goes in as the caller's default and comes back as the id of the entry confirmed. After a
// cancel the result is false, value is empty, defaultOption is -1 and id is as it was passed.
bool frmAddParentChild::Add(QString &value, int &defaultOption, qint32 &id, int objectType, const QString &parentName,
                            const QString &childName, qint32 eventTypeID, bool disableChild, QWidget *owner,
                            const Store &store)
{
    frmAddParentChild dialog(owner);
    dialog.m_store = store;
    dialog.m_id = id;
    dialog.m_eventTypeID = eventTypeID;
    dialog.run(1, defaultOption, objectType, parentName, childName, disableChild);
    id = dialog.m_id;
    value = dialog.m_value;
    return dialog.m_confirmed;
}

// Deletes nothing itself: it sets no store function, so the caller must do the deletion when this
// gives true, for the entry that defaultOption then names.
bool frmAddParentChild::Delete(int &defaultOption, int objectType, const QString &parentName, const QString &childName,
                               bool disableChild, QWidget *owner)
{
    frmAddParentChild dialog(owner);
    dialog.run(2, defaultOption, objectType, parentName, childName, disableChild);
    return dialog.m_confirmed;
}

// The members must be set before prepare, which reads them. defaultOption is both the option to
// start with and, once exec returns, the one confirmed or -1.
void frmAddParentChild::run(int mode, int &defaultOption, int objectType, const QString &parentName, const QString &childName,
                            bool disableChild)
{
    m_dialogMode = mode;
    m_objectType = objectType;
    m_parentName = parentName;
    m_childName = childName;
    m_defaultOption = defaultOption;
    m_disableChild = disableChild;
    prepare();
    exec();
    defaultOption = m_defaultOption;
}

void frmAddParentChild::prepare()
{
    const QScopedValueRollback preparing(m_preparing, true);
    const bool add = m_dialogMode == 1;
    // This default holds where a case below doesn't replace it, so adding an event type's or
    // expense category's child needs only a parent name. disableChild counts for checklists when
    // adding and for event types when deleting.
    bool childEnabled = !m_parentName.isEmpty();
    QString caption, parentCaption, childCaption;
    int parentLimit = 100, childLimit = 50;
    switch (m_objectType) {
    case EventTypes:
        caption = add ? QStringLiteral("Add an Event Type or Sub-Event") : QStringLiteral("Delete an Event Type or Sub-Event");
        parentCaption = add ? QStringLiteral("Add an Event Type:") : QStringLiteral("Delete an Event Type:");
        childCaption = (add ? QStringLiteral("Add a Sub-Event for ") : QStringLiteral("Delete a Sub-Event for ")) +
                       m_parentName + QLatin1Char(':');
        if (!add)
            childEnabled = !m_disableChild;
        break;
    case ExpenseCategories:
        caption = add ? QStringLiteral("Add an Expense Category or Expense Item")
                      : QStringLiteral("Delete an Expense Category or Expense Item");
        parentCaption = add ? QStringLiteral("Add an Expense Category:") : QStringLiteral("Delete Expense Category:");
        childCaption = (add ? QStringLiteral("Add an Expense Item for ") : QStringLiteral("Delete an Expense Item for ")) +
                       m_parentName + QLatin1Char(':');
        parentLimit = 50;
        childLimit = 75;
        if (!add)
            childEnabled = !m_childName.isEmpty();
        break;
    default:
        caption = add ? QStringLiteral("Add a Checklist or Task") : QStringLiteral("Delete a Checklist or Task");
        parentCaption = add ? QStringLiteral("Add a Checklist to ") + m_parentName : QStringLiteral("Delete a Checklist");
        if (add)
            childCaption = m_disableChild ? QStringLiteral("(No checklist selected)")
                                          : QStringLiteral("Add a task to the ") + m_childName + QStringLiteral(" checklist:");
        else
            childCaption = QStringLiteral("Delete a task from the ") + m_parentName + QStringLiteral(" checklist:");
        parentLimit = 40;
        childLimit = 100;
        childEnabled = add ? !m_disableChild : !m_childName.isEmpty();
        break;
    }
    setWindowTitle(caption);
    optPC[0]->setText(parentCaption);
    optPC[1]->setText(childCaption);
    // Each choice names the box or list under it.
    for (int i = 0; i < 2; ++i) {
        const QString name = controls::withoutShortcutMarks(optPC[i]->text());
        txtValue[i]->setAccessibleName(name);
        cboValue[i]->setAccessibleName(name);
    }
    txtValue[0]->setMaxLength(parentLimit);
    txtValue[1]->setMaxLength(childLimit);
    cboValue[0]->lineEdit()->setMaxLength(parentLimit);
    cboValue[1]->lineEdit()->setMaxLength(childLimit);
    optPC[1]->setEnabled(childEnabled);
    txtValue[1]->setEnabled(childEnabled);
    // When deleting, the boxes only show the names concerned; the choice is made with the radio
    // buttons alone.
    if (!add) {
        txtValue[0]->setText(m_parentName);
        txtValue[1]->setText(m_childName);
        txtValue[0]->setEnabled(false);
        txtValue[1]->setEnabled(false);
    }
    if (comboMode()) {
        for (int i = 0; i < 2; ++i) {
            txtValue[i]->hide();
            cboValue[i]->show();
        }
        fillExpenseLists();
    }
    // A disabled option is never the chosen one.
    int option = m_defaultOption == 1 ? 1 : 0;
    // The parent option is never disabled here, so the swap lands on a usable one. For example, a
    // starting option of 1 with the child disabled becomes 0, and a -1 left by an earlier cancel
    // has already become 0 above.
    if (!optPC[option]->isEnabled())
        option = 1 - option;
    m_defaultOption = option;
    optPC[option]->setChecked(true);
    // toggled fires only on a change of state, so the direct call makes sure the OK button and the
    // lists match the choice. It also overrides whatever the text changes during filling did to
    // the OK button.
    optionChosen(option);
}

void frmAddParentChild::fillExpenseLists()
{
    CDBConnection db;
    cboValue[0]->clear();
    // Offers only the categories the event type doesn't yet have as a default. The CategoryID kept
    // as item data is what accept hands on for a picked entry.
    ado::Recordset rs = db->Open(QStringLiteral("SELECT CategoryID, Category FROM ExpenseCategories WHERE CategoryID NOT IN "
                                                "(SELECT CategoryID FROM DefExpenseCategories WHERE EventTypeID = ?) "
                                                "ORDER BY Category"),
                                 {m_eventTypeID});
    for (; !rs.EOF_(); rs.MoveNext())
        cboValue[0]->addItem(rs["Category"].toString(), rs["CategoryID"].toInt());
    // Qt makes the first item added to an empty combo box current, so the index is set explicitly;
    // findText gives -1 when the name isn't listed, which leaves nothing selected.
    cboValue[0]->setCurrentIndex(cboValue[0]->findText(m_parentName, Qt::MatchExactly));
    cboValue[1]->clear();
    // Suggests items that the same category has under other event types but not under this one: if
    // it has Band and DJ elsewhere and DJ here, only Band is listed. The IS NOT NULL matters,
    // since a single null in the inner list would make NOT IN reject every row.
    ado::Recordset items = db->Open(
        QStringLiteral("SELECT DISTINCT DefExpenseItems.Item FROM (DefExpenseItems INNER JOIN DefExpenseCategories ON "
                       "DefExpenseItems.DefExpCatID = DefExpenseCategories.DefExpCatID) INNER JOIN ExpenseCategories ON "
                       "DefExpenseCategories.CategoryID = ExpenseCategories.CategoryID "
                       "WHERE ExpenseCategories.Category = ? AND DefExpenseItems.Item NOT IN "
                       "(SELECT DefExpenseItems.Item FROM (DefExpenseItems INNER JOIN DefExpenseCategories ON "
                       "DefExpenseItems.DefExpCatID = DefExpenseCategories.DefExpCatID) INNER JOIN ExpenseCategories ON "
                       "DefExpenseCategories.CategoryID = ExpenseCategories.CategoryID "
                       "WHERE ExpenseCategories.Category = ? AND DefExpenseCategories.EventTypeID = ? "
                       "AND DefExpenseItems.Item IS NOT NULL) ORDER BY DefExpenseItems.Item"),
        {m_parentName, m_parentName, m_eventTypeID});
    for (; !items.EOF_(); items.MoveNext())
        cboValue[1]->addItem(items["Item"].toString(), 0);
    cboValue[1]->setCurrentIndex(cboValue[1]->findText(m_parentName, Qt::MatchExactly));
    if (cboValue[0]->currentIndex() < 0)
        cboValue[0]->setEditText(QString());
    if (cboValue[1]->currentIndex() < 0)
        cboValue[1]->setEditText(QString());
}

int frmAddParentChild::chosen() const
{
    // Gives 0 also while neither button is checked, as during the filling of the lists.
    return optPC[1]->isChecked() ? 1 : 0;
}

QString frmAddParentChild::inputText(int index) const
{
    return comboMode() ? cboValue[index]->currentText() : txtValue[index]->text();
}

void frmAddParentChild::optionChosen(int index)
{
    if (m_dialogMode == 2) {
        cmdButton[0]->setEnabled(true);
        cmdButton[1]->setEnabled(true);
        return;
    }
    cmdButton[0]->setEnabled(!inputText(index).trimmed().isEmpty());
    // Only the chosen list stays enabled, whereas the plain text boxes are left alone so that
    // typing in the other one can switch the option through textChanged.
    if (comboMode()) {
        cboValue[index]->setEnabled(true);
        cboValue[1 - index]->setEnabled(false);
    }
    // While preparing, the dialog isn't shown yet; showEvent sets the first focus instead.
    if (!m_preparing)
        focusInput(index);
}

void frmAddParentChild::textChanged(int index)
{
    // Checking the button runs optionChosen through the toggled signal, so typing in a box is
    // enough to choose it.
    if (!optPC[index]->isChecked())
        optPC[index]->setChecked(true);
    cmdButton[0]->setEnabled(!txtValue[index]->text().trimmed().isEmpty());
}

void frmAddParentChild::comboTextChanged(int index)
{
    if (!comboMode() || chosen() != index)
        return;
    cmdButton[0]->setEnabled(!cboValue[index]->currentText().trimmed().isEmpty());
}

void frmAddParentChild::focusInput(int index)
{
    QWidget *input = comboMode() ? static_cast<QWidget *>(cboValue[index]) : static_cast<QWidget *>(txtValue[index]);
    // isVisibleTo tells whether the input would show along with the dialog, so the hidden one of
    // each text box and list pair never gets the focus.
    if (input->isEnabled() && input->isVisibleTo(this))
        input->setFocus(Qt::OtherFocusReason);
}

void frmAddParentChild::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    focusInput(chosen());
}

bool frmAddParentChild::eventFilter(QObject *watched, QEvent *event)
{
    // Key releases are watched on both the combo box and its line edit, as either may receive
    // them. The event still goes on to the base class after the type-ahead.
    if (event->type() == QEvent::KeyRelease && comboMode()) {
        for (QComboBox *combo : cboValue) {
            if (watched == combo || watched == combo->lineEdit()) {
                const auto *key = static_cast<QKeyEvent *>(event);
                Module1::ComboTypeAhead(combo, *key);
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The result members are set only after the store has succeeded, so until then a later cancel
// still reports nothing added.
void frmAddParentChild::accept()
{
    const int option = chosen();
    if (m_dialogMode == 1) {
        const QString text = inputText(option).trimmed();
        if (text.isEmpty())
            return;
        qint32 id = m_id;
        if (comboMode()) {
            const QComboBox *combo = cboValue[option];
            const int index = combo->currentIndex();
            // Typing doesn't move the current index, so it may still point at an entry picked
            // earlier. Its id counts only if the text still equals that entry; otherwise the id
            // passed to Add is kept. A listed expense item gives 0.
            if (index >= 0 && combo->itemText(index) == combo->currentText())
                id = combo->itemData(index).toInt();
        }
        // Without a store function the input is accepted as it is and storing is left to the
        // caller.
        if (m_store && !controls::RunStoreOnOK([&] { return m_store(text, option, id); }))
            return;
        m_value = text;
        m_id = id;
    }
    m_defaultOption = option;
    m_confirmed = true;
    QDialog::accept();
}

// Escape and the window's close button end here too, so they report the same cancelled state as
// the Cancel button.
void frmAddParentChild::reject()
{
    m_defaultOption = -1;
    m_value.clear();
    m_confirmed = false;
    QDialog::reject();
}
