/*
 * Builds a new database file in the given folder and puts one event in it, inside a transaction
 * still open on return, so a caller that never commits keeps no event.
 */
#include "WeddingDatabase.h"

#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"

#include <QDir>

namespace sampledata {

WeddingDatabase NewWeddingDatabase(const QString &folder)
{
    WeddingDatabase made;
    made.path = QDir(folder).filePath(SubMain::DatabaseFileName());
    DatabaseBuilder::BuildInto(made.path);
    made.cnn = ado::Connection::OpenDatabase(made.path);
    made.cnn->BeginTrans();
    made.cnn->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Big Wedding', 1, 2)"));
    made.event = made.cnn->LastInsertID();
    return made;
}

} // namespace sampledata
