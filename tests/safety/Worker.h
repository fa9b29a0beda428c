#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <functional>

// A worker program (another copy of the program, as far as the database can
// tell) that says on standard output how far it got. Killed when the object
// goes, if it still runs.
class Worker
{
public:
    explicit Worker(const QStringList &arguments, const QString &program = QStringLiteral(KILL_WORKER));
    ~Worker();
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    // Waits until the worker says the line marker; false when it ended or
    // said nothing of the kind in time.
    bool waitFor(const QByteArray &marker, int timeoutMs = 20000);
    // Kills the worker once it has said marker, ready() holds (checked every
    // few ms, for at most 20 s) and delay ms have passed; false when it never
    // said it.
    bool killAfter(const QByteArray &marker, int delay, const std::function<bool()> &ready = {});
    // Waits for the worker to end by itself; its exit code, -1 when killed
    // or still running after timeoutMs.
    int finish(int timeoutMs = 60000);
    // Every line it said so far (after those waitFor read).
    QList<QByteArray> lines();

private:
    QProcess m_process;
    QList<QByteArray> m_lines;
};
