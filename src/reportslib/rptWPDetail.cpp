/*
 * Prints quotes as blocks, each with its items and totals. The constructor builds the controls and
 * hooks up the handlers; setOwnProperty ties the caller's filter to the event, and PrepareRun
 * makes the query from it and opens a connection for lookups. For each quote formatBlock resets
 * the shared m_totals and fetches contacts and payments, formatItem feeds in the items and
 * formatTotals shows the sums, so they depend on running in that order. The event has to be set
 * before the filter, because the clause keeps the event's number as text.
 */
#include "rptWPDetail.h"

#include "PartyBlock.h"
#include "ReportMoney.h"
#include "ReportSql.h"
#include "reportengine/ValueFormat.h"

using namespace reportengine;

namespace {

// A caption at left and its field at fieldLeft, fieldWidth wide.
Control &estimateLabelled(Section &section, const char *label, const char *caption, int left, const char *field, const char *dataField, int fieldLeft,
                  int fieldWidth, int top)
{
    // Labelled takes the overall width and the caption's share of it, both counted from left. The
    // delivery date, with its caption at 5850 and a field 1740 wide at 6390, becomes 2280 overall
    // and 540 for the caption.
    return PartyBlock::Labelled(section, QLatin1String(label), QLatin1String(caption), QLatin1String(field), QLatin1String(dataField), left, top,
                                fieldLeft - left + fieldWidth, fieldLeft - left);
}

Control &estimateHeading(Section &section, const char *name, const char *caption, int left, int top, int width)
{
    Control &label = section.AddLabel(QLatin1String(name), QLatin1String(caption), left, top, width, 270);
    label.Font.bold = true;
    label.Font.size = 9;
    return label;
}

} // namespace

rptWPDetail::rptWPDetail()
{
    PageHeader().Height = 1620;
    for (Control *label : {&lblTitle(), &lblReportName(), &lblCriteria()}) {
        label->Left = 90;
        label->Width = 10620;
    }
    lblCriteria().Top = 810;

    // A quote is the group, so that two quotes of one company stay apart.
    std::tie(m_ghCompanyInfo, m_gfCompanyInfo) =
        AddGroup(QStringLiteral("ghCompanyInfo"), QStringLiteral("gfCompanyInfo"), QStringLiteral("VendorAssignmentID"), 4485, 105);
    std::tie(m_ghDetail, m_gfDetail) = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 390, 1395);
    addBlock();
    addItems();

    Control &pageBreak = m_gfCompanyInfo->AddPlaced(ControlKind::PageBreak, QStringLiteral("PageBreak1"), 0, 60, 0, 0);
    // No break after the last quote, so that no empty page follows it.
    m_gfCompanyInfo->Format = [this, &pageBreak] {
        // Positions count from zero: with 12 rows the last is 11, and 11 + 1 < 12 fails, so the
        // break is hidden there, while at position 7 it still shows.
        const ado::Recordset &rows = DataControl().Rows();
        pageBreak.Visible = DataControl().HasRow() && rows.AbsolutePosition() + 1 < rows.RecordCount();
    };
}

void rptWPDetail::ShowContactsOnly()
{
    // The page break is a control of m_gfCompanyInfo, so hiding that section is what lets the
    // blocks follow one another. Nothing in this class makes the sections visible again, so the
    // choice holds for later runs of the object too.
    for (Section *section : {m_ghDetail, &Detail(), m_gfDetail, m_gfCompanyInfo})
        section->Visible = false;
}

