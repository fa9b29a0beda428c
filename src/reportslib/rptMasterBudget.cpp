/*
 * Lays out and fills a budget table for one event. One column table drives the headings, line
 * fields and totals alike, so the three controls of a column stay in step. PrepareRun clears the
 * sums and sets the query; during the run formatLine shows the stored amounts of a row, adds them
 * to m_sums and derives the last two columns, and formatTotals prints the sums in the group
 * footer. The footer is right only after the lines before it have been formatted.
 */
#include "rptMasterBudget.h"

#include "ReportMoney.h"

using namespace reportengine;

namespace {

struct BudgetColumn
{
    const char *heading;
    const char *caption;
    const char *field;
    const char *dataField; // empty: computed
    const char *total;
    int left;
    int width;
    int headingLeft;
    int headingWidth;
};

// Field columns meet edge to edge, for example 2160 + 1440 = 3600. The last two headings meet at
// 9270 and their fields at 9360, yet both rows end at 10710, so moving one edge means moving its
// neighbour too.
constexpr BudgetColumn BudgetColumns[] = {
    {"lblTallyo", "Suggested Budget", "cncTallyo", "ABudget", "cncTallyoTtl", 2160, 1440, 2160, 1440},
    {"lblBudget", "Budget", "cncBudget", "Budget", "cncBudgetTtl", 3600, 1440, 3600, 1440},
    {"Label1", "Actual", "cncActual", "Actual", "cncActualTtl", 5040, 1440, 5040, 1440},
    {"lblPayments", "Payments", "cncPayments", "PaymentsMade", "cncPaymentsTtl", 6480, 1440, 6480, 1440},
    {"lblBalance", "Balance", "cncBalance", "", "cncBalanceTtl", 7920, 1440, 7920, 1350},
    {"Label2", "Over/Under", "cncOverUnder", "", "cncOverUnderTtl", 9360, 1350, 9270, 1440},
};

} // namespace

rptMasterBudget::rptMasterBudget()
{
    Section &header = PageHeader();
    header.Height = 1740;
    Control &category = header.AddLabel(QStringLiteral("lblPageHeader"), QStringLiteral("Expense Category"), 90, 1440, 2070, 270);
    category.Font.bold = true;
    for (const BudgetColumn &column : BudgetColumns) {
        // The longer caption gets a taller box that starts higher: 1230 + 480 and 1440 + 270 both
        // end at 1710, so the headings share one bottom edge.
        const bool twoLines = QLatin1String(column.heading) == QLatin1String("lblTallyo");
        Control &heading = header.AddLabel(QLatin1String(column.heading), QLatin1String(column.caption), column.headingLeft,
                                           twoLines ? 1230 : 1440, column.headingWidth, twoLines ? 480 : 270);
        heading.Font.bold = true;
        heading.Alignment = Qt::AlignRight;
    }

    std::tie(m_ghSummary, m_gfSummary) = AddGroup(QStringLiteral("ghSummary"), QStringLiteral("gfSummary"), QString(), 0, 360);

    Section &detail = Detail();
    detail.Height = 270;
    detail.AddField(QStringLiteral("txtCategory"), QStringLiteral("Category"), 90, 0, 2070, 270);
    Control &total = m_gfSummary->AddLabel(QStringLiteral("lblTotal"), QStringLiteral("Totals:"), 720, 60, 1440, 270);
    total.Font.bold = true;
    for (const BudgetColumn &column : BudgetColumns) {
        detail.AddField(QLatin1String(column.field), QLatin1String(column.dataField), column.left, 0, column.width, 270).Alignment =
            Qt::AlignRight;
        Control &sum = m_gfSummary->AddField(QLatin1String(column.total), {}, column.left, 60, column.width, 270);
        sum.Alignment = Qt::AlignRight;
        sum.Font.bold = true;
    }
    detail.Format = [this] { formatLine(); };
    m_gfSummary->BeforePrint = [this] { formatTotals(); };
}

void rptMasterBudget::PrepareRun()
{
    // Otherwise a further run of the same object would add its lines to the earlier sums.
    for (Currency &sum : m_sums)
        sum = {};
    // The event's categories are unique per event, so the join repeats no row.
    DataControl().Source = QStringLiteral("SELECT ExpenseCategories.Category, SPCategories.ABudget, "
                                          "SPCategories.Budget, SPCategories.Actual, SPCategories.PaymentsMade "
                                          "FROM ExpenseCategories INNER JOIN SPCategories ON ExpenseCategories.CategoryID = SPCategories.CategoryID "
                                          "WHERE SPCategories.EventID = %1 "
                                          "ORDER BY ExpenseCategories.Category")
                               .arg(EventID());
}

void rptMasterBudget::formatLine()
{
    Section &d = Detail();
    int i = 0;
    // The position of a name is its index in m_sums, and formatTotals lists its fields in the same
    // order. Changing one list alone would put sums under the wrong heading.
    for (const char *name : {"cncTallyo", "cncBudget", "cncActual", "cncPayments"}) {
        Control &field = d[QLatin1String(name)];
        ReportMoney::Show(field, field.Value);
        // An amount for which Stored yields nothing adds zero to the sum.
        m_sums[i++] += ReportMoney::Stored(field.Value).value_or(Currency());
    }
    Control &balance = d[QStringLiteral("cncBalance")];
    Control &overUnder = d[QStringLiteral("cncOverUnder")];
    const QString actual = d[QStringLiteral("cncActual")].Text;
    // Without an actual amount there is nothing to subtract from, so both computed columns stay
    // blank.
    if (actual.isEmpty()) {
        balance.Text.clear();
        overUnder.Text.clear();
        return;
    }
    ReportMoney::ShowText(balance, ReportMoney::Difference(actual, d[QStringLiteral("cncPayments")].Text));
    ReportMoney::ShowText(overUnder, ReportMoney::Difference(actual, d[QStringLiteral("cncBudget")].Text));
}

void rptMasterBudget::formatTotals()
{
    Section &f = *m_gfSummary;
    int i = 0;
    for (const char *name : {"cncTallyoTtl", "cncBudgetTtl", "cncActualTtl", "cncPaymentsTtl"})
        ReportMoney::Show(f[QLatin1String(name)], m_sums[i++]);
    // Reads the text set by the loop above, so the loop must come first.
    const QString actual = f[QStringLiteral("cncActualTtl")].Text;
    ReportMoney::ShowText(f[QStringLiteral("cncOverUnderTtl")], ReportMoney::Difference(actual, f[QStringLiteral("cncBudgetTtl")].Text));
    ReportMoney::ShowText(f[QStringLiteral("cncBalanceTtl")], ReportMoney::Difference(actual, f[QStringLiteral("cncPaymentsTtl")].Text));
}
