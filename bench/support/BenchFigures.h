#pragma once

#include <QString>

#include <functional>
#include <vector>

// How every benchmark prints what it timed: one line per figure with the
// median of its runs in milliseconds, the number of runs, the target when it
// has one, and "SLOW" when the median is over the target.
namespace bench {

// The milliseconds of each of runs runs of work.
std::vector<double> Time(int runs, const std::function<void()> &work);
double Median(std::vector<double> milliseconds);

// A target of 0 means none.
void Report(const char *what, const std::vector<double> &milliseconds, double targetMs = 0);
// A figure timed once.
void Report(const char *what, double milliseconds, double targetMs = 0);
void Report(const QString &what, double milliseconds, double targetMs = 0);

} // namespace bench
