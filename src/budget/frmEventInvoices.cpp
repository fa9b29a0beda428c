/*
 * Lists invoices in a grid, for one event or across events when the event ID is 0, and writes
 * payment edits straight to the database. Display opens the connection and calls LoadInvoices,
 * which sets up the toolbar and passes the query result to fill; fill rebuilds columns and rows
 * and restores the remembered selection. Each row carries its InvoiceID as row data, and the
 * actions identify their invoice by it. The last four columns hold the payment: validateEdit
 * stores three of them, datePaidCommitted the date. The connection lasts until Unload, except that
 * Add replaces it.
 */
#include "frmEventInvoices.h"

#include "reportslib/ReportPreview.h"
#include "reportslib/Report.h"
#include "appinfo.h"
#include "controls/ColumnSpec.h"
#include "controls/Fields.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "controls/TextValue.h"
#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "domain/CNvFunctions.h"
#include "events/EventReports.h"
#include "frmInvoiceDetails.h"
#include "msgbox.h"
#include "settings.h"
#include "shell/ChangeNotifier.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

const QString frmEventInvoices::UnpaidSetting = QStringLiteral("Show Only Unpaid Invoices");

namespace {
const QString InvoiceReport = QStringLiteral("Invoice");
const QString Options = QStringLiteral("Options");
} // namespace

frmEventInvoices::frmEventInvoices(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmEventInvoices"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Invoices"));
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Invoices"), this);
    // A long event name goes onto a second line rather than widening the page.
    lblHeader->setWordWrap(true);
    chkShowNotPaid = new QCheckBox(QStringLiteral("Only show invoices that have not been paid"), this);
    vsfInvoices = new controls::Grid(this);
    PageWidgets::nameView(vsfInvoices, lblHeader->text());
    vsfInvoices->setEditable(true);
    vsfInvoices->setUserSort(true);
    vsfInvoices->setSelectionMode(QAbstractItemView::SingleSelection);
    // One date editor serves the whole grid; FormatInvoiceGrid ties it to the PaymentDate column
    // whenever the columns are rebuilt.
    dtmDatePaid = new controls::FloatingEditor(vsfInvoices, controls::FloatingEditor::Kind::Date);
    // A date paid that is no date is refused, never quietly dropped.
    dtmDatePaid->setRefusesInvalid(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblHeader);
    layout->addWidget(chkShowNotPaid);
    layout->addWidget(vsfInvoices, 1);

    // The clicked signal comes from the user only, so the setChecked in Display neither saves the
    // setting again nor loads the list twice.
    connect(chkShowNotPaid, &QCheckBox::clicked, this, [this] { chkShowNotPaid_Click(); });
    connect(vsfInvoices, &controls::Grid::beforeEdit, this, [this](int row, int col, bool &cancel) { beforeEdit(row, col, cancel); });
    connect(vsfInvoices, &controls::Grid::validateEdit, this,
            [this](int row, int col, const QString &text, bool &cancel) { validateEdit(row, col, text, cancel); });
    connect(dtmDatePaid, &controls::FloatingEditor::committed, this, [this](int row, int) { datePaidCommitted(row); });
    connect(dtmDatePaid, &controls::FloatingEditor::refused, this,
            [] { MsgBox(msgbox::InvalidDataText(), vbExclamation, appinfo::ProductName()); });
    connect(vsfInvoices, &controls::Grid::cellDoubleClicked, this, [this](int row, int col) { doubleClicked(row, col); });
    connect(vsfInvoices, &controls::Grid::afterSort, this, [this](int col, Qt::SortOrder) {
        vsfInvoices->autoSizeColumns(col, col, 400);
    });

    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("Edit"), [this](const QString &) { Edit(); });
    setOperation(QStringLiteral("PrintInvoice"), [this](const QString &) { PrintInvoice(); });
}

frmEventInvoices::~frmEventInvoices() = default;

int frmEventInvoices::column(const char *key) const
{
    return vsfInvoices->colIndex(QString::fromLatin1(key));
}

// Counts from the right because the EventName column exists only when m_eventID is 0 and shifts
// the indexes from the left. For one event there are 13 columns, so 9 to 12 are payment columns;
// across events there are 14, so they are 10 to 13.
bool frmEventInvoices::isPaymentColumn(int col) const
{
    return col >= vsfInvoices->columnCount() - 4;
}

