/*
 * Runs a CUPS scheduler of the test's own from a temporary folder, with two cups-pdf queues, so
 * printing can be checked by the PDF files it yields. start() checks the tools, writes the
 * configuration, launches cupsd, makes the queues and only then points this process at the new
 * server. A test takes lastJob before it prints and hands that number to waitForPdf, which follows
 * the next job to its file. The destructor points CUPS away from the server before it stops the
 * scheduler.
 */
#include "PrivateScheduler.h"

#include <cups/cups.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

const QString PrivateScheduler::PdfQueue = QStringLiteral("Celebrix_PDF");
const QString PrivateScheduler::TraysQueue = QStringLiteral("Celebrix_Trays");

namespace {

const QString CupsPdfConfig = QStringLiteral("/etc/cups/cups-pdf.conf");

QString findTool(const QString &name)
{
    // Looks in these folders and not in PATH, which often lacks the sbin folders for ordinary
    // users. The result is empty when the tool is in none of them.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void writeFile(const QString &path, const QString &text)
{
    writeFile(path, text.toUtf8());
}

// The driver's description with an input-slot choice before its page sizes.
QByteArray withTrays(const QString &ppd)
{
    QFile file(ppd);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    const QByteArray inputSlots = "*OpenUI *InputSlot/Media Source: PickOne\n*DefaultInputSlot: Upper\n"
                                  "*InputSlot Upper/Upper Tray: \"\"\n*InputSlot Manual/Manual Feed: \"\"\n"
                                  "*InputSlot Envelope/Envelope Feeder: \"\"\n*CloseUI: *InputSlot\n";
    // The slots are inserted just before the page sizes. A description without that entry is
    // returned unchanged, and an unreadable one gives empty bytes.
    const qsizetype at = text.indexOf("*OpenUI *PageSize");
    if (at >= 0)
        text.insert(at, inputSlots);
    return text;
}

// The folder cups-pdf writes this user's jobs to: its "Out" setting with
// the user's home and name filled in.
QString cupsPdfOutputFolder()
{
    // Used when the configuration cannot be read or has no Out line. If there are several such
    // lines, the last one counts.
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile config(CupsPdfConfig);
    if (config.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!config.atEnd()) {
            const QString line = QString::fromLocal8Bit(config.readLine()).trimmed();
            // Lines that start with a comment sign do not match. The four characters skipped are
            // "Out" and its separator, so "Out ${HOME}/PDF" leaves "${HOME}/PDF".
            if (line.startsWith(QLatin1String("Out ")) || line.startsWith(QLatin1String("Out\t")))
                out = line.mid(4).trimmed();
        }
    }
    if (const passwd *user = getpwuid(geteuid())) {
        out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
        out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name));
    }
    return out;
}

// An id of 0 means that no job was found. The state then stays pending, which keeps waitForPdf
// polling.
struct JobState
{
    int id = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
};

// The queue's first job after afterJob, if any.
JobState firstJobAfter(const QString &queue, int afterJob)
{
    cups_job_t *jobs = nullptr;
    // Asks for the jobs of all users and in all states, since a short job may already be completed
    // at the first look. An error gives a count of -1, which skips the loop and reads as no job.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    JobState first;
    // Takes the lowest number above afterJob, whatever the order of the list: with afterJob 41 and
    // jobs 44, 40 and 42 the result is 42.
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > afterJob && (first.id == 0 || jobs[i].id < first.id))
            first = {jobs[i].id, jobs[i].state};
    cupsFreeJobs(count, jobs);
    return first;
}

} // namespace

PrivateScheduler::Tools PrivateScheduler::Tools::installed()
{
    return {findTool(QStringLiteral("cupsd")), findTool(QStringLiteral("lpadmin")), QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
            QStringLiteral("/usr/lib/cups/backend/cups-pdf")};
}

PrivateScheduler::PrivateScheduler(Tools tools) : m_tools(std::move(tools)) {}

