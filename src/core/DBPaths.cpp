/*
 * Converts the folder list between its text file, in the local 8-bit encoding, and Entry values.
 * Read drops malformed lines but counts them in lineCount, so writing its entries back loses those
 * lines.
 */
#include "DBPaths.h"

#include "FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DBPaths {

QString FilePath(const QString &listLocation)
{
    return QDir(listLocation).filePath(FileName());
}

// Blanks around the number are ignored, so " -1 " gives -1. On failure value is left untouched; it
// may be null when only the check matters.
bool FlagValue(const QString &flag, double *value)
{
    bool ok = false;
    const double number = flag.trimmed().toDouble(&ok);
    if (ok && value)
        *value = number;
    return ok;
}

Contents Read(const QString &path)
{
    Contents contents;
    QFile file(path);
    if (!file.exists())
        return contents;
    if (!file.open(QIODevice::ReadOnly))
        throw fileerrors::AccessError(path);
    contents.exists = true;
    // Splitting always gives at least one element, so last() is valid even for an empty file,
    // whose lineCount becomes 0.
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    contents.lineCount = int(lines.size());
    for (QString line : std::as_const(lines)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const int tab = int(line.indexOf(u'\t'));
        if (tab < 0)
            continue;
        // Text from a second tab on is ignored: "0", tab, "A", tab, "B" gives folder "A".
        Entry entry{line.left(tab), line.mid(tab + 1).section(u'\t', 0, 0)};
        if (!entry.flag.isEmpty() && !FlagValue(entry.flag, nullptr))
            continue;
        contents.entries.append(entry);
    }
    return contents;
}

void Write(const QString &path, const QList<Entry> &entries)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw fileerrors::PathNotFound(path);
    // Must be asked before commit, which creates the file.
    const bool made = !QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fileerrors::AccessError(path);
    // The list names the planner's folders: a new one is for this account
    // alone, one already there keeps its permissions.
    if (made)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (const Entry &entry : entries)
        file.write((entry.flag + u'\t' + entry.folder + QStringLiteral("\r\n")).toLocal8Bit());
    if (!file.commit())
        throw fileerrors::AccessError(path);
}

} // namespace DBPaths
