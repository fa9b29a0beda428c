#include "filedialog.h"

#include <QFileDialog>

namespace filedialog {

std::optional<QString> GetOpenFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    if (script::active())
        return script::take({QStringLiteral("Open"), title, folder, filter, std::nullopt});
    const QString path = QFileDialog::getOpenFileName(parent, title, folder, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> GetSaveFileName(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter)
{
    if (script::active())
        return script::take({QStringLiteral("Save"), title, suggestedPath, filter, std::nullopt});
    const QString path = QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> GetExistingDirectory(QWidget *parent, const QString &title, const QString &folder)
{
    if (script::active())
        return script::take({QStringLiteral("Folder"), title, folder, QString(), std::nullopt});
    const QString path = QFileDialog::getExistingDirectory(parent, title, folder);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

} // namespace filedialog
