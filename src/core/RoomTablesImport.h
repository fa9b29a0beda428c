#pragma once

#include <QString>
#include <QStringList>

namespace ado {
class Connection;
}

// The room layout tables shared with the room-layout product (Rooms,
// RoomObjects, RoomObjectChairs), the catalogue of object kinds
// (ObjectDrawings) and the venue library (Venues, VenueRooms,
// VenueRoomObjects, VenueRoomObjectChairs) come into an older database from
// the updates database that ships with the program.
namespace RoomTablesImport {

// The folder of the updates database; empty means the program's data
// folders (the install layout's, then the program's own).
extern QString UpdatesDatabaseFolder;
inline QString UpdatesDatabaseFileName() { return QStringLiteral("Celebrix5DBUpdates.mdb"); }
// The folders the updates database is looked for in, in order.
QStringList UpdatesDatabaseFolders();
// The updates database in the first of them that holds it; empty when none does.
QString UpdatesDatabasePath();

// Copies each of the eight tables the database lacks, rows included, then
// gives all eight their keys, indexes, relations (each deleting in cascade,
// the venue tables' under names of their own), the column rules of the
// chairs and objects, and Parties.UseSalonyx5.
// False when the database cannot be had for this connection alone (another
// one has it open) or the updates database cannot be opened (a missing one
// is named in a message, with the folders it was looked for in), and when a
// table or change could not be made (an unexpected error is shown under the
// application title first): the upgrade then leaves the version as it was.
bool ImportRoomTables();

// Attaches the updates database to the connection as "updates", locked only
// while a statement or transaction reads it, also on a connection that has
// its own database alone.
void AttachUpdates(ado::Connection &db, const QString &updates);

// The room and venue tables the import makes, a table before those that
// refer to it.
QStringList TableNames();

} // namespace RoomTablesImport
