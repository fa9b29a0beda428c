#pragma once

// The report catalogue rows of the two reports that came after older
// databases were shipped: the pie chart report (31) and the one-line list of
// event professionals (32), with their parameter pickers, sort choices and
// the pie chart's values.
namespace ReportCatalogueRows {

// Adds whichever of the rows are missing, all in one transaction. On an
// error nothing is added; the general error passes silently, any other shows
// its description under the application title. True when every row is there.
bool AddReportCatalogRows();

} // namespace ReportCatalogueRows
