/*
 * Answers which printers there are, which one is the default and what each offers. The public
 * functions choose between the real namespace, which asks Qt and CUPS, and the printer list of a
 * running fake, and they add the PDF output on top of either. The functions in real know neither
 * the fake nor the PDF output. Nothing from the print system is cached here, so each real
 * description is queried anew. The fake's functions share one FakeState, which also collects the
 * recorded jobs.
 */
#include "Printers.h"

#include "CupsSources.h"
#include "ScriptState.h"

#include <QDir>
#include <QPageSize>
#include <QPrinterInfo>

#include <algorithm>

namespace printer {

std::optional<PaperSize> PrinterDescription::size(int code) const
{
    for (const PaperSize &s : sizes)
        if (s.code == code)
            return s;
    return std::nullopt;
}

namespace {

// What a test has set up. defaultName may name a printer that is not in the list, which
// DefaultPrinter checks, and an empty outputFolder stands for the system's temporary folder.
struct FakeState
{
    bool active = false;
    bool pdfOutput = true;
    QList<PrinterDescription> printers;
    QString defaultName;
    QString outputFolder;
    QList<fake::Job> jobs;
};
using Fake = ScriptState<FakeState>;

// The pointer leads into the fake's list, so it holds only until a printer is installed or
// removed; Describe copies what it points to.
const PrinterDescription *fakePrinter(const QString &deviceName)
{
    for (const PrinterDescription &p : Fake::get().printers)
        if (p.deviceName == deviceName)
            return &p;
    return nullptr;
}

// The print system's sizes with the program's codes: standard sizes by
// their number (the first of two names for one size wins), the printer's
// own sizes from 257 in its order, and the user-defined entry when the
// printer takes sizes of the user's own.
QList<PaperSize> sizesOf(const QPrinterInfo &info)
{
    QList<PaperSize> sizes;
    QList<int> codes;
    // 256 itself is left to the user-defined entry. A printer listing letter, a size of its own,
    // A4 and another of its own gets the codes 1, 257, 9 and 258.
    int ownCode = UserDefinedPaperSize + 1;
    for (const QPageSize &pageSize : info.supportedPageSizes()) {
        int code = PaperSizeCodeOf(pageSize);
        if (code == 0)
            code = ownCode++;
        if (codes.contains(code))
            continue;
        codes.append(code);
        const QSizeF twips = TwipsOf(pageSize);
        sizes.append({pageSize.name(), code, twips.width(), twips.height()});
    }
    if (info.supportsCustomPageSizes())
        sizes.append(UserDefinedSize());
    return sizes;
}

} // namespace

namespace real {

QStringList InstalledPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinter()
{
    return QPrinterInfo::defaultPrinterName();
}

std::optional<PrinterDescription> Describe(const QString &deviceName)
{
    // An empty or unlisted name ends here, before the slower questions about sizes and sources.
    if (deviceName.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(deviceName))
        return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull())
        return std::nullopt;
    // The source list may be empty when CUPS reports none; the printer still counts as described.
    return PrinterDescription{deviceName, sizesOf(info), cups::PaperSources(deviceName)};
}

} // namespace real

QString PdfPrinter()
{
    return QStringLiteral("Print to File (PDF)");
}

bool IsPdfPrinter(const QString &deviceName)
{
    return deviceName == PdfPrinter();
}

bool PdfOutputAvailable()
{
    // Qt writes PDF itself, with or without a print system.
    return !Fake::active() || Fake::get().pdfOutput;
}

PrinterDescription PdfPrinterDescription()
{
    // Each size once, under the first code that names it (letter, not
    // letter small).
    QList<PaperSize> sizes;
    // The codes differ for two names of one size, so duplicates are found by comparing the page
    // sizes themselves.
    QList<QPageSize> kept;
    for (int code = 1; code < UserDefinedPaperSize; ++code) {
        const QPageSize size = StandardPageSize(code);
        if (!size.isValid() || std::any_of(kept.cbegin(), kept.cend(), [&](const QPageSize &k) { return k.isEquivalentTo(size); }))
            continue;
        kept.append(size);
        sizes.append(StandardPaperSize(code));
    }
    sizes.append(UserDefinedSize());
    return {PdfPrinter(), sizes, {}};
}

