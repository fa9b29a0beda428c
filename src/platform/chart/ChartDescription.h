#pragma once

#include "ChartModel.h"

#include <QLocale>
#include <QStringList>

namespace chart {

// What a chart draws, one line per item, for the text dump of a report page
// and for tests: the kind, the titles, each pie with its slices or each
// series with its bars, and the table when one is shown. Amounts are written
// with a point and two decimals.
QStringList describeChart(const ChartModel &model, const QLocale &locale = QLocale());

} // namespace chart
