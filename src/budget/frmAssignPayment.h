#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QPushButton;

// "Add a Payment": the payment type of a new scheduled payment, chosen from
// the types the worksheet's schedule does not use yet.
class frmAssignPayment : public QDialog
{
    Q_OBJECT
public:
    // Adds the payment of the chosen type to the worksheet; true when added,
    // false when refused and told (a throw is told by the dialog).
    using AddPayment = std::function<bool(qint32 PaymentTypeID)>;

    // UsedPaymentIDs: the worksheet's payment types as "1,5" (or empty). OK
    // runs addPayment (when given) while the dialog is open and closes only
    // once it added. Gives the chosen PaymentTypeID, -1 for Cancel; a list
    // that holds anything but numbers is refused with the common error box.
    static qint32 Add(qint32 VendorAssignmentID, const QString &UsedPaymentIDs, QWidget *parent = nullptr,
                      const AddPayment &addPayment = {});

    explicit frmAssignPayment(QWidget *parent = nullptr);

    QComboBox *cboPayment;
    std::array<QPushButton *, 2> cmdButton; // 0 OK, 1 Cancel

private:
    void load(const QString &usedPaymentIDs);
    void cmdButton_Click(int index);

    qint32 m_result = -1;
    AddPayment m_addPayment;
};
