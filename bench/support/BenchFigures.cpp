/*
 * Times work run by run, reduces the figures to their median and prints them on one aligned line.
 * Time gives the list, the list form of Report takes its middle value from Median, and the two
 * forms for a single figure wrap it in a list and end in the same printf.
 */
#include "BenchFigures.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace bench {

std::vector<double> Time(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        // Nanoseconds to milliseconds with the fraction kept: 2,500,000 become 2.5.
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

double Median(std::vector<double> milliseconds)
{
    if (milliseconds.empty())
        return 0;
    // Sorts the by-value copy, so the caller's list keeps the order of its runs.
    std::sort(milliseconds.begin(), milliseconds.end());
    const size_t middle = milliseconds.size() / 2;
    // 1, 4, 9 give 4; 1, 2, 4, 9 give (2 + 4) / 2 = 3.
    return milliseconds.size() % 2 ? milliseconds[middle] : (milliseconds[middle - 1] + milliseconds[middle]) / 2;
}

void Report(const char *what, const std::vector<double> &milliseconds, double targetMs)
{
    const double median = Median(milliseconds);
    std::printf("%-64s %9.2f ms  median of %3zu", what, median, milliseconds.size());
    // A median equal to the target is not SLOW.
    if (targetMs > 0)
        std::printf("  (target %6.0f ms)%s", targetMs, median > targetMs ? "  SLOW" : "");
    std::printf("\n");
    std::fflush(stdout);
}

void Report(const char *what, double milliseconds, double targetMs)
{
    Report(what, std::vector<double>{milliseconds}, targetMs);
}

void Report(const QString &what, double milliseconds, double targetMs)
{
    Report(qPrintable(what), milliseconds, targetMs);
}

} // namespace bench
