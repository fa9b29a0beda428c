/*
 * Provides the template database and builds it from SQL scripts when the folder has none. The
 * build goes to a temporary name first, so a half-built file does not bear the final one.
 */
#include "TemplateDatabase.h"

#include "DatabaseFile.h"
#include "DatabaseLookup.h"
#include "ado/Error.h"
#include "data.h"

#include <QDir>
#include <QFileInfo>

namespace TemplateDatabase {

QStringList TemplateRowFiles()
{
    QStringList files;
    const QDir dir(QStringLiteral(":/templates"));
    for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void BuildInto(const QString &path)
{
    // The groups are handed over with the schema first, since the rows need their tables.
    DatabaseFile::BuildFromScripts(path, {shippeddata::SchemaFiles(), shippeddata::DefaultRowFiles(), TemplateRowFiles()});
}

QString Ensure(const QString &folder)
{
    const QString target = DatabaseLookup::FileInFolder(folder, FileName());
    if (QFileInfo(target).isFile())
        return target;
    const QString temporary = DatabaseFile::TemporaryNameFor(DatabaseLookup::Join(folder, FileName()));
    BuildInto(temporary);
    try {
        DatabaseFile::PlaceWithoutReplacing(temporary, target);
    } catch (const ado::Error &) {
        // The temporary files go in either case; the error is passed on only if the target is
        // still missing.
        DatabaseFile::RemoveDatabaseFiles(temporary);
        // Another copy of the loader may have put its file there meanwhile.
        if (!QFileInfo(target).isFile())
            throw;
    }
    return target;
}

} // namespace TemplateDatabase
