#pragma once

#include <QString>

namespace bench {

// Fills the database at path as a planner's large one: 1,000 events with
// 50 families of two guests each.
void FillLargeDatabase(const QString &path);

} // namespace bench
