#pragma once

#include <QString>

namespace Stencilo {
// The template loader's name: the title of its message boxes.
inline QString Title() { return QStringLiteral("Stencilo"); }
} // namespace Stencilo