void rptWPDetail::addBlock()
{
    Section &block = *m_ghCompanyInfo;
    Control &category = block.AddField(QStringLiteral("txtExpense"), QStringLiteral("Category"), 90, 90, 10530, 300);
    category.Font.bold = true;
    category.Font.size = 12;
    estimateHeading(block, "lblProf", "Event Professional Information", 90, 450, 1710).Height = 810;
    Control &company = block.AddField(QStringLiteral("txtProf"), QStringLiteral("CompanyName"), 1890, 450, 3780, 270);
    company.Font.bold = true;
    block.AddField(QStringLiteral("txtAddress"), QStringLiteral("Address"), 1890, 810, 3780, 540).Font.size = 9;
    estimateHeading(block, "lblDellivery", "Delivery Information", 5850, 450, 4680);
    estimateLabelled(block, "lblDelliveryDate", "Date:", 5850, "txtDeliveryDate", "DeliveryDate", 6390, 1740, 810);
    estimateLabelled(block, "lblDeliveryTime", "Time:", 8190, "txtDeliveryTime", "DeliveryTime", 8910, 1620, 810);
    estimateLabelled(block, "lblDeliveryLocation", "Location:", 5850, "txtDeliveryLocation", "DeliveryAddress", 6930, 3600, 1080).CanGrow = true;
    estimateLabelled(block, "Label6", "WWW:", 90, "Field10", "WWW", 900, 4050, 1530);
    estimateLabelled(block, "lblBPhone", "Business:", 4950, "txtBPhone", "MainBusinessLine", 6210, 1800, 1530);
    estimateLabelled(block, "lblBFax", "Fax:", 8100, "txtBFax", "MainFaxLine", 8910, 1620, 1530);
    // The contacts' fields are filled by the block's format.
    struct ContactRow
    {
        const char *label, *caption;
        int left;
        const char *field;
        int fieldLeft, width, top;
    };
    // The data field is empty because these values come from separate lookups, not from the
    // report's query. showContact finds the fields by name, a base plus 1 or 2, so the names here
    // and there must agree. The first contact's fields end at 5400, clear of the second's captions
    // at 5490.
    for (const ContactRow &c : {ContactRow{"lblContact1", "Contact 1:", 90, "txtContact1", 1170, 4230, 1890},
                                ContactRow{"lblContact2", "Contact 2:", 5490, "txtContact2", 6570, 3960, 1890},
                                ContactRow{"lblPhone1", "Phone:", 180, "txtPhone1", 1170, 1500, 2160},
                                ContactRow{"lblMobile1", "Mobile:", 2700, "txtMobile1", 3510, 1890, 2160},
                                ContactRow{"lblPhone2", "Phone:", 5490, "txtPhone2", 6570, 1560, 2160},
                                ContactRow{"lblMobile2", "Mobile:", 8190, "txtMobile2", 9090, 1440, 2160},
                                ContactRow{"lblFax1", "Fax:", 180, "txtFax1", 1170, 1500, 2430},
                                ContactRow{"Label5", "Pager:", 2700, "txtPager1", 3510, 1890, 2430},
                                ContactRow{"lblFax2", "Fax:", 5490, "txtFax2", 6570, 1560, 2430},
                                ContactRow{"lblPager2", "Pager:", 8190, "txtPager2", 9090, 1440, 2430},
                                ContactRow{"Label7", "E-Mail:", 180, "txtEMail1", 1170, 4230, 2700},
                                ContactRow{"lblEMail2", "E-Mail:", 5490, "txtEMail2", 6570, 3960, 2700}})
        estimateLabelled(block, c.label, c.caption, c.left, c.field, "", c.fieldLeft, c.width, c.top);

    estimateHeading(block, "lblPayment", "Payment Information:", 180, 3240, 3600);
    estimateHeading(block, "Label3", "Notes:", 5490, 3240, 1440);
    estimateHeading(block, "Label1", "Payment Type", 180, 3510, 1260);
    estimateHeading(block, "lblPaymentAmount", "Amount", 1440, 3510, 1440).Alignment = Qt::AlignRight;
    estimateHeading(block, "lblDueDate", "Due Date", 2880, 3510, 1170).Alignment = Qt::AlignRight;
    estimateHeading(block, "lblPaid", "Paid", 4050, 3510, 900).Alignment = Qt::AlignHCenter;
    Control &notes = block.AddField(QStringLiteral("txtNotes"), QStringLiteral("Notes"), 5580, 3600, 4860, 450);
    notes.CanGrow = true;
    notes.Font.size = 9;
    // One line per payment in each of the four lists.
    struct PaymentList
    {
        const char *field;
        int left, width;
        Qt::Alignment alignment;
    };
    for (const PaymentList &p : {PaymentList{"txtPaymentType", 180, 1260, Qt::AlignLeft}, PaymentList{"txtAmount", 1440, 1440, Qt::AlignRight},
                                 PaymentList{"txtDueDate", 2880, 1170, Qt::AlignRight}, PaymentList{"txtPaid", 4050, 900, Qt::AlignHCenter}}) {
        // The four lists share their top, font size and number of lines, so line n of each belongs
        // to the same payment.
        Control &list = block.AddField(QLatin1String(p.field), {}, p.left, 3780, p.width, 270);
        list.CanGrow = true;
        // A wrapped payment type would push the lines after it out of step with the amounts, dates
        // and paid marks beside them.
        list.WordWrap = false;
        list.Alignment = p.alignment;
        list.Font.size = 8;
    }
    estimateHeading(block, "lblPayTotal", "Total:", 630, 4140, 810);
    Control &payTotal = block.AddField(QStringLiteral("txtPayTtl"), {}, 1440, 4140, 1440, 270);
    payTotal.Alignment = Qt::AlignRight;
    payTotal.Font.bold = true;
    payTotal.Font.size = 9;
    block.Format = [this] { formatBlock(); };
}

