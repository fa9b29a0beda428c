/*
 * Supplies the SQL text of two reads of worksheet lines; nothing runs here, and the ? values are
 * bound by position. The first takes its rates from Vendors and drops worksheets without items,
 * the second takes them from VendorAssignments and keeps such worksheets.
 */
#include "StoredQueries.h"

namespace StoredQueries {

// Each nested SELECT names a value the next one out computes with: Amount, then tax and tip, then
// the sum. Qty 3 at Price 125000 gives Amount 37.5; taxed at 8 and untipped, TotalTax is 3 and
// GrandTotal 40.5. Dividing by 10000.0 keeps the fraction that integer division would cut.
QString VendorItems()
{
    // Prices are stored in ten-thousandths.
    return QStringLiteral(
        "SELECT EventID, CategoryID, VendorID, Selected, WorksheetType, CompanyName, Item, Amount, TaxRate, TipRate, TotalTax, TotalTip, "
        "Amount + TotalTax + TotalTip AS GrandTotal "
        "FROM (SELECT r.*, iif(r.ItemTax <> 0, r.Amount * r.TaxRate * 0.01, 0) AS TotalTax, "
        "iif(r.ItemTip <> 0, r.Amount * r.TipRate * 0.01, 0) AS TotalTip "
        "FROM (SELECT VendorAssignments.EventID, VendorAssignments.CategoryID, Vendors.VendorID, VendorAssignments.Selected, "
        "VendorAssignments.WorkSheetType AS WorksheetType, Vendors.CompanyName, Items.Item, Items.Qty * Items.Price / 10000.0 AS Amount, "
        "Vendors.Tax AS TaxRate, Vendors.Tip AS TipRate, Items.Tax AS ItemTax, Items.Tip AS ItemTip "
        "FROM Vendors INNER JOIN (VendorAssignments INNER JOIN Items ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID) "
        "ON Vendors.VendorID = VendorAssignments.VendorID "
        "WHERE VendorAssignments.EventID = ? AND VendorAssignments.CategoryID = ? AND VendorAssignments.WorkSheetType <> 1) AS r) AS t "
        "ORDER BY CompanyName, Item");
}

QString CompareVendors()
{
    // Joining text to Null with || gives Null, so without coalesce a missing company name would
    // lose the type prefix too. Sorting by VendorAssignmentID before Item keeps each worksheet's
    // rows together when two share a ColumnName.
    return QStringLiteral(
        "SELECT VendorAssignments.WorkSheetType || '-' || coalesce(Vendors.CompanyName, '') AS ColumnName, "
        "VendorAssignments.VendorAssignmentID, Items.Item, Items.Price, Items.Qty, Items.Tax AS ItemTax, Items.Tip AS ItemTip, "
        "VendorAssignments.Tax AS TaxRate, VendorAssignments.Tip AS TipRate "
        "FROM (Vendors INNER JOIN VendorAssignments ON Vendors.VendorID = VendorAssignments.VendorID) "
        "LEFT JOIN Items ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID "
        "WHERE VendorAssignments.EventID = ? AND VendorAssignments.CategoryID = ? AND VendorAssignments.WorkSheetType <> 1 "
        "ORDER BY VendorAssignments.WorkSheetType, Vendors.CompanyName, VendorAssignments.VendorAssignmentID, Items.Item");
}

} // namespace StoredQueries
