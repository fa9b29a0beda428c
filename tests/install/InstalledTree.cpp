/*
 * Installs the build into a temporary folder through cmake and runs installed programs from there
 * under an empty home folder. The constructor of InstalledTree does the whole installation and
 * leaves any failure as text in m_error, so a caller looks at that before using a path.
 * FreshUser::start then runs one program until it ends or the time is up, gathering its output,
 * exit code and the moment its window was reported.
 */
#include "InstalledTree.h"

#include "StartCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

namespace {

constexpr int InstallTimeoutMs = 120000;
constexpr int StartTimeoutMs = 120000;
const QString Prefix = QStringLiteral("/usr");

} // namespace

InstalledTree::InstalledTree()
{
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // CMake puts DESTDIR in front of the prefix, so a file for /usr/bin lands in usr/bin under
    // m_dir. path() joins the same two parts and must stay in step.
    environment.insert(QStringLiteral("DESTDIR"), m_dir.path());
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CELEBRIX_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(CELEBRIX_BUILD_DIR), QStringLiteral("--prefix"), Prefix, QStringLiteral("--strip")});
    const bool finished = install.waitForFinished(InstallTimeoutMs);
    if (!finished || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0)
        m_error = QStringLiteral("cmake --install failed: ") + QString::fromLocal8Bit(install.readAll());
}

QString InstalledTree::path(const QString &relative) const
{
    return QDir(m_dir.path() + Prefix).filePath(relative);
}

QString InstalledTree::program(const QString &name) const
{
    return path(QStringLiteral("bin/") + name);
}

FreshUser::FreshUser()
{
    QDir(m_dir.path()).mkpath(QStringLiteral(".runtime"));
    // The XDG rules want a runtime folder that its owner alone can enter.
    QFile::setPermissions(QDir(m_dir.path()).filePath(QStringLiteral(".runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString FreshUser::dataFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral(".local/share/Celebrix5"));
}

QString FreshUser::settingsFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral(".config"));
}

FreshUser::Start FreshUser::start(const QString &program) const
{
    // Starts out empty rather than as a copy of the system's, so no library path or Qt variable of
    // the caller gets through.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), m_dir.path());
    environment.insert(QStringLiteral("PATH"), QStringList{QStringLiteral("/usr/bin"), QStringLiteral("/bin")}.join(u':'));
    // A copy of the program that runs for someone else is not asked to take over.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(m_dir.path()).filePath(QStringLiteral(".runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(StartCheck::VariableName()), QString::number(StartTimeoutMs / 1000));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);

    Start result;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    // waitForReadyRead also returns false for a process that has ended; the state then ends the
    // loop, and what is still unread is fetched below.
    while (process.waitForReadyRead(StartTimeoutMs) || process.state() == QProcess::Running) {
        result.output += QString::fromLocal8Bit(process.readAll());
        // Searches the gathered output, since one read may end in the middle of the marker. Only
        // the first sighting sets the time: 2500000000 ns become 2500 ms.
        if (result.shownAfterMs < 0 && result.output.contains(QStringLiteral(") shown after ")))
            result.shownAfterMs = double(timer.nsecsElapsed()) / 1e6;
        if (timer.elapsed() > StartTimeoutMs)
            break;
    }
    // waitForFinished returns false for a process that is already over, so the state is asked
    // first.
    result.finished = process.state() == QProcess::NotRunning || process.waitForFinished(StartTimeoutMs);
    result.output += QString::fromLocal8Bit(process.readAll());
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}
