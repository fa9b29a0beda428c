#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QPushButton;
namespace controls {
class KeyedTree;
}
struct InvoiceLine;

// "Assign Items to Invoice": the items and scheduled payments of an event
// that may still go on an invoice, by expense category with check boxes.
// The invoice editor assigns what is ticked, on OK while the dialog is still
// open, so that a refused assignment keeps the ticks.
class frmAssignToInvoice : public QDialog
{
    Q_OBJECT
public:
    // Puts the ticked lines ("7;9") on the invoice; true when done, false
    // when refused and told (a throw is told by the dialog).
    using Assign = std::function<bool(const QString &LineItems, const QString &Payments)>;

    // LineItems and Payments come in as the ids already on the invoice
    // ("12,7"), left out of the choices, and go out after OK as the ticked
    // ids in tree order ("7;9"). OK runs assign (when given) and closes only
    // once it assigned. SelectItem names a payment shown ticked; it is 0 on
    // return. A list holding anything but numbers is refused with the common
    // error box. Due dates are shown in DateFormat.
    static bool PickItems(qint32 EventID, QString &LineItems, QString &Payments, qint32 &SelectItem, const QString &DateFormat,
                          QWidget *parent = nullptr, const Assign &assign = {});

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
    Assign m_assign;
};
