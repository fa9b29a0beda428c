/*
 * Edits one worksheet of an expense category, with its items, tax and tip rates, payment schedule
 * and delivery details, in a modal dialog that works inside a single open transaction. Edit drives
 * it: open finds or creates the worksheet, Form_Load fills the fields, and exec runs until finish
 * commits or rolls back. Accepted edits go to the store as they are made, so OK has only to commit
 * and Cancel only to roll back. Two lists mirror the grids, m_items by ItemID and m_payments by
 * row number. The grand total joins the two tabs: CalculateTotals derives it from items and rates,
 * and RecalculatePayments spreads a changed total over the schedule.
 */
#include "frmQuote.h"

#include "controls/DialogSize.h"
#include "DialogButtons.h"
#include "ado/Transaction.h"
#include "appinfo.h"
#include "controls/ColumnSpec.h"
#include "controls/Fields.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "controls/Help.h"
#include "controls/TabStrip.h"
#include "controls/TextValue.h"
#include "controls/Validation.h"
#include "core/CDBConnection.h"
#include "core/Module1.h"
#include "core/Screen.h"
#include "domain/CNvFunctions.h"
#include "domain/WorksheetMath.h"
#include "frmAddItems.h"
#include "frmAssignPayment.h"
#include "msgbox.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// The %1 takes the category's name. The text is shown by open when actual costs or payments are
// asked for but no quote of the category has been selected.
const QString frmQuote::NoSelectedQuoteText = QStringLiteral(
    "You must first select a prefered event professional for %1 before you can view the actual quote!  To do this, click on the "
    "Event Professionals icon on the left and then select the event professional that you will use for this category.");
const QString frmQuote::SaveQuestion =
    QStringLiteral("You have made changes.  Would you like to save the changes that you have made?");
const QString frmQuote::OverpaymentText = QStringLiteral(
    "The payment schedule that you have created for this quote results in an overpayment.  Please review the payment schedule "
    "and modify as required.");

namespace {

// These follow the order of the addTab calls in the constructor. The afterSwitch handler,
// Form_Load and FormatPaymentGrid compare tab indexes with them, so a tab put in between must
// change both places.
constexpr int ItemsTab = 0, PaymentTab = 1;
// Compared with a payment's InvoiceNo to decide whether Paid can be ticked by hand. It has to
// match, character for character, the text the store supplies for a payment without an invoice.
const QString NotInvoiced = QStringLiteral("N / A");

QString moneyText(Currency amount)
{
    return controls::CurrencyField::format(amount);
}

QString percentText(double percent)
{
    // Seven significant digits without trailing zeros: 12.5 shows as 12.5, and a remainder such as
    // 33.3333333 as 33.33333. Only the display is shortened; m_payments keeps the full double.
    return QLocale().toString(percent, 'g', 7);
}

} // namespace

// ================================================================== opening

bool frmQuote::Edit(qint32 EventID, const QString &strCategory, qint32 CategoryID, qint32 VendorAssignmentID,
                    const QString &ColKey, PageHost &host, QWidget *parent)
{
    // The results are copied out of the editor because it is destroyed at the end of the inner
    // block, which must happen before the roll-up. A failed open or load returns false without
    // showing the dialog.
    bool saved = false;
    bool rollUp = false;
    qint32 worksheet = 0;
    {
        frmQuote editor(host, parent);
        if (!editor.open(EventID, strCategory, CategoryID, VendorAssignmentID, ColKey))
            return false;
        if (!editor.Form_Load())
            return false;
        editor.exec();
        saved = editor.saved();
        worksheet = editor.worksheetID();
        // The master budget is rolled up only for worksheets that feed it: those opened from one
        // of its columns, or a quote marked as selected. Saving a quote that is not selected still
        // returns true but leaves the master budget alone.
        rollUp = ColKey == QStringLiteral("Budget") || ColKey == QStringLiteral("Actual") || ColKey == QStringLiteral("Payments")
              || editor.m_worksheet.Selected;
    }
    // The editor's connection is closed: the roll-up reads what it committed.
    if (saved && rollUp)
        ErrorTrap::Run([&] { CNvFunctions().UpdateMasterBudget(EventID, CategoryID, worksheet); });
    // The answer tells whether the worksheet was committed. A roll-up that fails afterwards does
    // not turn it into false.
    return saved;
}

frmQuote::frmQuote(PageHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Quote"));
    setModal(true);
    // The divisions are exact integers: the minimum size is 674 by 462 and the size handed to
    // rememberSize 784 by 476. LoadPaymentSchedule may raise the minimum later, when the schedule
    // needs more width.
    setMinimumSize(10110 / 15, 6930 / 15);
    controls::rememberSize(this, QSize(11760 / 15, 7140 / 15));

    tabQuote = new controls::TabStrip(this);
    // Building the tabs connects signals while m_store is still null. Handlers that can fire this
    // early, such as rateChanged, therefore test m_store before they use it.
    tabQuote->addTab(buildItemsTab(), QStringLiteral("Expense Items"));
    PageWidgets::nameView(vsfItems, tabQuote->tabText(0));
    tabQuote->addTab(buildPaymentTab(), QStringLiteral("Delivery and Payment Information"));

    auto *layout = new QVBoxLayout(this);
    // Narrow margins beside the tabs leave their grids the dialog's width.
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(8, margins.top(), 8, margins.bottom());
    layout->addWidget(tabQuote, 1);
    layout->addLayout(DialogButtons::make(this, cmdButtons,
                                          {QStringLiteral("&Add"), QStringLiteral("&Delete"), QStringLiteral("&OK"),
                                           QStringLiteral("&Cancel"), QStringLiteral("&Help")},
                                          [this](int index) { cmdButtons_Click(index); }));
    cmdButtons[2]->setDefault(true);

    // FormatPaymentGrid does nothing while the items tab is in front, so the schedule's read-only
    // cells and the overpayment check are brought up to date on each switch to the payment tab.
    connect(tabQuote, &controls::TabStrip::afterSwitch, this, [this](int, int to) {
        if (to == PaymentTab)
            FormatPaymentGrid(true);
    });
}

frmQuote::~frmQuote() = default;

int frmQuote::itemColumn(const char *key) const
{
    return vsfItems->colIndex(QString::fromLatin1(key));
}

int frmQuote::paymentColumn(const char *key) const
{
    return vsfPaymentSchedule->colIndex(QString::fromLatin1(key));
}

