#pragma once

#include "Currency.h"

#include <QStringList>

#include <vector>

namespace chart {

// The values and labels a chart shows: a value per subset (series) and point
// (slice or category), a label per subset and a label per point. Indexes
// outside the counts throw std::out_of_range.
class ChartData
{
public:
    int subsets() const { return m_subsets; }
    int points() const { return m_points; }
    // Changing a count keeps the values and labels that still fit.
    void setSubsets(int count);
    void setPoints(int count);

    Currency value(int subset, int point) const;
    void setValue(int subset, int point, Currency value);
    QString subsetLabel(int subset) const;
    void setSubsetLabel(int subset, const QString &label);
    QString pointLabel(int point) const;
    void setPointLabel(int point, const QString &label);

    bool operator==(const ChartData &) const = default;

private:
    void resize(int subsets, int points);
    size_t index(int subset, int point) const;

    int m_subsets = 0;
    int m_points = 0;
    std::vector<Currency> m_values; // by subset, then point
    QStringList m_subsetLabels;
    QStringList m_pointLabels;
};

} // namespace chart
