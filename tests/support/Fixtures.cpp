/*
 * Gives tests their own databases, settings, scripted dialogs and a way to read PDF files. One
 * temporary folder per process holds the default settings and a template database, which is built
 * when the first TempDatabase needs it. TempDatabase, TempSettings and ScriptedDialogs change
 * global state in their constructors and change it again in their destructors, so objects of one
 * class should not overlap.
 */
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
    // Made on first use and removed with its contents when the process exits normally.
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
    // Goes back to the process folder, whichever folder was set before the object was made.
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

bool hasPdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

PdfText readPdf(const QString &path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {{}, QStringLiteral("pdftotext (poppler-utils) is not installed")};
    QProcess process;
    // The dash makes pdftotext write to standard output, which is read below.
    process.start(pdftotext, {path, QStringLiteral("-")});
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to end, so QProcess is not destroyed while it runs.
        process.waitForFinished();
        return {{}, QStringLiteral("pdftotext did not finish reading %1 within a minute").arg(path)};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {{}, QStringLiteral("pdftotext could not read %1 (exit code %2): %3")
                        .arg(path)
                        .arg(process.exitCode())
                        .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed())};
    return {QString::fromUtf8(process.readAllStandardOutput()), {}};
}

QByteArray jetFileHeader()
{
    // The length is given because the literal starts with a zero byte, which would otherwise end
    // it at once; 20 and 2028 bytes make 2048.
    return QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0');
}

QString writeCopyingConverter(const QString &folder, const QString &database)
{
    const QString path = QDir(folder).filePath(QStringLiteral("converter"));
    QFile script(path);
    // The script ignores its first argument and copies to its second; exec makes cp's exit code
    // the converter's own.
    if (script.open(QIODevice::WriteOnly))
        script.write("#!/bin/sh\nexec cp \"" + QFile::encodeName(database) + "\" \"$2\"\n");
    // Closed before it is made runnable, as Linux refuses to execute a file still open for
    // writing.
    script.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace testsupport
