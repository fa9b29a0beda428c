#pragma once

#include <QList>
#include <QString>

namespace ado {
class Connection;
}

// The rows of a party's menu and its required-selection flag. The planner's
// own items have DefaultSelection false; the two default rows (an empty item
// and "Undecided") exist exactly while the party requires a selection.
namespace MenuItems {

struct Item
{
    qint32 MenuID = 0;
    QString MenuItem;
};

// The planner's items of the party, in the order the database returns them.
QList<Item> LoadItems(ado::Connection &db, qint32 PartyID);
// Stores a new item of the party; gives its MenuID.
qint32 InsertItem(ado::Connection &db, qint32 PartyID, const QString &MenuItem);
void RenameItem(ado::Connection &db, qint32 MenuID, const QString &MenuItem);
void DeleteItem(ado::Connection &db, qint32 MenuID);
// How many guests have chosen the item.
int ChoiceCount(ado::Connection &db, qint32 MenuID);

bool SelectionRequired(ado::Connection &db, qint32 PartyID);
// Adds or removes the default rows to match the flag, clears the guests'
// choices of rows that no longer exist and stores the flag, each a statement
// of its own.
void StoreSelectionRequired(ado::Connection &db, qint32 PartyID, bool required);

} // namespace MenuItems
