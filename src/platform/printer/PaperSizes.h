#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>

// Paper sizes by the program's paper-size codes: below 256 a standard size
// numbered as the stored setups number them (letter 1, legal 5, A4 9,
// envelope #10 20, DL 27, C5 28, Monarch 37 ...); 256 and above a size of
// the user's own, whose height and width are stored with the item.
namespace printer {

inline constexpr int UserDefinedPaperSize = 256;

// Well-known codes the program itself names.
enum PaperSizeCode : int {
    PaperLetter = 1,
    PaperLegal = 5,
    PaperA4 = 9,
    PaperEnvelope10 = 20,
    PaperEnvelopeDL = 27,
    PaperEnvelopeC5 = 28,
    PaperEnvelopeMonarch = 37,
};

inline bool IsUserDefinedPaperSize(int code) { return code >= UserDefinedPaperSize; }

// One paper size of a printer: its name as the printer lists it, its code,
// and its portrait width and height in twips (0 when the printer gives none,
// as for the user-defined entry).
struct PaperSize
{
    QString name;
    int code = 0;
    double width = 0;
    double height = 0;

    bool operator==(const PaperSize &) const = default;
};

// The standard size of a code below 256, or an invalid QPageSize when the
// code names none.
QPageSize StandardPageSize(int code);
// The code of a standard size, 0 when it has none.
int PaperSizeCodeOf(const QPageSize &size);
// The standard size of a code as a printer would list it; a code with no
// standard size gives a size with that code, no name and no dimensions.
PaperSize StandardPaperSize(int code);
// The entry by which a printer offers sizes of the user's own.
PaperSize UserDefinedSize(const QString &name = QStringLiteral("User Defined Size"));

// The portrait width and height of a size in twips.
QSizeF TwipsOf(const QPageSize &size);
// Twips of a length in points (20 to the point).
inline double PointsToTwips(double points) { return points * 20.0; }

} // namespace printer