void rptWPDetail::addItems()
{
    struct Column
    {
        const char *heading, *caption;
        int left, width;
        const char *field, *dataField;
        int fieldLeft;
    };
    Section &detail = Detail();
    detail.Height = 300;
    // One entry sets a column's heading and its field together. fieldLeft may differ from left to
    // indent the field: the Tax box stands at 180 under a heading that starts at 80.
    for (const Column &c : {Column{"lblTax", "Tax", 80, 400, "chkTax", "ItemTax", 180}, Column{"lblTip", "Tip", 480, 320, "chkTip", "ItemTip", 540},
                            Column{"lblItem", "Item", 800, 2640, "txtItem", "Item", 800},
                            Column{"lblDescription", "Description", 3440, 2880, "txtDescription", "Description", 3440},
                            Column{"lblPrice", "Price", 6320, 1040, "txtAPrice", "Price", 6320}, Column{"lblQty", "Qty.", 7360, 640, "txtAQty", "Qty", 7360},
                            Column{"lblAmount", "Amount", 8000, 1200, "txtAAmount", "Amount", 8000},
                            Column{"lblPaidBy", "Paid By", 9200, 1520, "txtPaidBy", "Role", 9280}}) {
        Control &title = estimateHeading(*m_ghDetail, c.heading, c.caption, c.left, 80, c.width);
        // The chk prefix alone decides that a check box is made, and its size is fixed. Other
        // fields reach to their column's right edge, for Paid By 9200 + 1520 - 9280 = 1440.
        const bool mark = QLatin1String(c.field).startsWith(QLatin1String("chk"));
        const int width = c.left + c.width - c.fieldLeft;
        Control &field = mark ? detail.AddPlaced(ControlKind::CheckBox, QLatin1String(c.field), c.fieldLeft, 0, 270, 240)
                              : detail.AddField(QLatin1String(c.field), QLatin1String(c.dataField), c.fieldLeft, 0, width, 240);
        // AddPlaced is given no data field, so the check boxes get theirs here.
        field.DataField = QLatin1String(c.dataField);
        field.Font.size = 9;
        // Amounts stand right, short of the next column.
        if (c.left >= 6320 && c.left <= 8000) {
            // Price, Qty. and Amount are picked by their left positions, so moving a column can
            // change its alignment. With 90 taken off, Price ends at 7270 while Qty. starts at
            // 7360.
            for (Control *control : {&title, &field}) {
                control->Alignment = Qt::AlignRight;
                control->Width -= 90;
            }
        }
    }
    detail.Format = [this] { formatItem(); };

    Section &totals = *m_gfDetail;
    totals.AddLine(QStringLiteral("Line4"), 90, 90, 10710, 90);
    struct Total
    {
        const char *label, *caption;
        int labelLeft, top;
        const char *field;
        int fieldLeft;
    };
    for (const Total &t : {Total{"lblSubTtl", "Sub Total:", 6320, 160, "txtSubTtl", 7520}, Total{"lblTaxTtl", "Tax:", 5840, 480, "txtTaxTtl", 7515},
                           Total{"lblTipTtl", "Tip:", 5840, 720, "txtTipTtl", 7515}, Total{"lblTotal", "Grand Total:", 5840, 1120, "txtGrandTtl", 7520}}) {
        // The width lets each caption end at 7500 wherever it starts: 1180 from 6320, 1660 from
        // 5840.
        estimateHeading(totals, t.label, t.caption, t.labelLeft, t.top, 7500 - t.labelLeft).Alignment = Qt::AlignRight;
        // For the sub total and grand total, 7520 + 1590 gives a right edge of 9110, the same as
        // that of the item amounts at 8000 + 1200 - 90.
        Control &amount = totals.AddField(QLatin1String(t.field), {}, t.fieldLeft, t.top, 1680 - 90, 270);
        amount.Alignment = Qt::AlignRight;
        amount.Font.size = 9;
    }
    estimateHeading(totals, "lblCancellation", "Cancellation Policy:", 160, 240, 3000);
    // The field ends at 5760, short of the tax and tip captions that start at 5840, so a long
    // policy grows downwards without running into them.
    Control &policy = totals.AddField(QStringLiteral("txtCancellationPolicy"), QStringLiteral("CancellationPolicy"), 240, 560, 5520, 800);
    policy.CanGrow = true;
    policy.Font.size = 9;
    totals.BeforePrint = [this] { formatTotals(); };
}

