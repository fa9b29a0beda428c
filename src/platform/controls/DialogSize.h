#pragma once

#include <QSize>

class QWidget;

namespace controls {

// A resizable window opens at the size the user last left it at, or at
// defaultSize the first time: never smaller than its minimum size, never
// larger than the screen it opens on. The size is kept in the settings under
// the window's object name (its class name when it has none) each time the
// window closes. Call it once the window's content and minimum size are set.
void rememberSize(QWidget *window, QSize defaultSize);

// The size kept for the window, empty when none is.
QSize rememberedSize(const QWidget *window);

} // namespace controls