// Expects the event ID and then the event name. Missing arguments become 0 and an empty text,
// which gives the list across events. If the connection cannot be opened, nothing is loaded and
// the page is not shown.
void frmEventInvoices::Display(const QVariantList &arguments)
{
    m_eventID = arguments.value(0).toInt();
    m_eventName = arguments.value(1).toString();
    if (!ErrorTrap::Run([this] { m_db = std::make_unique<CDBConnection>(); }))
        return;
    // Any stored value but "1" shows every invoice.
    chkShowNotPaid->setChecked(GetSetting(appinfo::SettingsName(), Options, UnpaidSetting, QStringLiteral("0")) == QStringLiteral("1"));
    LoadInvoices();
    show();
}

void frmEventInvoices::Unload()
{
    Page::Unload();
    // With the connection gone, LoadInvoices returns at once until Display opens a new one.
    m_db.reset();
}

void frmEventInvoices::chkShowNotPaid_Click()
{
    // Saved before loading, in the form Display reads back, so the page opens with the same choice
    // next time.
    SaveSetting(appinfo::SettingsName(), Options, UnpaidSetting, chkShowNotPaid->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    LoadInvoices();
}

void frmEventInvoices::LoadInvoices()
{
    if (!m_db)
        return;
    const Screen::BusyScope busy;
    // The toolbar follows the kind of list: Add and Delete work on one event and return at once
    // when m_eventID is 0.
    if (m_eventID != 0) {
        m_host.DisplayButtons(138);
        // Reached from the tree, the page shows after whatever page came
        // before, which may have left Add disabled: one event's list offers it.
        m_host.EnableTool(QStringLiteral("btnAdd"));
        m_host.SetToolTip(QStringLiteral("btnAdd"), QStringLiteral("Create an Invoice"));
        m_host.SetToolTip(QStringLiteral("btnDelete"), QStringLiteral("Delete an Invoice"));
        m_host.SetToolTip(QStringLiteral("btnDetail"), QStringLiteral("View Invoice"));
        m_host.SetToolTip(QStringLiteral("btnPrint"), QStringLiteral("Print Invoice"));
        lblHeader->setText(QStringLiteral("Invoices for ") + m_eventName);
    } else {
        m_host.DisplayButtons(136);
        lblHeader->setText(QStringLiteral("Invoices"));
    }
    // The list is read completely before fill starts, so a failed query leaves the rows on screen
    // as they were.
    ErrorTrap::Run([this] { fill(BudgetStore(*m_db->DBConnection()).invoiceList(m_eventID, chkShowNotPaid->isChecked())); });
}

// Rebuilds the grid from nothing, columns included, because their number changes with m_eventID.
// Cells are written left to right with a running index, so the calls below must keep the order of
// FormatInvoiceGrid, with EventName under the same condition. A column added in one place only
// would shift every value after it.
void frmEventInvoices::fill(const QList<ListedInvoice> &invoices)
{
    controls::Grid &g = *vsfInvoices;
    g.beginRefresh();
    g.clearRows();
    FormatInvoiceGrid();
    const bool all = m_eventID == 0;
    for (const ListedInvoice &i : invoices) {
        const int row = g.addRow();
        // The value that rowId returns and findRowByData searches for; it ties the row to its
        // invoice wherever sorting puts it.
        g.setRowData(row, i.InvoiceID);
        // Column 0 has no key and gets no value; the data starts at column 1.
        int col = 1;
        g.setText(row, col++, QString::number(i.EventID));
        g.setText(row, col++, QString::number(i.InvoiceID));
        if (all)
            g.setText(row, col++, i.EventName);
        g.setText(row, col++, i.InvoiceNumber.toString());
        // A missing date goes in as an empty variant, not as an invalid QDate.
        g.setCellValue(row, col++, i.InvoiceDate.isValid() ? QVariant(i.InvoiceDate) : QVariant());
        g.setText(row, col++, i.InvoiceDescription);
        g.setText(row, col++, i.BillToName);
        g.setCellValue(row, col++, QVariant::fromValue(i.Amount));
        g.setCellValue(row, col++, i.DueDate.isValid() ? QVariant(i.DueDate) : QVariant());
        g.setChecked(row, col++, i.PaymentReceived);
        // Stored as text, unlike the invoice and due dates. datePaidCommitted parses this cell
        // with the same DateFormat, so the two must not drift apart.
        g.setText(row, col++, i.PaymentDate.isValid() ? i.PaymentDate.toString(m_host.DateFormat()) : QString());
        g.setText(row, col++, i.PaymentMethod);
        g.setText(row, col++, i.PaymentNumber);
    }
    // The columns that cannot be edited take the button colour, which leaves the payment columns
    // standing out. For one event the loop shades columns 1 to 8 of 13.
    const QColor face = palette().color(QPalette::Button);
    for (int row = 0; row < g.rowCount(); ++row)
        for (int col = 1; col < g.columnCount() - 4; ++col)
            g.setCellBackColor(row, col, face);
    g.autoSizeColumns(1, g.columnCount() - 1, 200);
    g.tightenColumns(1, g.columnCount() - 1);
    // The description takes the room the others leave; on a narrow page it
    // and the other names and texts give up width, the amounts and dates
    // staying whole.
    g.setFillColumn(column("InvoiceDescription"), g.columnWidth(column("InvoiceDescription")), false);
    g.setSharedColumns({column("EventName"), column("InvoiceNumber"), column("BilledTo"), column("PaymentMethod"), column("PaymentNumber")});
    g.endRefresh();
    // 0 means that no action has remembered an invoice yet. One that is no longer listed, for
    // example because the unpaid filter now hides it, leaves the selection alone.
    if (g.rowCount() > 0 && m_remembered != 0)
        selectInvoice(m_remembered);
    updateTools();
}

// Defines the columns in the order in which fill writes them. Most other code finds a column by
// its key, but isPaymentColumn relies on position: Paid, Date Paid, Payment Method and Payment
// Information must stay the last four.
void frmEventInvoices::FormatInvoiceGrid()
{
    using controls::ColumnSpec;
    using controls::DataType;
    // The list across events mixes rows of different events, so each row keeps its own EventID
    // here for Edit, doubleClicked and PrintInvoice to read.
    QList<ColumnSpec> columns{{QString(), QString(), 200, false, true},
                              {QStringLiteral("EventID"), QString(), 0, true, true},
                              {QStringLiteral("InvoiceID"), QString(), 0, true, true}};
    if (m_eventID == 0)
        columns.append({QStringLiteral("EventName"), QStringLiteral("Event Name"), 0, false, true});
    columns.append({QStringLiteral("InvoiceNumber"), QStringLiteral("Invoice Number"), 0, false, true});
    columns.append({QStringLiteral("InvoiceDate"), QStringLiteral("Invoice Date"), 0, false, true, m_host.DateFormat(), DataType::Date});
    columns.append({QStringLiteral("InvoiceDescription"), QStringLiteral("Invoice Description"), 0, false, true});
    columns.append({QStringLiteral("BilledTo"), QStringLiteral("Billed To"), 0, false, true});
    columns.append({QStringLiteral("Amount"), QStringLiteral("Amount"), 0, false, true, QStringLiteral("Currency"), DataType::Currency});
    columns.append({QStringLiteral("DueDate"), QStringLiteral("Due Date"), 0, false, true, m_host.DateFormat(), DataType::Date});
    ColumnSpec paid{QStringLiteral("PaymentReceived"), QStringLiteral("Paid")};
    paid.type = DataType::Boolean;
    columns.append(paid);
    // Dates paid are set and typed as texts in the date format.
    columns.append({QStringLiteral("PaymentDate"), QStringLiteral("Date Paid"), 0, false, false, m_host.DateFormat()});
    ColumnSpec method{QStringLiteral("PaymentMethod"), QStringLiteral("Payment Method")};
    method.list = QStringLiteral("|Cash|Check|CreditCard");
    method.maxLength = 50;
    columns.append(method);
    ColumnSpec number{QStringLiteral("PaymentNumber"), QStringLiteral("Payment Information")};
    number.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    number.maxLength = 255;
    columns.append(number);
    vsfInvoices->setColumns(columns);
    // Must follow setColumns, since the key is looked up in the new layout: PaymentDate is column
    // 10 for one event and 11 across events.
    dtmDatePaid->setColumns({column("PaymentDate")});
    dtmDatePaid->setDisplayFormat(m_host.DateFormat());
}

// Goes by whether the grid has rows, not by whether one of them is current, so the actions behind
// these tools still check the current row themselves.
void frmEventInvoices::updateTools()
{
    const bool rows = vsfInvoices->rowCount() > 0;
    for (const char *tool : {"btnDelete", "btnDetail", "btnPrint"}) {
        if (rows)
            m_host.EnableTool(QString::fromLatin1(tool));
        else
            m_host.DisableTool(QString::fromLatin1(tool));
    }
    // The invoice prints through its report design only once that exists.
    if (rows && !EventReports::Available(InvoiceReport))
        m_host.DisableTool(QStringLiteral("btnPrint"));
}

qint32 frmEventInvoices::currentInvoice() const
{
    const int row = vsfInvoices->currentRow();
    return row >= 0 && row < vsfInvoices->rowCount() ? qint32(vsfInvoices->rowId(row)) : 0;
}

// Does nothing when the invoice is not in the list. The current cell goes to InvoiceNumber because
// that column is present in both layouts.
void frmEventInvoices::selectInvoice(qint32 invoiceID)
{
    const int row = vsfInvoices->findRowByData(qint64(invoiceID));
    if (row >= 0)
        vsfInvoices->setCurrentCell(row, column("InvoiceNumber"));
}

// Creates an invoice for the page's event, then opens a fresh connection and reloads the list,
// whether or not the editor was cancelled. If the connection cannot be opened the method stops
// there, because the change notice at the end needs it.
void frmEventInvoices::Add()
{
    if (m_eventID == 0)
        return;
    m_remembered = currentInvoice();
    // Payment 0 and an empty due date mean that the editor opens without the picker for line items
    // and works out the due date itself.
    const qint32 added = frmInvoiceDetails::Add(m_eventID, 0, QString(), m_host.DateFormat(), this);
    const bool reloaded = ErrorTrap::Run([this] {
        m_db.reset();
        m_db = std::make_unique<CDBConnection>();
    });
    if (!reloaded)
        return;
    LoadInvoices();
    // LoadInvoices has already selected the invoice that was current before; the new one takes
    // over only if it is listed.
    if (added != 0 && vsfInvoices->findRowByData(qint64(added)) >= 0)
        selectInvoice(added);
    if (added != 0)
        m_host.Changes().invoicesChanged(*m_db->DBConnection());
}

// Deletes the current invoice from the database first and removes its row only after that has
// worked, so a failure leaves the grid showing what is still stored. The row goes without a reload
// of the list.
void frmEventInvoices::Delete()
{
    if (m_eventID == 0)
        return;
    const qint32 invoiceID = currentInvoice();
    if (invoiceID == 0)
        return;
    m_remembered = invoiceID;
    if (!ErrorTrap::Run([&] { BudgetStore(*m_db->DBConnection()).deleteInvoice(invoiceID); }))
        return;
    vsfInvoices->removeRow(vsfInvoices->findRowByData(qint64(invoiceID)));
    if (vsfInvoices->rowCount() == 0)
        m_host.DisableTool(QStringLiteral("btnDelete"));
    else
        m_host.EnableTool(QStringLiteral("btnDelete"));
}

// Reloads the list even after Cancel, while doubleClicked does so only when the editor reports a
// commit. The ID is remembered first so that fill can select the same invoice again.
void frmEventInvoices::Edit()
{
    const int row = vsfInvoices->currentRow();
    if (row < 0 || row >= vsfInvoices->rowCount())
        return;
    m_remembered = qint32(vsfInvoices->rowId(row));
    frmInvoiceDetails::Edit(vsfInvoices->text(row, column("EventID")).toInt(), m_remembered, m_host.DateFormat(), this);
    LoadInvoices();
}

void frmEventInvoices::doubleClicked(int row, int col)
{
    // A double click on a payment column belongs to editing the cell, so it does not open the
    // invoice; column 0 and positions outside the rows are ignored too.
    if (row < 0 || row >= vsfInvoices->rowCount() || col < 1 || isPaymentColumn(col))
        return;
    if (frmInvoiceDetails::Edit(vsfInvoices->text(row, column("EventID")).toInt(), qint32(vsfInvoices->rowId(row)), m_host.DateFormat(), this))
        LoadInvoices();
}

void frmEventInvoices::PrintInvoice()
{
    const int row = vsfInvoices->currentRow();
    if (row < 0 || row >= vsfInvoices->rowCount())
        return;
    const qint32 invoiceID = qint32(vsfInvoices->rowId(row));
    m_remembered = invoiceID;
    // Everything from creating the report to showing it runs in one trap, so an error while
    // setting a property means no preview.
    ErrorTrap::Run([&] {
        std::unique_ptr<ReportObject> report = EventReports::NewReport(InvoiceReport);
        if (!report)
            return;
        report->SetProperty(QStringLiteral("TimeFormat"), m_host.TimeFormat());
        report->SetProperty(QStringLiteral("DateFormat"), m_host.DateFormat());
        report->SetProperty(QStringLiteral("ConnectionString"), m_db->DBConnection()->ConnectionString());
        // Narrows the report to one invoice: for ID 57 the text is "WHERE InvoiceID = 57 ".
        report->SetProperty(QStringLiteral("SQLWhere"), QStringLiteral("WHERE InvoiceID = %1 ").arg(invoiceID));
        report->SetProperty(QStringLiteral("SQLOrderBy"), QString());
        report->SetProperty(QStringLiteral("EventID"), vsfInvoices->text(row, column("EventID")).toInt());
        report->SetProperty(QStringLiteral("InvoiceID"), invoiceID);
        // Ownership passes to the preview here, so every property has to be set before this call.
        ReportPreview::Show(std::move(report));
    });
}

void frmEventInvoices::beforeEdit(int, int col, bool &cancel)
{
    // Only the payment columns are edited here; the date in its own field,
    // which has already refused the grid's own editor: that refusal stays.
    if (!isPaymentColumn(col))
        cancel = true;
}

// Writes the new value to the database before the grid takes it over. If that fails, the edit is
// cancelled, so the cell does not show something that was not stored. The column is recognised by
// its key, which holds for both layouts.
void frmEventInvoices::validateEdit(int row, int col, const QString &text, bool &cancel)
{
    const qint32 invoiceID = qint32(vsfInvoices->rowId(row));
    const QString key = vsfInvoices->columnKey(col);
    if (key == QStringLiteral("PaymentReceived")) {
        // The check box reports its new state as text; anything but "True" counts as not paid.
        const bool paid = text == QStringLiteral("True");
        QList<WorksheetKey> worksheets;
        if (!ErrorTrap::Run([&] { worksheets = BudgetStore(*m_db->DBConnection()).setInvoicePaid(invoiceID, paid); })) {
            cancel = true;
            return;
        }
        // Recomputes the budget for the worksheets that setInvoicePaid returned. It has a trap of
        // its own and does not cancel the edit on failure, because the paid mark is already stored
        // by then.
        ErrorTrap::Run([&] {
            const CNvFunctions budget;
            for (const WorksheetKey &w : worksheets)
                budget.UpdateMasterBudget(w.EventID, w.CategoryID, w.VendorAssignmentID);
        });
    } else if (key == QStringLiteral("PaymentMethod") || key == QStringLiteral("PaymentNumber")) {
        // Both texts go through one store call, and this flag tells it which of the two is meant.
        const bool method = key == QStringLiteral("PaymentMethod");
        if (!ErrorTrap::Run([&] { BudgetStore(*m_db->DBConnection()).setInvoicePaymentText(invoiceID, method, text); }))
            cancel = true;
    } else {
        // The date paid is stored when its field gives it to the cell.
        cancel = key != QStringLiteral("PaymentDate");
    }
}

// Runs once the field has put its text into the cell, so the date is read back from the grid. No
// column check is needed, because the field serves PaymentDate alone.
void frmEventInvoices::datePaidCommitted(int row)
{
    if (row < 0 || row >= vsfInvoices->rowCount())
        return;
    // The field was opened on this very cell: its date belongs to this invoice.
    const QDate date = controls::TextValue::toDate(vsfInvoices->text(row, column("PaymentDate")), m_host.DateFormat());
    const qint32 invoiceID = qint32(vsfInvoices->rowId(row));
    ErrorTrap::Run([&] { BudgetStore(*m_db->DBConnection()).setInvoicePaymentDate(invoiceID, date); });
}
