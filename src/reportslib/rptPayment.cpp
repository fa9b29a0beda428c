/*
 * Lists an event's scheduled payments, one line each, and closes with their sum. The constructor
 * lays out the headings, the detail line and the footer and hangs handlers on them; PrepareRun
 * then sets the query that feeds the lines. As rows are formatted, the detail handler adds their
 * amounts to m_total, which the footer handler shows at the end. Layout and query are tied
 * together by field names such as InvoiceNo, so a column renamed in one must be renamed in the
 * other.
 */
#include "rptPayment.h"

#include "ReportMoney.h"
#include "ReportSql.h"

using namespace reportengine;

rptPayment::rptPayment()
{
    Section &header = PageHeader();
    header.Height = 2085;
    for (Control *label : {&lblTitle(), &lblReportName(), &lblCriteria()}) {
        label->Left = 90;
        label->Width = 10620;
    }
    lblCriteria().Top = 810;
    struct Heading
    {
        const char *name, *caption;
        int left, top, width, height;
    };
    // The headings end on one line: 1710 + 270 and 1440 + 540 both give 1980. The taller boxes
    // therefore grow upwards, and with the bottom alignment their last line stands level with the
    // short captions.
    for (const Heading &h : {Heading{"lblCompanyName", "Event Professional", 90, 1710, 2790, 270},
                             Heading{"Label1", "Expense Category", 2970, 1440, 1530, 540},
                             Heading{"lblPaymentType", "Payment Type", 4590, 1710, 1530, 270},
                             Heading{"lblPaymentAmount", "Amount", 6210, 1710, 1170, 270},
                             Heading{"lblDueDate", "Due Date", 7470, 1710, 1080, 270}, Heading{"lblPaid", "Paid", 8640, 1710, 1170, 270},
                             Heading{"Label2", "Invoice No.", 9900, 1440, 810, 540}}) {
        Control &heading = header.AddLabel(QLatin1String(h.name), QLatin1String(h.caption), h.left, h.top, h.width, h.height);
        heading.Font.bold = true;
        heading.VerticalAlign = VerticalAlignment::Bottom;
    }

    Section *ghDetail = nullptr;
    // The group has no field to break on, so a single footer closes the whole list and can carry
    // the grand total.
    std::tie(ghDetail, m_gfDetail) = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 0, 450);

    Section &detail = Detail();
    detail.Height = 375;
    detail.AddField(QStringLiteral("txtCompanyName"), QStringLiteral("CompanyName"), 0, 90, 2880, 270);
    detail.AddField(QStringLiteral("Field4"), QStringLiteral("Category"), 2970, 90, 1530, 270);
    detail.AddField(QStringLiteral("txtPaymentType"), QStringLiteral("PaymentType"), 4590, 90, 1530, 270);
    detail.AddField(QStringLiteral("txtPaymentAmount"), QStringLiteral("Amount"), 6210, 90, 1170, 270).Alignment = Qt::AlignRight;
    detail.AddField(QStringLiteral("txtDate"), QStringLiteral("DueDate"), 7470, 90, 1080, 270);
    detail.AddPlaced(ControlKind::CheckBox, QStringLiteral("chkPaid"), 8640, 90, 1170, 270).DataField = QStringLiteral("Paid");
    detail.AddField(QStringLiteral("Field5"), QStringLiteral("InvoiceNo"), 9900, 90, 810, 270);
    detail.Format = [this] {
        Section &d = Detail();
        Control &amount = d[QStringLiteral("txtPaymentAmount")];
        ReportMoney::Show(amount, amount.Value);
        // The sum takes the field's value, not the text just shown, so the display format cannot
        // change it. An amount without a stored value adds zero.
        m_total += ReportMoney::Stored(amount.Value).value_or(Currency());
        Control &due = d[QStringLiteral("txtDate")];
        due.ShowValue(due.Value, QStringLiteral("General Date"));
        // The tick follows the Paid field, while the words beside it come from PaymentDate, which
        // has no control of its own and is read from the current row.
        d[QStringLiteral("chkPaid")].ShowCaptionValue(DataControl().Value(QStringLiteral("PaymentDate")), QStringLiteral("General Date"));
    };

    Control &label = m_gfDetail->AddLabel(QStringLiteral("lblTtl"), QStringLiteral("Grand Total:"), 4590, 90, 1350, 270);
    label.Font.bold = true;
    Control &total = m_gfDetail->AddField(QStringLiteral("txtTotal"), {}, 6030, 90, 1440, 270);
    total.Alignment = Qt::AlignRight;
    total.Font.bold = true;
    // The total is filled in only when the footer is about to print, because m_total is complete
    // only after the last detail line has been formatted.
    m_gfDetail->BeforePrint = [this] { ReportMoney::Show((*m_gfDetail)[QStringLiteral("txtTotal")], m_total); };
}

void rptPayment::PrepareRun()
{
    // Without this reset, a second run of the same report object would add to the total of the run
    // before.
    m_total = {};
    const QString event = QStringLiteral("VendorAssignments.EventID = %1 AND VendorAssignments.Selected <> 0 ").arg(EventID());
    // The result has to be a full WHERE clause, since the query text goes on with AND after it.
    const QString where = ReportSql::WithCondition(SQLWhere(), event);
    // A payment with InvoiceID 0 is on no invoice and finds none; one whose
    // type was deleted still prints, without a type name.
    DataControl().Source =
        QStringLiteral("SELECT Vendors.CompanyName, ExpenseCategories.Category, DefPaymentSchedule.PaymentType, PaymentSchedule.Amount, "
                       "PaymentSchedule.DueDate, PaymentSchedule.Paid, PaymentSchedule.PaymentDate, VendorAssignments.EventID, "
                       "COALESCE(CAST(Invoices.InvoiceNumber AS TEXT), 'N / A') AS InvoiceNo "
                       "FROM PaymentSchedule LEFT JOIN DefPaymentSchedule ON DefPaymentSchedule.PaymentTypeID = PaymentSchedule.PaymentTypeID "
                       "INNER JOIN VendorAssignments ON VendorAssignments.VendorAssignmentID = PaymentSchedule.VendorAssignmentID "
                       "INNER JOIN ExpenseCategories ON VendorAssignments.CategoryID = ExpenseCategories.CategoryID "
                       "INNER JOIN Vendors ON Vendors.VendorID = VendorAssignments.VendorID "
                       "LEFT JOIN Invoices ON Invoices.InvoiceID = PaymentSchedule.InvoiceID ")
        + where
        + QStringLiteral("AND PaymentSchedule.Amount > 0 "
                         "ORDER BY PaymentSchedule.DueDate");
}
