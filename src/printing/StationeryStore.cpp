/*
 * Loads the sub-events of an event, their stationery items and the name texts of an item, and
 * writes single changes back. Each read copies its rows into a list of plain structs, so nothing
 * stays tied to the recordset. The keys lead from one step to the next: a PartyID from parties()
 * selects items, and an item's StationeryID together with that PartyID selects names. Flags are
 * written as -1 or 0 and read as true for anything but zero.
 */
#include "StationeryStore.h"

#include "ado/Connection.h"
#include "ado/Error.h"

QString StationeryItem::listText() const
{
    // Goes by hasTemplate and not by an empty Style, so a template without a name shows empty
    // brackets rather than "Custom".
    return Description + QStringLiteral(" (") + (hasTemplate ? Style : QStringLiteral("Custom")) + QStringLiteral(")");
}

QList<StationeryParty> StationeryStore::parties(qint32 eventID) const
{
    // The inner join leaves out a party whose SubEvents row is missing, as there would be no name
    // to list it under.
    QList<StationeryParty> parties;
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT Parties.PartyID, SubEvents.SubEventName "
                                                      "FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                                                      "WHERE Parties.EventID = ? ORDER BY SubEventName"),
                                       {eventID});
         !rs.EOF_(); rs.MoveNext())
        parties.append({rs["PartyID"].toInt(), rs["SubEventName"].toString()});
    return parties;
}

QList<StationeryItem> StationeryStore::items(qint32 partyID) const
{
    // The left joins keep an item whose template or type is gone; an inner join would hide it from
    // the screen, and it could not be deleted there.
    QList<StationeryItem> items;
    for (ado::Recordset rs = m_db.Open(
             QStringLiteral("SELECT StationerySetup.StationeryID, StationerySetup.StationeryTypeID, StationerySetup.TemplateID, "
                            "StationeryTypes.Description, StationeryTemplates.Style, StationeryTemplates.TemplateID AS FoundTemplate, "
                            "StationerySetup.Document, StationerySetup.Height, StationerySetup.Width, StationerySetup.TopMargin, "
                            "StationerySetup.BottomMargin, StationerySetup.LeftMargin, StationerySetup.RightMargin, "
                            "StationerySetup.MultiplePerPage, StationerySetup.LabelID, StationerySetup.LabelConfiguration "
                            "FROM StationerySetup "
                            "LEFT JOIN StationeryTemplates ON StationeryTemplates.TemplateID = StationerySetup.TemplateID "
                            "LEFT JOIN StationeryTypes ON StationeryTypes.StationeryTypeID = StationerySetup.StationeryTypeID "
                            "WHERE StationerySetup.PartyID = ?"),
             {partyID});
         !rs.EOF_(); rs.MoveNext()) {
        StationeryItem item;
        item.StationeryID = rs["StationeryID"].toInt();
        item.StationeryTypeID = rs["StationeryTypeID"].toInt();
        item.TemplateID = rs["TemplateID"].toInt();
        item.Description = rs["Description"].toString();
        item.Style = rs["Style"].toString();
        // The template's own key tells whether the join found it. An item with TemplateID 7 and no
        // template 7 keeps the 7 in TemplateID, but FoundTemplate is null and the item counts as
        // custom.
        item.hasTemplate = !rs["FoundTemplate"].value().isNull();
        item.Document = rs["Document"].toString();
        item.Height = rs["Height"].toDouble();
        item.Width = rs["Width"].toDouble();
        item.TopMargin = rs["TopMargin"].toDouble();
        item.BottomMargin = rs["BottomMargin"].toDouble();
        item.LeftMargin = rs["LeftMargin"].toDouble();
        item.RightMargin = rs["RightMargin"].toDouble();
        // A null converts to 0 and so to false; -1 and 1 both read as true.
        item.MultiplePerPage = rs["MultiplePerPage"].toInt() != 0;
        item.LabelID = rs["LabelID"].toInt();
        item.LabelConfiguration = rs["LabelConfiguration"].toInt();
        items.append(item);
    }
    return items;
}

