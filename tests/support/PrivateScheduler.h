#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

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

    // The programs and driver files it runs with.
    struct Tools
    {
        QString cupsd;
        QString lpadmin;
        QString driverPpd;
        QString driverBackend;
        // This machine's: a program that is not installed is empty.
        static Tools installed();
    };

    explicit PrivateScheduler(Tools tools = Tools::installed());
    ~PrivateScheduler();
    PrivateScheduler(const PrivateScheduler &) = delete;
    PrivateScheduler &operator=(const PrivateScheduler &) = delete;

    // Whether it runs; else why it cannot run here (the test skips): a
    // program or the driver is not installed, or the driver's back end runs
    // only for root; or how the scheduler or its queues failed (the test
    // fails).
    struct Started
    {
        QString skip;
        QString failure;
    };
    Started start();
    QString socket() const { return m_socket; }

    // The newest job of the queue in any state; 0 when it has none.
    int lastJob(const QString &queue) const;

    struct Output
    {
        QString pdf;            // the file cups-pdf wrote; empty on failure
        QString failure;        // why there is none
    };
    // Waits for the queue's first job after afterJob to finish and gives the
    // PDF file written for it. The caller removes the file once read.
    Output waitForPdf(const QString &queue, int afterJob, int timeoutMs = 60000) const;

private:
    Started startScheduler();
    void stop();
    void useThisServer();
    QString admin(const QStringList &arguments);

    Tools m_tools;

    QTemporaryDir m_dir{QStringLiteral("/tmp/celebrix-cups-XXXXXX")};
    QString m_socket;
    QByteArray m_server;
    QProcess m_cupsd;
};

// Starts the scheduler in a test's initTestCase: the test skips when CUPS or
// cups-pdf is not installed (or runs as a user cups-pdf does not serve), and
// fails when they are there but do not work.
#define START_PRIVATE_SCHEDULER(scheduler)                                                                                       \
    do {                                                                                                                         \
        const PrivateScheduler::Started started = (scheduler).start();                                                           \
        if (!started.skip.isEmpty())                                                                                             \
            QSKIP(qPrintable(started.skip));                                                                                     \
        if (!started.failure.isEmpty())                                                                                          \
            QFAIL(qPrintable(started.failure));                                                                                  \
    } while (false)
