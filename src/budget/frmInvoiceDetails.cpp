/*
 * Edits one invoice, new or existing, inside a database transaction that OK commits and Cancel
 * rolls back. Add and Edit create the dialog, open the invoice through begin, which sets up
 * connection, store and transaction, and then run it modally. The editable fields write their
 * columns through store when they are validated. Changes to the lines are written at once too,
 * after which refreshLines reads the lines back and stores the new total. A new invoice is already
 * a row in the transaction before the dialog appears, so m_invoiceID is set before a field can
 * write.
 */
#include "frmInvoiceDetails.h"

#include "controls/DialogSize.h"
#include "DialogButtons.h"
#include "ado/Transaction.h"
#include "TextLimit.h"
#include "controls/ColumnSpec.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/TextValue.h"
#include "controls/Validation.h"
#include "core/CDBConnection.h"
#include "frmAssignToInvoice.h"
#include "shell/ErrorTrap.h"
#include "shell/PageWidgets.h"
#include "userlocale.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Column = BudgetStore::InvoiceColumn;


// A date field's value for its column: the date, Null when blank.
QVariant dateValue(const controls::DateField *field)
{
    return field->isBlank() ? QVariant() : QVariant(field->date());
}

void fill(QComboBox *combo, const QStringList &values)
{
    combo->clear();
    combo->addItems(values);
    // Adding items to an empty combo box makes the first one current; without this reset it would
    // look like the invoice's own value.
    combo->setCurrentIndex(-1);
}

QLineEdit *lineBox(QWidget *parent, int limit)
{
    auto *box = new QLineEdit(parent);
    // A limit of 0 leaves the length open, as for phone and fax.
    if (limit > 0)
        textlimit::apply(box, limit);
    return box;
}

QComboBox *freeCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    // Typed text stays out of the list, which holds only the values loaded from the store.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

} // namespace

// Returns the new InvoiceID only after a successful commit. After Cancel the row has been rolled
// back and its ID would lead nowhere, so the result is 0. A PaymentID other than 0 makes showEvent
// open the picker with that payment.
qint32 frmInvoiceDetails::Add(qint32 EventID, qint32 PaymentID, const QString &DueDate, const QString &DateFormat, QWidget *parent)
{
    frmInvoiceDetails editor(DateFormat, parent);
    if (!editor.openNew(EventID, PaymentID, DueDate))
        return 0;
    editor.exec();
    return editor.m_ok ? editor.m_invoiceID : 0;
}

// True means that OK committed, even if nothing was changed; false covers Cancel and an invoice
// that could not be opened.
bool frmInvoiceDetails::Edit(qint32 EventID, qint32 InvoiceID, const QString &DateFormat, QWidget *parent)
{
    frmInvoiceDetails editor(DateFormat, parent);
    if (!editor.openExisting(EventID, InvoiceID))
        return false;
    editor.exec();
    return editor.m_ok;
}

