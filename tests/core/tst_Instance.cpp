#include "TestRegistry.h"
#include "instance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// The program's surroundings for a run as a separate process: its own data,
// settings and runtime folders, no tip of the day, no screen.
struct ProgramHome
{
    QTemporaryDir root;

    ProgramHome()
    {
        for (const char *folder : {"data", "config/Celebrix5", "runtime"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        QFile::setPermissions(path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(path(QStringLiteral("config/Celebrix5/Celebrix5.ini")));
        settings.open(QIODevice::WriteOnly);
        settings.write("[Options]\nShow%20Tips%20at%20Startup=0\n");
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
};

void stop(QProcess &program)
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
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

    void theRunningProgramBringsItsWindowForward()
    {
        ProgramHome home;
        QProcess first;
        home.prepare(first);
        first.start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.serverName()), 15000);
        instance::SetServerName(home.serverName());
        // It answers once its main window is up; until then a later copy
        // would start on its own.
        bool handedOver = false;
        for (int attempt = 0; attempt < 60 && !handedOver && first.state() == QProcess::Running; ++attempt) {
            handedOver = instance::ActivateRunningInstance({});
            if (!handedOver)
                QTest::qWait(250);
        }
        QVERIFY(handedOver);
        QVERIFY(QFile::exists(home.databasePath())); // a first start made its database
        stop(first);
    }

    void aFirstCopyWithoutItsWindowLetsTheSecondStart()
    {
        ProgramHome home;
        instance::SetServerName(home.serverName());
        QVERIFY(!instance::ActivateRunningInstance([] { return false; }));
        QProcess second;
        home.prepare(second);
        second.start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.databasePath()), 15000);
        QCOMPARE(second.state(), QProcess::Running);
        stop(second);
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
