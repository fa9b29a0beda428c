/*
 * Lists the SQL files in the program's resources, for the schema and for the default rows, each
 * list in name order.
 */
#include "data.h"

#include <QDir>

namespace shippeddata {

static QStringList sqlFilesUnder(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    // Sorted as text, so 10.sql comes before 9.sql; a folder that does not exist gives an empty
    // list.
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

QStringList SchemaFiles()
{
    return sqlFilesUnder(QStringLiteral(":/data/schema"));
}

QStringList DefaultRowFiles()
{
    return sqlFilesUnder(QStringLiteral(":/data/defaults"));
}

} // namespace shippeddata
