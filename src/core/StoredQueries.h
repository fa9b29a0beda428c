#pragma once

#include <QString>

// The stored queries of the database, kept in the program under their names
// (a SQLite file holds none): each is SQL with ? parameters in the order
// given.
namespace StoredQueries {

// "VendorItems": every item of every worksheet of one event and expense
// category except the actual worksheets (WorkSheetType 1), that is the
// budget worksheets and the professionals' quotes: EventID, CategoryID,
// VendorID, Selected, WorksheetType, CompanyName, Item, Amount (quantity
// times price), TaxRate and TipRate (the professional's rates), TotalTax and
// TotalTip (amount times rate times 0.01 for taxed or tipped items, else 0)
// and GrandTotal, ordered by company name and item. Amounts are in currency
// units. Parameters: EventID, CategoryID.
QString VendorItems();

// "CompareVendors": the lines of the budget worksheet and of the
// professionals' quotes of one event and expense category (every worksheet
// but the actual one), one row per item line and a row with a Null item for
// a worksheet without lines: ColumnName (the worksheet type, "-" and the
// company name), VendorAssignmentID, Item, Price (ten-thousandths), Qty,
// ItemTax and ItemTip (the line's flags), TaxRate and TipRate (the
// worksheet's rates in percent). Ordered by worksheet type, company name and
// worksheet, so the budget comes first; the comparison grid pivots it by
// worksheet. Parameters: EventID, CategoryID.
QString CompareVendors();

} // namespace StoredQueries
