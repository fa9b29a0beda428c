/*
 * Offers the payment types a schedule does not use yet and returns the one picked. Add fills the
 * combo box through load before showing the dialog, and OK then passes the choice to the caller's
 * callback while the dialog is open. m_result carries the answer out of exec() and stays -1 until
 * a choice goes through.
 */
#include "frmAssignPayment.h"

#include "BudgetStore.h"
#include "DialogButtons.h"
#include "controls/StoreOnOK.h"
#include "core/CDBConnection.h"
#include "shell/ErrorTrap.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

qint32 frmAssignPayment::Add(qint32 VendorAssignmentID, const QString &UsedPaymentIDs, QWidget *parent, const AddPayment &addPayment)
{
    Q_UNUSED(VendorAssignmentID) // the editor adds the payment to its worksheet itself, through addPayment
    frmAssignPayment dialog(parent);
    dialog.m_addPayment = addPayment;
    // A throw in load, as for the list "1,x", ends here with -1 and the dialog is not shown.
    if (!ErrorTrap::Run([&] { dialog.load(UsedPaymentIDs); }))
        return -1;
    dialog.exec();
    return dialog.m_result;
}

frmAssignPayment::frmAssignPayment(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAssignPayment"));
    setWindowTitle(QStringLiteral("Add a Payment"));
    cboPayment = new QComboBox(this);
    cboPayment->setEditable(false);
    auto *label = new QLabel(QStringLiteral("Payment  Name:"), this);
    label->setBuddy(cboPayment);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cboPayment);
    layout->addLayout(DialogButtons::make(this, cmdButton, {QStringLiteral("&OK"), QStringLiteral("&Cancel")},
                                          [this](int i) { cmdButton_Click(i); }));
    cmdButton[0]->setDefault(true);
    cmdButton[0]->setEnabled(false);
    // Adding the first type to the empty combo box moves its index from -1 to 0, which enables OK;
    // with no types left the index stays -1 and OK stays disabled.
    connect(cboPayment, &QComboBox::currentIndexChanged, this, [this](int index) { cmdButton[0]->setEnabled(index >= 0); });
    setFixedWidth(320);
}

void frmAssignPayment::load(const QString &usedPaymentIDs)
{
    CDBConnection db;
    const QList<PaymentTypeChoice> types = BudgetStore(*db.DBConnection()).paymentTypes(BudgetStore::parseIds(usedPaymentIDs));
    db.CloseConnection();
    for (const PaymentTypeChoice &type : types)
        cboPayment->addItem(type.PaymentType, type.PaymentTypeID);
    if (cboPayment->count() > 0)
        cboPayment->setCurrentIndex(0);
}

void frmAssignPayment::cmdButton_Click(int index)
{
    const qint32 chosen = index == 0 && cboPayment->currentIndex() >= 0 ? cboPayment->currentData().toInt() : -1;
    // On refusal m_result is left at -1, so cancelling afterwards reports no choice. Cancel itself
    // arrives here as -1 and skips the callback.
    if (chosen > 0 && m_addPayment && !controls::RunStoreOnOK([&] { return m_addPayment(chosen); }))
        return;
    m_result = chosen;
    close();
}
