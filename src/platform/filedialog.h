#pragma once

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
std::optional<QString> GetExistingDirectory(QWidget *parent, const QString &title, const QString &folder);

// As with message boxes: while a script runs each dialog takes the next
// scripted answer and is recorded.
namespace script {
struct Shown
{
    QString kind; // "Open", "Save" or "Folder"
    QString title;
    QString folder;
    QString filter;
    std::optional<QString> answer;
};
void start();
void stop();
bool active();
void answer(const QString &path);
void cancel();
const QList<Shown> &shown();
int unanswered();
} // namespace script

} // namespace filedialog