frmInvoiceDetails::frmInvoiceDetails(const QString &dateFormat, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint), m_dateFormat(dateFormat)
{
    setObjectName(QStringLiteral("frmInvoiceDetails"));
    setWindowTitle(QStringLiteral("Invoice"));
    setSizeGripEnabled(true);

    lngInvoiceNumber = new controls::NumberField(this);
    lngInvoiceNumber->setReadOnly(true);
    lngInvoiceNumber->setFocusPolicy(Qt::NoFocus); // shown only; the editor starts at Created By
    cboCreatedBy = freeCombo(this);
    dtmInvoiceDate = new controls::DateField(this);
    dtmDueDate = new controls::DateField(this);
    for (controls::DateField *field : {dtmInvoiceDate, dtmDueDate})
        field->setDisplayFormat(m_dateFormat);
    cboTerms = freeCombo(this);
    cboBillTo = freeCombo(this);
    txtAddress = PageWidgets::multiLineBox(this, 255);
    // Tall enough for four lines in the current font: a line spacing of 16 pixels gives 74.
    txtAddress->setFixedHeight(txtAddress->fontMetrics().lineSpacing() * 4 + 10);
    txtPhone = lineBox(this, 0);
    txtFax = lineBox(this, 0);
    txtEMail = lineBox(this, 50);
    txtInvoiceDesc = lineBox(this, 255);
    txtInvoiceNote = PageWidgets::multiLineBox(this, 255);
    txtInvoiceNote->setFixedHeight(txtInvoiceNote->fontMetrics().lineSpacing() * 3 + 10);

    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("Invoice Number:"), lngInvoiceNumber);
    header->addRow(QStringLiteral("Created By:"), cboCreatedBy);
    header->addRow(QStringLiteral("Invoice Date:"), dtmInvoiceDate);
    header->addRow(QStringLiteral("Due Date:"), dtmDueDate);
    header->addRow(QStringLiteral("Terms:"), cboTerms);

    auto *billTo = new QGroupBox(QStringLiteral("Bill To"), this);
    auto *billToForm = new QFormLayout(billTo);
    billToForm->addRow(QStringLiteral("Name:"), cboBillTo);
    billToForm->addRow(QStringLiteral("Address:"), txtAddress);
    billToForm->addRow(QStringLiteral("Phone:"), txtPhone);
    billToForm->addRow(QStringLiteral("Fax:"), txtFax);
    billToForm->addRow(QStringLiteral("E-Mail:"), txtEMail);

    auto *top = new QHBoxLayout;
    top->addLayout(header, 1);
    top->addWidget(billTo, 1);

    auto *description = new QFormLayout;
    description->addRow(QStringLiteral("Invoice Description:"), txtInvoiceDesc);

    auto *lines = new QGroupBox(QStringLiteral("Line Items"), this);
    auto *linesLayout = new QVBoxLayout(lines);
    // Creates vsfLineItems, so it has to come before the layout and the tab order that use it.
    buildLineItems();
    QPushButton *lineButtons[2];
    linesLayout->addLayout(DialogButtons::make(this, lineButtons, {QStringLiteral("&Add"), QStringLiteral("&Delete")},
                                               [this](int i) { cmdButton_Click(i); }));
    linesLayout->addWidget(vsfLineItems);
    cmdButton[0] = lineButtons[0];
    cmdButton[1] = lineButtons[1];
    // Tab reaches the buttons above the line items before the items.
    PageWidgets::setTabOrder({txtInvoiceDesc, cmdButton[0], cmdButton[1], vsfLineItems, txtInvoiceNote});

    auto *note = new QFormLayout;
    note->addRow(QStringLiteral("Invoice Note:"), txtInvoiceNote);

    QPushButton *closeButtons[2];
    // Each button row counts from 0, so 2 is added here: OK arrives in cmdButton_Click as 2 and
    // Cancel as 3, next to 0 and 1 for the line buttons.
    QBoxLayout *closeRow = DialogButtons::make(this, closeButtons, {QStringLiteral("&OK"), QStringLiteral("&Cancel")},
                                               [this](int i) { cmdButton_Click(i + 2); });
    cmdButton[2] = closeButtons[0];
    cmdButton[3] = closeButtons[1];
    cmdButton[2]->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(description);
    layout->addWidget(lines, 1);
    layout->addLayout(note);
    layout->addLayout(closeRow);
    controls::rememberSize(this, QSize(820, 640));

    // Comes last because the callbacks capture the finished widgets. They can write only after
    // begin has created m_store, which happens once the constructor is done.
    attachFields();
}

frmInvoiceDetails::~frmInvoiceDetails() = default;

