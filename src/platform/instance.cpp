#include "instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#include <memory>

namespace instance {

namespace {

constexpr int ConnectTimeoutMs = 500;
// A running copy idle in its event loop answers at once. One busy in its start
// (a schema upgrade, the compaction) reads the request when it next handles
// events; the later copy does not wait for that.
constexpr int AnswerTimeoutMs = 1000;
constexpr int LockTimeoutMs = 5000;

const QByteArray ActivateRequest = QByteArrayLiteral("activate");
const QByteArray ActivatedAnswer = QByteArrayLiteral("activated");
const QByteArray PendingAnswer = QByteArrayLiteral("pending");

QString &serverNameOverride()
{
    static QString name;
    return name;
}

QString &probeNameOverride()
{
    static QString name;
    return name;
}

QString runtimeFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

// Answers the requests of later copies for as long as this copy runs.
class Listener : public QObject
{
public:
    explicit Listener(std::function<bool()> activate) : m_activate(std::move(activate))
    {
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        connect(&m_server, &QLocalServer::newConnection, this, &Listener::acceptAll);
    }

    bool listen(const QString &name)
    {
        // Nobody answered on the name, so a socket file there is left over
        // from a copy that did not end cleanly.
        QLocalServer::removeServer(name);
        return m_server.listen(name);
    }

    // A request stays pending until there is a window to bring forward.
    void activatePending()
    {
        if (m_pending && m_activate && m_activate())
            m_pending = false;
    }

private:
    void acceptAll()
    {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            if (socket->canReadLine())
                answer(socket);
        }
    }

    void answer(QLocalSocket *socket)
    {
        if (!socket->canReadLine())
            return;
        if (socket->readLine().trimmed() == ActivateRequest) {
            m_pending = true;
            activatePending();
        }
        socket->write((m_pending ? PendingAnswer : ActivatedAnswer) + '\n');
        socket->flush();
        socket->disconnectFromServer();
    }

    QLocalServer m_server;
    std::function<bool()> m_activate;
    bool m_pending = false;
};

std::unique_ptr<Listener> &listener()
{
    static std::unique_ptr<Listener> instance;
    return instance;
}


bool answers(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    return socket.waitForConnected(ConnectTimeoutMs);
}

} // namespace

QString ServerName()
{
    const QString &name = serverNameOverride();
    return name.isEmpty() ? QDir(runtimeFolder()).filePath(ServerFileName()) : name;
}

void SetServerName(const QString &name)
{
    serverNameOverride() = name;
}

QString PluginProbeName()
{
    const QString &name = probeNameOverride();
    return name.isEmpty() ? QDir(runtimeFolder()).filePath(PluginProbeFileName()) : name;
}

void SetPluginProbeName(const QString &name)
{
    probeNameOverride() = name;
}

RunningCopy AskRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return RunningCopy::None;
    socket.write(ActivateRequest + '\n');
    socket.waitForBytesWritten(ConnectTimeoutMs);
    const QDeadlineTimer deadline(AnswerTimeoutMs);
    while (!socket.canReadLine() && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    const bool activated = socket.canReadLine() && socket.readLine().trimmed() == ActivatedAnswer;
    return activated ? RunningCopy::WindowBroughtForward : RunningCopy::WindowPending;
}

bool ActivateRunningInstance(std::function<bool()> activateOwnWindow)
{
    const QString name = ServerName();
    // Two copies started together must not both find nobody and both listen.
    QLockFile lock(name + QStringLiteral(".lock"));
    lock.tryLock(LockTimeoutMs);

    if (AskRunningCopy() != RunningCopy::None)
        return true;

    auto candidate = std::make_unique<Listener>(std::move(activateOwnWindow));
    if (candidate->listen(name))
        listener() = std::move(candidate);
    return false;
}

void ActivatePending()
{
    if (listener())
        listener()->activatePending();
}

void StopListening()
{
    listener().reset();
}

bool PluginWindowOpen()
{
    return answers(PluginProbeName());
}

void ActivateWindow(QWidget *window)
{
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMinimized)
        window->setWindowState((state & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace instance
