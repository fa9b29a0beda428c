/*
 * Writes small shell scripts and text files into a temporary folder, hands their paths to
 * PrivateScheduler and checks the two texts start() gives back. A row of the data table holds the
 * paths and the expected skip or failure text; an empty expectation means that text has to be
 * empty too. The data function and the test body share the folder through m_dir, so scripts
 * written while the table is built are still there when its rows run.
 */
#include "PrivateScheduler.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The scheduler the printing tests start tells a program or driver that is
// not installed (the tests skip) from one that is there and fails (the
// tests fail). Run on stand-ins for cupsd and lpadmin.
class PrivateSchedulerTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives the path of the written file, or an empty string if it cannot be opened or written in
    // full. A second call with the same name replaces the content.
    QString file(const QString &name, const QByteArray &content, bool program = false)
    {
        const QString path = m_dir.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            return {};
        out.close();
        // Set on every call, so a file that one row made executable loses that bit when a later
        // row writes it as a plain file.
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | (program ? QFile::ExeOwner : QFile::Permissions()));
        return path;
    }

private slots:
    void installedOrFailing_data()
    {
        QTest::addColumn<QString>("cupsd");
        QTest::addColumn<QString>("lpadmin");
        QTest::addColumn<QString>("driver"); // installed, none, or a back end this user cannot run
        QTest::addColumn<QString>("skip");
        QTest::addColumn<QString>("failure");
        // Opens its socket (beside its configuration) and runs until stopped.
        const QByteArray runs = "#!/bin/sh\ntouch \"$(dirname \"$3\")/cups.sock\"\nexec sleep 60\n";
        const QByteArray accepts = "#!/bin/sh\nexit 0\n";
        // The script puts its socket in the folder of its third argument. exec replaces the shell
        // with sleep, so stopping the started process leaves no child running.
        const QString cupsd = file(QStringLiteral("cupsd"), runs, true);
        const QString lpadmin = file(QStringLiteral("lpadmin"), accepts, true);
        const QString nowhere = m_dir.filePath(QStringLiteral("not-here"));
        QTest::newRow("no cupsd") << nowhere << lpadmin << "installed" << "cupsd (the CUPS scheduler" << "";
        QTest::newRow("no lpadmin") << cupsd << nowhere << "installed" << "lpadmin (CUPS" << "";
        // With "none" the back end is not executable either, so this row also expects the missing
        // driver to be named ahead of the back end.
        QTest::newRow("no cups-pdf") << cupsd << lpadmin << "none" << "the cups-pdf driver" << "";
        QTest::newRow("back end for root only") << cupsd << lpadmin << "root's" << "the cups-pdf back end" << "";
        QTest::newRow("cupsd ends at once") << file(QStringLiteral("cupsd-ends"), "#!/bin/sh\necho 'Unable to read the configuration'\nexit 1\n", true)
                                            << lpadmin << "installed" << "" << "cupsd ended with exit code 1 before it opened its socket: Unable to read the configuration";
        QTest::newRow("lpadmin refuses the driver") << cupsd << file(QStringLiteral("lpadmin-refuses"), "#!/bin/sh\necho 'lpadmin: Unable to copy PPD file.'\nexit 1\n", true)
                                                    << "installed" << "" << "lpadmin: Unable to copy PPD file.";
        QTest::newRow("everything works") << cupsd << lpadmin << "installed" << "" << "";
    }
    void installedOrFailing()
    {
        QFETCH(QString, cupsd);
        QFETCH(QString, lpadmin);
        QFETCH(QString, driver);
        QFETCH(QString, skip);
        QFETCH(QString, failure);
        QVERIFY(m_dir.isValid());
        const QString ppd = driver != QLatin1String("none") ? file(QStringLiteral("driver.ppd"), "*PPD-Adobe: \"4.3\"\n*OpenUI *PageSize: PickOne\n*CloseUI: *PageSize\n")
                                                            : m_dir.filePath(QStringLiteral("no-driver.ppd"));
        const QString backend = file(QStringLiteral("backend"), "#!/bin/sh\nexit 0\n", driver == QLatin1String("installed"));
        QVERIFY(!ppd.isEmpty() && !backend.isEmpty());
        PrivateScheduler scheduler({cupsd, lpadmin, ppd, backend});
        const PrivateScheduler::Started started = scheduler.start();
        QVERIFY2(skip.isEmpty() ? started.skip.isEmpty() : started.skip.startsWith(skip), qPrintable(started.skip));
        QVERIFY2(failure.isEmpty() ? started.failure.isEmpty() : started.failure.contains(failure), qPrintable(started.failure));
        // In the "root's" row the back end exists but lacks the execute bit, so its text is not
        // held to these words.
        if (!skip.isEmpty() && driver != QLatin1String("root's"))
            QVERIFY2(started.skip.contains(QLatin1String("is not installed")), qPrintable(started.skip));
    }
};

CELEBRIX_TEST_CLASS(PrivateSchedulerTest)
#include "tst_PrivateScheduler.moc"
