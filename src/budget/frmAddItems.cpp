/*
 * A modal dialog with two static entry points: one adds an expense item to one or all worksheets
 * of a category, the other confirms an item's deletion. Add gives the dialog an m_store callback,
 * which OK runs while the dialog is still open, so a refused insert leaves the typed name in
 * place. Delete sets no callback and only reports the answer. Both read the result from the
 * dialog's members once exec() has returned.
 */
#include "frmAddItems.h"

#include "BudgetStore.h"
#include "DialogButtons.h"
#include "TextLimit.h"
#include "controls/StoreOnOK.h"
#include "ado/Connection.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void reportFailure(const ado::Error &e)
{
    MsgBox(e.description());
}

} // namespace

QString frmAddItems::Add(const QString &Category, qint32 EventID, qint32 CategoryID, qint32 VendorAssignmentID,
                         ado::Connection &cnnNuptiva, QWidget *parent)
{
    Q_UNUSED(Category)
    frmAddItems dialog(Mode::Add, {}, parent);
    // Captures Add's arguments by reference, which holds because exec() returns before they go out
    // of scope. The branch for all worksheets returns true even after failures: addToAll has told
    // them by then, and a second OK would meet duplicates in the worksheets already filled.
    dialog.m_store = [&](const QString &item, bool all) {
        if (all) {
            addToAll(item, EventID, CategoryID, cnnNuptiva);
            return true;
        }
        try {
            BudgetStore(cnnNuptiva).addItem(VendorAssignmentID, item);
            return true;
        } catch (const ado::Error &e) {
            reportFailure(e);
            return false;
        }
    };
    dialog.exec();
    return dialog.m_ok ? dialog.m_item : QString();
}

void frmAddItems::addToAll(const QString &item, qint32 EventID, qint32 CategoryID, ado::Connection &db)
{
    BudgetStore store(db);
    QList<CategoryWorksheet> worksheets;
    try {
        // Read on the caller's connection, so that worksheets its open
        // transaction has made are listed too.
        worksheets = store.categoryWorksheets(EventID, CategoryID);
    } catch (const ado::Error &e) {
        reportFailure(e);
        return;
    }
    // The try sits inside the loop so that one refusal does not stop the rest: of three worksheets
    // where the second already has "Cake", the first and third get it and the second brings a
    // warning.
    for (const CategoryWorksheet &worksheet : worksheets) {
        try {
            store.addItem(worksheet.VendorAssignmentID, item);
        } catch (const ado::Error &e) {
            if (e.number() == ado::ErrorNumber::DuplicateKey)
                MsgBox(worksheet.CompanyName + QStringLiteral(" already has an item named ") + item + QStringLiteral("  ")
                           + QStringLiteral("Duplicates are not aloud, so it will not be added for this vendor."),
                       vbExclamation | vbOKOnly, appinfo::ProductName());
            else
                reportFailure(e);
        }
    }
}

bool frmAddItems::Delete(const QString &Category, qint32 EventID, qint32 CategoryID, qint32 VendorID, const QString &Item,
                         bool &DeleteAll, QWidget *parent)
{
    Q_UNUSED(Category)
    Q_UNUSED(EventID)
    Q_UNUSED(CategoryID)
    Q_UNUSED(VendorID)
    frmAddItems dialog(Mode::Delete, Item, parent);
    dialog.exec();
    // After Cancel DeleteAll keeps whatever the caller put in it, so it means something only when
    // true is returned.
    if (dialog.m_ok)
        DeleteAll = dialog.m_all;
    return dialog.m_ok;
}

frmAddItems::frmAddItems(Mode mode, const QString &item, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint), m_mode(mode)
{
    setObjectName(QStringLiteral("frmAddItems"));
    txtItem = new QLineEdit(this);
    textlimit::apply(txtItem, 75);
    chkAll = new QCheckBox(this);
    auto *label = new QLabel(QStringLiteral("Expense Item:"), this);
    label->setBuddy(txtItem);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(txtItem);
    layout->addWidget(chkAll);
    layout->addLayout(DialogButtons::make(this, cmdButton, {QStringLiteral("&OK"), QStringLiteral("&Cancel")},
                                          [this](int i) { cmdButton_Click(i); }));
    cmdButton[0]->setDefault(true);
    connect(txtItem, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdButton[0]->setEnabled(!text.trimmed().isEmpty()); });

    if (mode == Mode::Add) {
        setWindowTitle(QStringLiteral("Add Expense Item"));
        chkAll->setText(QStringLiteral("Add item to all budget and quote worksheets in this category"));
        cmdButton[0]->setEnabled(false);
        txtItem->setFocus();
    } else {
        setWindowTitle(QStringLiteral("Delete Expense Item"));
        chkAll->setText(QStringLiteral("Delete expense item from all budget and quote work sheets"));
        txtItem->setText(item);
        txtItem->setEnabled(false);
        // Setting an empty text on an empty field emits no textChanged, so the state of OK has to
        // be set here as well.
        cmdButton[0]->setEnabled(!item.trimmed().isEmpty());
        chkAll->setFocus();
    }
    setFixedWidth(420);
}

void frmAddItems::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The name field is disabled in Delete mode, so focus goes back to the check box whenever the
    // window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_mode == Mode::Delete)
        chkAll->setFocus();
}

void frmAddItems::cmdButton_Click(int index)
{
    // Return presses OK only while it is enabled.
    if (index == 0 && !cmdButton[0]->isEnabled())
        return;
    // A refused store returns before m_ok is touched, so closing by the title bar afterwards still
    // counts as Cancel. In Delete mode m_store is empty and OK goes straight on.
    if (index == 0 && m_store && !controls::RunStoreOnOK([this] { return m_store(txtItem->text().trimmed(), chkAll->isChecked()); }))
        return;
    m_ok = index == 0;
    m_item = m_ok ? txtItem->text().trimmed() : QString();
    m_all = m_ok && chkAll->isChecked();
    if (m_ok)
        accept();
    else
        reject();
}
