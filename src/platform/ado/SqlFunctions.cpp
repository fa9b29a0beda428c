/*
 * Adds Nz and AddressLines to one SQLite connection, so that SQL run on that connection can call
 * them. SQLite passes each call's arguments as sqlite3_value pointers, and the callbacks answer
 * through the context. They keep no state between calls.
 */
#include "SqlFunctions.h"

#include "AddressLines.h"

#include <QStringList>

#include <sqlite3.h>

namespace ado {

namespace {

void nz(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) {
        // The value is handed on with its own type, so a number stays a number. Nz(NULL) gives 0
        // and Nz(NULL, '') gives ''.
        sqlite3_result_value(context, argv[0]);
        return;
    }
    if (argc > 1)
        sqlite3_result_value(context, argv[1]);
    else
        sqlite3_result_int(context, 0);
}

QString textArgument(sqlite3_value *value)
{
    // The text must be fetched before its byte count, since fetching may convert the value to
    // UTF-8 and change its length.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

// AddressLines(lineBreak, afterCity, afterState, address, city, state,
// postalCode[, country]): the address as the labels and reports print it,
// absent and blank parts left out with their separators.
void addressLines(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const AddressLines::CitySeparators separators{textArgument(argv[1]), textArgument(argv[2])};
    QStringList lines{textArgument(argv[3]),
                      AddressLines::CityLine(textArgument(argv[4]), textArgument(argv[5]), textArgument(argv[6]), separators)};
    if (argc > 7)
        lines << textArgument(argv[7]);
    const QByteArray text = AddressLines::Join(lines, textArgument(argv[0])).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as text is destroyed on return.
    sqlite3_result_text64(context, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

} // namespace

void registerSqlFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // One registration per argument count lets SQLite reject other counts, so the callbacks can
    // index argv up to the smallest count unchecked.
    sqlite3_create_function_v2(db, "Nz", 1, flags, nullptr, nz, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Nz", 2, flags, nullptr, nz, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "AddressLines", 7, flags, nullptr, addressLines, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "AddressLines", 8, flags, nullptr, addressLines, nullptr, nullptr, nullptr);
}

} // namespace ado
