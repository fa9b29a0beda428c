#pragma once

#include <QString>

namespace SubMain {

// The folder of the database file; read by every new connection.
extern QString DatabaseFolder;

inline QString DatabaseFileName() { return QStringLiteral("Celebrix5DB.mdb"); }
// DatabaseFolder joined with the database file name.
QString DatabasePath();

} // namespace SubMain
