#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QPushButton;
namespace controls {
class KeyedTree;
}
struct InvoiceLine;

// "Assign Items to Invoice": the items and scheduled payments of an event
// that may still go on an invoice, by expense category with check boxes.
// It changes nothing; the invoice editor assigns what it returns.
class frmAssignToInvoice : public QDialog
{
    Q_OBJECT
public:
    // LineItems and Payments come in as the ids already on the invoice
    // ("12,7"), left out of the choices, and go out after OK as the ticked
    // ids in tree order ("7;9"). SelectItem names a payment shown ticked; it
    // is 0 on return. A list holding anything but numbers is refused with
    // the common error box. Due dates are shown in DateFormat.
    static bool PickItems(qint32 EventID, QString &LineItems, QString &Payments, qint32 &SelectItem, const QString &DateFormat,
                          QWidget *parent = nullptr);

    explicit frmAssignToInvoice(QWidget *parent = nullptr);

    controls::KeyedTree *tvwItems;
    std::array<QPushButton *, 2> cmdButton; // 0 OK, 1 Cancel

    // The text of a line's node, a due date in dateFormat.
    static QString nodeText(const InvoiceLine &line, const QString &dateFormat);

private:
    void FillItemTree(const QList<InvoiceLine> &lines, qint32 selectItem, const QString &dateFormat);
    void nodeCheck(const QString &key, bool checked);
    void cmdButton_Click(int index);

    bool m_ok = false;
    QString m_items;
    QString m_payments;
};
