#pragma once

#include "PESQLHelper.h"
#include "ado/Connection.h"

#include <QString>

#include <cstdint>

// What the master budget's charts are drawn from, on its page and in the
// chart reports alike.
namespace BudgetChart {

// The event's expense categories in name order, with their amounts by
// position: 0 the category, 1 "Suggested Budget", 2 "Actual Budget",
// 3 "Actual Expenses" (the column names label the series).
ado::Recordset Rows(ado::Connection &db, qint32 eventID);

// The chart's data of those rows: the values of the listed fields (as the
// pie takes them, to the cent, or as the bar chart takes them, as stored),
// a point label per category and the fields' names as series labels.
PESQLHelper Load(ado::Recordset &rows, const PESQLHelper::FieldList &fields, bool asX);

// A category's name as a chart label: every "12:00:00 PM" removed, which the
// labels of date-like names would otherwise carry.
QString PointLabel(const QString &category);

// The colours of the three amount series in bar charts, 0xBBGGRR: red,
// cyan and olive.
constexpr std::int32_t SeriesColors[3] = {0x0000C6, 0xC6C600, 0x00C6C6};

} // namespace BudgetChart