bool rptWPDetail::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QLatin1String("SQLWhere"), Qt::CaseInsensitive) == 0) {
        const QString given = value.toString();
        const QString event = QStringLiteral("VendorAssignments.EventID = ") + QString::number(EventID());
        // For event 7 an empty filter gives WHERE VendorAssignments.EventID = 7. Other text is
        // followed directly by AND, so it has to end in a space of its own.
        m_eventClause = given.trimmed().isEmpty() ? QStringLiteral("WHERE ") + event : given + QStringLiteral("AND ") + event;
        return false; // the frame keeps the given text as well
    }
    // The report always prints quotes; the worksheet type is accepted only.
    return name.compare(QLatin1String("WorkSheetType"), Qt::CaseInsensitive) == 0;
}

void rptWPDetail::PrepareRun()
{
    // Held for the whole run, since formatBlock queries it for each quote while the report's own
    // rows are being printed.
    m_lookups = OpenReadOnly(DataControl().ConnectionString);
    // formatBlock returns early without a row, so this is what keeps a run that finds nothing from
    // showing the sums of the run before.
    m_totals.Clear();
    // Joined in one of two ways: a clause WHERE a = 1 gets this condition after it with and, while
    // a clause AND a = 1 is placed behind WHERE and this condition.
    const QString quotes = QStringLiteral("VendorAssignments.WorkSheetType = 2");
    // Only a leading WHERE makes the caller's clause the statement's own;
    // a clause that goes on with AND follows the quote condition.
    const QString where = ReportSql::HasWhere(m_eventClause) ? m_eventClause + QStringLiteral(" and ") + quotes
                                                              : QStringLiteral(" WHERE ") + quotes + u' ' + m_eventClause;
    // There is one row per item, so a quote without items does not appear, while the outer join
    // keeps an item whose payer is not set. Amount is rounded to a whole number of the stored
    // unit: price 333 by quantity 1.3 is 432.9 and gives 433. Sorting by VendorAssignmentID ahead
    // of the item keeps each quote's rows together, as the grouping on that column needs;
    // otherwise two quotes of one company would mix.
    DataControl().Source =
        QStringLiteral("SELECT ExpenseCategories.Category, Vendors.CompanyName, Vendors.MainBusinessLine, Vendors.MainFaxLine, Vendors.WWW, ")
        + ReportSql::Location(QStringLiteral("Vendors"))
        + QStringLiteral(" AS Address, VendorAssignments.VendorAssignmentID, VendorAssignments.DeliveryDate, VendorAssignments.DeliveryTime, "
                         "VendorAssignments.DeliveryAddress, VendorAssignments.CancellationPolicy, VendorAssignments.Notes, "
                         "VendorAssignments.PrimaryContactID, VendorAssignments.SecondaryContactID, VendorAssignments.Tax AS TaxRate, "
                         "VendorAssignments.Tip AS TipRate, Items.Tax AS ItemTax, Items.Tip AS ItemTip, Items.Item, Items.Price, Items.Description, "
                         "Items.Qty, CAST(round(Items.Price * Items.Qty) AS INTEGER) AS Amount, EventRoles.Role, "
                         "VendorAssignments.WorkSheetType AS WorksheetType "
                         "FROM Vendors INNER JOIN VendorAssignments ON Vendors.VendorID = VendorAssignments.VendorID "
                         // The category's budget line is the quote's event's own, so each item appears once.
                         "INNER JOIN SPCategories ON SPCategories.CategoryID = VendorAssignments.CategoryID "
                         "AND SPCategories.EventID = VendorAssignments.EventID "
                         "INNER JOIN ExpenseCategories ON ExpenseCategories.CategoryID = SPCategories.CategoryID "
                         "INNER JOIN Items ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID "
                         "LEFT JOIN EventRoles ON Items.PaidBy = EventRoles.RoleID ")
        + where
        + QStringLiteral(" ORDER BY ExpenseCategories.Category, Vendors.CompanyName, VendorAssignments.VendorAssignmentID, Items.Item");
}

