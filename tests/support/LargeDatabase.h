#pragma once

#include <QString>

namespace sampledata {

// Fills the database at path as a planner's large one: 1,000 events with
// 50 families of two guests each.
void FillLargeDatabase(const QString &path);

} // namespace sampledata
