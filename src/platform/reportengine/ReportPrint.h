#pragma once

#include "ReportDesign.h"

class QWidget;

namespace reportengine {

// Prints a run's pages on the report's printer. With the prompt, the print
// dialog chooses the printer, the copies and the pages first (Cancel prints
// nothing and gives false); without it every page goes to the report's
// printer, or the default printer when it names none. A printer that is not
// installed is printer::PrinterError 5707, a job the printer cannot take 482.
bool PrintReport(const ReportDesign &report, bool prompt, QWidget *parent = nullptr);

} // namespace reportengine
