#pragma once

#include "Report.h"

#include <QDate>
#include <QString>

// The one way a value of the main program enters a report filter (SQLWhere,
// SQLOrderBy): as a literal of the database's SQL, so that no text a planner
// typed can change the statement around it.
namespace ReportFilter {

// 'text' with every single quote doubled.
CELEBRIXREPORTS_EXPORT QString Text(const QString &text);
// Yes/No as -1 or 0.
CELEBRIXREPORTS_EXPORT QString YesNo(bool value);
// 'yyyy-MM-dd', the stored form of a date.
CELEBRIXREPORTS_EXPORT QString Date(const QDate &date);
// A whole number or key in decimal.
CELEBRIXREPORTS_EXPORT QString Number(qint64 value);
// A number typed in a list (a decimal text); not a number is error 13.
CELEBRIXREPORTS_EXPORT QString Number(const QString &text);

} // namespace ReportFilter
