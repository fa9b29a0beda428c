#pragma once

#include <QtGlobal>

#include <exception>
#include <functional>
#include <memory>

class NameTextPanel;
class ReportObject;

// How the envelope and label screens print: the reports library's label
// report, given the panel's font, run, and shown in the preview window.
namespace PaperPrinting {

// A new label report of the reports library.
std::unique_ptr<ReportObject> NewLabelReport();
// The font of the panel on the report.
void SetFont(ReportObject &report, const NameTextPanel &panel);
// Runs the report and shows it in the preview window; a run that found no
// text to print has said so and shows nothing.
void RunAndShow(std::unique_ptr<ReportObject> report, qint32 PaperID);

// A failure of printing or of a font step: its description alone, titled
// with the program's title.
void ShowFailure(const std::exception &error, int icon);

} // namespace PaperPrinting
