#pragma once

#include "Printers.h"

#include <QString>

#include <stdexcept>

class QPrinter;

namespace printer {

// Error numbers of the printer object.
inline constexpr qint32 ErrPrinterNotAvailable = 5707;
inline constexpr qint32 ErrInvalidPaperSize = 380;
// A job the printer could not take: it could not be started or finished.
inline constexpr qint32 ErrPrinterError = 482;

class PrinterError : public std::runtime_error
{
public:
    PrinterError(qint32 number, const QString &description);
    qint32 number() const { return m_number; }
    QString description() const { return m_description; }

private:
    qint32 m_number;
    QString m_description;
};

// One printer chosen by device name, with an orientation (1 portrait,
// 2 landscape), a paper-size code and a paper source: it gives the paper's
// height and width for those, lists the printer's sizes and sources, and
// sets up a QPrinter to print with them.
class Printer
{
public:
    Printer() = default;

    // Chooses the printer; PrinterError 5707 when it is not installed.
    void setDeviceName(const QString &deviceName);
    QString deviceName() const { return m_description.deviceName; }
    bool hasPrinter() const { return !m_description.deviceName.isEmpty(); }

    // The file a job on the PDF output writes; other printers ignore it.
    void setOutputFile(const QString &path) { m_outputFile = path; }
    QString outputFile() const { return m_outputFile; }

    void setOrientation(int orientation) { m_orientation = orientation == 2 ? 2 : 1; }
    int orientation() const { return m_orientation; }

    // Any code is taken; a code below 256 must name a size of the printer
    // or a standard size by the time its dimensions are read.
    void setPaperSize(int code) { m_paperSize = code; }
    int paperSize() const { return m_paperSize; }
    // The portrait height and width of a user-defined size (256 and above),
    // in twips.
    void setUserPaperDimensions(double height, double width);
    void setPaperBin(int code) { m_paperBin = code; }
    int paperBin() const { return m_paperBin; }

    // Height and width in twips of the paper size set, in the orientation
    // set; PrinterError 380 for a standard code the printer does not know.
    double paperHeight() const;
    double paperWidth() const;

    int paperSizeCount() const { return int(m_description.sizes.size()); }
    QString paperSizeName(int index) const { return m_description.sizes.value(index).name; }
    int paperSizeCode(int index) const { return m_description.sizes.value(index).code; }
    const QList<PaperSize> &paperSizes() const { return m_description.sizes; }
    // Bin codes and names as two parallel lists.
    QList<int> paperBinCodes() const;
    QStringList paperBinNames() const;
    const QList<PaperSource> &paperSources() const { return m_description.sources; }

    // Points a QPrinter at this printer with the size, orientation and
    // source set; with no size set (0) the QPrinter keeps its own paper, the
    // printer's default. The PDF output writes its file (PrinterError 482
    // when none is named); a fake printer prints to a PDF file of the test's
    // folder.
    void applyTo(QPrinter &printer, const QString &documentName = {}) const;

private:
    QSizeF portraitTwips() const;

    PrinterDescription m_description;
    QString m_outputFile;
    int m_orientation = 1;
    int m_paperSize = 0;
    int m_paperBin = 0;
    double m_userHeight = 0;
    double m_userWidth = 0;
};

} // namespace printer
