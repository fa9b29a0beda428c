/*
 * Asks CUPS for the media-source values of a queue and turns each into a PaperSource. PaperSources
 * opens the destination, walks the reported values and takes each code from PaperBinCodeOf. Codes
 * from 256 up are built from the position in the list, so they have a meaning only together with
 * that queue's list. A lookup that fails ends in an empty list, not an error.
 */
#include "CupsSources.h"

#include <cups/cups.h>

#include <QHash>

namespace printer::cups {

int PaperBinCodeOf(const QString &keyword, int position)
{
    static const QHash<QString, int> known = {
        {QStringLiteral("auto"), BinAuto},
        {QStringLiteral("main"), BinUpper},
        {QStringLiteral("top"), BinUpper},
        {QStringLiteral("bottom"), BinLower},
        {QStringLiteral("middle"), BinMiddle},
        {QStringLiteral("manual"), BinManual},
        {QStringLiteral("by-pass-tray"), BinManual},
        {QStringLiteral("envelope"), BinEnvelope},
        {QStringLiteral("large-capacity"), BinLargeCapacity},
        {QStringLiteral("cassette"), BinCassette},
    };
    // The position counts only for a keyword missing from the table: an unknown one at position 4
    // gives 260.
    return known.value(keyword, BinUser + position);
}

QList<PaperSource> PaperSources(const QString &deviceName)
{
    QList<PaperSource> sources;
    const QByteArray name = deviceName.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return sources;
    if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t *supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE)) {
            QList<int> codes;
            for (int i = 0; i < ippGetCount(supported); ++i) {
                const char *value = ippGetString(supported, i, nullptr);
                if (!value)
                    continue;
                const QString key = QString::fromUtf8(value);
                // With main at position 0 and top at position 3, main takes 1 and top, finding 1
                // taken, becomes 259. Each position occurs once, so the replacement cannot clash
                // either.
                int code = PaperBinCodeOf(key, i);
                // Two keywords of one known kind (main and top) keep apart.
                if (codes.contains(code))
                    code = BinUser + i;
                codes.append(code);
                const char *label = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE, value);
                sources.append({code, label ? QString::fromUtf8(label) : key, key});
            }
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return sources;
}

} // namespace printer::cups
