#pragma once

#include <QtGlobal>

class QPaintDevice;
class QTextDocument;

namespace richtext {

// Documents are laid out on a device of 1440 dots per inch, so that one
// layout unit is one twip and the layout (and with it the page count) is the
// same on every screen and printer. The layout multiplies most lengths of a
// format by the ratio of that device to the screen's resolution, but not the
// horizontal margins and the first-line indent of a paragraph; both ratios
// are measured once, so stored lengths come out in twips whatever the screen.
namespace LayoutUnits {

QPaintDevice *device();
// Prepares a document for this layout (device, design metrics, no margin).
void prepare(QTextDocument &document);

// Lengths of frames, tables, images, tab stops and vertical paragraph spacing.
qreal toFormat(qreal twips);
qreal fromFormat(qreal value);
// Horizontal paragraph margins and the first-line indent.
qreal toIndent(qreal twips);
qreal fromIndent(qreal value);

} // namespace LayoutUnits
} // namespace richtext