bool frmQuote::open(qint32 EventID, const QString &strCategory, qint32 CategoryID, qint32 VendorAssignmentID, const QString &ColKey)
{
    // Chooses the worksheet by column key. An empty key opens the quote given by
    // VendorAssignmentID; "Budget" the built-in worksheet of type 0; "Actual" and "Payments" the
    // selected quote when the category requires a professional, otherwise the built-in one of type
    // 1. Returns false, after a message, when there is nothing to edit.
    m_eventTypeID = m_host.EventTypeID();
    m_eventID = EventID;
    m_category = strCategory;
    m_categoryID = CategoryID;
    m_colKey = ColKey;
    m_worksheet.VendorAssignmentID = VendorAssignmentID;
    // Set inside the trap and acted on after it, since a missing selected quote is an expected
    // case with its own message and not an error.
    bool noQuote = false;
    const bool opened = ErrorTrap::Run([&] {
        m_db = std::make_unique<CDBConnection>();
        // The transaction is set up before the store is asked for anything, so a worksheet that
        // createBudget or createBuiltIn adds below belongs to it and disappears when the planner
        // cancels.
        m_transaction = std::make_unique<ado::Transaction>(*m_db->DBConnection());
        m_store = std::make_unique<WorksheetStore>(*m_db->DBConnection());
        m_vendorRequired = m_store->vendorRequired(EventID, CategoryID);
        const bool actual = ColKey == QStringLiteral("Actual") || ColKey == QStringLiteral("Payments");
        std::optional<OpenedWorksheet> found;
        if (ColKey.isEmpty()) {
            found = m_store->quote(VendorAssignmentID);
        } else if (ColKey == QStringLiteral("Budget")) {
            found = m_store->builtIn(EventID, CategoryID, 0);
            if (!found)
                found = OpenedWorksheet{m_store->createBudget(EventID, CategoryID, m_eventTypeID, m_vendorRequired), 0};
        } else if (actual && m_vendorRequired) {
            found = m_store->selectedQuote(EventID, CategoryID);
            noQuote = !found;
            // Reached only on the path of the selected quote. "Payments" on a category without a
            // required professional opens the built-in worksheet, whose payment tab is hidden, and
            // so starts on the items.
            m_secondTab = ColKey == QStringLiteral("Payments");
        } else if (actual) {
            found = m_store->builtIn(EventID, CategoryID, 1);
            // Created when missing, inside the transaction: Cancel removes it again.
            if (!found)
                found = OpenedWorksheet{m_store->createBuiltIn(EventID, CategoryID, m_eventTypeID, 1), 1};
        }
        // Catches a quote that no longer exists as well as a column key that none of the branches
        // knows. The throw ends in ErrorTrap::Run, which makes opened false.
        if (!found && !noQuote)
            throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The worksheet of %1 was not found.").arg(strCategory));
        if (found)
            m_worksheet = *found;
    });
    if (noQuote)
        MsgBox(NoSelectedQuoteText.arg(strCategory), vbExclamation, appinfo::ProductName());
    if (!opened || noQuote) {
        // The transaction was built on the connection, so it is released first and the connection
        // after it.
        m_transaction.reset();
        m_db.reset();
        return false;
    }
    return true;
}

bool frmQuote::Form_Load()
{
    const Screen::BusyScope busy;
    // While this is set, the signals raised by filling the fields recalculate but do not write the
    // rates or the percentage choice back to the store as if the planner had changed them.
    m_loading = true;
    const bool loaded = ErrorTrap::Run([this] {
        dblTax->setDecimals(Module1::GetTaxDecimals());
        dblTip->setDecimals(Module1::GetTipDecimals());
        // Only a worksheet of type 2, a quote from a professional, has a payment schedule and
        // delivery details to show; types 0 and 1 are the built-in budget and actual worksheets.
        tabQuote->setTabShown(PaymentTab, m_worksheet.WorkSheetType == 2);
        dtmDeliveryDate->setDisplayFormat(m_host.DateFormat());
        dtmDeliveryTime->setDisplayFormat(m_host.TimeFormat());
        dtmPaymentDueDate->setDisplayFormat(m_host.DateFormat());
        QStringList types;
        // Each choice is written as "#id;text" and the choices are joined by "|", for example
        // "#1;Deposit|#2;Balance". The cell holds the id while the planner sees the text, which is
        // why showPayment sets the id as the cell's value.
        for (const PaymentTypeChoice &type : m_store->scheduleTypes())
            types << QStringLiteral("#%1;%2").arg(type.PaymentTypeID).arg(type.PaymentType);
        vsfPaymentSchedule->setColumnComboList(paymentColumn("PaymentTypeID"), types.join(QLatin1Char('|')));
        m_roles = m_store->roles(m_eventTypeID);
        // The leading choice with id 0 shows blank and stands for an item without a payer. m_roles
        // itself does not contain it; itemValidate arrives at 0 by finding no role of that name.
        QStringList roles{QStringLiteral("#0; ")};
        for (const RoleChoice &role : m_roles)
            roles << QStringLiteral("#%1;%2").arg(role.RoleID).arg(role.Role);
        vsfItems->setColumnComboList(itemColumn("PaidBy"), roles.join(QLatin1Char('|')));
        // The order matters. The items come first because setting the rates in LoadGeneralFields
        // already computes totals from them. The payments come last, so until then
        // RecalculatePayments finds an empty list and returns, and has to be called again below
        // once the total and the schedule are both present.
        LoadItems();
        LoadGeneralFields();
        LoadPaymentSchedule();
        lblSubTotal->setText(QStringLiteral("Sub-Total for ") + m_category + QStringLiteral(":"));
        lblTotal->setText(QStringLiteral("Total for ") + m_category);
        nameTotals();
        if (m_colKey == QStringLiteral("Budget"))
            setWindowTitle(QStringLiteral("Budget for ") + m_category);
        else if (m_worksheet.WorkSheetType == 1)
            setWindowTitle(QStringLiteral("Actual Costs for ") + m_category);
        else
            setWindowTitle(QStringLiteral("Quote from ") + m_worksheet.CompanyName + QStringLiteral(" for ") + m_category);
        CalculateTotals();
        // The rates loaded above have set the grand total already.
        cncGTotal->setValue(m_grandTotal);
        RecalculatePayments();
        if (m_secondTab) {
            tabQuote->setCurrentIndex(PaymentTab);
            FormatPaymentGrid(true);
        } else {
            tabQuote->setCurrentIndex(ItemsTab);
        }
    });
    // Both flags are reset outside the trap so that a failed load leaves them right too. Clearing
    // m_changed discards the marks that filling the fields made; without it, closing an untouched
    // worksheet would ask whether to save.
    m_loading = false;
    m_changed = false;
    if (!loaded) {
        m_transaction.reset();
        m_db.reset();
    }
    return loaded;
}

// ================================================================== closing

void frmQuote::cmdButtons_Click(int index)
{
    switch (index) {
    case 0:
        AddItem();
        break;
    case 1:
        DeleteItem();
        break;
    case 2:
        // OK can be pressed from the keyboard with a cell editor still open. Its text reaches the
        // store only when the editor commits, so the editors and the floating due date are
        // committed before finish commits the transaction.
        vsfItems->commitEditor();
        vsfPaymentSchedule->commitEditor();
        if (dtmPaymentDueDate->isOpen())
            dtmPaymentDueDate->commit();
        finish(true);
        break;
    case 3:
        finish(false);
        break;
    case 4:
        help::Show(m_worksheet.WorkSheetType == 2 ? help::Topic::QuoteWorksheet : help::Topic::Worksheet);
        break;
    }
}

void frmQuote::finish(bool save)
{
    // Every way out of the dialog comes through here: OK, Cancel, Escape and the window's close
    // button. The flag lets only the first completed call end the transaction; a later call, such
    // as one caused by the dialog closing, does nothing.
    if (m_finished)
        return;
    m_saved = false;
    if (save) {
        m_saved = ErrorTrap::Run([this] { m_transaction->commit(); });
        // A refused commit keeps every write: the editor stays open as typed,
        // for the planner to mend or cancel. A failure that ended the
        // transaction has saved nothing: the editor says so and closes.
        if (!m_saved && m_db->DBConnection()->TransactionOpen())
            return;
        if (!m_saved)
            ErrorTrap::Run([this] { m_transaction->rollback(); });
    } else {
        ErrorTrap::Run([this] { m_transaction->rollback(); });
    }
    m_finished = true;
    done(m_saved ? Accepted : Rejected);
}

