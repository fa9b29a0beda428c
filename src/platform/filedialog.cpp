/*
 * Asks for a file or folder path and gives nothing when the user cancels. While a script is
 * active, each Get function hands its request to script::take and uses that answer without opening
 * a dialog; otherwise it shows Qt's dialog and turns an empty result into nullopt.
 * GetExportFileName also uses FilterExtension to complete a name typed without an extension.
 */
#include "filedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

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

QString FilterExtension(const QString &nameFilter)
{
    // "Name (*.a *.b)", or the patterns alone.
    static const QRegularExpression named(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    // The last pair of parentheses holds the patterns, so earlier ones in the name are passed
    // over; only the first pattern counts: "Text (*.txt *.csv)" gives "txt".
    const QRegularExpressionMatch match = named.match(nameFilter);
    const QString patterns = match.hasMatch() ? match.captured(1) : nameFilter;
    const QString first = patterns.split(u' ', Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QStringLiteral("*.")))
        return {};
    const QString extension = first.mid(2);
    // A wildcard is no extension to add: "*.*" leaves "*" and gives an empty string.
    return extension.contains(u'*') || extension.contains(u'?') ? QString() : extension;
}

std::optional<QString> GetExportFileName(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter)
{
    if (script::active()) {
        // A script answers with the name as typed, under the first filter.
        std::optional<QString> path = script::take({QStringLiteral("Save"), title, suggestedPath, filter, std::nullopt});
        const QString extension = FilterExtension(filter.split(QStringLiteral(";;")).value(0));
        // Any suffix typed is kept, even one of another type; "plan" under a first filter of
        // "*.txt" becomes "plan.txt".
        if (path && !path->isEmpty() && !extension.isEmpty() && QFileInfo(*path).suffix().isEmpty())
            *path += u'.' + extension;
        return path;
    }
    // The dialog is built here because the static getSaveFileName offers no default suffix to set.
    QFileDialog dialog(parent, title, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // filterSelected reports only later choices, so the filter shown at the start needs its suffix
    // set here.
    dialog.setDefaultSuffix(FilterExtension(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &nameFilter) { dialog.setDefaultSuffix(FilterExtension(nameFilter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> GetExistingDirectory(QWidget *parent, const QString &title, const QString &folder)
{
    if (script::active())
        return script::take({QStringLiteral("Folder"), title, folder, QString(), std::nullopt});
    const QString path = QFileDialog::getExistingDirectory(parent, title, folder);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

} // namespace filedialog
