#pragma once

#include "ReportPage.h"

#include <QString>

class QPagedPaintDevice;

#include <vector>

namespace reportengine {

// The exports of a run's pages. Each writes its file(s) from the display
// lists alone, overwriting a file of the same name; a failure (a folder that
// does not exist, a file in use) is thrown as an ado::Error with its text.
// An empty page list writes nothing.

// Draws pages fromPage to toPage (1-based; 0: the last) on a printer or
// PDF writer, each on paper of its own size. A device that cannot start or
// finish the job is printer::PrinterError 482.
void PrintPages(const std::vector<Page> &pages, QPagedPaintDevice &device, int fromPage = 1, int toPage = 0);

// A PDF file with the pages' text as text, drawn as the preview draws them.
void ExportPdf(const std::vector<Page> &pages, const QString &path);

// What a sheet holds: its rows, and the characters of a text cell.
struct SheetLimits
{
    int rows = 1048576;
    int textLength = 32767;
};

// A spreadsheet workbook: the report as one list, each line one row, each
// field one column through the report (SheetColumns). The report's page
// header stands once, at the top; no page footer and no header that a page
// repeats is written, and a record of a detail laid out in columns across
// takes a row of its own, under its labels given once (one that lists rows
// of its own, such as contacts, a row for each). Numbers are numbers in the report's own format
// (amounts in the currency format, whole numbers as numbers), dates and
// times are dates in the report's pattern, check boxes are TRUE or FALSE
// (a caption beside the tick a cell of its own, typed as its value), and
// every other text is text, without the blanks it ends in. A text longer
// than a cell holds is cut with " […]" at its end; rows past the last
// of a sheet go on in another ("Report (2)" ...). Nothing is left out
// silently: a report of more columns than a sheet has is refused before
// anything is written, and a cell that cannot be written fails the export.
void ExportXlsx(const std::vector<Page> &pages, const QString &path, const SheetLimits &limits = {});

// An HTML page in the folder, named by the prefix (its pictures beside it
// as prefix_1.png ...), every report page one block in reading order: a text
// that stands alone across the page a paragraph, lines whose texts stand in
// columns a table with the spreadsheet's columns (SheetColumns), so that it
// reads the same in a browser and in an office suite, with or without its
// style sheet.
void ExportHtml(const std::vector<Page> &pages, const QString &folder, const QString &prefix);

// An RTF document, a line of tab-separated texts for each line of a page,
// each report page one page.
void ExportRtf(const std::vector<Page> &pages, const QString &path);

struct TextExportOptions
{
    QString fieldDelimiter;
    QString pageDelimiter;
    bool suppressBlankLines = false;
};
// A text file in UTF-8: each line of a page its texts joined by the field
// delimiter, a blank line where the page leaves a gap, each page followed by
// the page delimiter.
void ExportText(const std::vector<Page> &pages, const QString &path, const TextExportOptions &options);

// Texts whose tops lie this close (twips) stand on one line.
constexpr int LineTolerance = 90;

// The texts of a page grouped into lines (texts whose tops are close), each
// line in order across: what the spreadsheet, HTML, RTF and text exports
// write; check boxes without a caption too when asked for.
std::vector<std::vector<TextRun>> TextLines(const Page &page, bool checkBoxes = false);

} // namespace reportengine