void frmQuote::reject()
{
    // QDialog calls this for Escape. Passing it on to finish makes Escape the same as Cancel: the
    // transaction is rolled back without a question.
    finish(false);
}

void frmQuote::closeEvent(QCloseEvent *event)
{
    if (m_finished) {
        event->accept();
        return;
    }
    // The event is ignored because finish decides whether the dialog closes. If the planner
    // answers Yes and the commit is refused with the transaction still open, the dialog has to
    // stay on screen.
    event->ignore();
    // Everything half typed is brought in before m_changed is read, since committing an editor or
    // validating the focused field can itself be the change that makes the question necessary.
    if (dtmPaymentDueDate->isOpen())
        dtmPaymentDueDate->commit();
    controls::Validation::validateFocused(this);
    vsfItems->commitEditor();
    vsfPaymentSchedule->commitEditor();
    bool save = false;
    // Without a change nothing is asked and the transaction is rolled back, which also drops a
    // worksheet that open created just for this visit.
    if (m_changed)
        save = MsgBox(SaveQuestion, vbQuestion | vbYesNo, appinfo::ProductName()) == vbYes;
    finish(save);
}

// ========================================================== items and totals

void frmQuote::nameTotals()
{
    // The captions show the category as it is ("Attire & Beauty"): as buddies
    // they would take its "&" for a shortcut, so they name their amounts
    // without being buddies.
    cncSubTtl->setAccessibleName(lblSubTotal->text());
    cncTtl->setAccessibleName(lblTotal->text());
}

