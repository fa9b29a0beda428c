#include "TestRegistry.h"
#include "instance.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// The program's surroundings for a run as a separate process: its own data,
// settings and runtime folders, the tip of the day on or off, no screen.
struct ProgramHome
{
    QTemporaryDir root;

    explicit ProgramHome(bool tipAtStart = false)
    {
        for (const char *folder : {"data", "config/Celebrix5", "runtime"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(path(QStringLiteral("config/Celebrix5/Celebrix5.ini")));
        settings.open(QIODevice::WriteOnly);
        settings.write(tipAtStart ? "[Options]\nShow%20Tips%20at%20Startup=1\n" : "[Options]\nShow%20Tips%20at%20Startup=0\n");
    }
    QString path(const QString &relative) const { return QDir(root.path()).filePath(relative); }
    QString serverName() const { return QDir(path(QStringLiteral("runtime"))).filePath(instance::ServerFileName()); }
    QString databasePath() const { return path(QStringLiteral("data/Celebrix5/Celebrix5DB.mdb")); }

    void prepare(QProcess &program) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        program.setProcessEnvironment(environment);
        program.setProgram(QStringLiteral(CELEBRIX5_PROGRAM));
    }

    // What the files of the data folder look like: a copy that opened the
    // database, or wrote its folder list, changes it.
    QStringList dataFiles() const
    {
        QStringList files;
        QDirIterator it(path(QStringLiteral("data")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            files << file.fileName() + u' ' + QString::number(file.size()) + u' '
                         + QString::number(file.lastModified().toMSecsSinceEpoch());
        }
        files.sort();
        return files;
    }

    // Waits for a running copy to leave the data folder alone (its start has
    // reached a dialog or its main window).
    bool settled() const
    {
        QStringList last = dataFiles();
        for (int round = 0; round < 60; ++round) {
            QTest::qWait(500);
            const QStringList now = dataFiles();
            if (now == last && QFile::exists(databasePath()))
                return true;
            last = now;
        }
        return false;
    }
};

void stop(QProcess &program)
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

// Starts a second copy beside a running first one: it must end of itself, at
// once and successfully, leaving the data folder as it was.
void secondCopyEnds(const ProgramHome &home)
{
    const QStringList before = home.dataFiles();
    QProcess second;
    home.prepare(second);
    second.start();
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(home.dataFiles(), before);
}

} // namespace

class InstanceTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        instance::StopListening();
        instance::SetServerName({});
        instance::SetPluginProbeName({});
    }

    void aSecondStartHandsOverToTheFirst()
    {
        ProgramHome home;
        instance::SetServerName(home.serverName());
        QWidget window;
        window.showMinimized();
        int requests = 0;
        QVERIFY(!instance::ActivateRunningInstance([&] {
            ++requests;
            instance::ActivateWindow(&window);
            return true;
        }));

        QProcess second;
        home.prepare(second);
        second.start();
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 15000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(requests, 1);
        QVERIFY(!(window.windowState() & Qt::WindowMinimized));
        QVERIFY(!QFile::exists(home.databasePath())); // it ended before looking for its database
    }

    // The first copy busy (the test's event loop does not run while the
    // second copy runs), and without a shown window when it reads the request:
    // the second ends all the same, and the window comes forward once shown.
    void aRequestWaitsForTheWindowToBeShown()
    {
        ProgramHome home;
        instance::SetServerName(home.serverName());
        QWidget window;
        int requests = 0;
        QVERIFY(!instance::ActivateRunningInstance([&] {
            ++requests;
            if (!window.isVisible())
                return false;
            instance::ActivateWindow(&window);
            return true;
        }));

        QProcess second;
        home.prepare(second);
        second.start();
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(!QFile::exists(home.databasePath()));
        QTRY_COMPARE(requests, 1);

        window.showMinimized();
        instance::ActivatePending();
        QCOMPARE(requests, 2);
        QVERIFY(!(window.windowState() & Qt::WindowMinimized));
        instance::ActivatePending(); // nothing pending any more
        QCOMPARE(requests, 2);
    }

    // The first copy shows its tip over its main window, which is up by
    // then: a second copy ends, and the first brings its window forward.
    void aSecondCopyEndsWhileTheFirstShowsItsTip()
    {
        ProgramHome home(true);
        QProcess first;
        home.prepare(first);
        first.start();
        QVERIFY(home.settled());
        instance::SetServerName(home.serverName());
        QTRY_COMPARE_WITH_TIMEOUT(instance::AskRunningCopy(), instance::RunningCopy::WindowBroughtForward, 15000);

        secondCopyEnds(home);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    void theRunningProgramBringsItsWindowForward()
    {
        ProgramHome home;
        QProcess first;
        home.prepare(first);
        first.start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.serverName()), 15000);
        instance::SetServerName(home.serverName());
        QTRY_COMPARE_WITH_TIMEOUT(instance::AskRunningCopy(), instance::RunningCopy::WindowBroughtForward, 15000);
        QVERIFY(home.settled());

        secondCopyEnds(home);
        QCOMPARE(first.state(), QProcess::Running);
        stop(first);
    }

    void aLeftOverSocketFileIsNoRunningCopy()
    {
        ProgramHome home;
        QFile leftOver(home.serverName());
        QVERIFY(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();
        instance::SetServerName(home.serverName());
        QCOMPARE(instance::AskRunningCopy(), instance::RunningCopy::None);
        QVERIFY(!instance::ActivateRunningInstance([] { return true; }));
        // Now this copy listens (it cannot answer itself while it waits).
        QVERIFY(instance::AskRunningCopy() != instance::RunningCopy::None);
    }

    void pluginWindowIsFoundByItsProbe()
    {
        QTemporaryDir folder;
        const QString name = QDir(folder.path()).filePath(instance::PluginProbeFileName());
        instance::SetPluginProbeName(name);
        QVERIFY(!instance::PluginWindowOpen());
        QLocalServer plugin;
        QVERIFY(plugin.listen(name));
        QVERIFY(instance::PluginWindowOpen());
        plugin.close();
        QVERIFY(!instance::PluginWindowOpen());
    }
};

CELEBRIX_TEST_CLASS(InstanceTest)
#include "tst_Instance.moc"
