#pragma once

// The tables of an event's chart settings (ChartCfg), the default chart
// settings with their two rows (ChartCfgDef) and the pictures of event
// professionals (VendorPics), which databases of older versions lack.
namespace ChartAndPictureTables {

// Each makes its table with its keys and indexes in one transaction and ends
// quietly when the table is there already. On another error the two chart
// routines show the description under the application title; the pictures
// routine shows nothing. True when the table is there.
bool CreateChartCfgDefTable();
bool CreateChartCfgTable();
bool CreateVendorPicsTable();

} // namespace ChartAndPictureTables
