#pragma once

#include "ado/Connection.h"

#include <QString>

// The compaction of the database file at start, made safe: the file is taken
// for this process alone, compacted into a copy, the copy is written to disk
// and checked, and only then put in place of the database in one step. Any
// failure leaves the database as it was and fails with the general error
// (0x80004005), as when another connection holds the file.
class DatabaseCompaction
{
public:
    DatabaseCompaction(QString databasePath, QString copyPath);
    // Removes a copy that did not take the database's place and lets the
    // file go.
    ~DatabaseCompaction();
    DatabaseCompaction(const DatabaseCompaction &) = delete;
    DatabaseCompaction &operator=(const DatabaseCompaction &) = delete;

    // Writes the compacted copy.
    void Compact();
    // The copy is a sound database whose DBInfo can be read.
    void CheckCopy();
    // Puts the checked copy in the database's place.
    void ReplaceDatabase();

private:
    QString m_databasePath;
    QString m_copyPath;
    ado::ConnectionPtr m_exclusive;
    bool m_replaced = false;
};
