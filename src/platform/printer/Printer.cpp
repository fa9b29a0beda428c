/*
 * Keeps one printer's description together with the paper, orientation and source chosen for it,
 * and carries them over to a QPrinter. setDeviceName copies the description, and later size and
 * source lookups read that copy, so a change to the installed printer shows only after the name is
 * set again. portraitTwips resolves the paper code; paperHeight, paperWidth and applyTo build on
 * it. Failures are thrown as PrinterError.
 */
#include "Printer.h"

#include <QPrintEngine>
#include <QPrinter>

namespace printer {

namespace {

// The print engine key under which CUPS job options travel.
const auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

PrinterError::PrinterError(qint32 number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

void Printer::setDeviceName(const QString &deviceName)
{
    // The member is replaced only after the lookup succeeds, so a failed choice leaves the
    // previous printer in place.
    std::optional<PrinterDescription> description = Describe(deviceName);
    if (!description)
        throw PrinterError(ErrPrinterNotAvailable,
                           QStringLiteral("The printer \"%1\" is not available.").arg(deviceName));
    m_description = *description;
}

void Printer::setUserPaperDimensions(double height, double width)
{
    m_userHeight = height;
    m_userWidth = width;
}

// Finds the dimensions before any turning, width first. The printer's own listing goes before the
// standard table, and only a code below 256 found in neither throws.
QSizeF Printer::portraitTwips() const
{
    if (IsUserDefinedPaperSize(m_paperSize)) {
        // A size of the printer's own has its dimensions; the user's entry
        // and sizes the printer does not list take those set for them.
        const std::optional<PaperSize> own = m_description.size(m_paperSize);
        if (own && own->width > 0 && own->height > 0)
            return {own->width, own->height};
        // Both are 0 until setUserPaperDimensions is called, and no error is raised for that.
        return {m_userWidth, m_userHeight};
    }
    if (const std::optional<PaperSize> listed = m_description.size(m_paperSize); listed && listed->width > 0)
        return {listed->width, listed->height};
    const PaperSize standard = StandardPaperSize(m_paperSize);
    if (standard.width <= 0)
        throw PrinterError(ErrInvalidPaperSize, QStringLiteral("Invalid paper size %1.").arg(m_paperSize));
    return {standard.width, standard.height};
}

double Printer::paperHeight() const
{
    const QSizeF twips = portraitTwips();
    // Landscape swaps the two sides: A4 is 11907 by 16839.9 twips, so its height is 16839.9 in
    // portrait and 11907 in landscape.
    return m_orientation == 2 ? twips.width() : twips.height();
}

double Printer::paperWidth() const
{
    const QSizeF twips = portraitTwips();
    return m_orientation == 2 ? twips.height() : twips.width();
}

QList<int> Printer::paperBinCodes() const
{
    QList<int> codes;
    for (const PaperSource &s : m_description.sources)
        codes.append(s.code);
    return codes;
}

QStringList Printer::paperBinNames() const
{
    QStringList names;
    for (const PaperSource &s : m_description.sources)
        names.append(s.name);
    return names;
}

void Printer::applyTo(QPrinter &printer, const QString &documentName) const
{
    const bool pdf = IsPdfPrinter(deviceName());
    if (pdf && m_outputFile.isEmpty())
        throw PrinterError(ErrPrinterError, QStringLiteral("No file was named for the PDF output."));
    // The fake is asked before the PDF branch so that PDF jobs are recorded too. They pass their
    // own file; other jobs pass an empty name and get one from recordJob.
    if (fake::active()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fake::recordJob({deviceName(), documentName, m_paperSize, m_orientation, m_paperBin,
                                                   printer.copyCount(), pdf ? m_outputFile : QString()}));
    } else if (pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_outputFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(deviceName());
        // A bin code that matches no listed source, or one without a keyword, sends no option,
        // which leaves the source to the queue.
        for (const PaperSource &s : m_description.sources) {
            if (s.code == m_paperBin && !s.key.isEmpty()) {
                printer.printEngine()->setProperty(CupsOptionsKey,
                                                   QStringList{QStringLiteral("media-source"), s.key});
                break;
            }
        }
    }
    if (!documentName.isEmpty())
        printer.setDocName(documentName);
    if (m_paperSize != 0) {
        // Called for standard codes too: an unknown one throws here, before a page size is built
        // from it.
        const QSizeF twips = portraitTwips();
        const std::optional<PaperSize> listed = m_description.size(m_paperSize);
        const QPageSize standard = StandardPageSize(m_paperSize);
        // A size without a standard code is converted at 20 twips to the point: 2880 by 4320 twips
        // give 144 by 216 points. ExactMatch keeps Qt from replacing it with a standard size that
        // is merely close.
        const QPageSize pageSize = standard.isValid()
                                       ? standard
                                       : QPageSize(twips / 20.0, QPageSize::Point, listed ? listed->name : QString(),
                                                   QPageSize::ExactMatch);
        printer.setPageSize(pageSize);
    }
    // The page size above is in portrait form, and the turn is made only here; handing over
    // swapped sides as well would turn the page twice.
    printer.setPageOrientation(m_orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace printer
