#pragma once

#include <QString>

#include <functional>
#include <memory>

class ReportObject;
struct LabelStock;
struct StationeryItem;

// The stationery report of the reports library as the stationery screen
// prints an item several to a sheet: configured by name from the item and
// its card stock, shown in the preview window.
namespace StationeryReport {

inline QString ReportName() { return QStringLiteral("Stationery"); }

// A new stationery report for the item's ticked names on the stock's sheet;
// none when the library lacks the design.
std::unique_ptr<ReportObject> Configured(const StationeryItem &item, const LabelStock &stock, const QString &connectionString);

} // namespace StationeryReport
