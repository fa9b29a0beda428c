#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Making database files from shipped SQL, shared by the program and the
// template loader.
namespace DatabaseFile {

// Builds a database at path (which must not exist) by running each group of
// SQL resource files in turn, in one transaction; the relations between the
// rows are checked once all are in. The file is for this account alone. A
// failure leaves no file behind.
void BuildFromScripts(const QString &path, const QList<QStringList> &scriptGroups);

// Moves a finished file to its name without ever replacing a file there
// (ado::Error 0x80004005 when the name is taken).
void PlaceWithoutReplacing(const QString &from, const QString &to);

// A name beside target for building it: ".<name>.new-<pid>-<random>".
QString TemporaryNameFor(const QString &target);

// What a file beside another is being made for.
enum class Purpose {
    Converting, // the converter's database while it is built
    Converted,  // a converted database before it takes its place
    Partial,    // a copy (backup, restore, list) before it takes its place
};
// A name beside path for a file being made: "<path>.<purpose>-<random>",
// where path may itself be such a name.
QString TemporaryBeside(const QString &path, Purpose purpose);

// Removes a database file with its journal and write-ahead log.
void RemoveDatabaseFiles(const QString &path);

// Removes every file that a writer of the program, killed before it
// finished, left beside path under the names TemporaryBeside and
// TemporaryNameFor make of path (one inside another included), with their
// journals and logs. No other file is touched.
void RemoveLeftovers(const QString &path);

// Forces a file, or a folder's entries, to disk (ado::Error 0x80004005 when
// that fails), so a rename that follows never exposes a half-written file.
void FlushToDisk(const QString &path, bool folder);

} // namespace DatabaseFile
