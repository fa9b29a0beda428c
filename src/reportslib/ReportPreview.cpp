/*
 * Keeps one shared preview callback and passes reports to it; when Show returns false, the report
 * it was given is destroyed.
 */
#include "ReportPreview.h"

namespace ReportPreview {

namespace {
Window &window()
{
    static Window shown;
    return shown;
}
} // namespace

void Set(Window show)
{
    window() = std::move(show);
}

bool IsSet()
{
    return bool(window());
}

bool Show(std::unique_ptr<ReportObject> report, qint32 PaperID)
{
    if (!window() || !report)
        return false;
    window()(std::move(report), PaperID);
    return true;
}

} // namespace ReportPreview
