#pragma once

#include "ScriptedDialog.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// Open, save and folder dialogs. A cancelled dialog gives no value, which the
// callers treat as "stop quietly".
namespace filedialog {

std::optional<QString> GetOpenFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter);
// The dialog asks before replacing an existing file.
std::optional<QString> GetSaveFileName(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter);
// As GetSaveFileName, for a file written in the format of the chosen filter:
// a name typed without an extension gets the filter's ("Portable Document
// Format (*.PDF)" adds ".PDF"; a filter of every file adds none), and the
// question before replacing is asked about that name.
std::optional<QString> GetExportFileName(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter);
// The extension of a filter entry without its dot: that of its first
// pattern, or empty when the pattern takes any extension.
QString FilterExtension(const QString &nameFilter);
std::optional<QString> GetExistingDirectory(QWidget *parent, const QString &title, const QString &folder);

// As with message boxes: while a script runs each dialog takes the next
// scripted answer and is recorded (script::start(), answer(path), cancel(),
// shown(), unanswered(), stop()).
struct ShownFileDialog
{
    QString kind; // "Open", "Save" or "Folder"
    QString title;
    QString folder;
    QString filter;
    std::optional<QString> answer;
};
using script = ScriptedDialog<ShownFileDialog, QString>;

} // namespace filedialog