void StationeryStore::deleteItem(qint32 stationeryID)
{
    // Deleting an item that is already gone changes no row and is not reported.
    m_db.Execute(QStringLiteral("DELETE FROM StationerySetup WHERE StationeryID = ?"), {stationeryID});
}

// The subquery collects the families of the sub-event's guest list, and the outer query keeps the
// item's texts that belong to them. With attendingOnly the condition also looks at the outer row's
// GuestID list. Both sides are wrapped in semicolons so that only whole numbers match: in
// ";12;34;" guest 12 is found but guest 2 is not. A row with an empty list counts as soon as
// anyone in the family attends.
QList<StationeryName> StationeryStore::names(qint32 stationeryID, qint32 partyID, bool attendingOnly) const
{
    // Attending counts a reply to this sub-event only, not to another one
    // the guest is invited to; and it counts for the people the row names
    // (its GuestID list: the one guest of a place card, the people read into
    // a family's text), so a row whose people all decline is not listed
    // because someone else of the family attends.
    const QString invited = attendingOnly
                                ? QStringLiteral("Invitees.PartyID = PartyDetails.PartyID AND Invitees.Attending <> 0 "
                                                 "AND (COALESCE(StationeryText.GuestID, '') = '' OR instr(';' || StationeryText.GuestID || ';', "
                                                 "';' || Invitees.GuestID || ';') > 0)")
                                : QStringLiteral("1 = 1");
    // The condition fills %1 after an AND, so without attendingOnly it must still be a valid
    // expression, hence "1 = 1". Because the families are tested with IN, a text is listed once
    // however many of its guests match.
    QList<StationeryName> names;
    for (ado::Recordset rs = m_db.Open(
             QStringLiteral("SELECT StationeryTextID, StationeryID, PartyGroupID, \"Print\", Lookup, Freeze, Label "
                            "FROM StationeryText WHERE StationeryID = ? AND PartyGroupID IN ("
                            "SELECT DISTINCT PartyDetails.PartyGroupID FROM PartyDetails "
                            "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                            "INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                            "INNER JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID "
                            "WHERE PartyDetails.PartyID = ? AND %1) "
                            "ORDER BY Lookup, StationeryTextID")
                 .arg(invited),
             {stationeryID, partyID});
         !rs.EOF_(); rs.MoveNext()) {
        StationeryName name;
        name.StationeryTextID = rs["StationeryTextID"].toInt();
        name.StationeryID = rs["StationeryID"].toInt();
        name.PartyGroupID = rs["PartyGroupID"].toInt();
        name.Print = rs["Print"].toInt() != 0;
        name.Lookup = rs["Lookup"].toString();
        name.Freeze = rs["Freeze"].toInt() != 0;
        name.Label = rs["Label"].toString();
        names.append(name);
    }
    return names;
}

// The enum limits the column to four fixed names, so no caller's text reaches the statement except
// as a bound value.
void StationeryStore::writeName(qint32 stationeryTextID, NameColumn column, const QVariant &value)
{
    QString name;
    // Lookup and Label are stored as given; the two flags replace this copy below.
    QVariant stored = value;
    switch (column) {
    case NameColumn::Print:
        name = QStringLiteral("\"Print\"");
        // Any value that converts to true is stored as -1, so a check state and a number end up
        // alike in the table.
        stored = value.toBool() ? -1 : 0;
        break;
    case NameColumn::Freeze:
        name = QStringLiteral("Freeze");
        stored = value.toBool() ? -1 : 0;
        break;
    case NameColumn::Lookup:
        name = QStringLiteral("Lookup");
        break;
    case NameColumn::Label:
        name = QStringLiteral("Label");
        break;
    }
    // The key matches one name text at most, so a count of zero means that the row has gone. This
    // is raised as an error because the method returns nothing the screen could test.
    if (m_db.Execute(QStringLiteral("UPDATE StationeryText SET %1 = ? WHERE StationeryTextID = ?").arg(name), {stored, stationeryTextID}) == 0)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The name is no longer there."));
}
