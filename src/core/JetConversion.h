#pragma once

#include "JetReader.h"

#include <QString>

// A database of the Windows editions (a Jet file) becomes a SQLite database
// of this program with the same tables, columns, keys, indexes, relations
// and rows; the schema upgrade then brings it to the current version.
namespace JetConversion {

// Writes the new database at targetPath, which must not exist. Columns take
// the program's conventions: sized text, Yes/No as -1 and 0, currency in
// ten-thousandths, and a date-time column becomes a time when all its values
// lie on 1899-12-30, a date when all lie at midnight, else a date and time.
// Fails with ado::Error; nothing is left at targetPath then.
void Convert(jet::Source &source, const QString &targetPath);
// Reads the Jet file in this process: only for files known to be sound, and
// for the converter program itself.
void ConvertFile(const QString &jetPath, const QString &targetPath);

// What the converter program may use before it is stopped.
struct ConverterLimits
{
    qint64 memoryBytes = qint64(2) << 30; // address space
    int seconds = 300;                     // wall-clock time
};

inline QString ConverterFileName() { return QStringLiteral("celebrix-jetconvert"); }
// The converter program: celebrix-jetconvert among the program's helper
// programs (empty when it is missing), unless set (tests point at the one
// their build made).
QString ConverterProgram();
// The converter program; fails with ado::Error 0x80004005, naming the file
// and the folders it was looked for in, when it is missing.
QString RequireConverter();
void SetConverterProgram(const QString &path);
ConverterLimits Limits();
void SetLimits(const ConverterLimits &limits);

// Converts a Jet file that may be damaged or crafted: the reading runs in the
// converter program under the limits, so a file that crashes, hangs or
// floods the reader ends that program only. Fails with ado::Error
// 0x80004005 (nothing left at targetPath) when the file cannot be read.
void ConvertUntrustedFile(const QString &jetPath, const QString &targetPath);

// The converter program's work: arguments are the program, the Jet file and
// the target. 0 when converted; 2 with the reason on standard output.
int ConverterMain(const QStringList &arguments);

// Removes what a conversion interrupted by a kill left beside path.
void RemoveLeftovers(const QString &path);

// Where the original Jet file is kept beside the database made from it.
QString KeptJetFilePath(const QString &databasePath);

// For the start routine: when the database file is a Jet file, asks whether
// to convert it, converts it in its place and keeps the Jet file as
// KeptJetFilePath. True when the file can be used now (it was no Jet file,
// or it has been converted); false when the user declined or the conversion
// failed (its message shown), and the file is as it was.
bool ConvertDatabaseIfJet(const QString &databasePath);

} // namespace JetConversion
