#pragma once

#include "ado/Connection.h"

#include <QString>

namespace sampledata {

// A new database, the folder's Celebrix5DB.mdb, holding one booked wedding
// ("Big Wedding"), open with a transaction begun that the caller fills and
// commits.
struct WeddingDatabase
{
    QString path;
    ado::ConnectionPtr cnn;
    qint64 event = 0;
};
WeddingDatabase NewWeddingDatabase(const QString &folder);

} // namespace sampledata
