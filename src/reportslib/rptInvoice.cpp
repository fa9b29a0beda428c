/*
 * Prints one invoice, with its head data in the page header, its items and payments as detail
 * lines, and its note and total in a group footer. The invoice's key comes in through
 * setOwnProperty, and PrepareRun uses it with the event's key to build the query for the lines.
 * The header's Format event reads the company and the invoice through m_connection, which
 * PrepareRun opens and ReportEnd releases, so these reads work only during a run. Each formatted
 * line adds its amount to m_total, and the footer shows the sum just before it prints.
 */
#include "rptInvoice.h"

#include "Global.h"
#include "ReportMoney.h"
#include "ReportSql.h"
#include "userlocale.h"

using namespace reportengine;

namespace {

// A date column in the short date pattern; a text that is no date as it is.
void showShortDate(Control &shown, const ado::Field &field)
{
    // Text that does not parse as a date is shown as stored instead of being lost, and an empty
    // column shows as empty.
    if (const QDate date = field.toDate(); date.isValid())
        shown.ShowValue(date, QStringLiteral("Short Date"));
    else
        shown.Text = field.toString();
}

// A text column and a line break after it, or nothing when it is blank.
QString lineOf(const QString &column)
{
    // The column name is put into the SQL three times less one inside the result branch, so it
    // must be a plain column or expression and never a user's text. COALESCE turns NULL into an
    // empty string, which keeps a missing line from making the whole concatenated block NULL.
    return QStringLiteral("CASE WHEN Trim(COALESCE(%1, '')) = '' THEN '' ELSE %1 || char(13) END").arg(column);
}

} // namespace

rptInvoice::rptInvoice()
{
    // The invoice has a header of its own in place of the title labels.
    lblTitle().Visible = lblReportName().Visible = lblCriteria().Visible = false;
    // The heading row at 4240 with a height of 270 ends at 4510, just inside this height. The
    // lines of the detail band follow directly below it.
    Section &header = PageHeader();
    header.Height = 4575;
    header.AddPlaced(ControlKind::Image, QStringLiteral("imgLogo"), 160, 160, 2320, 1680);
    header.AddField(QStringLiteral("txtMyCompany"), {}, 2480, 160, 4400, 1680);
    Control &word = header.AddField(QStringLiteral("Field3"), {}, 7200, 160, 3520, 400);
    word.Text = QStringLiteral("Invoice");
    word.Font.size = 18;
    word.Font.bold = true;
    word.Alignment = Qt::AlignRight;
    struct Pair
    {
        const char *label, *caption, *field;
        int left, top, width, fieldHeight;
    };
    // Each caption has its field 320 below it. "Bill To:" at 2000 puts its field at 2320, and with
    // a height of 880 that ends at 3200, clear of the next row of captions at 3360. A taller field
    // needs that row moved down.
    for (const Pair &p : {Pair{"Label1", "DATE", "txtDateCreated", 7200, 560, 1760, 270},
                          Pair{"lblInvoiceNo", "INVOICE NO.", "txtInvoiceNumber", 8960, 560, 1760, 270},
                          Pair{"Label4", "EVENT NAME", "txtEventName", 7200, 1200, 3520, 270},
                          Pair{"Label2", "Bill To:", "txtBillTo", 160, 2000, 5120, 880},
                          Pair{"lblInvoiceDesc", "Invoice Description:", "txtInvoiceDescription", 5440, 2000, 5280, 880},
                          Pair{"Label6", "TERMS", "txtTerms", 160, 3360, 2480, 270},
                          Pair{"Label5", "DUE DATE", "txtDueDate", 2800, 3360, 2480, 270},
                          Pair{"Label3", "REP", "txtCreatedBy", 5440, 3360, 2560, 270}}) {
        header.AddLabel(QLatin1String(p.label), QLatin1String(p.caption), p.left, p.top, p.width, 270).Font.bold = true;
        header.AddField(QLatin1String(p.field), {}, p.left, p.top + 320, p.width, p.fieldHeight);
    }
    struct Heading
    {
        const char *name, *caption;
        int left, width;
    };
    for (const Heading &h : {Heading{"Label7", "Category", 160, 2560}, Heading{"lblCompany", "Company", 2720, 2640},
                             Heading{"Label8", "Item", 5360, 2720}, Heading{"lblAmount", "Amount", 8080, 2640}}) {
        Control &heading = header.AddLabel(QLatin1String(h.name), QLatin1String(h.caption), h.left, 4240, h.width, 270);
        heading.Font.bold = true;
        // The amount heading is recognised by its left position, so moving it in the table above
        // means changing this number too, or it loses its right alignment.
        if (h.left == 8080)
            heading.Alignment = Qt::AlignRight;
    }
    // Both queries run each time the page header is formatted, so their cost recurs with the
    // pages. They also fill the footer's note, which relies on the header being formatted before
    // the footer.
    header.Format = [this] {
        readCompany();
        readInvoice();
    };

    Section *group = nullptr;
    // The group has no expression and its header no height; it is there for the footer, which
    // holds the note and the total. std::tie assigns to the member, which structured bindings
    // could not do.
    std::tie(group, m_footer) = AddGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QString(), 0, 645);

    Section &detail = Detail();
    detail.Height = 315;
    detail.AddField(QStringLiteral("txtCategory"), QStringLiteral("Category"), 160, 0, 2560, 320);
    detail.AddField(QStringLiteral("txtCompany"), QStringLiteral("CompanyName"), 2720, 0, 2640, 320);
    detail.AddField(QStringLiteral("txtPaymentType"), QStringLiteral("PaymentType"), 5355, 0, 2730, 315);
    detail.AddField(QStringLiteral("txtAmount"), QStringLiteral("Amount"), 8085, 0, 2640, 315).Alignment = Qt::AlignRight;
    detail.Format = [this] {
        Control &amount = Detail()[QStringLiteral("txtAmount")];
        // The raw amount is read before Show writes to the same control. A missing amount is shown
        // as an empty value and adds zero to the total.
        const std::optional<Currency> stored = ReportMoney::Stored(amount.Value);
        ReportMoney::Show(amount, stored ? QVariant::fromValue(*stored) : QVariant());
        // The sum grows with each Format call, so it relies on one call per line.
        m_total += stored.value_or(Currency());
    };

    m_footer->AddField(QStringLiteral("txtInvoiceNote"), {}, 160, 0, 7920, 560);
    m_footer->AddLabel(QStringLiteral("Label9"), QStringLiteral("Total:"), 8080, 0, 960, 270).Font.bold = true;
    Control &total = m_footer->AddField(QStringLiteral("txtTotal"), {}, 9040, 0, 1680, 270);
    total.Alignment = Qt::AlignRight;
    total.Font.bold = true;
    // The total is filled in at print time, after the lines before the footer have been added up.
    // Setting it in the constructor would show the empty starting value.
    m_footer->BeforePrint = [this] { ReportMoney::Show((*m_footer)[QStringLiteral("txtTotal")], m_total); };
}

