#pragma once

struct sqlite3;

namespace ado {
// Functions that statements written in the Jet dialect rely on and SQLite
// lacks: Nz(value[, replacement]); and the address lines the program prints,
// AddressLines(lineBreak, afterCity, afterState, address, city, state,
// postalCode[, country]).
void registerSqlFunctions(sqlite3 *db);
} // namespace ado
