#pragma once

#include <QByteArray>
#include <QString>

// What the exports share in writing their files.
namespace reportengine::ExportFiles {

// Throws the export's failure (ado::Error) with the description.
[[noreturn]] void fail(const QString &description);
// Fails when the folder of the path does not exist.
void requireFolder(const QString &path);
// Writes the whole file, replacing one of that name only once it is complete.
void writeFile(const QString &path, const QByteArray &bytes);
// A text with its line breaks as \n.
QString plainLines(const QString &text);

} // namespace reportengine::ExportFiles
