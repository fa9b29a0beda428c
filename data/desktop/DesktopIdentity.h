#pragma once

#include <QIcon>
#include <QString>

// How the desktop knows the two programs: the names of their menu entries
// (their desktop files), under which it groups their windows, and the
// application icon they share.
namespace desktopidentity {

inline QString MainProgramEntry() { return QStringLiteral("org.celebrix.Celebrix5"); }
inline QString TemplateLoaderEntry() { return QStringLiteral("org.celebrix.Stencilo"); }

// The application icon at every size the build renders it.
QIcon ApplicationIcon();

// Gives the running program the application icon for all its windows,
// dialogs included, and names its menu entry.
void Apply(const QString &entry);

} // namespace desktopidentity
