/*
 * Shows an event's invoice candidates as a tree of categories with tickable lines and returns the
 * ticked ids. PickItems reads the candidates, FillItemTree builds the nodes, nodeCheck keeps
 * category and line ticks in step, and OK turns the checked keys back into two id lists. The node
 * keys carry kind and id, so the code that builds them and the code that reads them must agree on
 * the prefixes.
 */
#include "frmAssignToInvoice.h"

#include "controls/DialogSize.h"
#include "BudgetStore.h"
#include "DialogButtons.h"
#include "controls/KeyedTree.h"
#include "controls/StoreOnOK.h"
#include "core/CDBConnection.h"
#include "shell/ErrorTrap.h"
#include "userlocale.h"
#include "shell/PageWidgets.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString categoryKey(const InvoiceLine &line) { return QLatin1Char('C') + QString::number(line.AssignedSPCategoryID); }

// The prefix keeps an item and a payment of the same number apart: item 7 becomes "L7", payment 7
// becomes "P7".
QString lineKey(const InvoiceLine &line)
{
    return (line.Payment ? QLatin1Char('P') : QLatin1Char('L')) + QString::number(line.ItemID);
}

} // namespace

bool frmAssignToInvoice::PickItems(qint32 EventID, QString &LineItems, QString &Payments, qint32 &SelectItem, const QString &DateFormat,
                                   QWidget *parent, const Assign &assign)
{
    // Copied first because SelectItem is cleared at once, which makes it 0 on each way out, a
    // failed load and Cancel included.
    const qint32 selectItem = SelectItem;
    SelectItem = 0;
    frmAssignToInvoice dialog(parent);
    dialog.m_assign = assign;
    const bool loaded = ErrorTrap::Run([&] {
        const QList<qint64> onInvoiceItems = BudgetStore::parseIds(LineItems);
        const QList<qint64> onInvoicePayments = BudgetStore::parseIds(Payments);
        // A connection of its own: the candidates as stored, outside the
        // editor's transaction, less what the editor already holds.
        CDBConnection db;
        const QList<InvoiceLine> lines =
            BudgetStore(*db.DBConnection()).invoiceCandidates(EventID, onInvoiceItems, onInvoicePayments);
        db.CloseConnection();
        dialog.FillItemTree(lines, selectItem, DateFormat);
    });
    if (!loaded)
        return false;
    dialog.exec();
    if (!dialog.m_ok)
        return false;
    // Reached only after OK; until here the caller's lists still hold the ids that came in.
    LineItems = dialog.m_items;
    Payments = dialog.m_payments;
    return true;
}

frmAssignToInvoice::frmAssignToInvoice(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAssignToInvoice"));
    setWindowTitle(QStringLiteral("Assign Items to Invoice"));
    setSizeGripEnabled(true);
    tvwItems = new controls::KeyedTree(this);
    PageWidgets::nameView(tvwItems, QStringLiteral("Items"));
    tvwItems->setCheckBoxes(true);
    tvwItems->setHeaderHidden(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvwItems);
    layout->addLayout(DialogButtons::make(this, cmdButton, {QStringLiteral("&OK"), QStringLiteral("&Cancel")},
                                          [this](int i) { cmdButton_Click(i); }));
    cmdButton[0]->setDefault(true);
    cmdButton[0]->setEnabled(false);
    connect(tvwItems, &controls::KeyedTree::nodeCheck, this, &frmAssignToInvoice::nodeCheck);
    controls::rememberSize(this, QSize(520, 400));
}

QString frmAssignToInvoice::nodeText(const InvoiceLine &line, const QString &dateFormat)
{
    const QString amount = currencyText(line.Amount, QLocale());
    if (!line.Payment)
        return QStringLiteral("Line Item ") + line.PaymentType + QLatin1Char(' ') + amount;
    return line.CompanyName + QLatin1Char(' ') + line.PaymentType + QLatin1Char(' ') + amount + QStringLiteral(" - Due ")
           + userlocale::Format(line.DueDate, dateFormat);
}

void frmAssignToInvoice::FillItemTree(const QList<InvoiceLine> &lines, qint32 selectItem, const QString &dateFormat)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tvwItems->clearNodes();
    cmdButton[0]->setEnabled(false);
    QString category;
    QString parent;
    for (const InvoiceLine &line : lines) {
        // The parent changes only when the category name does. The isEmpty test covers a first
        // line whose Category is empty: it would equal the initial value of category and get no
        // category node.
        if (parent.isEmpty() || line.Category != category) {
            category = line.Category;
            parent = categoryKey(line);
            // A category seen again after another keeps its first node.
            if (!tvwItems->hasNode(parent))
                tvwItems->addNode({}, parent, line.Category);
        }
        const QString key = lineKey(line);
        tvwItems->addNode(parent, key, nodeText(line, dateFormat));
        // Only a payment can be preselected: with selectItem 9, "P9" is ticked and an item "L9" is
        // not. OK is enabled here so that the preselection can be confirmed as it stands.
        if (line.Payment && selectItem != 0 && line.ItemID == selectItem) {
            tvwItems->selectNode(key);
            tvwItems->setChecked(key, true);
            cmdButton[0]->setEnabled(true);
        }
    }
    for (const QString &root : tvwItems->rootKeys())
        tvwItems->collapseNode(root);
    QApplication::restoreOverrideCursor();
}

void frmAssignToInvoice::nodeCheck(const QString &key, bool checked)
{
    // A node without a parent is a category, and its tick goes down to the lines under it; a tick
    // on a line goes up to its category instead.
    if (tvwItems->parentKey(key).isEmpty()) {
        tvwItems->expandNode(key);
        tvwItems->setSubtreeChecked(key, checked);
    } else {
        tvwItems->expandNode(tvwItems->parentKey(key));
        tvwItems->updateParentCheck(key);
    }
    // Judged from the whole tree, so clearing the last tick disables OK again.
    cmdButton[0]->setEnabled(!tvwItems->checkedKeys().isEmpty());
}

void frmAssignToInvoice::cmdButton_Click(int index)
{
    m_ok = index == 0;
    if (!m_ok) {
        reject();
        return;
    }
    QList<qint64> items, payments;
    for (const QString &key : tvwItems->checkedKeys()) {
        // A category's key stands for no item or payment; its lines come with their own keys.
        // Ticked "C3", "L7", "L8" and "P9" give the items "7;8" and the payments "9".
        if (key.startsWith(QLatin1Char('C')))
            continue;
        (key.startsWith(QLatin1Char('L')) ? items : payments) << key.mid(1).toLongLong();
    }
    const QString itemIDs = BudgetStore::joinIds(items, QLatin1Char(';'));
    const QString paymentIDs = BudgetStore::joinIds(payments, QLatin1Char(';'));
    if (m_assign && !controls::RunStoreOnOK([&] { return m_assign(itemIDs, paymentIDs); })) {
        // Closing by the title bar does not come through this method, so an m_ok left true would
        // make PickItems report the refused assignment as done.
        m_ok = false;
        return;
    }
    m_items = itemIDs;
    m_payments = paymentIDs;
    accept();
}
