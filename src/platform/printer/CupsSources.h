#pragma once

#include "Printers.h"

// Paper sources of a CUPS queue, which the print system's public interface
// does not give.
namespace printer::cups {

// The sources the queue reports (its media-source values), in its order,
// with their localized names; empty when it reports none or is unknown.
QList<PaperSource> PaperSources(const QString &deviceName);
// The program's bin code of a media-source keyword at a position of the
// printer's list: the known codes for the common sources, else 256 on.
int PaperBinCodeOf(const QString &keyword, int position);

} // namespace printer::cups
