/*
 * Compares an event's budget with its actual costs, one line per category and one footer of
 * totals. PrepareRun wraps the rows of ItemRows in a query that sums them into a column per
 * worksheet type, named "0", "1" and "2". formatLine picks the two columns that matter for its
 * category, shows them and adds the printed figures to the running totals, which formatTotals
 * prints at the end. The totals are members set to zero by PrepareRun, so each line must be
 * formatted once per run.
 */
#include "rptBudgetSummary.h"

#include "ReportMoney.h"

using namespace reportengine;

namespace {

// A pivoted sum in ten-thousandths; Null (no rows of that type) is 0.
Currency amountOf(const QVariant &raw)
{
    return ReportMoney::Stored(raw).value_or(Currency());
}

} // namespace

rptBudgetSummary::rptBudgetSummary()
{
    Section &header = PageHeader();
    header.Height = 1560;
    struct Heading
    {
        const char *name, *caption;
        int left, width;
    };
    // The three amount headings have the same left and width as the amounts placed below, so their
    // right edges meet; a change here must be made there too.
    for (const Heading &h : {Heading{"lblPageHeader", "Expense Category", 180, 3330}, Heading{"lblBudget", "Budget", 3510, 2700},
                             Heading{"Label1", "Actual", 6210, 2520}, Heading{"Label2", "(Over)/Under", 8730, 1890}}) {
        Control &heading = header.AddLabel(QLatin1String(h.name), QLatin1String(h.caption), h.left, 1260, h.width, 270);
        heading.Font.bold = true;
        // Only the category heading stands at 180; the others head amounts.
        if (h.left > 180)
            heading.Alignment = Qt::AlignRight;
    }
    Section *ghSummary = nullptr;
    // The group names no field: it serves to carry one footer with the totals of the run.
    std::tie(ghSummary, m_gfSummary) = AddGroup(QStringLiteral("ghSummary"), QStringLiteral("gfSummary"), QString(), 0, 360);

    Section &detail = Detail();
    detail.Height = 270;
    detail.AddField(QStringLiteral("txtCategory"), QStringLiteral("Category"), 180, 0, 3330, 270);
    Control &total = m_gfSummary->AddLabel(QStringLiteral("lblTotal"), QStringLiteral("Totals:"), 1170, 60, 2250, 270);
    total.Font.bold = true;
    struct Amount
    {
        const char *line, *total;
        int left, width;
    };
    // Each entry places a line's amount and its total in one column. Neither has a data field, as
    // both are worked out in code.
    for (const Amount &a : {Amount{"cncBudget", "cncBudgetTtl", 3510, 2700}, Amount{"cncActual", "cncActualTtl", 6210, 2520},
                            Amount{"cncOverUnder", "cncOverUnderTtl", 8730, 1890}}) {
        detail.AddField(QLatin1String(a.line), {}, a.left, 0, a.width, 270).Alignment = Qt::AlignRight;
        Control &sum = m_gfSummary->AddField(QLatin1String(a.total), {}, a.left, 60, a.width, 270);
        sum.Alignment = Qt::AlignRight;
        sum.Font.bold = true;
    }
    detail.Format = [this] { formatLine(); };
    // The footer reads the running totals, so the lines must have been added before this handler
    // runs.
    m_gfSummary->BeforePrint = [this] { formatTotals(); };
}

