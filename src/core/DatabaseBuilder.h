#pragma once

#include <QString>

namespace DatabaseBuilder {

// Makes a new Celebrix5DB.mdb in folder from the shipped schema and default
// rows and gives its path. The file is built under a temporary name and put
// in place only when complete; an existing database is never replaced (that
// fails with ado::Error 0x80004005).
QString CreateDatabase(const QString &folder);

// Makes a database from the shipped schema and rows at exactly path, which
// must not exist (used for the temporary file and by tests).
void BuildInto(const QString &path);

} // namespace DatabaseBuilder
