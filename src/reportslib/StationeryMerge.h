#pragma once

#include "Report.h"

#include "ado/Connection.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace richtext {
class Document;
}

// The merge of a stationery item's selected names into its document, one
// for both roads it prints by: cards several to a sheet (rptStationery) and
// one page per name (the single-page preview). Each name row gives the
// values of the four placeholders - its name text, and the meal choices,
// table names and seat numbers of the guests it stands for at the item's
// sub-event, at its built-in tables or on its room layouts as the sub-event
// is seated - and each copy is the document with its placeholders filled in
// the document model, so a name with accents, backslashes or braces reaches
// the card exactly as it was written.
class CELEBRIXREPORTS_EXPORT StationeryMerge
{
public:
    using Values = QHash<QString, QString>;

    // A name row of the item: its text and the keys of its guests joined by ";".
    struct Name
    {
        QString label;
        QString guestIDs;
    };

    // Reads the item's sub-event on the caller's connection (error 3021 when
    // the item is gone). Meal choices, tables and seats are looked up only
    // for the placeholders the document holds.
    StationeryMerge(ado::Connection &db, qint32 stationeryID, const richtext::Document &document);

    // The rows ticked for printing, in their Lookup order: as SQL for a
    // report's data (PartyGroupID, GuestID, Label), and read.
    static QString selectedNamesSql(qint32 stationeryID);
    QList<Name> selectedNames() const;

    // The placeholders' values for one name row.
    Values valuesFor(const Name &name) const;
    // Every placeholder emptied: the copy printed when no name is ticked.
    static Values emptyValues();
    // A copy of the document with the values in place of the placeholders,
    // in merge fields and where they were typed as text.
    static std::unique_ptr<richtext::Document> fill(const richtext::Document &document, const Values &values);

private:
    // Where a guest sits at the item's sub-event: the table's name and the
    // seat's number.
    struct Place
    {
        QString table;
        QString seat;
    };
    // The guest's place at the sub-event's built-in tables, or on the chairs
    // of its room layouts when it is seated on those; no value when the
    // guest has none.
    std::optional<Place> placeOf(qint64 guestID) const;
    // Appends a value to a list joined by ", " (a blank list takes it alone).
    static void appendTo(QString &list, const QString &value);

    ado::Connection &m_db;
    qint32 m_stationeryID;
    qint32 m_partyID = 0;
    bool m_menu = false;
    bool m_tables = false;
    bool m_seats = false;
    bool m_roomLayout = false;
};
