/*
 * Brings the room and venue tables from the shipped updates database into the user's database and
 * then gives them their structure. ImportRoomTables drives it: it opens the user's database
 * exclusively, finds and attaches the updates database, has the missing tables copied, and closes
 * that connection before the schema steps, since those open connections of their own. A failure to
 * open or copy ends the import at once, while a failed schema step only turns the final answer to
 * false. One table list serves both the copying and callers who ask for the names.
 */
#include "RoomTablesImport.h"

#include "SchemaChange.h"
#include "SubMain.h"
#include "TableRebuild.h"
#include "ado/Catalog.h"
#include "ado/Transaction.h"
#include "appinfo.h"
#include "msgbox.h"
#include "programfiles.h"

#include <QDir>
#include <QFileInfo>

namespace RoomTablesImport {

QString UpdatesDatabaseFolder;

namespace {

// In the order they are copied: a table before those that refer to it.
constexpr const char *Tables[] = {"ObjectDrawings", "Rooms",      "RoomObjects",      "RoomObjectChairs",
                                  "Venues",         "VenueRooms", "VenueRoomObjects", "VenueRoomObjectChairs"};

// The tables the database lacks, made as the updates database has them,
// rows included, each whole or not at all.
void copyMissingTables(ado::Connection &db)
{
    // Each table has a transaction of its own, so when the fifth table fails the first four stay,
    // and the next run finds them and goes on with the fifth.
    for (const char *table : Tables) {
        const QString tableName = QString::fromLatin1(table);
        if (schema::TableExists(db, tableName))
            continue;
        // SQLite keeps the CREATE TABLE text without a schema name, so running it below makes the
        // table in the main database and not in the attached one. It covers the table alone;
        // ImportRoomTables builds the separate indexes afterwards.
        const QVariant definition = db.Scalar(QStringLiteral("SELECT sql FROM updates.sqlite_master WHERE type = 'table' AND name = ?"), {tableName});
        if (!definition.isValid())
            throw ado::Error(ado::ErrorNumber::TableNotFound,
                             QStringLiteral("The updates database has no table '%1'.").arg(tableName));
        ado::Transaction transaction(db);
        db.Execute(definition.toString());
        // SELECT * matches columns by position, which holds because the target was made a moment
        // ago from the source's own definition.
        db.Execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM updates.%1").arg(ado::quoteName(tableName)));
        transaction.commit();
    }
}

} // namespace

QStringList UpdatesDatabaseFolders()
{
    // A set folder takes the place of the program's data folders and is not added to them, so a
    // file missing there is not looked for elsewhere.
    return UpdatesDatabaseFolder.isEmpty() ? programfiles::Folders(programfiles::Kind::Data) : QStringList{UpdatesDatabaseFolder};
}

QString UpdatesDatabasePath()
{
    for (const QString &folder : UpdatesDatabaseFolders()) {
        const QString path = QDir(folder).filePath(UpdatesDatabaseFileName());
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void AttachUpdates(ado::Connection &db, const QString &updates)
{
    db.Execute(QStringLiteral("ATTACH DATABASE ? AS updates"), {updates});
    // A connection that has its own database alone would keep the shipped
    // file locked as well until it closes (its locking mode reaches every
    // database attached to it), and another copy starting its upgrade could
    // not read it.
    db.Execute(QStringLiteral("PRAGMA updates.locking_mode = NORMAL"));
}

bool ImportRoomTables()
{
    // The copies need the file alone, as the room-layout product or another
    // copy of the program may have it open; and the updates database.
    ado::ConnectionPtr db;
    try {
        db = ado::Connection::OpenDatabase(SubMain::DatabasePath(), ado::OpenOptions{.exclusive = true});
        const QString updates = UpdatesDatabasePath();
        if (updates.isEmpty()) {
            // The connection is dropped before the box opens, or the database would stay locked
            // for as long as the user leaves the message standing.
            db.reset();
            // A broken installation: said at every start until it is mended.
            MsgBox(programfiles::MissingText(UpdatesDatabaseFileName(), UpdatesDatabaseFolders())
                       + QStringLiteral("  The room and venue library cannot be added to your database until it is back in place; ")
                       + QStringLiteral("installing Celebrix again brings it back."),
                   vbExclamation, appinfo::ApplicationTitle());
            return false;
        }
        // A trial opening, read-only: an updates file that cannot be opened fails here, before it
        // is attached, and the handler below returns false without a message.
        ado::Connection::OpenDatabase(updates, ado::OpenOptions{.readOnly = true})->Close();
        AttachUpdates(*db, updates);
    } catch (const ado::Error &) {
        return false;
    }
    try {
        copyMissingTables(*db);
        // SQLite refuses to detach inside a transaction, so this waits until the last copy is
        // committed. The exclusive connection must then close, or the steps below would find the
        // database locked.
        db->Execute(QStringLiteral("DETACH DATABASE updates"));
        db->Close();
    } catch (const ado::Error &e) {
        // Here too the connection goes before a message shows. A busy database is thrown on to the
        // caller; other errors are shown and give false.
        db.reset();
        SchemaChange::PassOnBusy(e);
        MsgBox(e.description(), vbOKOnly, appinfo::ApplicationTitle());
        return false;
    }

    using namespace SchemaChange;
    bool complete = true;
    // The argument is worked out before the call, so a step runs even after an earlier one failed,
    // and one false keeps the result false.
    auto step = [&complete](bool done) { complete = done && complete; };
    // Keys come before the relations further down, as SQLite wants the column a relation refers to
    // to be a primary key or unique.
    step(AddPrimaryKey(QStringLiteral("ObjectDrawings"), QStringLiteral("ObjectID")));
    step(CreateIndex(QStringLiteral("ObjectDrawings"), QStringLiteral("AltKey"), QStringLiteral("StringID"), {}, true));
    step(AddPrimaryKey(QStringLiteral("Rooms"), QStringLiteral("RoomID")));
    // A room name is unique within its party only: two parties may each have a 'Ballroom', but one
    // party may not have two.
    step(CreateIndex(QStringLiteral("Rooms"), QStringLiteral("AltKey"), QStringLiteral("PartyID"), QStringLiteral("RoomName"), true));
    step(CreateIndex(QStringLiteral("Rooms"), QStringLiteral("idxPartyID"), QStringLiteral("PartyID"), {}, false));
    step(AddPrimaryKey(QStringLiteral("RoomObjects"), QStringLiteral("ObjectID")));
    step(CreateIndex(QStringLiteral("RoomObjects"), QStringLiteral("idxStringID"), QStringLiteral("StringID"), {}, false));
    step(CreateIndex(QStringLiteral("RoomObjects"), QStringLiteral("idxRoomID"), QStringLiteral("RoomID"), {}, false));
    step(AddPrimaryKey(QStringLiteral("RoomObjectChairs"), QStringLiteral("ChairID")));
    step(CreateIndex(QStringLiteral("RoomObjectChairs"), QStringLiteral("idxObjectID"), QStringLiteral("ObjectID"), {}, false));
    step(AddPrimaryKey(QStringLiteral("Venues"), QStringLiteral("VenueID")));
    step(CreateIndex(QStringLiteral("Venues"), QStringLiteral("AltKey"), QStringLiteral("VenueName"), {}, true));
    step(AddPrimaryKey(QStringLiteral("VenueRooms"), QStringLiteral("RoomID")));
    step(CreateIndex(QStringLiteral("VenueRooms"), QStringLiteral("AltKey"), QStringLiteral("VenueID"), QStringLiteral("RoomName"), true));
    step(AddPrimaryKey(QStringLiteral("VenueRoomObjects"), QStringLiteral("ObjectID")));
    step(CreateIndex(QStringLiteral("VenueRoomObjects"), QStringLiteral("idxRoomID"), QStringLiteral("RoomID"), {}, false));
    step(CreateIndex(QStringLiteral("VenueRoomObjects"), QStringLiteral("idxStringID"), QStringLiteral("StringID"), {}, false));
    step(AddPrimaryKey(QStringLiteral("VenueRoomObjectChairs"), QStringLiteral("ChairID")));
    step(CreateIndex(QStringLiteral("VenueRoomObjectChairs"), QStringLiteral("idxObject"), QStringLiteral("ObjectID"), {}, false));

    // The first three relations form a chain: where foreign keys are enforced, deleting a party
    // takes its rooms, their objects and the chairs of those objects along.
    step(RecreateForeignKey(QStringLiteral("Rooms"), QStringLiteral("fkPartyID"), QStringLiteral("Parties"), QStringLiteral("PartyID")));
    step(RecreateForeignKey(QStringLiteral("RoomObjects"), QStringLiteral("fkRoomID"), QStringLiteral("Rooms"), QStringLiteral("RoomID")));
    step(RecreateForeignKey(QStringLiteral("RoomObjectChairs"), QStringLiteral("fkObjectID"), QStringLiteral("RoomObjects"), QStringLiteral("ObjectID")));
    step(RecreateForeignKey(QStringLiteral("VenueRooms"), QStringLiteral("fkVenueID"), QStringLiteral("Venues"), QStringLiteral("VenueID")));
    // The names the room tables' relations hold are not used a second time.
    step(RecreateForeignKey(QStringLiteral("VenueRoomObjects"), QStringLiteral("fkVenueRoomID"), QStringLiteral("VenueRooms"), QStringLiteral("RoomID")));
    step(RecreateForeignKey(QStringLiteral("VenueRoomObjectChairs"), QStringLiteral("fkVenueObjectID"), QStringLiteral("VenueRoomObjects"),
                            QStringLiteral("ObjectID")));

    step(AddBooleanColumn(QStringLiteral("Parties"), QStringLiteral("UseSalonyx5"), true));
    step(SetColumnNotNull(QStringLiteral("RoomObjectChairs"), QStringLiteral("GuestID")));
    step(SetColumnDefault(QStringLiteral("RoomObjectChairs"), QStringLiteral("GuestID"), 0));
    step(SetColumnDefault(QStringLiteral("RoomObjectChairs"), QStringLiteral("ChairNumber"), 0));
    step(SetColumnDefault(QStringLiteral("RoomObjects"), QStringLiteral("ObjectLeft"), 0));
    step(SetColumnDefault(QStringLiteral("RoomObjects"), QStringLiteral("ObjectTop"), 0));
    step(SetColumnDefault(QStringLiteral("RoomObjects"), QStringLiteral("ItemNumber"), 0));
    step(SetColumnDefault(QStringLiteral("RoomObjectChairs"), QStringLiteral("IncludeInInventory"), -1));
    return complete;
}

QStringList TableNames()
{
    QStringList names;
    for (const char *table : Tables)
        names << QString::fromLatin1(table);
    return names;
}

} // namespace RoomTablesImport
