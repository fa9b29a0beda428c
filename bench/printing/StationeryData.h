/*
 * Builds a filled event database for printing stationery and returns the ids needed to find its
 * way around it. A caller with an empty folder uses scratch, which creates the database and passes
 * it to fill; fill also works on a connection that is already open. The event, party, menu and
 * card stock come first, then the two stationery items with texts from document, and last the
 * families, whose name texts refer to both items. The struct holds ids only, not the connection.
 */
#pragma once

#include "ado/Connection.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "richtext/Document.h"
#include "richtext/DocumentFormats.h"
#include "richtext/MergeField.h"
#include "settings.h"

#include <QTemporaryDir>
#include <QTextCursor>

// A reception of the given number of families of two (each at a table, with
// a meal each), with a one-page invitation and a place card printed two
// across a sheet of card stock, every family's name text made and ticked.
struct StationeryData
{
    // The four ids are 0 until fill has set them.
    qint64 eventID = 0;
    qint64 partyID = 0;
    qint64 invitationID = 0;
    qint64 placeCardID = 0;

    // A fresh database in the folder, with settings beside it, so filled.
    static StationeryData scratch(const QTemporaryDir &dir, int families)
    {
        // The folder is only borrowed. QTemporaryDir deletes its contents when destroyed, so the
        // caller must keep it for as long as the database is used.
        settings::SetFolder(dir.filePath(QStringLiteral("settings")));
        SubMain::DatabaseFolder = dir.path();
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(DatabaseBuilder::CreateDatabase(dir.path()));
        return fill(*db, families);
    }

    // A card: a heading, the name, and the table, seat and meal lines.
    static QString document(const QString &heading)
    {
        namespace MF = richtext::MergeField;
        richtext::Document document;
        QTextCursor c(document.body());
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        // The first paragraph already exists in a new document, so it is centred in place; later
        // ones get the format as they are inserted.
        c.setBlockFormat(centred);
        QTextCharFormat title;
        title.setFontPointSize(20);
        title.setFontItalic(true);
        c.insertText(heading, title);
        // The empty character format ends the heading's style; without it the 20-point italic
        // would carry on into the name line.
        c.insertBlock(centred, QTextCharFormat());
        document.insertField(c, MF::GuestName, MF::GuestName);
        c.insertBlock(centred, QTextCharFormat());
        c.insertText(QStringLiteral("Table "));
        document.insertField(c, MF::TableName);
        c.insertText(QStringLiteral(", seats "));
        document.insertField(c, MF::SeatNumber);
        c.insertBlock(centred, QTextCharFormat());
        document.insertField(c, MF::MenuSelection);
        // The document is saved as RTF and then turned into the text form that goes into the
        // Document column.
        return richtext::DocumentFormats::storedText(document.save(richtext::Format::Rtf));
    }

    static StationeryData fill(ado::Connection &db, int families)
    {
        StationeryData d;
        db.BeginTrans();
        db.Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Garden Wedding', 1, 2)"));
        d.eventID = db.LastInsertID();
        db.Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, 5)"), {d.eventID});
        d.partyID = db.LastInsertID();
        db.Execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Roast beef'), (?, 'Sea bass')"), {d.partyID, d.partyID});
        // One statement inserts both dishes and the last id belongs to the sea bass, so the beef
        // is one below it. This relies on the two rows getting consecutive ids.
        const qint64 beef = db.LastInsertID() - 1;
        db.Execute(QStringLiteral("INSERT INTO StationeryTypes (Description) VALUES ('Invitation'), ('Place Card')"));
        // The same reasoning applies here: this is the Place Card type, and the Invitation type is
        // placeCardType - 1.
        const qint64 placeCardType = db.LastInsertID();
        // Two across and five down give ten cards a sheet. The layout fits: 720 + 5400 + 5040 =
        // 11160 of the 12240 width, and 720 + 5 * 2880 = 15120 of the 15840 height. Any change to
        // a size or pitch should keep both sums within the sheet.
        db.Execute(QStringLiteral("INSERT INTO LabelDefinitions (TentCard, PartNumber, Description, LabelWidth, LabelHeight, NumberAcross, "
                                  "NumberDown, TopMargin, LeftMargin, HPitch, VPitch, Width, Height) "
                                  "VALUES (-1, 'PC-10', 'Place cards', 5040, 2880, 2, 5, 720, 720, 5400, 2880, 12240, 15840)"));
        const qint64 stock = db.LastInsertID();
        db.Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document, Width, Height, TopMargin, BottomMargin, "
                                  "LeftMargin, RightMargin) VALUES (?, ?, ?, 8640, 11520, 1440, 1440, 1080, 1080)"),
                   {d.partyID, placeCardType - 1, document(QStringLiteral("You are invited"))});
        d.invitationID = db.LastInsertID();
        // The place card takes its layout from the stock row through LabelID, where the invitation
        // above has its own page size and margins.
        db.Execute(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document, MultiplePerPage, LabelID) "
                                  "VALUES (?, ?, ?, -1, ?)"),
                   {d.partyID, placeCardType, document(QStringLiteral("Welcome")), stock});
        d.placeCardID = db.LastInsertID();
        for (int f = 0; f < families; ++f) {
            // Four families of two fill a table of eight: families 0 to 3 sit at table 1 and
            // family 5 at table 2. The table row is added with its first family, and the last
            // table may be partly empty.
            const int table = f / 4 + 1;
            if (f % 4 == 0)
                db.Execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, 8)"),
                           {d.partyID, table, QStringLiteral("Table %1").arg(table)});
            // Padding to four digits keeps the names in numeric order when sorted as text, up to
            // 9,999 families.
            const QString last = QStringLiteral("Family%1").arg(f, 4, 10, QLatin1Char('0'));
            db.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID) VALUES (?)"), {d.eventID});
            const qint64 group = db.LastInsertID();
            QStringList guests;
            for (int g = 0; g < 2; ++g) {
                db.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName) VALUES (?, ?, ?, ?, ?)"),
                           {group, g, g == 0 ? QStringLiteral("Mr.") : QStringLiteral("Mrs."), g == 0 ? QStringLiteral("José") : QStringLiteral("Zoë"), last});
                const qint64 guest = db.LastInsertID();
                // Both guest ids are collected as text, because the name text below stores them in
                // one column, joined by a semicolon.
                guests << QString::number(guest);
                // Seats run from 1 to 8 without repeats at a table: for family 5, the second guest
                // gets 1 * 2 + 1 + 1 = 4. The first guest has the beef and the second the sea
                // bass.
                db.Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending, MenuID, TableID, Seat) VALUES (?, ?, -1, ?, ?, ?)"),
                           {d.partyID, guest, beef + g, table, (f % 4) * 2 + g + 1});
            }
            db.Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {d.partyID, group});
            // The name texts refer to this PartyDetails row, not to the group itself, so it has to
            // be inserted before them.
            const qint64 partyGroup = db.LastInsertID();
            // Each family gets one text per item, two in all, both with Print set. With no
            // families the items exist but have no texts.
            for (const qint64 item : {d.invitationID, d.placeCardID})
                db.Execute(QStringLiteral("INSERT INTO StationeryText (StationeryID, PartyGroupID, GuestID, Lookup, Label, \"Print\") "
                                          "VALUES (?, ?, ?, ?, ?, -1)"),
                           {item, partyGroup, guests.join(u';'), last + QStringLiteral(", José"),
                            QStringLiteral("Mr. and Mrs. José ") + last});
        }
        db.CommitTrans();
        return d;
    }
};