PrivateScheduler::~PrivateScheduler()
{
    // m_server is set only by useThisServer, so a scheduler that never got that far leaves the
    // process's CUPS settings alone.
    if (!m_server.isEmpty()) {
        cupsSetServer(nullptr);
        qunsetenv("CUPS_SERVER");
    }
    // Runs before the members are destroyed, so the scheduler is stopped before its temporary
    // folder is removed.
    stop();
}

PrivateScheduler::Started PrivateScheduler::start()
{
    Started started = startScheduler();
    if (!started.failure.isEmpty())
        started.failure.prepend(QStringLiteral("The CUPS scheduler of the test did not start: "));
    return started;
}

// Fills the first text of the result when something this machine must provide is absent, and the
// second when the scheduler or its queues fail. Both are empty on success.
PrivateScheduler::Started PrivateScheduler::startScheduler()
{
    if (m_tools.cupsd.isEmpty() || !QFile::exists(m_tools.cupsd))
        return {QStringLiteral("cupsd (the CUPS scheduler, Debian package cups-daemon) is not installed"), {}};
    if (m_tools.lpadmin.isEmpty() || !QFile::exists(m_tools.lpadmin))
        return {QStringLiteral("lpadmin (CUPS, Debian package cups-client) is not installed"), {}};
    if (!QFile::exists(m_tools.driverPpd) || !QFile::exists(m_tools.driverBackend))
        return {QStringLiteral("the cups-pdf driver (Debian package printer-driver-cups-pdf) is not installed"), {}};
    // The back end is the root's alone: a scheduler of another user can make
    // no queue with it.
    if (!QFileInfo(m_tools.driverBackend).isExecutable())
        return {QStringLiteral("the cups-pdf back end %1 runs only for a scheduler started by root, and this test runs as another user")
                    .arg(m_tools.driverBackend),
                {}};
    if (!m_dir.isValid())
        return {{}, QStringLiteral("no temporary folder for it: ") + m_dir.errorString()};
    const QDir root(m_dir.path());
    for (const char *sub : {"spool", "cache", "state", "tmp", "log", "ppd"})
        root.mkpath(QLatin1String(sub));
    // The filters run as the scheduler's own user, which must reach the
    // folder and write its temporary files.
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    ::chmod(QFile::encodeName(root.filePath(QStringLiteral("tmp"))).constData(), 01777);
    m_socket = root.filePath(QStringLiteral("cups.sock"));
    // Every folder and log named here lies under the temporary folder, apart from those of the
    // system's own scheduler.
    writeFile(root.filePath(QStringLiteral("cups-files.conf")),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                             "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                             "PageLog %1/log/page_log\n")
                  .arg(root.path()));
    // The socket file is the one address listened on, so no network port is taken.
    writeFile(root.filePath(QStringLiteral("cupsd.conf")),
              QStringLiteral("Listen %1\nBrowsing Off\nWebInterface No\nLogLevel warn\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n")
                  .arg(m_socket));
    writeFile(root.filePath(QStringLiteral("trays.ppd")), withTrays(m_tools.driverPpd));
    // Starts the job numbers at a random value from 100000 to 999999999. waitForPdf finds a file
    // by its job number in a folder that outlives this scheduler, and numbers starting at 1 would
    // match files left by earlier runs. cupsd reads this at startup, so it must be written first.
    writeFile(root.filePath(QStringLiteral("cache/job.cache")),
              QStringLiteral("NextJobId %1\n").arg(QRandomGenerator::global()->bounded(100000, 1000000000)));

    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // The -f option keeps cupsd in the foreground, so m_cupsd remains the scheduler's process and
    // stop() can end it.
    m_cupsd.start(m_tools.cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                          root.filePath(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd.waitForStarted(5000))
        return {{}, QStringLiteral("cupsd did not start: ") + m_cupsd.errorString()};
    QElapsedTimer waited;
    waited.start();
    bool ended = false;
    // The wait of 50 ms is both the pause between looks at the socket and the check for an early
    // exit, so a cupsd that rejects its configuration ends the loop at once and not after 10
    // seconds.
    while (!ended && !QFile::exists(m_socket) && waited.elapsed() < 10000)
        ended = m_cupsd.waitForFinished(50);
    if (!QFile::exists(m_socket)) {
        const QString said = QString::fromLocal8Bit(m_cupsd.readAll()).trimmed();
        if (ended)
            return {{}, QStringLiteral("cupsd ended with exit code %1 before it opened its socket: %2").arg(m_cupsd.exitCode()).arg(said)};
        return {{}, QStringLiteral("cupsd did not open its socket within 10 seconds: ") + said};
    }

    // The driver takes PostScript; made by pdftocairo it keeps the text of
    // the printed pages as text, so a test can read the file back.
    for (const auto &[name, ppd] : {std::pair{PdfQueue, m_tools.driverPpd}, std::pair{TraysQueue, root.filePath(QStringLiteral("trays.ppd"))}}) {
        // The result is the error text, empty on success. After -p, the -E option enables the
        // queue and lets it accept jobs; before it, lpadmin would take it as a demand for
        // encryption.
        const QString queue = admin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                                              QStringLiteral("-P"), ppd, QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")});
        if (!queue.isEmpty())
            return {{}, queue};
    }
    // The process is switched to this server only when both queues and the default are in place,
    // so a failure up to here leaves its environment untouched.
    const QString defaultQueue = admin({QStringLiteral("-d"), PdfQueue});
    if (defaultQueue.isEmpty())
        useThisServer();
    return {{}, defaultQueue};
}

// Asks cupsd to end, kills it if it is still there after 5 seconds, and does nothing when it is
// not running.
void PrivateScheduler::stop()
{
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(2000);
    }
}

