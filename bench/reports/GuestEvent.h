#pragma once

#include <QString>

// The event the report benchmarks print from: one party of families of two.
struct GuestEvent
{
    QString connectionString;
    qint64 event = 0;
    qint64 party = 0;
};

// An event whose one party invites families of two (the second a child
// every fourth family), every guest attending; with tables, the guests are
// seated in turn at tables of ten. The database is the folder's
// Celebrix5DB.mdb.
GuestEvent guestEventDatabase(const QString &folder, int families, int tables);
