#pragma once

#include <QString>

// The permissions of the files that hold a planner's data: clients' and
// guests' names, addresses and telephone numbers.
namespace ado {

// A folder the program makes for itself, and a file it makes there: for this
// account alone.
constexpr unsigned PrivateFolderMode = 0700;
constexpr unsigned PrivateFileMode = 0600;

// The permission bits of the file at path; PrivateFileMode when it cannot be read.
unsigned FileMode(const QString &path);

// Makes the folder and the levels above it that are missing, each for this
// account alone; folders already there keep their permissions. False when
// one cannot be made.
bool MakeFolder(const QString &path);

// Takes from the file or folder at path every permission bit that mode
// lacks (so a private mode never widens one); false when path is not there
// or its permissions cannot be changed.
bool Tighten(const QString &path, unsigned mode);

// Makes an empty file at path with exactly mode, whatever the umask; a file
// already there fails with the general error (nothing is changed then).
void CreateEmptyFile(const QString &path, unsigned mode);

} // namespace ado
