#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QPushButton;

// "Add a Payment": the payment type of a new scheduled payment, chosen from
// the types the worksheet's schedule does not use yet.
class frmAssignPayment : public QDialog
{
    Q_OBJECT
public:
    // UsedPaymentIDs: the worksheet's payment types as "1,5" (or empty).
    // Gives the chosen PaymentTypeID, -1 for Cancel; a list that holds
    // anything but numbers is refused with the common error box.
    static qint32 Add(qint32 VendorAssignmentID, const QString &UsedPaymentIDs, QWidget *parent = nullptr);

    explicit frmAssignPayment(QWidget *parent = nullptr);

    QComboBox *cboPayment;
    std::array<QPushButton *, 2> cmdButton; // 0 OK, 1 Cancel

private:
    void load(const QString &usedPaymentIDs);
    void cmdButton_Click(int index);

    qint32 m_result = -1;
};
