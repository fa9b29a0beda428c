#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the main window: tool icons, the tree's pictures and the
// logo, drawn by the program itself.
namespace ShellIcons {

QIcon ToolIcon(const QString &toolName);
QIcon TreeImage(const QString &imageKey);
// Drawn at its own size and at twice that for screens of scale 2.
QIcon Logo();

} // namespace ShellIcons
