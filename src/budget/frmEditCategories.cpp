/*
 * Offers the expense categories an event can still be given and adds the chosen one before the
 * dialog closes. The static Add fills the list, puts the work for OK into m_store and runs the
 * dialog; cmdButton_Click runs that work and closes only when it succeeds. The work refers to the
 * store and other locals of Add, so the dialog has to run inside the trapped block that owns them.
 */
#include "frmEditCategories.h"

#include "BudgetStore.h"
#include "DialogButtons.h"
#include "core/CDBConnection.h"
#include "shell/ErrorTrap.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString frmEditCategories::NoBuiltInVendorText =
    QStringLiteral("The database has no built-in budget vendor, so the expense category cannot be added.");

bool frmEditCategories::Add(qint32 EventID, qint32 EventTypeID, qint32 &CategoryID, QWidget *parent)
{
    frmEditCategories dialog(parent);
    // Kept outside the trapped block so that it survives an error: if addCategory throws, this
    // stays false and CategoryID is untouched.
    bool added = false;
    ErrorTrap::Run([&] {
        CDBConnection db;
        BudgetStore store(*db.DBConnection());
        for (const CategoryChoice &choice : store.categoriesToAdd(EventID, EventTypeID))
            dialog.cboCategories->addItem(choice.Category, choice.CategoryID);
        if (dialog.cboCategories->count() == 0) {
            dialog.cboCategories->setEnabled(false);
            dialog.cmdButton[0]->setEnabled(false);
        } else {
            dialog.cboCategories->setCurrentIndex(0);
        }
        // The category is added on OK while the dialog is open: a refused
        // one keeps the choice. Without the built-in vendor nothing can be
        // added, and the dialog closes after saying so.
        dialog.m_store = [&] {
            if (store.systemVendorID() == 0) {
                MsgBox(NoBuiltInVendorText, vbExclamation, appinfo::ProductName());
                // True lets the dialog close, but added is still false, so the caller learns that
                // nothing was added.
                return true;
            }
            const qint32 chosen = dialog.cboCategories->currentData().toInt();
            store.addCategory(EventID, EventTypeID, chosen);
            CategoryID = chosen;
            added = true;
            return true;
        };
        dialog.exec();
        db.CloseConnection();
    });
    return added;
}

frmEditCategories::frmEditCategories(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmEditCategories"));
    setWindowTitle(QStringLiteral("Add Expense Category"));
    cboCategories = new QComboBox(this);
    cboCategories->setEditable(false);
    auto *label = new QLabel(QStringLiteral("Expense Category:"), this);
    label->setBuddy(cboCategories);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cboCategories);
    layout->addLayout(DialogButtons::make(this, cmdButton, {QStringLiteral("&OK"), QStringLiteral("&Cancel")},
                                          [this](int i) { cmdButton_Click(i); }));
    cmdButton[0]->setDefault(true);
    setFixedWidth(340);
}

void frmEditCategories::cmdButton_Click(int index)
{
    // An empty list has index -1, so OK counts only with a category chosen; anything else ends in
    // reject.
    m_ok = index == 0 && cboCategories->currentIndex() >= 0;
    if (m_ok && !controls::RunStoreOnOK(m_store)) {
        m_ok = false;
        return;
    }
    if (m_ok)
        accept();
    else
        reject();
}