// Keys and captions are matched by index, and the first three columns are hidden. The grid is
// read-only because lines change only through Add and Delete; selecting several rows lets
// removeLines take them off together.
void frmInvoiceDetails::buildLineItems()
{
    vsfLineItems = new controls::Grid(this);
    QList<controls::ColumnSpec> columns(8);
    const char *keys[] = {"ItemID", "SortOrder", "Payment", "ExpenseCategory", "Company", "Item", "Amount", "Due Date"};
    const char *captions[] = {"ItemID", "SortOrder", "Payment", "Expense Category", "Company", "Item", "Amount", "Due Date"};
    for (int i = 0; i < 8; ++i) {
        columns[i].key = QString::fromLatin1(keys[i]);
        columns[i].caption = QString::fromLatin1(captions[i]);
        columns[i].hidden = i < 3;
        columns[i].readOnly = true;
    }
    // Index 6 is Amount in the arrays above, the column that refreshLines totals.
    columns[6].type = controls::DataType::Currency;
    columns[6].format = QStringLiteral("Currency");
    vsfLineItems->setColumns(columns);
    vsfLineItems->setEditable(false);
    vsfLineItems->setMultiRowSelection(true);
    vsfLineItems->setStretchLastColumn(true);
}

int frmInvoiceDetails::column(const char *key) const
{
    return vsfLineItems->colIndex(QString::fromLatin1(key));
}

// Ties each editable field to the invoice column it is stored in. The callbacks return whether the
// value was accepted: an unreadable date or a failed write gives false, which cmdButton_Click
// relies on when it validates the focused field on OK.
void frmInvoiceDetails::attachFields()
{
    using controls::Validation::attach;
    attach(cboCreatedBy, [this] { return store(Column::CreatedBy, cboCreatedBy->currentText().trimmed()); });
    attach(cboTerms, [this] { return store(Column::PaymentTerms, cboTerms->currentText()); });
    for (auto [field, target] : {std::pair{dtmInvoiceDate, Column::InvoiceDate}, std::pair{dtmDueDate, Column::DueDate}}) {
        // Field and target are copied into the callback, because it runs long after the loop
        // variables are gone.
        attach(field, [this, field = field, target = target] {
            if (!field->isValidText()) {
                MsgBox(msgbox::InvalidDataText(), vbOKOnly);
                return false;
            }
            return store(target, dateValue(field));
        });
    }
    // The details of the party are looked up and stored before the name. If the lookup fails, the
    // name is not stored and the field counts as refused.
    attach(cboBillTo, [this] {
        const QString name = cboBillTo->currentText().trimmed();
        bool done = ErrorTrap::Run([&] { FindBillTo(name); });
        return done && store(Column::BillToName, name);
    });
    // This signal comes from a choice by the user and not from setEditText, so showInvoice does
    // not start a lookup. The details appear at once; the name itself is stored by the validation
    // above.
    connect(cboBillTo, &QComboBox::activated, this, [this] {
        ErrorTrap::Run([&] { FindBillTo(cboBillTo->currentText().trimmed()); });
    });
    const std::pair<QWidget *, Column> texts[] = {{txtAddress, Column::BillToAddress}, {txtPhone, Column::BillToPhone},
                                                  {txtFax, Column::BillToFax},         {txtEMail, Column::BillToEMail},
                                                  {txtInvoiceDesc, Column::InvoiceDescription}, {txtInvoiceNote, Column::InvoiceNote}};
    for (const auto &[box, target] : texts)
        attach(box, [this, box = box, target = target] { return store(target, PageWidgets::text(box).trimmed()); });
}

// Writes inside the open transaction, so the value is final only when OK commits. A failed write
// is trapped and returned as false, which the callbacks pass on.
bool frmInvoiceDetails::store(Column column, const QVariant &value)
{
    return ErrorTrap::Run([&] { m_store->setInvoiceColumn(m_invoiceID, column, value); });
}

// The order matters: store and transaction both use the connection in m_db, and work runs last so
// that its writes, such as a new invoice row, fall inside the transaction. An error in any step
// gives false, and the dialog is then not run.
bool frmInvoiceDetails::begin(const std::function<void()> &work)
{
    return ErrorTrap::Run([&] {
        m_db = std::make_unique<CDBConnection>();
        m_store = std::make_unique<BudgetStore>(*m_db->DBConnection());
        m_transaction = std::make_unique<ado::Transaction>(*m_db->DBConnection());
        work();
    });
}

