#pragma once

#include "PaperSizes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The printers installed on this computer, by device name, with their paper
// sizes and paper sources. Tests install a fake list of printers instead
// (printer::fake), which every caller then sees through the same functions.
namespace printer {

// Paper-source codes the program knows by number; other sources a printer
// reports are numbered from 256 in the order it lists them.
enum PaperBinCode : int {
    BinUpper = 1,
    BinLower = 2,
    BinMiddle = 3,
    BinManual = 4,
    BinEnvelope = 5,
    BinEnvelopeManual = 6,
    BinAuto = 7,
    BinTractor = 8,
    BinSmallFormat = 9,
    BinLargeFormat = 10,
    BinLargeCapacity = 11,
    BinCassette = 14,
    BinFormSource = 15,
    BinUser = 256,
};

// One paper source (bin) of a printer: its code, the name shown to the user
// and the printer's own keyword for it, which a print job passes back.
struct PaperSource
{
    int code = 0;
    QString name;
    QString key;

    bool operator==(const PaperSource &) const = default;
};

struct PrinterDescription
{
    QString deviceName;
    QList<PaperSize> sizes;
    QList<PaperSource> sources;

    // The size of a code, if the printer lists it.
    std::optional<PaperSize> size(int code) const;
};

// The PDF output of the print system, offered as one more printer so that
// a computer without a printer can still print, to a PDF file; a job on it
// writes the file named with the job (Printer::setOutputFile).
QString PdfPrinter();
bool IsPdfPrinter(const QString &deviceName);
// Whether PDF files can be printed (always, but for a fake that says not).
bool PdfOutputAvailable();
// The PDF output's paper: every standard size and sizes of the user's own,
// and no paper sources.
PrinterDescription PdfPrinterDescription();

// Device names of the installed printers, in the system's order, followed
// by the PDF output.
QStringList InstalledPrinters();
// The default printer's device name; the PDF output when no printer is
// installed; empty when the system has printers but names no default.
QString DefaultPrinter();
bool IsInstalled(const QString &deviceName);
// What the named printer offers; no value when it is not installed.
std::optional<PrinterDescription> Describe(const QString &deviceName);

// The printers of the system: paper sizes from the print system, paper
// sources from CUPS. The fake stands in front of these while it runs.
namespace real {
QStringList InstalledPrinters();
QString DefaultPrinter();
std::optional<PrinterDescription> Describe(const QString &deviceName);
} // namespace real

// A printer a test sets up: fake::start() empties the list, install() adds
// printers (the first installed is the default until setDefault names
// another), remove() takes one away as if it had been uninstalled. Jobs
// printed to a fake printer go to PDF files in a folder of the test's, and
// those on the PDF output to the file named with the job, if any. The PDF
// output stays offered unless setPdfOutput(false) takes it away.
namespace fake {

struct Job
{
    QString deviceName;
    QString documentName;
    int paperSize = 0;
    int orientation = 0;
    int paperBin = 0;
    int copies = 1;
    QString outputFile;
};

void start();
void stop();
bool active();
void install(const PrinterDescription &printer);
void remove(const QString &deviceName);
void setDefault(const QString &deviceName);
void setPdfOutput(bool available);
// The folder where jobs of fake printers are written (a PDF each).
void setOutputFolder(const QString &folder);
QString outputFolder();
// Records a job started on a fake printer and gives the file it prints to:
// the job's own outputFile, or a new file of the output folder.
QString recordJob(Job job);
const QList<Job> &jobs();

// A printer with letter, legal, A4, envelope #10 and DL, a user-defined
// size, and the automatic, upper and manual sources.
PrinterDescription OfficePrinter(const QString &deviceName);

} // namespace fake
} // namespace printer
