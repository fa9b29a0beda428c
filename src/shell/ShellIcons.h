#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the main window: tool icons, the tree's pictures and the
// logo, drawn by the program itself.
namespace ShellIcons {

QIcon ToolIcon(const QString &toolName);
QIcon TreeImage(const QString &imageKey);
QPixmap Logo();

} // namespace ShellIcons
