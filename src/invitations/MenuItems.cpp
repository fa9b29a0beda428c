/*
 * Keeps a party's menu, whose rows are either items entered for it or default rows marked by
 * DefaultSelection. LoadItems and InsertItem deal with the unmarked rows; StoreSelectionRequired
 * adds or removes the marked ones, clears invitees' choices that no longer match and records the
 * setting.
 */
#include "MenuItems.h"

#include "ado/Connection.h"

namespace MenuItems {

QList<Item> LoadItems(ado::Connection &db, qint32 PartyID)
{
    QList<Item> items;
    // Default rows stay out of this list, whereas InvitationStore::menuChoices offers them too.
    for (ado::Recordset rs = db.Open(QStringLiteral("Select PartyID, MenuID, MenuItem from Menu where PartyID = ? "
                                                    "and DefaultSelection = ?"),
                                     {PartyID, false});
         !rs.EOF_(); rs.MoveNext())
        items.append({rs["MenuID"].toInt(), rs["MenuItem"].toString()});
    return items;
}

qint32 InsertItem(ado::Connection &db, qint32 PartyID, const QString &MenuItem)
{
    db.Execute(QStringLiteral("Insert into Menu (PartyID,MenuItem,DefaultSelection) Values (?, ?, ?)"),
               {PartyID, MenuItem, false});
    return qint32(db.LastInsertID());
}

void RenameItem(ado::Connection &db, qint32 MenuID, const QString &MenuItem)
{
    db.Execute(QStringLiteral("Update Menu Set MenuItem = ? where MenuID = ?"), {MenuItem, MenuID});
}

void DeleteItem(ado::Connection &db, qint32 MenuID)
{
    // Invitees who chose the item are not touched here; ChoiceCount tells beforehand how many
    // there are.
    db.Execute(QStringLiteral("Delete from Menu where MenuID = ?"), {MenuID});
}

int ChoiceCount(ado::Connection &db, qint32 MenuID)
{
    return db.Scalar(QStringLiteral("Select Count(1) as Total from Invitees where MenuID = ?"), {MenuID}).toInt();
}

bool SelectionRequired(ado::Connection &db, qint32 PartyID)
{
    return db.Scalar(QStringLiteral("SELECT MenuSelectionRequired FROM Parties WHERE PartyID = ?"), {PartyID}).toInt() != 0;
}

void StoreSelectionRequired(ado::Connection &db, qint32 PartyID, bool required)
{
    const int defaults =
        db.Scalar(QStringLiteral("Select Count(1) as DefaultCount from Menu where PartyID = ? and DefaultSelection = ?"),
                  {PartyID, true})
            .toInt();
    // Existing default rows block the insert, so storing the same setting twice does not double
    // them.
    if (required && defaults == 0) {
        const QString insert = QStringLiteral("Insert into Menu (PartyID,MenuItem,DefaultSelection) Values (?, ?, ?)");
        db.Execute(insert, {PartyID, QStringLiteral(""), true});
        db.Execute(insert, {PartyID, QStringLiteral("Undecided"), true});
    } else if (!required && defaults > 0) {
        db.Execute(QStringLiteral("DELETE FROM Menu WHERE PartyID = ? and DefaultSelection = ?"), {PartyID, true});
    }
    // Must follow the change of the default rows: once those are deleted, an invitee who had
    // "Undecided" matches no Menu row and goes back to Null.
    db.Execute(QStringLiteral("Update Invitees Set MenuID = Null where PartyID = ? and MenuID Not in "
                              "(Select MenuID from Menu where PartyID = ?)"),
               {PartyID, PartyID});
    db.Execute(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = ? WHERE PartyID = ?"), {required, PartyID});
}

} // namespace MenuItems
