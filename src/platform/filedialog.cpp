#include "filedialog.h"

#include "ScriptState.h"
#include <QFileDialog>

namespace filedialog {

namespace script {
namespace {
struct State
{
    bool active = false;
    QList<std::optional<QString>> answers;
    QList<Shown> shown;
    int unanswered = 0;
};
State &state()
{
    return ScriptState<State>::get();
}
} // namespace

void start()
{
    ScriptState<State>::start();
}
void stop()
{
    ScriptState<State>::stop();
}
bool active()
{
    return ScriptState<State>::active();
}
void answer(const QString &path)
{
    state().answers.append(path);
}
void cancel()
{
    state().answers.append(std::nullopt);
}
const QList<Shown> &shown()
{
    return state().shown;
}
int unanswered()
{
    return state().unanswered;
}

// Records the dialog and gives its scripted answer (a cancel when none).
static std::optional<QString> take(const QString &kind, const QString &title, const QString &folder, const QString &filter)
{
    State &s = state();
    Shown shown{kind, title, folder, filter, std::nullopt};
    if (!s.answers.isEmpty())
        shown.answer = s.answers.takeFirst();
    else
        ++s.unanswered;
    s.shown.append(shown);
    return shown.answer;
}
} // namespace script

std::optional<QString> GetOpenFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    if (script::active())
        return script::take(QStringLiteral("Open"), title, folder, filter);
    const QString path = QFileDialog::getOpenFileName(parent, title, folder, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> GetSaveFileName(QWidget *parent, const QString &title, const QString &suggestedPath, const QString &filter)
{
    if (script::active())
        return script::take(QStringLiteral("Save"), title, suggestedPath, filter);
    const QString path = QFileDialog::getSaveFileName(parent, title, suggestedPath, filter);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

std::optional<QString> GetExistingDirectory(QWidget *parent, const QString &title, const QString &folder)
{
    if (script::active())
        return script::take(QStringLiteral("Folder"), title, folder, QString());
    const QString path = QFileDialog::getExistingDirectory(parent, title, folder);
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

} // namespace filedialog
