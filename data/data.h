#pragma once

#include <QStringList>

// The SQL shipped with the program: the tables of the current schema and the
// rows a new database starts with. Paths are resource paths, in name order.
namespace shippeddata {
QStringList SchemaFiles();
QStringList DefaultRowFiles();
} // namespace shippeddata
