/*
 * Runs the shipped schema and default row scripts into a temporary file, then moves the result to
 * its final name, so a build that fails never leaves a partial database there.
 */
#include "DatabaseBuilder.h"

#include "DatabaseFile.h"
#include "SubMain.h"
#include "ado/Error.h"
#include "ado/FileMode.h"
#include "data.h"

#include <QDir>
#include <QFileInfo>

namespace DatabaseBuilder {

void BuildInto(const QString &path)
{
    DatabaseFile::BuildFromScripts(path, {shippeddata::SchemaFiles(), shippeddata::DefaultRowFiles()});
}

QString CreateDatabase(const QString &folder)
{
    if (folder.isEmpty() || !ado::MakeFolder(folder))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The folder '%1' cannot be made.").arg(folder));
    const QString target = QDir(folder).filePath(SubMain::DatabaseFileName());
    // Refuses before the work of building; a file that appears during the build is left to
    // PlaceWithoutReplacing.
    if (QFileInfo::exists(target))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(target));
    const QString temporary = DatabaseFile::TemporaryNameFor(target);
    BuildInto(temporary);
    try {
        DatabaseFile::PlaceWithoutReplacing(temporary, target);
    } catch (...) {
        // Clears the finished build away, then lets the original error reach the caller.
        DatabaseFile::RemoveDatabaseFiles(temporary);
        throw;
    }
    return target;
}

} // namespace DatabaseBuilder