void rptWPDetail::formatBlock()
{
    if (!DataControl().HasRow())
        return;
    const DataSource &row = DataControl();
    // Each quote starts afresh with its own rates, and this has to happen before its items are
    // formatted, or they would join the sums of the quote before.
    m_totals.Clear();
    m_totals.SetRates(row.Value(QStringLiteral("TaxRate")), row.Value(QStringLiteral("TipRate")));
    Control &date = (*m_ghCompanyInfo)[QStringLiteral("txtDeliveryDate")];
    date.ShowValue(date.Value, QStringLiteral("General Date"));
    showContact(row.Value(QStringLiteral("PrimaryContactID")), QStringLiteral("1"));
    showContact(row.Value(QStringLiteral("SecondaryContactID")), QStringLiteral("2"));
    showPayments(row.Value(QStringLiteral("VendorAssignmentID")).toLongLong());
}

void rptWPDetail::showContact(const QVariant &contactID, const QString &which)
{
    Section &block = *m_ghCompanyInfo;
    // A missing contact is looked up as 0, so it takes the same path as a contact that is not
    // found.
    const ado::Recordset rs =
        m_lookups->Open(QStringLiteral("SELECT ")
                            + ReportSql::NameOf(QStringLiteral("VendorContacts.Title"), QStringLiteral("VendorContacts.FirstName"),
                                                QStringLiteral("VendorContacts.LastName"), QStringLiteral("VendorContacts.Suffix"))
                            + QStringLiteral(" AS ContactName, VendorContacts.Phone, VendorContacts.Fax, VendorContacts.Mobile, VendorContacts.Pager, "
                                             "VendorContacts.EMail FROM VendorContacts WHERE VendorContacts.ContactID = ?"),
                        {contactID.isValid() && !contactID.isNull() ? contactID.toLongLong() : 0});
    // The six fields are written on each call, with empty text where there is no record, so that
    // nothing of the previous quote's contact remains. With which as 2, txtPhone becomes
    // txtPhone2.
    for (const auto &[field, column] : {std::pair{"txtContact", "ContactName"}, {"txtPhone", "Phone"}, {"txtMobile", "Mobile"}, {"txtFax", "Fax"},
                                        {"txtPager", "Pager"}, {"txtEMail", "EMail"}})
        block[QLatin1String(field) + which].Text = rs.isEmpty() ? QString() : rs[column].toString();
}