bool rptInvoice::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QLatin1String("InvoiceID"), Qt::CaseInsensitive) != 0)
        return false;
    // A value that cannot be read as a number becomes 0 here and raises no error.
    m_invoiceID = qint32(value.toLongLong());
    return true;
}

void rptInvoice::PrepareRun()
{
    // Cleared at the start so that a second run of the same report does not add to the first one's
    // total.
    m_total = {};
    // Held in a member because the page header reads through it long after this method has
    // returned.
    m_connection = OpenReadOnly(DataControl().ConnectionString);
    // Both parts give their amounts in ten-thousandths: an item is price
    // times quantity with the worksheet's tax and tip on it where flagged.
    // A payment whose type was deleted still prints, without a type name.
    const QString total = QStringLiteral("CAST(round(Items.Price * Items.Qty) AS INTEGER)");
    // The first placeholder names both the flag in Items and the percentage in VendorAssignments,
    // the second the amount. A price of 100000 times 3 is 300000; a flagged tax of 8 adds 24000,
    // and an unflagged tip adds 0, so the line comes to 324000, or 32.40. Tax and tip are each
    // taken from the bare amount, not from one another.
    const QString rate = QStringLiteral("CASE WHEN Items.%1 <> 0 THEN CAST(round(%2 * VendorAssignments.%1 / 100.0) AS INTEGER) ELSE 0 END");
    // UNION removes equal rows, and the leading key keeps two items with the same text and amount
    // apart. The Payment column, 0 or -1, does the same for an item and a payment that share a key
    // number. The sort goes by position, as category, company, sort order and type, so inserting a
    // column means renumbering it.
    DataControl().Source =
        QStringLiteral("SELECT Items.ItemID, 0 AS SortOrder, 0 AS Payment, ExpenseCategories.Category, 'Line Item' AS CompanyName, "
                       "COALESCE(Items.Item, '') || COALESCE(Items.Description, '') AS PaymentType, %1 + %2 + %3 AS Amount, '' AS DueDate "
                       "FROM ExpenseCategories INNER JOIN VendorAssignments ON ExpenseCategories.CategoryID = VendorAssignments.CategoryID "
                       "INNER JOIN SPCategories ON ExpenseCategories.CategoryID = SPCategories.CategoryID "
                       "INNER JOIN Items ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID "
                       "WHERE VendorAssignments.WorksheetType = 1 AND Items.InvoiceID = %4 AND VendorAssignments.EventID = %5 "
                       "AND SPCategories.EventID = %5 "
                       "UNION "
                       "SELECT PaymentSchedule.PaymentID, DefPaymentSchedule.SortOrder, -1, ExpenseCategories.Category, Vendors.CompanyName, "
                       "DefPaymentSchedule.PaymentType, PaymentSchedule.Amount + 0, PaymentSchedule.DueDate "
                       "FROM PaymentSchedule INNER JOIN VendorAssignments ON VendorAssignments.VendorAssignmentID = PaymentSchedule.VendorAssignmentID "
                       "INNER JOIN ExpenseCategories ON VendorAssignments.CategoryID = ExpenseCategories.CategoryID "
                       "INNER JOIN Vendors ON Vendors.VendorID = VendorAssignments.VendorID "
                       "LEFT JOIN DefPaymentSchedule ON DefPaymentSchedule.PaymentTypeID = PaymentSchedule.PaymentTypeID "
                       "INNER JOIN SPCategories ON ExpenseCategories.CategoryID = SPCategories.CategoryID "
                       "WHERE VendorAssignments.WorksheetType = 2 AND PaymentSchedule.InvoiceID = %4 AND VendorAssignments.EventID = %5 "
                       "AND SPCategories.EventID = %5 "
                       "ORDER BY 4, 5, 2, 6")
            .arg(total, rate.arg(QStringLiteral("Tax"), total), rate.arg(QStringLiteral("Tip"), total))
            .arg(m_invoiceID)
            .arg(EventID());
}

