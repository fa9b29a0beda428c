/*
 * Runs a worker process and reads its standard output line by line, collecting each line read in
 * m_lines. waitFor does the reading that killAfter builds on, while finish serves a worker that
 * ends by itself.
 */
#include "Worker.h"

#include <QDeadlineTimer>
#include <QThread>

Worker::Worker(const QStringList &arguments, const QString &program)
{
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QIODevice::ReadOnly);
}

Worker::~Worker()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool Worker::waitFor(const QByteArray &marker, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            m_lines << line;
            if (line == marker)
                return true;
        }
        // A worker that has ended may still have output waiting, so its end alone does not stop
        // the reading.
        if (deadline.hasExpired() || (m_process.state() == QProcess::NotRunning && !m_process.bytesAvailable()))
            return false;
        // Slices of 1 to 100 ms: with 5000 ms left it waits 100, with 30 left it waits 30.
        m_process.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(100, deadline.remainingTime()))));
    }
}

bool Worker::killAfter(const QByteArray &marker, int delay, const std::function<bool()> &ready)
{
    if (!waitFor(marker))
        return false;
    for (QDeadlineTimer deadline(20000); ready && !ready() && !deadline.hasExpired();)
        QThread::msleep(2);
    if (delay > 0)
        QThread::msleep(ulong(delay));
    m_process.kill();
    m_process.waitForFinished(5000);
    // False when the worker had already ended by itself before the kill.
    return m_process.exitStatus() == QProcess::CrashExit;
}

int Worker::finish(int timeoutMs)
{
    if (!m_process.waitForFinished(timeoutMs) || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

QList<QByteArray> Worker::lines()
{
    while (m_process.canReadLine())
        m_lines << m_process.readLine().trimmed();
    const QByteArray rest = m_process.readAll().trimmed();
    if (!rest.isEmpty())
        m_lines << rest;
    return m_lines;
}
