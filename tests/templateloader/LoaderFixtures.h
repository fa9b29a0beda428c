#pragma once

#include "ado/Connection.h"

#include <QStringList>

namespace loaderfixtures {

// A database with the shipped tables and no rows, at path.
ado::ConnectionPtr EmptyDatabase(const QString &path);

// Every row of the tables the loader writes, as text, in key order: two
// dumps are equal when the loader changed nothing.
QStringList DumpLoaderTables(const ado::ConnectionPtr &db);

// The tables the loader writes.
QStringList LoaderTables();

} // namespace loaderfixtures
