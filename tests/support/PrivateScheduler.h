#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own, in a private folder, with two
// cups-pdf queues: "Celebrix_PDF" (the default, as the driver comes) and
// "Celebrix_Trays" (the same driver with three paper sources added). While
// it runs, everything of this process that asks CUPS asks it.
//
// cups-pdf writes every job to the folder its system-wide configuration
// names; the scheduler numbers its jobs from a random start, so the file of
// a job ("...-job_N.pdf") is told apart from those of other schedulers
// printing at the same time.
class PrivateScheduler
{
public:
    static const QString PdfQueue;
    static const QString TraysQueue;

    PrivateScheduler() = default;
    ~PrivateScheduler();
    PrivateScheduler(const PrivateScheduler &) = delete;
    PrivateScheduler &operator=(const PrivateScheduler &) = delete;

    // Empty when it runs; else why it could not start.
    QString start();
    QString socket() const { return m_socket; }

    // The newest job of the queue in any state; 0 when it has none.
    int lastJob(const QString &queue) const;

    struct Output
    {
        QString pdf;            // the file cups-pdf wrote; empty on failure
        QString failure;        // why there is none
        bool jobFailed = false; // the job never completed (else: it did, but its file is not where cups-pdf's settings say)
    };
    // Waits for the queue's first job after afterJob to finish and gives the
    // PDF file written for it. The caller removes the file once read.
    Output waitForPdf(const QString &queue, int afterJob, int timeoutMs = 60000) const;

private:
    QString startScheduler();
    void stop();
    void useThisServer();
    QString admin(const QString &lpadmin, const QStringList &arguments);

    QTemporaryDir m_dir{QStringLiteral("/tmp/celebrix-cups-XXXXXX")};
    QString m_socket;
    QByteArray m_server;
    QProcess m_cupsd;
};
