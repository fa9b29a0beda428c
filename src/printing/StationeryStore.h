#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace ado {
class Connection;
}

// A sub-event of the event, as the sub-event lists show it.
struct StationeryParty
{
    qint32 PartyID = 0;
    QString SubEventName;
};

// A stationery item of a sub-event (a StationerySetup row) with the names of
// its type and template. Null texts read as empty; lengths are twips.
struct StationeryItem
{
    qint32 StationeryID = 0;
    qint32 StationeryTypeID = 0;
    qint32 TemplateID = 0;
    QString Description; // the type's name; empty when the type is gone
    QString Style;       // the template's name
    bool hasTemplate = false; // TemplateID names an existing template
    QString Document;    // RTF
    double Height = 0;
    double Width = 0;
    double TopMargin = 0;
    double BottomMargin = 0;
    double LeftMargin = 0;
    double RightMargin = 0;
    bool MultiplePerPage = false; // Null counts as false
    qint32 LabelID = 0;
    qint32 LabelConfiguration = 0;

    // "Invitation (Classic)", "Custom" in place of the style of an item
    // whose template no longer exists.
    QString listText() const;
};

// One name text of a stationery item (a StationeryText row).
struct StationeryName
{
    qint32 StationeryTextID = 0;
    qint32 StationeryID = 0;
    qint32 PartyGroupID = 0;
    bool Print = false;
    QString Lookup;
    bool Freeze = false;
    QString Label;
};

// What the stationery screen reads and writes, with bound values.
class StationeryStore
{
public:
    // The columns of a name text the screen edits.
    enum class NameColumn { Print, Lookup, Freeze, Label };

    explicit StationeryStore(ado::Connection &db) : m_db(db) {}

    // The event's sub-events by name.
    QList<StationeryParty> parties(qint32 eventID) const;
    // Every item of the sub-event, also one whose template or type is gone,
    // in no particular order.
    QList<StationeryItem> items(qint32 partyID) const;
    // Deletes the item; its name texts go with it.
    void deleteItem(qint32 stationeryID);

    // The item's name texts of families on the sub-event's guest list that
    // have a guest invited to it (with attendingOnly: a guest attending it),
    // in Lookup order.
    QList<StationeryName> names(qint32 stationeryID, qint32 partyID, bool attendingOnly) const;
    // Writes one column of a name text; error 3021 when the row is gone.
    void writeName(qint32 stationeryTextID, NameColumn column, const QVariant &value);

private:
    ado::Connection &m_db;
};
