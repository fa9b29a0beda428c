#pragma once

#include <QString>
#include <QStringList>

// The program's own files that are not compiled into it: helper programs and
// read-only data. An installed program finds them in the install layout
// (helper programs in its private folder under lib, data in its folder under
// share, both reached from the program's own folder); a program run from its
// build tree finds them beside itself.
namespace programfiles {

enum class Kind { HelperProgram, Data };

// The folders a file of that kind is looked for in, in order: the install
// layout's folder, then the program's folder.
QStringList Folders(Kind kind, const QString &programFolder);
QStringList Folders(Kind kind);

// The file in the first of those folders that holds it (a helper program
// must be executable); empty when none does.
QString Find(Kind kind, const QString &fileName, const QString &programFolder);
QString Find(Kind kind, const QString &fileName);

// What a message says of a file that was not found: its name and the
// folders it was looked for in.
QString MissingText(const QString &fileName, const QStringList &folders);

} // namespace programfiles
