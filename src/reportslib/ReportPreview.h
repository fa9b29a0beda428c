#pragma once

#include "Report.h"

#include <QtGlobal>

#include <functional>
#include <memory>

// The preview window that shows a configured report modally for printing and
// export, the one every screen that prints shows its reports in. The program
// sets it when it starts; a test puts a recorder in its place. PaperID names
// the envelope set whose printer set-up the window applies (0: none). The
// report goes with it.
namespace ReportPreview {

using Window = std::function<void(std::unique_ptr<ReportObject> report, qint32 PaperID)>;
CELEBRIXREPORTS_EXPORT void Set(Window window);
CELEBRIXREPORTS_EXPORT bool IsSet();
// Shows the report; false, and nothing shown, without a window or a report.
CELEBRIXREPORTS_EXPORT bool Show(std::unique_ptr<ReportObject> report, qint32 PaperID = 0);

} // namespace ReportPreview
