/*
 * Turns the name rows of a stationery item into the texts that replace the placeholders in its
 * copies. The constructor finds the item's sub-event, which placeholders the document holds and,
 * where tables or seats are wanted, how the sub-event is seated; valuesFor relies on these flags
 * to query no more than the copy needs. The values go with the document to fill, which makes one
 * merged copy per call. The database is read while values are gathered, so the caller's connection
 * must outlive the object.
 */
#include "StationeryMerge.h"

#include "richtext/Document.h"
#include "richtext/MergeField.h"

#include <QTextDocument>

using richtext::Document;
namespace MergeField = richtext::MergeField;

namespace {

// Whether the document holds the placeholder: as a merge field, or typed in
// any of its texts.
bool holds(const Document &document, const QString &placeholder)
{
    // Merge fields are compared whole, while typed text below is searched for the placeholder
    // anywhere in it.
    for (const richtext::FieldInfo &field : document.fields())
        if (field.placeholder() == placeholder)
            return true;
    // A part may come back null and is then passed over; one match in any part is enough to have
    // the value looked up.
    for (const richtext::Part part : {richtext::Part::Body, richtext::Part::Header, richtext::Part::Footer,
                                      richtext::Part::FirstHeader, richtext::Part::FirstFooter})
        if (const QTextDocument *text = document.part(part); text && text->toPlainText().contains(placeholder))
            return true;
    return false;
}

} // namespace

StationeryMerge::StationeryMerge(ado::Connection &db, qint32 stationeryID, const Document &document)
    : m_db(db), m_stationeryID(stationeryID)
{
    // DISTINCT folds several setup rows of one sub-event into one, and only the first row is read.
    ado::Recordset party = m_db.Open(QStringLiteral("SELECT DISTINCT StationerySetup.PartyID FROM StationerySetup "
                                                    "WHERE StationerySetup.StationeryID = ?"),
                                     {stationeryID});
    m_partyID = party.field(0).value().toInt();
    m_menu = holds(document, MergeField::MenuSelection);
    m_tables = holds(document, MergeField::TableName);
    m_seats = holds(document, MergeField::SeatNumber);
    // The layout flag matters only to placeOf, which is called for tables and seats alone, so a
    // document with neither saves this query. It needs m_partyID, read above.
    if (m_tables || m_seats)
        m_roomLayout = m_db.Scalar(QStringLiteral("SELECT UseSalonyx5 FROM Parties WHERE PartyID = ?"), {m_partyID}).toLongLong() != 0;
}

QString StationeryMerge::selectedNamesSql(qint32 stationeryID)
{
    // The id is written into the text as a number because the same SQL also serves as a report's
    // data source. StationeryTextID settles the order of rows with equal Lookup, so both ways of
    // printing give the names in one order.
    return QStringLiteral("SELECT PartyGroupID, GuestID, Label FROM StationeryText WHERE StationeryID = %1 "
                          "AND \"Print\" <> 0 ORDER BY Lookup, StationeryTextID")
        .arg(stationeryID);
}

QList<StationeryMerge::Name> StationeryMerge::selectedNames() const
{
    QList<Name> names;
    for (ado::Recordset rs = m_db.Open(selectedNamesSql(m_stationeryID)); !rs.EOF_(); rs.MoveNext())
        names.append({rs["Label"].toString(), rs["GuestID"].toString()});
    return names;
}

void StationeryMerge::appendTo(QString &list, const QString &value)
{
    // The first value goes in without a separator, so seats 4 and 5 become "4, 5".
    if (list.trimmed().isEmpty())
        list += value;
    else
        list += QStringLiteral(", ") + value;
}

