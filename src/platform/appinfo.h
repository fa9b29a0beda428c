#pragma once

#include <QString>

namespace appinfo {
// The title a message box without its own title shows, and by which a second
// copy of the program finds the first.
inline QString ApplicationTitle() { return QStringLiteral("Celebrix"); }
// The product name of titled message boxes and the About box.
inline QString ProductName() { return QStringLiteral("Celebrix 5"); }
// The settings application name.
inline QString SettingsName() { return QStringLiteral("Celebrix5"); }
QString Version(); // "5.2.3"
} // namespace appinfo