void rptInvoice::ReportEnd()
{
    // From here on the header's Format event has no connection to read through until PrepareRun
    // opens another.
    m_connection.reset();
}

void rptInvoice::readCompany()
{
    const ado::Recordset rs = m_connection->Open(
        QStringLiteral("SELECT %1 || %2 AS MyCompanyInfo, ImageLibrary.ImageBLOB "
                       "FROM Vendors INNER JOIN ImageLibrary ON Vendors.VendorID = ImageLibrary.VendorID WHERE Vendors.MyCompany <> 0")
            .arg(lineOf(QStringLiteral("Vendors.CompanyName")), ReportSql::Location(QStringLiteral("Vendors"))));
    // Without a row the text and the logo are left as they are. With several rows the first one is
    // used.
    if (rs.isEmpty())
        return;
    PageHeader()[QStringLiteral("txtMyCompany")].Text = rs["MyCompanyInfo"].toString();
    // The logo is read from the column in memory; bytes that are no picture show none.
    Global::LoadPictureFromField(PageHeader()[QStringLiteral("imgLogo")], rs, QStringLiteral("ImageBLOB"));
}

void rptInvoice::readInvoice()
{
    // The invoice must belong to the report's event as well as match its own key, so a key from
    // another event finds nothing. Both keys are bound as parameters, while the placeholder takes
    // the SQL that lineOf builds for the name above the address.
    const ado::Recordset rs = m_connection->Open(
        QStringLiteral("SELECT Events.EventName, Invoices.InvoiceNumber, Invoices.InvoiceDate, Invoices.DueDate, Invoices.CreatedBy, "
                       "Invoices.PaymentTerms, Invoices.InvoiceDescription, "
                       "%1 || COALESCE(Invoices.BillToAddress, '') AS BillTo, Invoices.InvoiceNote "
                       "FROM Events INNER JOIN Invoices ON Events.EventID = Invoices.EventID "
                       "WHERE Events.EventID = ? AND Invoices.InvoiceID = ?")
            .arg(lineOf(QStringLiteral("Invoices.BillToName"))),
        {EventID(), m_invoiceID});
    // With no matching invoice the header fields and the note are left untouched.
    if (rs.isEmpty())
        return;
    Section &h = PageHeader();
    h[QStringLiteral("txtBillTo")].Text = rs["BillTo"].toString();
    showShortDate(h[QStringLiteral("txtDateCreated")], rs["InvoiceDate"]);
    h[QStringLiteral("txtInvoiceNumber")].Text = rs["InvoiceNumber"].toString();
    h[QStringLiteral("txtTerms")].Text = rs["PaymentTerms"].toString();
    showShortDate(h[QStringLiteral("txtDueDate")], rs["DueDate"]);
    h[QStringLiteral("txtCreatedBy")].Text = rs["CreatedBy"].toString();
    h[QStringLiteral("txtEventName")].Text = rs["EventName"].toString();
    (*m_footer)[QStringLiteral("txtInvoiceNote")].Text = rs["InvoiceNote"].toString();
    h[QStringLiteral("txtInvoiceDescription")].Text = rs["InvoiceDescription"].toString();
}