void PrivateScheduler::useThisServer()
{
    m_server = m_socket.toUtf8();
    // The variable reaches child processes and cupsSetServer the CUPS library in this one. PRINTER
    // and LPDEST are removed because they would take precedence over the default queue set by
    // lpadmin.
    qputenv("CUPS_SERVER", m_server);
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    cupsSetServer(m_server.constData());
}

// Runs lpadmin against the private socket and returns an empty text on success, or else the
// arguments with what lpadmin printed. A run of more than 20 seconds counts as a failure.
QString PrivateScheduler::admin(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_tools.lpadmin, QStringList{QStringLiteral("-h"), m_socket} + arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("lpadmin %1 failed: %2")
            .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()).trimmed());
    return {};
}

int PrivateScheduler::lastJob(const QString &queue) const
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    // Stays 0 for a queue without jobs, which as afterJob lets any job match.
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

PrivateScheduler::Output PrivateScheduler::waitForPdf(const QString &queue, int afterJob, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    JobState job = firstJobAfter(queue, afterJob);
    // States from stopped upwards, which include cancelled, aborted and completed, end the wait;
    // pending, held and processing go on until the time is up.
    while (job.state < IPP_JSTATE_STOPPED && waited.elapsed() < timeoutMs) {
        QThread::msleep(100);
        job = firstJobAfter(queue, afterJob);
    }
    // Checked before the state, because a job that was never found still carries the pending
    // state.
    if (job.id == 0)
        return {{}, QStringLiteral("no job reached the queue %1").arg(queue)};
    if (job.state != IPP_JSTATE_COMPLETED) {
        QFile log(QDir(m_dir.path()).filePath(QStringLiteral("log/error_log")));
        // The end of the scheduler's log goes into the message, since the temporary folder is gone
        // once the test is over.
        const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
        return {{}, QStringLiteral("job %1 ended in state %2 within %3 ms: %4").arg(job.id).arg(int(job.state)).arg(timeoutMs).arg(logged)};
    }
    // cups-pdf labels its files with the job number after the title, or
    // before it.
    const QDir folder(cupsPdfOutputFolder());
    // Job 123456 matches "Title-job_123456.pdf" and "job_123456-Title.pdf". The dash or the
    // extension after the number keeps job 12 from matching the files of job 123.
    const QStringList files = folder.entryList({QStringLiteral("*-job_%1.pdf").arg(job.id), QStringLiteral("job_%1-*.pdf").arg(job.id)}, QDir::Files);
    if (files.isEmpty())
        return {{}, QStringLiteral("cups-pdf wrote no file for job %1 in %2").arg(job.id).arg(folder.path())};
    return {folder.filePath(files.first()), {}};
}