// Inserts the invoice row first and fills it afterwards. Defaults are written to the row as well
// as shown, so they are kept even if the user never visits those fields.
bool frmInvoiceDetails::openNew(qint32 EventID, qint32 PaymentID, const QString &DueDate)
{
    return begin([&] {
        m_eventID = EventID;
        m_paymentID = PaymentID;
        // Read once, so that the invoice date and the default due date start from the same day
        // even around midnight.
        const QDate today = QDate::currentDate();
        // The lists come from the invoices before this one.
        loadLists();
        m_invoiceID = m_store->addInvoice(EventID, today);
        showInvoice(*m_store->invoice(m_invoiceID));
        // The one value every invoice so far was created by (or given as
        // terms) is taken over; otherwise the field starts empty.
        for (auto [combo, target] : {std::pair{cboCreatedBy, Column::CreatedBy}, std::pair{cboTerms, Column::PaymentTerms}}) {
            // A list holding just "30 days" selects and stores that value; with two different
            // entries, or none, an empty text is stored.
            const QString value = combo->count() == 1 ? combo->itemText(0) : QString();
            if (combo->count() == 1)
                combo->setCurrentIndex(0);
            m_store->setInvoiceColumn(m_invoiceID, target, value);
        }
        // A due date passed in is used if it can be read in m_dateFormat; an empty or unreadable
        // one gives way to the default counted from today.
        QDate due = DueDate.isEmpty() ? QDate() : controls::TextValue::toDate(DueDate, m_dateFormat);
        if (!due.isValid())
            due = DefaultDueDate(today);
        dtmDueDate->setDate(due);
        m_store->setInvoiceColumn(m_invoiceID, Column::DueDate, due);
        // Also gives the new row its Amount, which refreshLines stores even when there are no
        // lines.
        refreshLines();
    });
}

