/*
 * Runs a private CUPS scheduler for as long as the object lives. Starting it checks that the tools
 * and the driver are there, writes a configuration into a temporary folder, launches cupsd, waits
 * for its socket and adds the queues with lpadmin. Only when all of that has worked is this
 * process pointed at the new socket, so a failed start leaves its CUPS settings alone. Each step
 * reports failure as a text and success as an empty string. The destructor takes the redirection
 * back and then ends the scheduler.
 */
#pragma once

#include <cups/cups.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

// A CUPS scheduler of the test's own, in a private folder, with two
// cups-pdf queues: "Celebrix_PDF" (the default, as the driver comes, its
// input rendered by pdftocairo) and "Celebrix_Trays" (the same driver with
// three paper sources added).
class PrivateScheduler
{
public:
    // m_server is filled only once the process has been redirected, so after a failed start only
    // the scheduler itself has to be stopped.
    ~PrivateScheduler()
    {
        if (!m_server.isEmpty()) {
            cupsSetServer(nullptr);
            qunsetenv("CUPS_SERVER");
        }
        stop();
    }

    // Empty when it runs; else why it could not start.
    QString start()
    {
        // An empty text must stay empty, because callers take it for success; only a real reason
        // gets the introduction.
        const QString failure = startScheduler();
        return failure.isEmpty() ? failure : QStringLiteral("No CUPS scheduler could start here: ") + failure;
    }

private:
    QString startScheduler()
    {
        const QString cupsd = findTool(QStringLiteral("cupsd"));
        const QString lpadmin = findTool(QStringLiteral("lpadmin"));
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (cupsd.isEmpty() || lpadmin.isEmpty())
            return QStringLiteral("cupsd or lpadmin is not installed");
        // The driver comes in two parts, the printer description and the backend that writes the
        // files, and the queues need both.
        if (!QFile::exists(ppd) || !QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")))
            return QStringLiteral("the cups-pdf driver is not installed");
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        const QDir root(m_dir.path());
        for (const char *sub : {"spool", "cache", "state", "tmp", "log", "ppd"})
            root.mkpath(QLatin1String(sub));
        // The filters run as the scheduler's own unprivileged user and keep
        // their temporary files in the folder's tmp.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        // QTemporaryDir makes its folder accessible to the owner alone, so the filters' user could
        // not even enter it without this.
        QFile::setPermissions(root.path(), open);
        // Only tmp is opened for writing by everyone; the folder above it stays writable for its
        // owner alone.
        QFile::setPermissions(root.filePath(QStringLiteral("tmp")), open | QFileDevice::WriteGroup | QFileDevice::WriteOther);
        m_socket = root.filePath(QStringLiteral("cups.sock"));
        writeFile(root.filePath(QStringLiteral("cups-files.conf")),
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                 "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                 "PageLog %1/log/page_log\n")
                      .arg(root.path()));
        writeFile(root.filePath(QStringLiteral("cupsd.conf")),
                  QStringLiteral("Listen %1\nBrowsing Off\nWebInterface No\nLogLevel warn\n"
                                 "<Location />\nOrder allow,deny\nAllow all\n</Location>\n")
                      .arg(m_socket));
        // Has to be written before lpadmin adds the second queue, which takes its description from
        // this file.
        writeFile(root.filePath(QStringLiteral("trays.ppd")), withTrays(ppd));

        // With both channels merged, the message for a socket that never appears can quote what
        // cupsd wrote to its error output.
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // The -f keeps cupsd in the foreground. Otherwise it would detach itself, and this process
        // object could neither watch nor end the real scheduler.
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted(5000))
            return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        QElapsedTimer waited;
        waited.start();
        // A started process is not yet listening, and lpadmin needs the socket. It is looked for
        // every 50 ms, for 10 seconds at most.
        while (!QFile::exists(m_socket) && m_cupsd.state() == QProcess::Running && waited.elapsed() < 10000)
            QThread::msleep(50);
        if (!QFile::exists(m_socket))
            return QStringLiteral("cupsd did not open its socket: ") + QString::fromLocal8Bit(m_cupsd.readAll()).trimmed();

        // Rendered for the driver by pdftocairo, the PDF files it writes keep
        // their texts readable.
        const QString queue = admin(lpadmin, {QStringLiteral("-p"), QStringLiteral("Celebrix_PDF"), QStringLiteral("-E"),
                                              QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd,
                                              QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")});
        if (!queue.isEmpty())
            return queue;
        const QString trays =
            admin(lpadmin, {QStringLiteral("-p"), QStringLiteral("Celebrix_Trays"), QStringLiteral("-E"), QStringLiteral("-v"),
                            QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), root.filePath(QStringLiteral("trays.ppd"))});
        if (!trays.isEmpty())
            return trays;
        // A default can only be set to a queue that exists, so this comes after the queues are
        // added. It is the last step that can fail, and the process is redirected only after it.
        const QString defaultQueue = admin(lpadmin, {QStringLiteral("-d"), QStringLiteral("Celebrix_PDF")});
        if (defaultQueue.isEmpty())
            useThisServer();
        return defaultQueue;
    }

    void stop()
    {
        // cupsd gets 5 seconds to end in good order and is killed after that. The last wait
        // collects the killed process; after a normal end it returns at once.
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000))
                m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }

