#include "Fixtures.h"

#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "filedialog.h"
#include "msgbox.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace testsupport {

namespace {

QTemporaryDir &processFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString processSettingsFolder()
{
    return QDir(processFolder().path()).filePath(QStringLiteral("settings"));
}

// The shipped database is built once per test process and copied for each test.
QString templateDatabase()
{
    static const QString path = [] {
        const QString p = QDir(processFolder().path()).filePath(QStringLiteral("template.mdb"));
        DatabaseBuilder::BuildInto(p);
        return p;
    }();
    return path;
}

} // namespace

void initialiseProcess()
{
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(processSettingsFolder());
    settings::SetFolder(processSettingsFolder());
}

TempDatabase::TempDatabase() : m_previousFolder(SubMain::DatabaseFolder)
{
    QFile::copy(templateDatabase(), QDir(m_dir.path()).filePath(SubMain::DatabaseFileName()));
    SubMain::DatabaseFolder = m_dir.path();
}

TempDatabase::~TempDatabase()
{
    SubMain::DatabaseFolder = m_previousFolder;
}

QString TempDatabase::path() const
{
    return QDir(m_dir.path()).filePath(SubMain::DatabaseFileName());
}

ado::ConnectionPtr TempDatabase::open() const
{
    return ado::Connection::OpenDatabase(path());
}

TempSettings::TempSettings()
{
    settings::SetFolder(m_dir.path());
}

TempSettings::~TempSettings()
{
    settings::SetFolder(processSettingsFolder());
}

ScriptedDialogs::ScriptedDialogs()
{
    msgbox::script::start();
    filedialog::script::start();
}

ScriptedDialogs::~ScriptedDialogs()
{
    msgbox::script::stop();
    filedialog::script::stop();
}

QString testDataFolder()
{
    const QString folder = qEnvironmentVariable("CELEBRIX_TESTDATA");
    return (!folder.isEmpty() && QDir(folder).exists()) ? folder : QString();
}

QString pdfText(const QString &path)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {path, QStringLiteral("-")});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray jetFileHeader()
{
    return QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0');
}

QString writeCopyingConverter(const QString &folder, const QString &database)
{
    const QString path = QDir(folder).filePath(QStringLiteral("converter"));
    QFile script(path);
    if (script.open(QIODevice::WriteOnly))
        script.write("#!/bin/sh\nexec cp \"" + QFile::encodeName(database) + "\" \"$2\"\n");
    script.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace testsupport
