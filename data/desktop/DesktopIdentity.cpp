/*
 * Puts together the icon both programs share from one PNG per size folder in the resources, and
 * applies it with the program's menu entry.
 */
#include "DesktopIdentity.h"

#include <QDir>
#include <QGuiApplication>

namespace desktopidentity {

QIcon ApplicationIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/appicon"));
    for (const QString &size : sizes.entryList(QDir::Dirs))
        icon.addFile(QDir(sizes.filePath(size)).filePath(MainProgramEntry() + QStringLiteral(".png")));
    return icon;
}

void Apply(const QString &entry)
{
    QGuiApplication::setWindowIcon(ApplicationIcon());
    QGuiApplication::setDesktopFileName(entry);
}

} // namespace desktopidentity