public:
    QString socket() const { return m_socket; }

    // Where the cups-pdf queues put the PDF files of this user's jobs: the
    // driver's "Out" folder, ${HOME} standing for the user's home folder.
    static QString pdfFolder()
    {
        // This value stays if the configuration cannot be read or has no "Out" line. If it has
        // several, the last one counts.
        QString out = QStringLiteral("${HOME}/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString &line : QString::fromUtf8(conf.readAll()).split(u'\n'))
                if (line.startsWith(QStringLiteral("Out ")))
                    out = line.mid(4).trimmed();
        // The home folder comes from the user database, as the HOME of this process may point
        // elsewhere. HOME serves only when the user has no entry.
        const passwd *user = getpwuid(getuid());
        return out.replace(QStringLiteral("${HOME}"), user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath());
    }

private:
    // Everything of this process that asks CUPS asks this scheduler.
    void useThisServer()
    {
        m_server = m_socket.toUtf8();
        // cupsSetServer applies to the calling thread, while the variable reaches other threads
        // and child processes, so both are set.
        qputenv("CUPS_SERVER", m_server);
        // CUPS clients prefer PRINTER and LPDEST to the scheduler's own default queue, so a value
        // from the user's session would hide the default set here.
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        cupsSetServer(m_server.constData());
    }
    static QString findTool(const QString &name)
    {
        // Only these folders are searched, not PATH, which often lacks the sbin folders for
        // ordinary users.
        return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                     QStringLiteral("/sbin")});
    }
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    static void writeFile(const QString &path, const QString &text) { writeFile(path, text.toUtf8()); }
    // The driver's description with an input-slot choice before its page sizes.
    static QByteArray withTrays(const QString &ppd)
    {
        QFile file(ppd);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray text = file.readAll();
        const QByteArray inputSlots = "*OpenUI *InputSlot/Media Source: PickOne\n*DefaultInputSlot: Upper\n"
                                 "*InputSlot Upper/Upper Tray: \"\"\n*InputSlot Manual/Manual Feed: \"\"\n"
                                 "*InputSlot Envelope/Envelope Feeder: \"\"\n*CloseUI: *InputSlot\n";
        // If the page size section is not found, the description is returned unchanged and the
        // queue has no added sources. A file that cannot be opened gives empty bytes.
        const qsizetype at = text.indexOf("*OpenUI *PageSize");
        if (at >= 0)
            text.insert(at, inputSlots);
        return text;
    }
    QString admin(const QString &lpadmin, QStringList arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The -h has to come before the other options, so that they act on this scheduler and not
        // on the system's.
        process.start(lpadmin, QStringList{QStringLiteral("-h"), m_socket} + arguments);
        // The wait also fails when lpadmin could not be started or ran longer than 20 seconds, and
        // then the exit status is not looked at.
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("lpadmin %1 failed: %2")
                .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(process.readAll()).trimmed());
        return {};
    }

    // The socket lies in this folder, and the path of a Unix socket may have only about a hundred
    // bytes, so the template must stay short.
    QTemporaryDir m_dir{QStringLiteral("/tmp/celebrix-cups-XXXXXX")};
    QString m_socket;
    QByteArray m_server;
    // Declared after m_dir and therefore destroyed before it, so the folder is not removed while
    // the process object still exists.
    QProcess m_cupsd;
};

