/*
 * Keeps the values of a chart in one flat vector, one subset after another, beside the two label
 * lists. The value and label accessors check their index and throw before anything is touched. A
 * change of either count goes through resize(), which lays the vector out anew because the points
 * count is its stride.
 */
#include "ChartData.h"

#include <stdexcept>

namespace chart {

namespace {

void requireIndex(int index, int count, const char *what)
{
    if (index < 0 || index >= count)
        throw std::out_of_range(what);
}

} // namespace

void ChartData::setSubsets(int count) { resize(std::max(count, 0), m_points); }

void ChartData::setPoints(int count) { resize(m_subsets, std::max(count, 0)); }

void ChartData::resize(int subsets, int points)
{
    std::vector<Currency> values(size_t(subsets) * size_t(points));
    // index() still works with the old counts here, so the members may change only after this
    // copy. Growing from 3 to 4 points moves value (1, 0) from place 3 to place 4.
    for (int s = 0; s < std::min(subsets, m_subsets); ++s)
        for (int p = 0; p < std::min(points, m_points); ++p)
            values[size_t(s) * size_t(points) + size_t(p)] = m_values[index(s, p)];
    m_values = std::move(values);
    m_subsets = subsets;
    m_points = points;
    m_subsetLabels.resize(subsets);
    m_pointLabels.resize(points);
}

size_t ChartData::index(int subset, int point) const
{
    requireIndex(subset, m_subsets, "chart subset out of range");
    requireIndex(point, m_points, "chart point out of range");
    // With 4 points, subset 2 and point 1 give 2 * 4 + 1 = 9.
    return size_t(subset) * size_t(m_points) + size_t(point);
}

Currency ChartData::value(int subset, int point) const { return m_values[index(subset, point)]; }

void ChartData::setValue(int subset, int point, Currency value) { m_values[index(subset, point)] = value; }

QString ChartData::subsetLabel(int subset) const
{
    requireIndex(subset, m_subsets, "chart subset out of range");
    return m_subsetLabels.at(subset);
}

void ChartData::setSubsetLabel(int subset, const QString &label)
{
    requireIndex(subset, m_subsets, "chart subset out of range");
    m_subsetLabels[subset] = label;
}

QString ChartData::pointLabel(int point) const
{
    requireIndex(point, m_points, "chart point out of range");
    return m_pointLabels.at(point);
}

void ChartData::setPointLabel(int point, const QString &label)
{
    requireIndex(point, m_points, "chart point out of range");
    m_pointLabels[point] = label;
}

} // namespace chart
