#pragma once

struct sqlite3;

namespace ado {
// Functions that statements written in the Jet dialect rely on and SQLite
// lacks: Nz(value[, replacement]).
void registerSqlFunctions(sqlite3 *db);
} // namespace ado
