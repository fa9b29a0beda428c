#pragma once

#include <QList>
#include <QString>

// DBPaths.txt: the database folders the program has used, one a line as
// flag, tab, folder; "-1" marks the current folder, "0" the others. Lines end
// in CR LF when written and are read ended by LF or CR LF.
namespace DBPaths {

struct Entry
{
    QString flag;   // kept as written until the location dialog rewrites it
    QString folder;
};

struct Contents
{
    bool exists = false;
    int lineCount = 0;      // every line of the file, malformed ones included
    QList<Entry> entries;   // the well-formed lines, in file order
};

inline QString FileName() { return QStringLiteral("DBPaths.txt"); }
// listLocation joined with DBPaths.txt.
QString FilePath(const QString &listLocation);

// The flag's numeric value; false for an empty flag or one that is no number.
bool FlagValue(const QString &flag, double *value);

// Reads the file. A line without a tab, or whose flag is neither empty nor a
// number, is skipped. An unreadable file fails with ado::Error.
Contents Read(const QString &path);
// Replaces the file with the entries (written whole or not at all); a folder
// that does not exist or cannot be written fails with ado::Error.
void Write(const QString &path, const QList<Entry> &entries);

} // namespace DBPaths
