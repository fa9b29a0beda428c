/*
 * Passes requests to the desktop through Qt, or to a recorded script state while a script is
 * active. Each function that opens, starts or looks up something asks script::active() first, so a
 * scripted run launches no process and opens no address. OpenMailTo gets this by going through
 * OpenUrl. FreeDiskSpace has no scripted answer and asks the real file system.
 */
#include "shell.h"

#include "ScriptState.h"
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace shell {

namespace script {

namespace {
struct ShellState
{
    bool active = false;
    bool browserAvailable = true;
    bool requestsSucceed = true;
    QStringList installed;
    QList<QUrl> opened;
    QList<Started> started;
};
ShellState &shellState()
{
    return ScriptState<ShellState>::get();
}
} // namespace

void start()
{
    ScriptState<ShellState>::start();
}
void stop()
{
    ScriptState<ShellState>::stop();
}
bool active()
{
    return ScriptState<ShellState>::active();
}
void setBrowserAvailable(bool available)
{
    shellState().browserAvailable = available;
}
void setRequestsSucceed(bool succeed)
{
    shellState().requestsSucceed = succeed;
}
void setInstalledPrograms(const QStringList &names)
{
    shellState().installed = names;
}
const QList<QUrl> &opened()
{
    return shellState().opened;
}
const QList<Started> &started()
{
    return shellState().started;
}

} // namespace script

namespace {

constexpr int QueryTimeoutMs = 3000;

QString defaultHandler(const QString &xdgMime, const QString &mimeType)
{
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // False also when the program could not be started. The kill and second wait end the child
    // before the QProcess is destroyed, and the empty result counts as no handler.
    if (!query.waitForFinished(QueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

} // namespace

bool HasBrowser()
{
    if (script::active())
        return script::shellState().browserAvailable;
    // A non-empty value is enough; whether it names a program that exists is not checked.
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    // The queries run one after another and stop at the first handler found. With three types and
    // 3000 ms each, the caller can be blocked for about nine seconds.
    for (const QString &type : {QStringLiteral("text/html"), QStringLiteral("x-scheme-handler/https"), QStringLiteral("x-scheme-handler/http")}) {
        if (!defaultHandler(xdgMime, type).isEmpty())
            return true;
    }
    return false;
}

bool OpenUrl(const QUrl &url)
{
    if (script::active()) {
        // Recorded before the answer is given, so refused requests are in the list too.
        script::shellState().opened.append(url);
        return script::shellState().requestsSucceed;
    }
    return QDesktopServices::openUrl(url);
}

bool OpenMailTo(const QString &address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the address literally: a "%" in it is encoded, not read as the start of an
    // escape.
    url.setPath(address, QUrl::DecodedMode);
    return OpenUrl(url);
}

bool StartProgram(const QString &program, const QStringList &arguments)
{
    if (script::active()) {
        script::shellState().started.append({program, arguments});
        return script::shellState().requestsSucceed;
    }
    return QProcess::startDetached(program, arguments);
}

QString FindProgram(const QStringList &names)
{
    for (const QString &name : names) {
        if (script::active()) {
            // The scripted answer is the bare name, not a path. In both modes the order of names
            // decides which program wins.
            if (script::shellState().installed.contains(name))
                return name;
            continue;
        }
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

std::optional<quint64> FreeDiskSpace(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    std::error_code error;
    const std::filesystem::space_info info = std::filesystem::space(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    // std::filesystem::space sets a figure it cannot determine to -1 cast to uintmax_t, which
    // would otherwise pass for a huge amount of free space.
    if (error || info.available == static_cast<std::uintmax_t>(-1))
        return std::nullopt;
    return quint64(info.available);
}

} // namespace shell
