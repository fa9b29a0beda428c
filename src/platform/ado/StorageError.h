#pragma once

#include "Error.h"

#include <QString>

// The failures of the storage under a database file (a full disk, a file or
// folder that can only be read, another writer, a disk or network that fails)
// in the planner's words. Every path that reports one takes its text here.
namespace ado {

// How long a connection waits for the write of another connection, of this
// or another copy of the program, before it gives up with Fault::Busy. It
// outlasts the longest write the program makes; it applies to connections
// opened after it is set.
int BusyTimeoutMs();
void SetBusyTimeoutMs(int milliseconds);

// The fault an operating-system error number (errno) stands for.
Fault FaultOfSystemError(int error);
// The fault behind a SQLite result code, with the system error SQLite met.
Fault FaultOfResult(int extendedCode, int systemError);
// The same for the database file at path: a file SQLite makes beside it (its
// log, shared memory or journal) that cannot be made is the folder's fault.
Fault FaultOnFile(int extendedCode, int systemError, const QString &path);

// The planner's text for a fault met on the file at path: what happened,
// which file or folder, that nothing saved before was lost, what to do.
// Fault::None gives the empty text.
QString FaultText(Fault fault, const QString &path);

// What an addition to table says when its counter has reached the largest
// number there is (SQLite reports it as a full disk).
QString LargestNumberText(const QString &table);

// The error of a fault met on the file at path, with the number its callers
// test for. A read-only fault names the folder when the folder takes no new
// files, else the file.
Error FaultError(std::int32_t number, Fault fault, const QString &path);

// A failure of the file system on path outside SQLite (a copy, a rename, a
// flush): the fault's text when errno is one, else otherwise, with the
// general error number.
Error FileSystemError(int error, const QString &path, const QString &otherwise);

} // namespace ado
