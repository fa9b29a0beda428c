/*
 * Supplies the budget chart with its data: a query for one event's categories with their three
 * amounts, and the transfer of those rows into a chart helper.
 */
#include "BudgetChart.h"

namespace BudgetChart {

ado::Recordset Rows(ado::Connection &db, qint32 eventID)
{
    return db.Open(QStringLiteral("SELECT ExpenseCategories.Category, SPCategories.ABudget AS [Suggested Budget], "
                                  "SPCategories.Budget AS [Actual Budget], SPCategories.Actual AS [Actual Expenses] "
                                  "FROM SPCategories INNER JOIN ExpenseCategories ON SPCategories.CategoryID = ExpenseCategories.CategoryID "
                                  "WHERE SPCategories.EventID = ? ORDER BY ExpenseCategories.Category"),
                   {eventID});
}

// Reads the same recordset several times, so it is rewound before the point labels and again
// before the subset labels. The point labels come from field 0, the category in Rows.
PESQLHelper Load(ado::Recordset &rows, const PESQLHelper::FieldList &fields, bool asX)
{
    PESQLHelper helper;
    if (asX)
        helper.LoadXData(rows, fields, false, false);
    else
        helper.LoadYData(rows, fields, false);
    rows.MoveFirst();
    helper.LoadPointLabels(rows, 0, false);
    rows.MoveFirst();
    helper.LoadSubsetLabels(rows, fields, false);
    return helper;
}

// Cuts out each exact occurrence of the time text; "Lunch 12:00:00 PM" becomes "Lunch " with its
// trailing space.
QString PointLabel(const QString &category)
{
    QString label = category;
    return label.remove(QStringLiteral("12:00:00 PM"), Qt::CaseSensitive);
}

} // namespace BudgetChart
