// Builds the updates database that ships beside the program: the room and
// venue library tables with their rows, made from the same SQL as the
// program's own schema and default rows.
//
//   make_updates_database <target> <tables,comma,separated> <file.sql>...
//
// Tables the SQL makes that are not listed are left out.

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs every statement in the text and stops at the first that fails. SQLite allocates the
// message, so it goes back through sqlite3_free, which accepts null.
bool run(sqlite3 *db, const std::string &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::cerr << "make_updates_database: " << (message ? message : "error") << "\n";
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Leaves out SQLite's own tables, such as sqlite_sequence, which cannot be dropped. The names are
// copied out and the statement finalized before main alters any table.
std::vector<std::string> tablesOf(sqlite3 *db)
{
    std::vector<std::string> names;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::cerr << "usage: make_updates_database <target> <tables> <file.sql>...\n";
        return 2;
    }
    const std::string target = argv[1];
    // Built beside the target, so the final rename stays within one directory.
    const std::string building = target + ".building";
    std::set<std::string> keep;
    std::stringstream list(argv[2]);
    for (std::string name; std::getline(list, name, ',');)
        keep.insert(name);

    // A leftover from an interrupted run would make the CREATE TABLE statements fail.
    std::remove(building.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(building.c_str(), &db) != SQLITE_OK) {
        std::cerr << "make_updates_database: cannot create " << building << "\n";
        return 1;
    }
    bool ok = run(db, "PRAGMA foreign_keys = ON; BEGIN");
    for (int i = 3; ok && i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::cerr << "make_updates_database: cannot read " << argv[i] << "\n";
            ok = false;
            break;
        }
        std::stringstream text;
        text << file.rdbuf();
        ok = run(db, text.str());
    }
    for (const std::string &table : ok ? tablesOf(db) : std::vector<std::string>()) {
        if (!keep.count(table))
            ok = ok && run(db, "DROP TABLE \"" + table + "\"");
    }
    // A listed name that no file creates fails the build; the loop goes on, so each such name is
    // reported.
    for (const std::string &table : keep) {
        bool found = false;
        for (const std::string &made : tablesOf(db))
            found = found || made == table;
        if (!found) {
            std::cerr << "make_updates_database: the SQL makes no table " << table << "\n";
            ok = false;
        }
    }
    // VACUUM cannot run inside a transaction, hence after COMMIT; it gives back the space of the
    // dropped tables.
    ok = ok && run(db, "COMMIT") && run(db, "VACUUM");
    sqlite3_close(db);
    // The target is replaced only once everything has succeeded.
    if (!ok || std::rename(building.c_str(), target.c_str()) != 0) {
        std::remove(building.c_str());
        return 1;
    }
    return 0;
}