// Only the first row found counts, so a guest has at most one place here.
std::optional<StationeryMerge::Place> StationeryMerge::placeOf(qint64 guestID) const
{
    if (!m_roomLayout) {
        // The inner join leaves out an invitee whose table is not among the sub-event's, and such
        // a guest has no place.
        ado::Recordset place = m_db.Open(QStringLiteral("SELECT DISTINCT Tables.TableName, Invitees.Seat FROM Invitees INNER JOIN Tables "
                                                        "ON (Invitees.PartyID = Tables.PartyID) AND (Invitees.TableID = Tables.TableID) "
                                                        "WHERE Invitees.GuestID = ? AND Invitees.PartyID = ?"),
                                         {guestID, m_partyID});
        if (place.isEmpty())
            return std::nullopt;
        return Place{place["TableName"].toString(), place["Seat"].toString()};
    }
    // A free chair holds guest 0: that key names nobody.
    if (guestID <= 0)
        return std::nullopt;
    // The table is named by its label as the seating page shows it; a table
    // without one by its number.
    ado::Recordset chair = m_db.Open(QStringLiteral("SELECT RoomObjects.ObjectLabel, RoomObjects.ItemNumber, RoomObjectChairs.ChairNumber "
                                                    "FROM Rooms INNER JOIN RoomObjects ON RoomObjects.RoomID = Rooms.RoomID "
                                                    "INNER JOIN RoomObjectChairs ON RoomObjectChairs.ObjectID = RoomObjects.ObjectID "
                                                    "WHERE RoomObjectChairs.GuestID = ? AND Rooms.PartyID = ? "
                                                    "ORDER BY Rooms.RoomName, RoomObjects.ItemNumber, RoomObjectChairs.ChairNumber"),
                                     {guestID, m_partyID});
    // A guest on several chairs gets the first by room name, then item number, then chair number;
    // without that order the printed seat could change from run to run.
    if (chair.isEmpty())
        return std::nullopt;
    // Trimming makes a label of blanks count as none: a label of two spaces on item 7 gives the
    // table name "7".
    const QString label = chair["ObjectLabel"].toString().trimmed();
    return Place{label.isEmpty() ? chair["ItemNumber"].toString() : label, chair["ChairNumber"].toString()};
}

// Walks the row's guest keys in their order and gathers each answer into a list. With "12; 15",
// both at table Rose on seats 3 and 4, the tables read "Rose" and the seats "3, 4".
StationeryMerge::Values StationeryMerge::valuesFor(const Name &name) const
{
    QString tables, seats, menu;
    if (m_menu || m_tables || m_seats) {
        for (const QString &key : name.guestIDs.split(u';', Qt::SkipEmptyParts)) {
            // The flag tells a key that is truly 0 from text that cannot be read, since the
            // conversion gives 0 for both.
            bool number = false;
            const qint64 guestID = key.trimmed().toLongLong(&number);
            // A key that is no number names no guest: it adds nothing.
            if (!number)
                continue;
            if (m_tables || m_seats) {
                // The table is compared with the whole list so far, not with its last entry: Rose,
                // then Oak, then Oak gives "Rose, Oak, Oak". Seats are added for each placed
                // guest, without such a check.
                if (const std::optional<Place> place = placeOf(guestID)) {
                    // A family at one table names it once; tables met again
                    // after another are named again, as they come.
                    if (place->table != tables)
                        appendTo(tables, place->table);
                    appendTo(seats, place->seat);
                }
            }
            if (m_menu) {
                // The inner join gives no row for a guest without a menu choice, who then adds
                // nothing. Equal meals are not folded: two guests with beef give "Beef, Beef".
                ado::Recordset meal = m_db.Open(QStringLiteral("SELECT DISTINCT Menu.MenuItem FROM Invitees INNER JOIN Menu "
                                                               "ON Invitees.MenuID = Menu.MenuID "
                                                               "WHERE Invitees.GuestID = ? AND Invitees.PartyID = ?"),
                                                {guestID, m_partyID});
                if (!meal.isEmpty())
                    appendTo(menu, meal["MenuItem"].toString());
            }
        }
    }
    // All four keys are present whatever was looked up; one that was skipped or found nothing
    // carries an empty text.
    return {{MergeField::GuestName, name.label},
            {MergeField::MenuSelection, menu},
            {MergeField::TableName, tables},
            {MergeField::SeatNumber, seats}};
}

StationeryMerge::Values StationeryMerge::emptyValues()
{
    Values values;
    // The keys come from the shared list of placeholders, so one added there is emptied here too.
    for (const QString &placeholder : MergeField::placeholders())
        values.insert(placeholder, QString());
    return values;
}

// The source document is taken as const and can serve for the next name; the caller owns the copy.
std::unique_ptr<Document> StationeryMerge::fill(const Document &document, const Values &values)
{
    return document.merged(values, true);
}
