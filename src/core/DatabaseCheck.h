#pragma once

#include "ado/Error.h"

#include <QString>

// Whether a database file is one this program may open, upgrade or put in
// place: a sound SQLite file whose DBInfo names Celebrix at this version or
// an older one, and which has the tables and columns of that version: those
// of the shipped schema, or for an older version all of them but what the
// upgrade makes. Nothing is written to the file.
namespace DatabaseCheck {

enum class Verdict {
    Usable,       // this program's, or held by another connection (not judged)
    NotADatabase, // no SQLite file
    Damaged,      // a header SQLite cannot take, fails its integrity check, cannot be
                  // read, or lacks tables or columns of its version
    Foreign,      // a database without this program's DBInfo row
    Newer,        // made by a newer version of the program
};

struct Finding
{
    Verdict verdict = Verdict::Usable;
    QString version; // DBInfo.DatabaseVersion, when read
};

// An older edition's file need not carry the product name (requireProductName false).
// The file is read as ado::OpenOptions::inspect reads it, so nothing is left
// beside it. Fails with ProgramFileMissing's error when the shipped schema
// it is judged by cannot be read.
Finding Examine(const QString &path, bool requireProductName = true);

// The error of a file of the program's own that is missing or unreadable.
ado::Error ProgramFileMissing(const QString &file);

// The refusal of the restore and of the start for a newer database.
QString NewerVersionText(const QString &version);
// What the start says of a file it will not use.
QString RefusalText(const Finding &finding, const QString &path);

} // namespace DatabaseCheck
