#include "SqlFunctions.h"

#include <sqlite3.h>

namespace ado {

namespace {

void nz(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    if (argc > 1)
        sqlite3_result_value(context, argv[1]);
    else
        sqlite3_result_int(context, 0);
}

} // namespace

void registerSqlFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "Nz", 1, flags, nullptr, nz, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Nz", 2, flags, nullptr, nz, nullptr, nullptr, nullptr);
}

} // namespace ado
