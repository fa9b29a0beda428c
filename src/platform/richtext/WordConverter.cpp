/*
 * Turns a document's bytes from one format into another by running LibreOffice as a separate
 * process without a window. The input goes into a file in a fresh temporary folder, the process
 * writes its result to a subfolder, and that file is read back as bytes. The caller is blocked
 * until then, and failures are thrown as Error. The folder with all its files goes when convert
 * returns or throws.
 */
#include "WordConverter.h"

#include "RichTextError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace richtext::WordConverter {

namespace {
constexpr int TimeoutMilliseconds = 120000;
}

QString program()
{
    // With both on the search path, soffice wins.
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool isInstalled()
{
    return !program().isEmpty();
}

QString notInstalledMessage()
{
    return QStringLiteral("Microsoft Word documents can be opened and saved only when LibreOffice is installed. "
                          "Install LibreOffice Writer (the Debian package libreoffice-writer), or use an RTF file instead.");
}

QByteArray convert(const QByteArray &input, const QString &fromSuffix, const QString &toFormat)
{
    const QString converter = program();
    if (converter.isEmpty())
        throw Error(ErrorNumber::WordConverterMissing, notInstalledMessage());
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Error(ErrorNumber::WordConversionFailed, QStringLiteral("No temporary folder could be made for the conversion."));
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString source = QDir(folder.path()).filePath(QStringLiteral("document.") + fromSuffix);
    const QString out = QDir(folder.path()).filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        throw Error(ErrorNumber::WordConversionFailed, QStringLiteral("The document could not be prepared for the conversion."));
    // Closing flushes buffered bytes, so the process started below reads the whole document.
    file.close();

    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.setProgram(converter);
    // A profile inside the temporary folder keeps this run apart from a LibreOffice the user
    // already has open, which could otherwise take over the request.
    process.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                          QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("profile"))).toString(),
                          QStringLiteral("--convert-to"), toFormat, QStringLiteral("--outdir"), out, source});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(10000))
        throw Error(ErrorNumber::WordConversionFailed, QStringLiteral("LibreOffice could not be started: %1").arg(process.errorString()));
    if (!process.waitForFinished(TimeoutMilliseconds)) {
        // Waits again after the kill so that the process can end before its folder is removed.
        process.kill();
        process.waitForFinished(5000);
        throw Error(ErrorNumber::WordConversionFailed, QStringLiteral("LibreOffice took too long to convert the document."));
    }
    // LibreOffice keeps the base name and changes the suffix: toFormat "rtf" gives
    // out/document.rtf. So toFormat must be a bare suffix, without a filter name after it.
    QFile result(QDir(out).filePath(QStringLiteral("document.") + toFormat));
    if (process.exitStatus() != QProcess::NormalExit || !result.open(QIODevice::ReadOnly))
        throw Error(ErrorNumber::WordConversionFailed,
                    QStringLiteral("LibreOffice could not convert the document: %1").arg(QString::fromLocal8Bit(process.readAll()).trimmed()));
    return result.readAll();
}

} // namespace richtext::WordConverter
