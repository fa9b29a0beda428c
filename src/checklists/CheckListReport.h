#pragma once

#include <QString>

#include <functional>
#include <memory>

class ReportObject;
struct ChecklistPrint;

// The checklist report of the reports library as the checklists page prints
// it: configured by name from what the page lists, shown in the preview.
namespace CheckListReport {

inline QString ReportName() { return QStringLiteral("Checklist - Tabular"); }

// Whether the library has the design and there is a preview window.
bool Available();

// A new checklist report with the page's settings; the column switches are
// set only when on.
std::unique_ptr<ReportObject> Configured(const ChecklistPrint &print, const QString &connectionString,
                                         const QString &timeFormat, const QString &dateFormat);

} // namespace CheckListReport