bool frmInvoiceDetails::openExisting(qint32 EventID, qint32 InvoiceID)
{
    return begin([&] {
        // The invoice may have been deleted since the caller's list was loaded. The error thrown
        // here is caught by the trap in begin, so Edit returns false without showing the dialog.
        if (!m_store->invoice(InvoiceID))
            throw ado::Error(ado::ErrorNumber::NoCurrentRecord,
                             QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
        m_eventID = EventID;
        m_invoiceID = InvoiceID;
        // The lists must be loaded before the invoice is shown: fill clears a combo box together
        // with its text and would wipe the values.
        loadLists();
        showInvoice(*m_store->invoice(m_invoiceID));
        refreshLines();
    });
}

// The parties are read for m_eventID, which must be set before this call.
void frmInvoiceDetails::loadLists()
{
    fill(cboCreatedBy, m_store->createdByValues());
    fill(cboTerms, m_store->paymentTermsValues());
    m_billTo = m_store->billToParties(m_eventID);
    QStringList names;
    for (const BillTo &party : m_billTo)
        names << party.Name;
    fill(cboBillTo, names);
}

// The combo boxes get their values as edit text, so a value that is not in the list is still shown
// as stored.
void frmInvoiceDetails::showInvoice(const InvoiceRow &row)
{
    lngInvoiceNumber->setValue(row.InvoiceNumber);
    cboCreatedBy->setEditText(row.CreatedBy);
    dtmInvoiceDate->setDate(row.InvoiceDate);
    dtmDueDate->setDate(row.DueDate);
    cboTerms->setEditText(row.PaymentTerms);
    cboBillTo->setEditText(row.BillToName);
    txtAddress->setPlainText(row.BillToAddress);
    txtPhone->setText(row.BillToPhone);
    txtFax->setText(row.BillToFax);
    txtEMail->setText(row.BillToEMail);
    txtInvoiceDesc->setText(row.InvoiceDescription);
    txtInvoiceNote->setPlainText(row.InvoiceNote);
}

// Copies the details of the first party with exactly this name, upper and lower case included,
// into the boxes and the invoice. An unknown name finds an empty party, so the details of the
// previous one are cleared. If the event has no parties at all, the boxes keep what was typed.
void frmInvoiceDetails::FindBillTo(const QString &name)
{
    // Read again, so that what this editor saved so far is among them.
    m_billTo = m_store->billToParties(m_eventID);
    if (m_billTo.isEmpty())
        return;
    BillTo found;
    for (const BillTo &party : m_billTo) {
        if (party.Name == name) {
            found = party;
            break;
        }
    }
    txtAddress->setPlainText(found.Address);
    txtPhone->setText(found.Phone);
    txtFax->setText(found.Fax);
    txtEMail->setText(found.EMail);
    // The first member stays empty because the name is stored separately, by the callback in
    // attachFields.
    m_store->setBillToDetails(m_invoiceID, {{}, txtAddress->toPlainText(), txtPhone->text(), txtFax->text(), txtEMail->text()});
}

// Rebuilds the grid from the database, adds the totals row and stores the total as the invoice's
// Amount, so it has to follow every change to the lines. It does not trap errors itself; the
// callers run it inside ErrorTrap::Run.
void frmInvoiceDetails::refreshLines()
{
    const QList<InvoiceLine> lines = m_store->invoiceLines(m_invoiceID, m_eventID);
    vsfLineItems->beginRefresh();
    vsfLineItems->clearRows();
    for (const InvoiceLine &line : lines) {
        const int row = vsfLineItems->addRow();
        vsfLineItems->setText(row, column("ItemID"), QString::number(line.ItemID));
        vsfLineItems->setText(row, column("SortOrder"), QString::number(line.SortOrder));
        // The ID alone does not say whether a row is an item or a payment. shownIds and
        // removeLines tell them apart by comparing this text with "0".
        vsfLineItems->setText(row, column("Payment"), line.Payment ? QStringLiteral("-1") : QStringLiteral("0"));
        vsfLineItems->setText(row, column("ExpenseCategory"), line.Category);
        vsfLineItems->setText(row, column("Company"), line.CompanyName);
        vsfLineItems->setText(row, column("Item"), line.PaymentType);
        vsfLineItems->setCellValue(row, column("Amount"), QVariant::fromValue(line.Amount));
        vsfLineItems->setText(row, column("Due Date"), line.Payment ? userlocale::Format(line.DueDate, m_dateFormat) : QString());
        vsfLineItems->setRowData(row, line.ItemID);
    }
    const int total = vsfLineItems->addTotalsRow(-1, {}, {column("Amount")});
    // Keeps its default value when there are no lines, so taking off the last line also resets the
    // stored amount. With lines of 100 and 250 the totals cell gives 350, and that is stored.
    Currency amount;
    if (!lines.isEmpty()) {
        vsfLineItems->setText(total, column("Item"), QStringLiteral("Total:"));
        vsfLineItems->setCellBold(total, column("Item"), true);
        amount = vsfLineItems->cellValue(total, column("Amount")).value<Currency>();
    }
    vsfLineItems->autoSizeColumns(column("ExpenseCategory"), column("Due Date"), 0, true);
    vsfLineItems->endRefresh();
    // Without lines, row 0 would be the totals row, so no cell is made current.
    if (!lines.isEmpty())
        vsfLineItems->setCurrentCell(0, column("ExpenseCategory"));
    cmdButton[1]->setEnabled(!lines.isEmpty());
    m_store->setInvoiceColumn(m_invoiceID, Column::Amount, QVariant::fromValue(amount));
}

// Collects the IDs of either the payments or the items. The loop ends at dataRowCount to leave out
// the totals row, which is never given a "0" in Payment and would pass for a payment.
QList<qint64> frmInvoiceDetails::shownIds(bool payments) const
{
    QList<qint64> ids;
    for (int row = 0; row < vsfLineItems->dataRowCount(); ++row)
        if ((vsfLineItems->text(row, QStringLiteral("Payment")) != QStringLiteral("0")) == payments)
            ids << vsfLineItems->rowId(row);
    return ids;
}

// Opens the picker, telling it which items and payments are already on the invoice. A
// selectPayment of 0 means that no payment is to be ticked beforehand. When the picker is
// cancelled nothing has changed, so the lines are not read again.
void frmInvoiceDetails::addLines(qint32 selectPayment)
{
    QString items = BudgetStore::joinIds(shownIds(false), QLatin1Char(','));
    QString payments = BudgetStore::joinIds(shownIds(true), QLatin1Char(','));
    // The lines go on the invoice on OK while the picker is open: a refused
    // assignment keeps the ticks.
    const auto assign = [this](const QString &itemIDs, const QString &paymentIDs) {
        // The choice comes back separated by semicolons, while the IDs passed in are joined with
        // commas, so the separators must not be mixed up: "12;15" is read here as the IDs 12 and
        // 15.
        m_store->putOnInvoice(m_invoiceID, BudgetStore::parseIds(itemIDs, QLatin1Char(';')),
                              BudgetStore::parseIds(paymentIDs, QLatin1Char(';')));
        return true;
    };
    if (!frmAssignToInvoice::PickItems(m_eventID, items, payments, selectPayment, m_dateFormat, this, assign))
        return;
    ErrorTrap::Run([&] { refreshLines(); });
}

void frmInvoiceDetails::removeLines()
{
    QList<qint64> items, payments;
    for (int row : vsfLineItems->selectedRowList()) {
        // The totals row can be part of a selection but stands for no line, so it must not reach
        // the store as an ID.
        if (vsfLineItems->isTotalsRow(row))
            continue;
        (vsfLineItems->text(row, QStringLiteral("Payment")) == QStringLiteral("0") ? items : payments) << vsfLineItems->rowId(row);
    }
    // The IDs are collected before this point because refreshLines replaces the rows. Both steps
    // share one trap, so a failed removal leaves the grid as it is.
    ErrorTrap::Run([&] {
        m_store->takeOffInvoice(items, payments);
        refreshLines();
    });
}

void frmInvoiceDetails::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_paymentID == 0)
        return;
    // A payment to invoice: the picker opens at once with it ticked, once.
    const qint32 payment = m_paymentID;
    m_paymentID = 0;
    // Waits for the event loop so that the dialog can finish showing; called directly, the modal
    // picker would hold up the show event. With this dialog as its context, the call is dropped if
    // the dialog is destroyed first.
    QTimer::singleShot(0, this, [this, payment] { addLines(payment); });
}

void frmInvoiceDetails::cmdButton_Click(int index)
{
    switch (index) {
    case 0:
        addLines(0);
        break;
    case 1:
        removeLines();
        break;
    case 2:
        // Enter can press the default OK button while the focus is still in a field whose text has
        // not been stored. Validating it here stores it before the commit; a refusal keeps the
        // dialog open.
        if (!controls::Validation::validateFocused(this))
            return;
        // m_ok is set only after the commit has worked, because Add and Edit take their result
        // from it. A failed commit leaves the dialog open.
        if (!ErrorTrap::Run([&] { m_transaction->commit(); }))
            return;
        m_ok = true;
        accept();
        break;
    case 3:
        reject();
        break;
    }
}

// QDialog also comes here for Escape and the window's close button, so leaving by those ways
// undoes the edits just as Cancel does. The rollback has its own trap, so the dialog closes even
// if it fails.
void frmInvoiceDetails::reject()
{
    m_ok = false;
    if (m_transaction)
        ErrorTrap::Run([&] { m_transaction->rollback(); });
    QDialog::reject();
}