namespace {

// The printers of the system, or of the fake while it runs.
QStringList systemPrinters()
{
    if (!Fake::active())
        return real::InstalledPrinters();
    QStringList names;
    for (const PrinterDescription &p : Fake::get().printers)
        names.append(p.deviceName);
    return names;
}

} // namespace

QStringList InstalledPrinters()
{
    QStringList names = systemPrinters();
    // A system printer that bears the same name is not listed twice; Describe then answers for the
    // PDF output.
    if (PdfOutputAvailable() && !names.contains(PdfPrinter()))
        names.append(PdfPrinter());
    return names;
}

QString DefaultPrinter()
{
    QString name;
    if (!Fake::active()) {
        name = real::DefaultPrinter();
    } else {
        const FakeState &s = Fake::get();
        // The default set may have been removed since, or never installed; the first printer in
        // the list then takes its place.
        if (fakePrinter(s.defaultName))
            name = s.defaultName;
        else if (!s.printers.isEmpty())
            name = s.printers.first().deviceName;
    }
    // The PDF output steps in only when the system has no printers at all. With printers but no
    // default, the empty name goes back to the caller.
    if (name.isEmpty() && PdfOutputAvailable() && systemPrinters().isEmpty())
        return PdfPrinter();
    return name;
}

bool IsInstalled(const QString &deviceName)
{
    return !deviceName.isEmpty() && InstalledPrinters().contains(deviceName);
}

std::optional<PrinterDescription> Describe(const QString &deviceName)
{
    // Tested before the system and the fake, so this name means the PDF output as long as that is
    // available. When a fake has taken it away, the name is looked up like any other.
    if (IsPdfPrinter(deviceName) && PdfOutputAvailable())
        return PdfPrinterDescription();
    if (!Fake::active())
        return real::Describe(deviceName);
    if (const PrinterDescription *p = fakePrinter(deviceName))
        return *p;
    return std::nullopt;
}

namespace fake {

void start() { Fake::start(); }
void stop() { Fake::stop(); }
bool active() { return Fake::active(); }

void install(const PrinterDescription &printer)
{
    // Removing first keeps device names unique. A printer installed again moves to the end of the
    // list, which can change the default when setDefault has named none.
    remove(printer.deviceName);
    Fake::get().printers.append(printer);
}

void remove(const QString &deviceName)
{
    auto &printers = Fake::get().printers;
    printers.removeIf([&](const PrinterDescription &p) { return p.deviceName == deviceName; });
}

void setDefault(const QString &deviceName) { Fake::get().defaultName = deviceName; }
void setPdfOutput(bool available) { Fake::get().pdfOutput = available; }
void setOutputFolder(const QString &folder) { Fake::get().outputFolder = folder; }

QString outputFolder()
{
    const QString &folder = Fake::get().outputFolder;
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

QString recordJob(Job job)
{
    FakeState &s = Fake::get();
    // The number counts all recorded jobs, also those that brought their own file: after two jobs
    // of any kind the next new file is job-3.pdf.
    if (job.outputFile.isEmpty())
        job.outputFile = QDir(outputFolder()).filePath(QStringLiteral("job-%1.pdf").arg(s.jobs.size() + 1));
    // Stored after the file name is filled in, so jobs() shows where each job was written.
    s.jobs.append(job);
    return job.outputFile;
}

// Gives the fake's own list, not a copy, so jobs recorded later appear in it.
const QList<Job> &jobs() { return Fake::get().jobs; }

PrinterDescription OfficePrinter(const QString &deviceName)
{
    // The keywords match the table in PaperBinCodeOf: auto, top and manual give the same codes
    // there as are set here.
    return {deviceName,
            {StandardPaperSize(PaperLetter), StandardPaperSize(PaperLegal), StandardPaperSize(PaperA4),
             StandardPaperSize(PaperEnvelope10), StandardPaperSize(PaperEnvelopeDL), UserDefinedSize()},
            {{BinAuto, QStringLiteral("Automatically Select"), QStringLiteral("auto")},
             {BinUpper, QStringLiteral("Upper Tray"), QStringLiteral("top")},
             {BinManual, QStringLiteral("Manual Feed"), QStringLiteral("manual")}}};
}

} // namespace fake
} // namespace printer
