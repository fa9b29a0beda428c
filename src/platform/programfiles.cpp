/*
 * Finds a program's companion files by turning its own folder into an ordered list of candidate
 * folders and testing each on disk. The overloads without a folder take it from the running
 * application, so a QCoreApplication must exist before they are called. Nothing is kept between
 * calls.
 */
#include "programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace programfiles {

namespace {

QString installFolder(Kind kind, const QString &programFolder)
{
    // Both macros must expand to string literals, normally paths relative to the program's folder;
    // filePath returns an absolute one unchanged.
    const QString relative = kind == Kind::HelperProgram ? QStringLiteral(CELEBRIX_BIN_TO_PRIVATEDIR) : QStringLiteral(CELEBRIX_BIN_TO_DATADIR);
    return QDir::cleanPath(QDir(programFolder).filePath(relative));
}

bool usable(Kind kind, const QFileInfo &file)
{
    return file.isFile() && (kind != Kind::HelperProgram || file.isExecutable());
}

} // namespace

QStringList Folders(Kind kind, const QString &programFolder)
{
    QStringList folders{installFolder(kind, programFolder)};
    const QString own = QDir::cleanPath(programFolder);
    // Both paths went through cleanPath, so comparing them as texts is enough to list a folder
    // once when the relative path leads back to it.
    if (!folders.contains(own))
        folders << own;
    return folders;
}

QStringList Folders(Kind kind)
{
    return Folders(kind, QCoreApplication::applicationDirPath());
}

QString Find(Kind kind, const QString &fileName, const QString &programFolder)
{
    for (const QString &folder : Folders(kind, programFolder)) {
        const QFileInfo file(QDir(folder).filePath(fileName));
        if (usable(kind, file))
            return file.filePath();
    }
    return {};
}

QString Find(Kind kind, const QString &fileName)
{
    return Find(kind, fileName, QCoreApplication::applicationDirPath());
}

QString MissingText(const QString &fileName, const QStringList &folders)
{
    QStringList shown;
    for (const QString &folder : folders)
        shown << QDir::toNativeSeparators(folder);
    return QStringLiteral("The file %1 was not found. It was looked for in: %2.").arg(fileName, shown.join(QStringLiteral(", ")));
}

} // namespace programfiles