// Gives a query in brackets, ready to stand as a table after FROM.
QString rptBudgetSummary::ItemRows(qint32 eventID)
{
    // An item counts when its worksheet is the event's budget worksheet, or
    // its actual worksheet for a category that needs no event professional,
    // or the quote chosen for one that does: competing quotes for one
    // service are no spending, and the master budget's actual is the chosen
    // quote's too.
    const QString items = QStringLiteral(
        "SELECT SPCategories.EventID, ExpenseCategories.Category, VendorAssignments.Tax AS TaxRate, VendorAssignments.Tip AS TipRate, "
        "SPCategories.VendorRequired, VendorAssignments.WorkSheetType AS WorksheetType, Items.PaidBy, Items.Tax, Items.Tip, Items.Item, "
        "Items.Qty, Items.Price, CAST(round(Items.Price * Items.Qty) AS INTEGER) AS Total "
        "FROM (VendorAssignments INNER JOIN Items ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID) "
        "INNER JOIN (ExpenseCategories INNER JOIN SPCategories ON ExpenseCategories.CategoryID = SPCategories.CategoryID) "
        "ON VendorAssignments.CategoryID = ExpenseCategories.CategoryID "
        "WHERE SPCategories.EventID = %1 AND VendorAssignments.EventID = %1 "
        "AND (VendorAssignments.WorkSheetType = 0 OR CASE WHEN SPCategories.VendorRequired <> 0 "
        "THEN VendorAssignments.WorkSheetType = 2 AND VendorAssignments.Selected <> 0 ELSE VendorAssignments.WorkSheetType = 1 END)")
                              .arg(eventID);
    // Tax is rounded per item to a whole ten-thousandth: a total of 1000000 (100.00) at 8.25 gives
    // 82500 (8.25). An item not marked for tax gives 0, not Null, which would make its grand total
    // Null.
    const QString tax = QStringLiteral("CASE WHEN Tax <> 0 THEN CAST(round(Total * TaxRate * 0.01) AS INTEGER) ELSE 0 END");
    // The tip is taken on the item's total before tax.
    const QString tip = QStringLiteral("CASE WHEN Tip <> 0 THEN CAST(round(Total * TipRate * 0.01) AS INTEGER) ELSE 0 END");
    // The tax and tip expressions are written out again in the sum because a SELECT cannot use its
    // own aliases beside them. One arg call fills all places in a single pass, so text put in is
    // not searched for markers again.
    return QStringLiteral("(SELECT *, %2 AS TotalTax, %3 AS TotalTip, Total + %2 + %3 AS GrandTotal FROM (%1))").arg(items, tax, tip);
}

void rptBudgetSummary::PrepareRun()
{
    // A report run again would otherwise add to the totals of the run before.
    m_budgetTotal = {};
    m_actualTotal = {};
    // The CASE has no ELSE, so rows of other types count as Null and Sum skips them; a category
    // with no rows of the type gets Null, which amountOf turns into 0.
    auto ofType = [](int type) {
        return QStringLiteral("Sum(CASE WHEN BUDGET_REPORT.WorksheetType = %1 THEN BUDGET_REPORT.GrandTotal END) AS \"%1\"").arg(type);
    };
    // The filter stands before GROUP BY and so chooses item rows, not finished categories. As all
    // texts go in with one arg call, a percent sign in the filter stays as it is.
    DataControl().Source = QStringLiteral("SELECT BUDGET_REPORT.VendorRequired, BUDGET_REPORT.Category, "
                                          "Sum(BUDGET_REPORT.GrandTotal) AS \"Total Of GrandTotal\", %1, %2, %3 "
                                          "FROM %4 AS BUDGET_REPORT %5"
                                          "GROUP BY BUDGET_REPORT.VendorRequired, BUDGET_REPORT.Category "
                                          "ORDER BY BUDGET_REPORT.Category")
                               .arg(ofType(0), ofType(1), ofType(2), ItemRows(EventID()), SQLWhere().isEmpty() ? QString() : SQLWhere() + u' ');
}

void rptBudgetSummary::formatLine()
{
    if (!DataControl().HasRow())
        return;
    const DataSource &data = DataControl();
    // Decides which column is the actual cost: "2", the chosen quote, when the category needs an
    // event professional, otherwise "1", the actual worksheet.
    const bool vendorRequired = data.Value(QStringLiteral("VendorRequired")).toLongLong() != 0;
    Section &d = Detail();
    Control &budget = d[QStringLiteral("cncBudget")];
    Control &actual = d[QStringLiteral("cncActual")];
    // Both amounts must be shown before the lines below, which read the controls' texts and not
    // the stored sums. The difference and the totals thus agree with the figures on paper.
    ReportMoney::Show(budget, amountOf(data.Value(QStringLiteral("0"))));
    ReportMoney::Show(actual, amountOf(data.Value(vendorRequired ? QStringLiteral("2") : QStringLiteral("1"))));
    ReportMoney::ShowText(d[QStringLiteral("cncOverUnder")], ReportMoney::Difference(budget.Text, actual.Text));
    // A text that cannot be read as money adds 0.
    m_budgetTotal += ReportMoney::Read(budget.Text).value_or(Currency());
    m_actualTotal += ReportMoney::Read(actual.Text).value_or(Currency());
}

void rptBudgetSummary::formatTotals()
{
    Section &f = *m_gfSummary;
    ReportMoney::Show(f[QStringLiteral("cncBudgetTtl")], m_budgetTotal);
    ReportMoney::Show(f[QStringLiteral("cncActualTtl")], m_actualTotal);
    // Above zero is under budget, below zero over it: a budget of 500.00 against 550.00 spent
    // leaves -50.00.
    ReportMoney::Show(f[QStringLiteral("cncOverUnderTtl")], m_budgetTotal - m_actualTotal);
}