void rptWPDetail::showPayments(qint64 worksheetID)
{
    // The amount condition drops payments of zero and also those without an amount, as a
    // comparison with null is not true in SQL.
    ado::Recordset rs = m_lookups->Open(QStringLiteral("SELECT DefPaymentSchedule.PaymentType, PaymentSchedule.Amount, PaymentSchedule.DueDate, "
                                                       "PaymentSchedule.Paid FROM DefPaymentSchedule INNER JOIN PaymentSchedule "
                                                       "ON DefPaymentSchedule.PaymentTypeID = PaymentSchedule.PaymentTypeID "
                                                       "WHERE PaymentSchedule.VendorAssignmentID = ? AND PaymentSchedule.Amount > 0 "
                                                       "ORDER BY DefPaymentSchedule.SortOrder, PaymentSchedule.PaymentID"),
                                        {worksheetID});
    QString types, amounts, dates, paid;
    Currency total;
    // Each payment adds a line end to all four texts, even where its value is empty, which keeps
    // the lists in step.
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        const std::optional<Currency> amount = ReportMoney::Stored(rs.value(QStringLiteral("Amount")));
        types += rs["PaymentType"].toString() + u'\r';
        amounts += ReportMoney::Text(rs.value(QStringLiteral("Amount"))) + u'\r';
        dates += FormatValue(rs.value(QStringLiteral("DueDate")), QStringLiteral("Short Date")) + u'\r';
        paid += FormatValue(rs.value(QStringLiteral("Paid")), QStringLiteral("Yes/No")) + u'\r';
        // Paid and unpaid payments both count, so this is the sum of the schedule and not what is
        // still owed.
        total += amount.value_or(Currency());
    }
    Section &block = *m_ghCompanyInfo;
    // Written even when there are no payments, which clears the lists of the quote before.
    block[QStringLiteral("txtPaymentType")].Text = types;
    block[QStringLiteral("txtAmount")].Text = amounts;
    block[QStringLiteral("txtDueDate")].Text = dates;
    block[QStringLiteral("txtPaid")].Text = paid;
    ReportMoney::Show(block[QStringLiteral("txtPayTtl")], total);
}

void rptWPDetail::formatItem()
{
    Section &d = Detail();
    Control &price = d[QStringLiteral("txtAPrice")];
    ReportMoney::Show(price, price.Value);
    Control &amount = d[QStringLiteral("txtAAmount")];
    // AddItem takes the item into the quote's totals and returns the text to show. No other call
    // in this class feeds m_totals, so this has to run once per item; a second run would count the
    // item twice.
    ReportMoney::ShowText(amount, m_totals.AddItem(ReportMoney::Stored(amount.Value), IsTicked(d[QStringLiteral("chkTax")].Value),
                                                   IsTicked(d[QStringLiteral("chkTip")].Value)));
    Section &totals = *m_gfDetail;
    // Rewritten with each item, so what remains for the footer is the state after the quote's last
    // one.
    totals[QStringLiteral("lblTaxTtl")].Caption = m_totals.TaxLabel();
    totals[QStringLiteral("lblTipTtl")].Caption = m_totals.TipLabel();
    ReportMoney::Show(totals[QStringLiteral("txtTaxTtl")], m_totals.Tax());
    ReportMoney::Show(totals[QStringLiteral("txtTipTtl")], m_totals.Tip());
}

void rptWPDetail::formatTotals()
{
    // Has to run when the quote's items have all been added and before formatBlock clears the
    // totals for the next quote, hence its place in the footer's BeforePrint.
    Section &totals = *m_gfDetail;
    ReportMoney::Show(totals[QStringLiteral("txtGrandTtl")], m_totals.GrandTotal());
    ReportMoney::Show(totals[QStringLiteral("txtSubTtl")], m_totals.SubTotal());
}