QWidget *frmQuote::buildItemsTab()
{
    auto *page = new QWidget;
    vsfItems = new controls::Grid(page);
    using controls::ColumnSpec;
    using controls::DataType;
    // LoadItems, showItemTotal, AddItem and the loops below address these columns by position, for
    // example 5 for Item and 9 for Total. Inserting or moving a column means changing those
    // numbers as well; itemColumn covers only the places that look a column up by key.
    QList<ColumnSpec> columns{
        {QString(), QString(), 300, false, true},
        {QStringLiteral("VendorAssignmentID"), QStringLiteral("Vendor ID"), 0, true, true},
        {QStringLiteral("ItemID"), QStringLiteral("ItemID"), 0, true, true},
        {QStringLiteral("Tax"), QStringLiteral("Tax")},
        {QStringLiteral("Tip"), QStringLiteral("Tip")},
        {QStringLiteral("Item"), QStringLiteral("Item")},
        {QStringLiteral("Description"), QStringLiteral("Description")},
        {QStringLiteral("Price"), QStringLiteral("Unit Price")},
        {QStringLiteral("Qty"), QStringLiteral("Qty.")},
        {QStringLiteral("Total"), QStringLiteral("Total"), 0, false, true},
        {QStringLiteral("PaidBy"), QStringLiteral("Paid By")},
        {QStringLiteral("Purchased"), QStringLiteral("Purchased")},
    };
    for (int col : {3, 4, 11})
        columns[col].type = DataType::Boolean;
    for (int col : {7, 8, 9})
        columns[col].alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Prices and totals are set as money texts, quantities as numbers: the
    // formats tell the grid that they are values, kept whole.
    columns[7].format = QStringLiteral("Currency");
    columns[8].format = QStringLiteral("#,##0.##");
    columns[9].format = QStringLiteral("Currency");
    columns[11].alignment = Qt::AlignCenter;
    vsfItems->setColumns(columns);
    vsfItems->setEditable(true);
    vsfItems->installEventFilter(this);
    // Total is computed from price and quantity, and the two ids tie the row to its record, so no
    // editor opens on them.
    connect(vsfItems, &controls::Grid::beforeEdit, this, [this](int, int col, bool &cancel) {
        const QString key = vsfItems->columnKey(col);
        cancel = key == QStringLiteral("Total") || key == QStringLiteral("ItemID") || key == QStringLiteral("VendorAssignmentID");
    });
    // The two handlers work in turn: itemValidate checks the text, stores it and updates m_items,
    // then itemAfterEdit redraws the cell from m_items and recomputes what depends on it.
    connect(vsfItems, &controls::Grid::validateEdit, this,
            [this](int row, int col, const QString &text, bool &cancel) { itemValidate(row, col, text, cancel); });
    connect(vsfItems, &controls::Grid::afterEdit, this, [this](int row, int col) { itemAfterEdit(row, col); });
    // Marks the worksheet changed from the first keystroke, before the edit is validated.
    connect(vsfItems, &controls::Grid::editorTextChanged, this, [this] { setChanged(); });

    dblTax = new controls::DecimalField(page);
    dblTip = new controls::DecimalField(page);
    // Makes the five amount fields that CalculateTotals fills. They are results, so they are
    // read-only and the Tab key passes them by.
    auto currency = [page] {
        auto *field = new controls::CurrencyField(page);
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        return field;
    };
    cncTaxTtl = currency();
    cncTipTtl = currency();
    cncSubTtl = currency();
    cncTaxTip = currency();
    cncTtl = currency();
    lblSubTotal = new QLabel(QStringLiteral("Sub-Total:"), page);
    lblTotal = new QLabel(QStringLiteral("Total"), page);
    nameTotals();
    // textChanged also fires when Form_Load sets the rates, not only when the planner types.
    // rateChanged tells the two apart by m_loading.
    connect(dblTax, &QLineEdit::textChanged, this, [this] { rateChanged(true); });
    connect(dblTip, &QLineEdit::textChanged, this, [this] { rateChanged(false); });

    auto rateFrame = [page](const QString &title, QWidget *rate, QWidget *total) {
        auto *frame = new QGroupBox(title, page);
        auto *form = new QFormLayout(frame);
        form->addRow(QStringLiteral("Rate (%):"), rate);
        form->addRow(QStringLiteral("Amount:"), total);
        return frame;
    };
    auto *totals = new QGridLayout;
    totals->addWidget(lblSubTotal, 0, 0, Qt::AlignRight);
    totals->addWidget(cncSubTtl, 0, 1);
    totals->addWidget(PageWidgets::fieldLabel(QStringLiteral("Tax + Tip"), cncTaxTip, page), 1, 0, Qt::AlignRight);
    totals->addWidget(cncTaxTip, 1, 1);
    auto *line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    totals->addWidget(line, 2, 0, 1, 2);
    totals->addWidget(lblTotal, 3, 0, Qt::AlignRight);
    totals->addWidget(cncTtl, 3, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(rateFrame(QStringLiteral("Tax"), dblTax, cncTaxTtl));
    bottom->addWidget(rateFrame(QStringLiteral("Tip"), dblTip, cncTipTtl));
    bottom->addStretch();
    bottom->addLayout(totals);
    auto *layout = new QVBoxLayout(page);
    // The items take the tab's whole width: the dialog's and the tab's own
    // frames are margin enough beside them.
    layout->setContentsMargins(0, layout->contentsMargins().top(), 0, layout->contentsMargins().bottom());
    layout->addWidget(vsfItems, 1);
    layout->addLayout(bottom);
    return page;
}

void frmQuote::LoadItems()
{
    controls::Grid &g = *vsfItems;
    g.beginRefresh();
    g.clearRows();
    m_items.clear();
    for (const WorksheetItem &item : m_store->items(m_worksheet.VendorAssignmentID)) {
        const int row = g.addRow();
        // The item goes into the map and its ID onto the row before showItemTotal is called,
        // because that method finds the item through the row's ID. Going by ID rather than by row
        // number keeps the two matched when a row is removed.
        m_items.insert(item.ItemID, item);
        g.setRowData(row, item.ItemID);
        g.setText(row, 1, QString::number(m_worksheet.VendorAssignmentID));
        g.setText(row, 2, QString::number(item.ItemID));
        g.setChecked(row, 3, item.Tax);
        g.setChecked(row, 4, item.Tip);
        g.setText(row, 5, item.Item);
        g.setText(row, 6, item.Description);
        g.setText(row, 7, moneyText(item.Price));
        // Fifteen significant digits show a quantity as it was entered, so 2.125 stays 2.125 and
        // is not rounded to cents like the prices beside it.
        g.setText(row, 8, QLocale().toString(item.Qty, 'g', 15));
        g.setCellValue(row, 10, item.PaidBy);
        g.setChecked(row, 11, item.Purchased);
        showItemTotal(row);
    }
    // The Purchased column is hidden when the category requires a professional. The last visible
    // column then is Paid By, which eventFilter takes into account.
    g.setColumnSpec(11, [&] {
        controls::ColumnSpec spec = g.columnSpec(11);
        spec.hidden = m_vendorRequired;
        return spec;
    }());
    cmdButtons[1]->setEnabled(!m_items.isEmpty());
    g.endRefresh();
    SizeItemColumns();
}

void frmQuote::showItemTotal(int row)
{
    const WorksheetItem &item = m_items[vsfItems->rowId(row)];
    vsfItems->setText(row, 9, moneyText(WorksheetMath::LineAmount(item.Price, item.Qty)));
    vsfItems->setCellBackColor(row, 9, palette().color(QPalette::Button));
    vsfItems->setCellForeColor(row, 9, palette().color(QPalette::ButtonText));
}

void frmQuote::SizeItemColumns()
{
    // Ticks and amounts as wide as their captions and cells; the description
    // takes the room they leave, and on a narrow window it, the item and the
    // payer give up width in proportion, a text cut showing whole in its tip.
    controls::Grid &g = *vsfItems;
    // Sizing starts at column 3, because the row header and the two hidden id columns before it
    // need no fitting.
    g.autoSizeColumns(3, g.columnCount() - 1, 120);
    g.tightenColumns(3, g.columnCount() - 1);
    const int description = itemColumn("Description");
    g.setFillColumn(description, g.columnWidth(description), false);
    g.setSharedColumns({itemColumn("Item"), itemColumn("PaidBy")});
}

bool frmQuote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vsfItems && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        // Tab from the last cell goes on to the tax rate.
        int last = vsfItems->columnCount() - 1;
        // Hidden columns at the end are skipped. With Purchased hidden the search goes from 11 to
        // 10 and Paid By counts as the last cell. Without this, Tab would never match the last
        // column and focus would not leave for the tax rate.
        while (last > 0 && vsfItems->isColumnHidden(last))
            --last;
        if (vsfItems->currentRow() == vsfItems->rowCount() - 1 && vsfItems->currentColumn() == last && !vsfItems->isEditing()) {
            // The cursor returns to the first row, in the same column, so that coming back to the
            // grid does not start on the cell that sends Tab away again.
            vsfItems->setCurrentCell(0, vsfItems->currentColumn());
            dblTax->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

Currency frmQuote::taxTotal() const { return m_taxTotal; }
Currency frmQuote::tipTotal() const { return m_tipTotal; }
Currency frmQuote::subTotal() const { return m_subTotal; }
Currency frmQuote::taxTipTotal() const { return m_taxTotal + m_tipTotal; }

void frmQuote::CalculateTotals()
{
    // The roll-up's own arithmetic, so the screen and the master budget agree.
    std::vector<WorksheetMath::Line> lines;
    lines.reserve(size_t(m_items.size()));
    for (const WorksheetItem &item : std::as_const(m_items))
        lines.push_back({item.Price, item.Qty, item.Tax, item.Tip, item.Purchased});
    // The last argument is true only for a worksheet of type 1, the one titled as actual costs.
    // Each line carries its Purchased mark for that calculation.
    const WorksheetMath::Totals totals =
        WorksheetMath::RollUp(lines, dblTax->value(), dblTip->value(), m_worksheet.WorkSheetType == 1);
    m_taxTotal = totals.tax;
    m_tipTotal = totals.tip;
    m_subTotal = totals.sumOfLines;
    cncTipTtl->setValue(m_tipTotal);
    cncTaxTtl->setValue(m_taxTotal);
    cncSubTtl->setValue(m_subTotal);
    cncTaxTip->setValue(m_taxTotal + m_tipTotal);
    // The old total is kept so that the schedule is recalculated and rewritten only when the grand
    // total really moved. An edit that leaves it the same updates the fields above and does not
    // touch the payments.
    const Currency before = m_grandTotal;
    m_grandTotal = totals.amount;
    cncTtl->setValue(m_grandTotal);
    if (before != m_grandTotal) {
        cncGTotal->setValue(m_grandTotal);
        RecalculatePayments();
        setChanged();
    }
}

void frmQuote::rateChanged(bool tax)
{
    // The store does not exist while the constructor builds the fields. During loading it does,
    // and the totals are then computed, but the rate just read is not written back.
    if (!m_store)
        return;
    CalculateTotals();
    if (m_loading)
        return;
    controls::DecimalField *field = tax ? dblTax : dblTip;
    ErrorTrap::Run([&] {
        // Runs on every change of the text, so the rate in the transaction follows the typing and
        // OK needs no separate step for it.
        m_store->setRecordColumn(m_worksheet.VendorAssignmentID,
                                 tax ? WorksheetStore::RecordColumn::Tax : WorksheetStore::RecordColumn::Tip, field->value());
    });
    setChanged();
}

void frmQuote::itemValidate(int row, int col, const QString &text, bool &cancel)
{
    setChanged();
    using C = WorksheetStore::ItemColumn;
    const QString key = vsfItems->columnKey(col);
    // A copy is edited, and it replaces the entry in m_items only after the store has accepted the
    // value. A refused or failed edit therefore leaves the map, the record and the cell with their
    // earlier contents.
    WorksheetItem item = m_items.value(vsfItems->rowId(row));
    C column;
    QVariant value;
    // A refused value ends the edit; the cell keeps what it held.
    const auto refuse = [&] {
        vsfItems->cancelEdit();
        cancel = true;
    };
    auto tooLong = [&](const QString &trimmed, int size) {
        // The length is measured after trimming, so outer spaces do not count. An item name of 125
        // characters passes and one of 126 is refused; a description may have 255.
        if (trimmed.size() <= size)
            return false;
        MsgBox(QStringLiteral("Invalid Entry.  The amount of data is limited to %1 characters.").arg(size), vbInformation,
               appinfo::ProductName());
        return true;
    };
    if (key == QStringLiteral("Tax") || key == QStringLiteral("Tip") || key == QStringLiteral("Purchased")) {
        const bool on = text == QStringLiteral("True");
        column = key == QStringLiteral("Tax") ? C::Tax : key == QStringLiteral("Tip") ? C::Tip : C::Purchased;
        // Ticks are stored as -1 for on and 0 for off, in the payment schedule's Paid column as
        // well.
        value = on ? -1 : 0;
        (column == C::Tax ? item.Tax : column == C::Tip ? item.Tip : item.Purchased) = on;
    } else if (key == QStringLiteral("Item") || key == QStringLiteral("Description")) {
        const QString trimmed = text.trimmed();
        const bool name = key == QStringLiteral("Item");
        if (tooLong(trimmed, name ? 125 : 255)) {
            refuse();
            return;
        }
        column = name ? C::Item : C::Description;
        // An emptied description is stored as a single space, while an emptied item name is stored
        // as an empty text. The copy in m_items takes the same value, so grid and record agree.
        value = name || !trimmed.isEmpty() ? trimmed : QStringLiteral(" ");
        (name ? item.Item : item.Description) = value.toString();
    } else if (key == QStringLiteral("Price") || key == QStringLiteral("Qty")) {
        const bool price = key == QStringLiteral("Price");
        // A blank cell counts as zero instead of being refused. Both readings are made, but only
        // the one that belongs to the column decides: a price must read as currency, a quantity as
        // a number.
        std::optional<Currency> amount = text.trimmed().isEmpty() ? std::optional(Currency()) : controls::TextValue::toCurrency(text);
        std::optional<double> number = text.trimmed().isEmpty() ? std::optional(0.0) : controls::TextValue::toNumber(text);
        if (price ? !amount : !number) {
            MsgBox(QStringLiteral("Invalid Entry.  A numeric value is required."), vbInformation, appinfo::ProductName());
            refuse();
            return;
        }
        column = price ? C::Price : C::Qty;
        if (price) {
            value = QVariant::fromValue(*amount);
            item.Price = *amount;
        } else {
            value = *number;
            item.Qty = *number;
        }
    } else if (key == QStringLiteral("PaidBy")) {
        column = C::PaidBy;
        qint32 role = 0;
        // The grid hands over the role's name, so the id is looked up here. The blank choice
        // matches no role and gives 0; if two roles had the same name, the later one would be
        // taken.
        for (const RoleChoice &choice : m_roles)
            if (choice.Role == text)
                role = choice.RoleID;
        value = role;
        item.PaidBy = role;
    } else {
        refuse();
        return;
    }
    const bool stored = ErrorTrap::Run([&] { m_store->setItemColumn(item.ItemID, column, value); });
    if (!stored) {
        refuse();
        return;
    }
    m_items.insert(item.ItemID, item);
}

void frmQuote::itemAfterEdit(int row, int col)
{
    const QString key = vsfItems->columnKey(col);
    // The cell is rewritten from the stored item and not from the typed text, so a price typed as
    // 5 appears as a money text and a description without its outer spaces. Ticks and the payer
    // need no rewriting.
    const WorksheetItem &item = m_items[vsfItems->rowId(row)];
    if (key == QStringLiteral("Item"))
        vsfItems->setText(row, col, item.Item);
    else if (key == QStringLiteral("Description"))
        vsfItems->setText(row, col, item.Description);
    else if (key == QStringLiteral("Price"))
        vsfItems->setText(row, col, moneyText(item.Price));
    else if (key == QStringLiteral("Qty"))
        vsfItems->setText(row, col, QLocale().toString(item.Qty, 'g', 15));
    showItemTotal(row);
    // Only these columns enter the roll-up; a new name, description or payer cannot change a
    // total.
    if (key == QStringLiteral("Tax") || key == QStringLiteral("Tip") || key == QStringLiteral("Price") || key == QStringLiteral("Qty")
        || key == QStringLiteral("Purchased"))
        CalculateTotals();
    setChanged();
}

void frmQuote::AddItem()
{
    // The dialog is given this editor's own connection, so what it adds falls inside the open
    // transaction and Cancel takes it back. An empty name means that nothing was added.
    const QString name = frmAddItems::Add(m_category, m_eventID, m_categoryID, m_worksheet.VendorAssignmentID,
                                          *m_db->DBConnection(), this);
    if (name.isEmpty())
        return;
    ErrorTrap::Run([this] { LoadItems(); });
    // The reload has rebuilt all rows, so the new item is found again by its name, and the cursor
    // goes to its description, the next cell to fill in.
    const int row = vsfItems->findRow(5, name);
    if (row >= 0)
        vsfItems->setCurrentCell(row, 6);
    cmdButtons[1]->setEnabled(true);
    CalculateTotals();
    setChanged();
}

void frmQuote::DeleteItem()
{
    const int row = vsfItems->currentRow();
    if (row >= 0 && row < vsfItems->rowCount()) {
        // The ID and the name are read before anything is deleted, because both come from the row
        // that is about to go.
        const qint64 itemID = vsfItems->rowId(row);
        const QString name = vsfItems->text(row, 5);
        bool all = false;
        if (frmAddItems::Delete(m_category, m_eventID, m_categoryID, m_worksheet.VendorAssignmentID, name, all, this)) {
            // With all set, the item of the same name is removed from the category's other
            // worksheets first, then from this one. An error in the first step skips the second,
            // and the grid and m_items change only when both have succeeded.
            const bool deleted = ErrorTrap::Run([&] {
                if (all)
                    m_store->deleteItemElsewhere(m_eventID, m_categoryID, m_worksheet.VendorAssignmentID, name);
                m_store->deleteItem(itemID);
            });
            if (deleted) {
                vsfItems->removeRow(row);
                m_items.remove(itemID);
                cmdButtons[1]->setEnabled(!m_items.isEmpty());
                CalculateTotals();
                setChanged();
            }
        }
    }
    // Has an effect only when the payment tab is in front, which can happen because this Delete
    // button belongs to the dialog and not to the items tab. The smaller total may then have led
    // to an overpayment.
    FormatPaymentGrid(true);
}

// ========================================================= payment schedule

QWidget *frmQuote::buildPaymentTab()
{
    auto *page = new QWidget;
    auto *schedule = new QGroupBox(QStringLiteral("Payment Schedule"), page);
    vsfPaymentSchedule = new controls::Grid(schedule);
    using controls::ColumnSpec;
    using controls::DataType;
    // showPayment, RecalculatePayments and FormatPaymentGrid use these positions as numbers: 5 for
    // the percentage, 6 for the amount, 7 for the due date and 9 for Paid.
    QList<ColumnSpec> columns{
        {QString(), QString(), 200, false, true},
        {QStringLiteral("InvoiceID"), QStringLiteral("InvoiceID"), 0, true, true},
        {QStringLiteral("PaymentID"), QStringLiteral("PaymentID"), 0, true, true},
        {QStringLiteral("VendorAssignmentID"), QStringLiteral("VendorAssignmentID"), 0, true, true},
        {QStringLiteral("PaymentTypeID"), QStringLiteral("Payment Type"), 0, false, true},
        {QStringLiteral("PercentTotal"), QStringLiteral("% of Total")},
        {QStringLiteral("Amount"), QStringLiteral("Amount")},
        {QStringLiteral("DueDate"), QStringLiteral("Due Date")},
        {QStringLiteral("InvoiceNo"), QStringLiteral("Invoice Number"), 0, false, true},
        {QStringLiteral("Paid"), QStringLiteral("Paid")},
    };
    columns[5].alignment = columns[6].alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Shares, amounts and due dates are set and typed as texts: their
    // formats tell the grid that they are values, kept whole as they change.
    columns[5].format = QStringLiteral("#,##0.00");
    columns[6].format = QStringLiteral("Currency");
    columns[7].format = m_host.DateFormat();
    columns[8].alignment = Qt::AlignCenter;
    columns[9].type = DataType::Boolean;
    vsfPaymentSchedule->setColumns(columns);
    vsfPaymentSchedule->setEditable(true);
    dtmPaymentDueDate = new controls::FloatingEditor(vsfPaymentSchedule, controls::FloatingEditor::Kind::Date);
    // The due date is entered in a date field laid over column 7 and not in the grid's own editor.
    // It is therefore stored by dueDateCommitted, and paymentValidate passes the column over.
    dtmPaymentDueDate->setColumns({7});
    connect(dtmPaymentDueDate, &controls::FloatingEditor::committed, this, [this](int row, int) { dueDateCommitted(row); });
    connect(vsfPaymentSchedule, &controls::Grid::beforeEdit, this,
            [this](int row, int col, bool &cancel) { paymentBeforeEdit(row, col, cancel); });
    connect(vsfPaymentSchedule, &controls::Grid::validateEdit, this,
            [this](int row, int col, const QString &text, bool &cancel) { paymentValidate(row, col, text, cancel); });
    // A changed percentage or amount shifts what is left for the final payment, so the schedule is
    // recalculated after each edit.
    connect(vsfPaymentSchedule, &controls::Grid::afterEdit, this, [this] {
        setChanged();
        RecalculatePayments();
    });
    connect(vsfPaymentSchedule, &controls::Grid::afterRowColChange, this, [this](int, int, int newRow, int) {
        // Delete starts enabled: the first payment the schedule chooses for
        // the planner turns it off only once the planner has moved there.
        if (!(m_choosingFirstPayment && newRow == finalRow()))
            cmdPayment[1]->setEnabled(newRow != finalRow());
    });

    chkPercentages = new QCheckBox(QStringLiteral("Use Percentages to calculate payments"), schedule);
    connect(chkPercentages, &QCheckBox::toggled, this, [this] { percentagesChanged(); });
    cncGTotal = new controls::CurrencyField(schedule);
    cncGTotal->setReadOnly(true);
    cncGTotal->setFocusPolicy(Qt::NoFocus);
    auto *buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdPayment[i] = new QPushButton(i == 0 ? QStringLiteral("&Add") : QStringLiteral("&Delete"), schedule);
        buttons->addWidget(cmdPayment[i]);
    }
    connect(cmdPayment[0], &QPushButton::clicked, this, [this] { AddPayment(); });
    connect(cmdPayment[1], &QPushButton::clicked, this, [this] { DeletePayment(); });
    buttons->addStretch();
    buttons->addWidget(PageWidgets::fieldLabel(QStringLiteral("Grand Total:"), cncGTotal, schedule));
    buttons->addWidget(cncGTotal);
    auto *scheduleLayout = new QVBoxLayout(schedule);
    scheduleLayout->addWidget(vsfPaymentSchedule, 1);
    scheduleLayout->addWidget(chkPercentages);
    scheduleLayout->addLayout(buttons);

    auto *delivery = new QGroupBox(QStringLiteral("Delivery Information"), page);
    dtmDeliveryDate = new controls::DateField(delivery);
    dtmDeliveryTime = new controls::TimeField(delivery);
    // A date shown whole beside the schedule.
    dtmDeliveryDate->setMinimumWidth(dtmDeliveryDate->sizeHint().width());
    // The three boxes hold the delivery address, the cancellation policy and the notes, in that
    // order. LoadGeneralFields and attachGeneralFields count on the same order.
    for (QPlainTextEdit *&box : txtGeneral)
        box = PageWidgets::multiLineBox(page, 0);
    auto *deliveryLayout = new QGridLayout(delivery);
    deliveryLayout->addWidget(PageWidgets::fieldLabel(QStringLiteral("Date:"), dtmDeliveryDate, delivery), 0, 0);
    deliveryLayout->addWidget(dtmDeliveryDate, 0, 1);
    deliveryLayout->addWidget(PageWidgets::fieldLabel(QStringLiteral("Time:"), dtmDeliveryTime, delivery), 0, 2);
    deliveryLayout->addWidget(dtmDeliveryTime, 0, 3);
    deliveryLayout->addWidget(txtGeneral[0], 1, 0, 1, 4);
    auto framed = [page](const QString &title, QWidget *box) {
        auto *frame = new QGroupBox(title, page);
        (new QVBoxLayout(frame))->addWidget(box);
        return frame;
    };
    auto *right = new QVBoxLayout;
    right->addWidget(delivery);
    right->addWidget(framed(QStringLiteral("Cancellation Policy"), txtGeneral[1]));
    right->addWidget(framed(QStringLiteral("Notes"), txtGeneral[2]));
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(schedule, 3);
    layout->addLayout(right, 2);
    // Comes last because it connects the date, time and text fields, which must all have been
    // created.
    attachGeneralFields();
    return page;
}

void frmQuote::LoadPaymentSchedule()
{
    controls::Grid &g = *vsfPaymentSchedule;
    g.beginRefresh();
    g.clearRows();
    // The position in m_payments is the row number in the grid. Code that adds or removes a
    // payment has to keep both in step, and the last entry is treated as the final payment.
    m_payments = m_store->payments(m_worksheet.VendorAssignmentID);
    for (int i = 0; i < m_payments.size(); ++i) {
        g.addRow();
        showPayment(i);
    }
    g.endRefresh();
    // The cursor stands on a payment from the start, as Delete expects.
    if (!m_payments.isEmpty() && g.currentRow() < 0)
        chooseFirstPayment(4);
    g.autoSizeColumns(1, g.columnCount() - 1, 200);
    // The schedule as wide as its columns, so that Paid needs no scrolling,
    // the window widened for it where it is narrower.
    g.setMinimumWidth(g.widthForColumns());
    // expandedTo takes the larger value of each dimension, so the window can grow here but not
    // shrink. A minimum of 674 by 462 and a layout needing 820 by 450 give 820 by 462.
    const QSize least = layout()->totalMinimumSize();
    setMinimumSize(minimumSize().expandedTo(least));
    resize(size().expandedTo(least));
}

void frmQuote::showPayment(int row)
{
    const ScheduledPayment &p = m_payments[row];
    controls::Grid &g = *vsfPaymentSchedule;
    g.setRowData(row, p.PaymentID);
    g.setText(row, 1, QString::number(p.InvoiceID));
    g.setText(row, 2, QString::number(p.PaymentID));
    g.setText(row, 3, QString::number(m_worksheet.VendorAssignmentID));
    g.setCellValue(row, 4, p.PaymentTypeID);
    g.setText(row, 5, percentText(p.PercentTotal));
    g.setText(row, 6, moneyText(p.Amount));
    // A payment without a due date shows an empty cell, which dueDateCommitted reads back as an
    // invalid date.
    g.setText(row, 7, p.DueDate.isValid() ? p.DueDate.toString(m_host.DateFormat()) : QString());
    g.setText(row, 8, p.InvoiceNo);
    g.setChecked(row, 9, p.Paid);
}

int frmQuote::finalRow() const
{
    // With three payments this is 2. With none it is -1, so the loops that run up to it have no
    // rows to visit.
    return int(m_payments.size()) - 1;
}

void frmQuote::chooseFirstPayment(int col)
{
    // The afterRowColChange handler reads this flag while setCurrentCell runs. The rollback object
    // restores the earlier value on leaving, so the planner's next move is handled as usual.
    const QScopedValueRollback choosing(m_choosingFirstPayment, true);
    vsfPaymentSchedule->setCurrentCell(0, col);
}

void frmQuote::RecalculatePayments()
{
    // Also the way out while the form is loading and the total is known before the payments are.
    if (m_payments.isEmpty() || !m_store)
        return;
    const int last = finalRow();
    const bool percentages = chkPercentages->isChecked();
    vsfPaymentSchedule->setColumnSpec(5, [&] {
        controls::ColumnSpec spec = vsfPaymentSchedule->columnSpec(5);
        spec.hidden = !percentages;
        return spec;
    }());
    // The final payment takes what the others leave, to the cent.
    Currency others;
    double percentSum = 0.0;
    for (int row = 0; row < last; ++row) {
        ScheduledPayment &p = m_payments[row];
        // With percentages the amounts are derived from the grand total: 25% of 1,000.00 is
        // 250.00. Without them the amounts stay as typed and only the final payment moves.
        if (percentages) {
            percentSum += p.PercentTotal;
            p.Amount = WorksheetMath::RateAmount(m_grandTotal, p.PercentTotal);
        }
        others += p.Amount;
    }
    ScheduledPayment &final = m_payments[last];
    if (percentages)
        final.PercentTotal = 100.0 - percentSum;
    // With a total of 1,000.00 and other payments of 300.00 and 200.00, the final one becomes
    // 500.00. If the total falls to 400.00 it becomes -100.00; the negative amount is kept, and it
    // is what FormatPaymentGrid recognises as an overpayment.
    final.Amount = m_grandTotal - others;
    ErrorTrap::Run([&] {
        using C = WorksheetStore::PaymentColumn;
        for (int row = 0; row <= last; ++row) {
            const ScheduledPayment &p = m_payments[row];
            m_store->setPaymentColumn(p.PaymentID, C::Amount, QVariant::fromValue(p.Amount));
            // Only the final percentage is written here, as it is the only one computed; the
            // others were stored when they were typed. Without percentages the stored shares are
            // left as they are.
            if (row == last && percentages)
                m_store->setPaymentColumn(p.PaymentID, C::PercentTotal, p.PercentTotal);
        }
    });
    for (int row = 0; row <= last; ++row) {
        vsfPaymentSchedule->setText(row, 5, percentText(m_payments[row].PercentTotal));
        vsfPaymentSchedule->setText(row, 6, moneyText(m_payments[row].Amount));
    }
    vsfPaymentSchedule->autoSizeColumns(1, vsfPaymentSchedule->columnCount() - 1, 200);
}

void frmQuote::FormatPaymentGrid(bool CheckOverpayment)
{
    // Keeps the overpayment message from appearing while the planner is still working on the
    // items; the switch to this tab calls the method again.
    if (tabQuote->currentIndex() != PaymentTab)
        return;
    controls::Grid &g = *vsfPaymentSchedule;
    const bool percentages = chkPercentages->isChecked();
    g.setRedraw(false);
    const int last = finalRow();
    for (int row = 0; row <= last; ++row) {
        // The final payment's share and amount are always the remainder, so they are closed to
        // typing. With percentages on, every amount is derived and closed too. Paid opens only for
        // payments that are not on an invoice.
        g.setCellReadOnly(row, 5, row == last);
        g.setCellReadOnly(row, 6, percentages || row == last);
        g.setCellReadOnly(row, 9, m_payments[row].InvoiceNo != NotInvoiced);
    }
    g.setRedraw(true);
    if (!CheckOverpayment || m_payments.isEmpty())
        return;
    chooseFirstPayment(6);
    for (const ScheduledPayment &p : std::as_const(m_payments)) {
        // Any negative amount counts, and the loop stops at the first one so that the message
        // appears once.
        if (p.Amount < Currency()) {
            MsgBox(OverpaymentText, vbExclamation, appinfo::ProductName());
            break;
        }
    }
}

void frmQuote::paymentBeforeEdit(int row, int col, bool &cancel)
{
    const QString key = vsfPaymentSchedule->columnKey(col);
    const bool last = row == finalRow();
    // Applies the same rules as the read-only cells set by FormatPaymentGrid, at the moment an
    // edit begins. For a row outside the list, value gives an empty payment. The due date is the
    // one column whose cancel flag is left as it came.
    if (key == QStringLiteral("Paid"))
        cancel = m_payments.value(row).InvoiceNo != NotInvoiced;
    else if (key == QStringLiteral("Amount"))
        cancel = chkPercentages->isChecked() || last;
    else if (key == QStringLiteral("PercentTotal")) {
        cancel = last;
        if (last)
            cmdPayment[1]->setEnabled(false);
    } else if (key != QStringLiteral("DueDate"))
        cancel = true;
}

void frmQuote::paymentValidate(int row, int col, const QString &text, bool &cancel)
{
    using C = WorksheetStore::PaymentColumn;
    const QString key = vsfPaymentSchedule->columnKey(col);
    ScheduledPayment &p = m_payments[row];
    C column;
    QVariant value;
    if (key == QStringLiteral("Paid")) {
        p.Paid = text == QStringLiteral("True");
        column = C::Paid;
        value = p.Paid ? -1 : 0;
    } else if (key == QStringLiteral("PercentTotal") || key == QStringLiteral("Amount")) {
        const bool percent = key == QStringLiteral("PercentTotal");
        const std::optional<Currency> amount =
            text.trimmed().isEmpty() ? std::optional(Currency()) : controls::TextValue::toCurrency(text);
        const std::optional<double> number = text.trimmed().isEmpty() ? std::optional(0.0) : controls::TextValue::toNumber(text);
        if (percent ? !number : !amount) {
            MsgBox(QStringLiteral("Invalid Entry.  A numeric value is required."), vbInformation, appinfo::ProductName());
            cancel = true;
            return;
        }
        column = percent ? C::PercentTotal : C::Amount;
        if (percent) {
            // Only the share changes here. The amount that belongs to it follows from the
            // afterEdit handler: typing 25 with a total of 1,000.00 leads to 250.00 in
            // RecalculatePayments.
            p.PercentTotal = *number;
            value = *number;
        } else {
            p.Amount = *amount;
            value = QVariant::fromValue(*amount);
        }
    } else {
        // The due date is stored when its field gives it to the cell.
        cancel = key != QStringLiteral("DueDate");
        return;
    }
    if (!ErrorTrap::Run([&] { m_store->setPaymentColumn(p.PaymentID, column, value); }))
        cancel = true;
}

void frmQuote::dueDateCommitted(int row)
{
    if (row < 0 || row >= m_payments.size())
        return;
    ScheduledPayment &p = m_payments[row];
    // The date is read from the cell in the same format showPayment writes, so both have to use
    // the host's DateFormat.
    const QDate date = controls::TextValue::toDate(vsfPaymentSchedule->text(row, 7), m_host.DateFormat());
    // An unchanged date is neither written nor counted as a change. This covers leaving an empty
    // field empty, since two null dates compare equal.
    if (date == p.DueDate)
        return;
    p.DueDate = date;
    ErrorTrap::Run([&] {
        // A cleared date is stored as a null value.
        m_store->setPaymentColumn(p.PaymentID, WorksheetStore::PaymentColumn::DueDate, date.isValid() ? QVariant(date) : QVariant());
    });
    setChanged();
}

void frmQuote::percentagesChanged()
{
    // The floating date field is put away before the recalculation shows or hides the percentage
    // column and so alters the grid beneath it.
    dtmPaymentDueDate->drop();
    if (!m_loading) {
        // Stored on every change the planner makes, by mouse or by keyboard.
        ErrorTrap::Run([this] {
            m_store->setRecordColumn(m_worksheet.VendorAssignmentID, WorksheetStore::RecordColumn::UsePercentages,
                                     chkPercentages->isChecked() ? -1 : 0);
        });
    }
    setChanged();
    // Switching percentages on replaces the amounts with those the stored shares give. Switching
    // them off keeps the amounts last computed, which can then be typed over.
    RecalculatePayments();
    FormatPaymentGrid(true);
}

void frmQuote::AddPayment()
{
    // The payment types already in the schedule are passed on as a comma-separated list such as
    // "1,3".
    QList<qint64> used;
    for (const ScheduledPayment &p : std::as_const(m_payments))
        used << p.PaymentTypeID;
    // The payment is added on OK while the dialog is open: a refused one
    // keeps the choice.
    qint64 added = 0;
    const qint32 type = frmAssignPayment::Add(m_worksheet.VendorAssignmentID, BudgetStore::joinIds(used, QLatin1Char(',')), this,
                                              [&](qint32 chosen) {
                                                  added = m_store->addPayment(m_worksheet.VendorAssignmentID, chosen);
                                                  return true;
                                              });
    if (type > 0) {
        ErrorTrap::Run([&] { LoadPaymentSchedule(); });
        // Rows carry the PaymentID as their data, so the new payment is found wherever the store's
        // order has placed it.
        const int row = vsfPaymentSchedule->findRowByData(added);
        if (row >= 0)
            vsfPaymentSchedule->setCurrentCell(row, 4);
        setChanged();
    }
    RecalculatePayments();
    // Called with false because the check would move the cursor to the first payment, away from
    // the one just added.
    FormatPaymentGrid(false);
}

void frmQuote::DeletePayment()
{
    const int row = vsfPaymentSchedule->currentRow();
    if (row < 0 || row >= m_payments.size())
        return;
    // A copy, because the entry in m_payments is removed below. A payment on an invoice is refused
    // first, then the final payment; what is left is deleted from the store before the grid and
    // the list.
    const ScheduledPayment p = m_payments[row];
    if (p.InvoiceID != 0) {
        MsgBox(QStringLiteral("The payment ") + p.PaymentType + QStringLiteral(" ") + QStringLiteral("has been assigned to invoice # ")
                   + p.InvoiceNo + QStringLiteral(".  ") + QStringLiteral("You cannot delete a payment that has already been added to an invoice."),
               vbInformation, appinfo::ProductName());
    } else if (row == finalRow()) {
        MsgBox(QStringLiteral("The final payment cannot be deleted."), vbExclamation, appinfo::ProductName());
    } else if (ErrorTrap::Run([&] { m_store->deletePayment(p.PaymentID); })) {
        vsfPaymentSchedule->removeRow(row);
        m_payments.removeAt(row);
        setChanged();
        const int remaining = int(m_payments.size());
        // Keeps the cursor off the final payment while another one remains. Deleting row 0 of four
        // leaves it on row 0; deleting row 2 of four leaves three payments, and it moves to row 1.
        // With a single payment left it can only stand on row 0.
        vsfPaymentSchedule->setCurrentCell(row < remaining - 1 ? row : remaining < 2 ? 0 : remaining - 2, 4);
    }
    if (vsfPaymentSchedule->currentRow() == finalRow())
        cmdPayment[1]->setEnabled(false);
    // The final payment takes over the deleted one's amount: 300.00, 200.00 and 500.00 without the
    // second become 300.00 and 700.00.
    RecalculatePayments();
    FormatPaymentGrid(false);
}

// ============================================ delivery, policy and notes

void frmQuote::LoadGeneralFields()
{
    const WorksheetRecord r = m_store->record(m_worksheet.VendorAssignmentID);
    dtmDeliveryDate->setDate(r.DeliveryDate);
    // A record without a delivery date or time leaves the field blank, which is also how the
    // planner removes one.
    if (!r.DeliveryDate.isValid())
        dtmDeliveryDate->clear();
    dtmDeliveryTime->setTime(r.DeliveryTime);
    if (!r.DeliveryTime.isValid())
        dtmDeliveryTime->clear();
    txtGeneral[0]->setPlainText(r.DeliveryAddress);
    txtGeneral[1]->setPlainText(r.CancellationPolicy);
    txtGeneral[2]->setPlainText(r.Notes);
    // Setting a rate whose text differs fires rateChanged and computes the totals at once. A rate
    // whose text does not change fires nothing, so Form_Load still calls CalculateTotals itself.
    dblTax->setValue(r.Tax);
    dblTip->setValue(r.Tip);
    chkPercentages->setChecked(r.UsePercentages);
}

void frmQuote::attachGeneralFields()
{
    // The validators store a field's value when it is validated, while the textChanged connections
    // below only mark the worksheet as changed. closeEvent validates the focused field for this
    // reason, so that its text is stored before the question.
    controls::Validation::attach(dtmDeliveryDate, [this] { return storeDeliveryDate(); });
    controls::Validation::attach(dtmDeliveryTime, [this] { return storeDeliveryTime(); });
    using C = WorksheetStore::RecordColumn;
    const std::array<C, 3> columns{C::DeliveryAddress, C::CancellationPolicy, C::Notes};
    for (int i = 0; i < 3; ++i) {
        QPlainTextEdit *box = txtGeneral[size_t(i)];
        // The box and its column are captured by value because the validator outlives the loop and
        // the local array. Free text has no invalid form, so it returns true.
        controls::Validation::attach(box, [this, box, column = columns[size_t(i)]] {
            ErrorTrap::Run([&] { m_store->setRecordColumn(m_worksheet.VendorAssignmentID, column, box->toPlainText()); });
            return true;
        });
        connect(box, &QPlainTextEdit::textChanged, this, [this] { setChanged(); });
    }
    connect(dtmDeliveryDate, &QLineEdit::textChanged, this, [this] { setChanged(); });
    connect(dtmDeliveryTime, &QLineEdit::textChanged, this, [this] { setChanged(); });
}

bool frmQuote::storeDelivery(bool valid, const QVariant &value, WorksheetStore::RecordColumn column, const QString &what)
{
    // Without a store there is no worksheet to write to yet, and the field counts as valid so that
    // focus can move on.
    if (!m_store)
        return true;
    if (!valid) {
        MsgBox(QStringLiteral("You did not enter a valid %1.  Please re-enter a valid %1.").arg(what), vbExclamation,
               appinfo::ProductName());
        return false;
    }
    // The result tells only whether the text was valid. An error while storing is left to the trap
    // and does not make the field invalid.
    ErrorTrap::Run([&] { m_store->setRecordColumn(m_worksheet.VendorAssignmentID, column, value); });
    return true;
}

bool frmQuote::storeDeliveryDate()
{
    // A blank field is stored as a null value, so clearing the date removes it from the record.
    // storeDeliveryTime treats the time in the same way.
    return storeDelivery(dtmDeliveryDate->isValidText(), dtmDeliveryDate->isBlank() ? QVariant() : QVariant(dtmDeliveryDate->date()),
                         WorksheetStore::RecordColumn::DeliveryDate, QStringLiteral("date"));
}

bool frmQuote::storeDeliveryTime()
{
    return storeDelivery(dtmDeliveryTime->isValidText(), dtmDeliveryTime->isBlank() ? QVariant() : QVariant(dtmDeliveryTime->time()),
                         WorksheetStore::RecordColumn::DeliveryTime, QStringLiteral("time"));
}
