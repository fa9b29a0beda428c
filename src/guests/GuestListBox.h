#pragma once

#include <QString>

class QListWidget;

// The list of families of the guest list keeps its entries in alphabetical
// order, case ignored, each entry holding its GroupID.
namespace GuestListBox {

// Places an entry at its place; gives its index.
int InsertSorted(QListWidget *list, const QString &text, qint64 GroupID);
// Puts the entries of a freshly filled list in order.
void Sort(QListWidget *list);
qint64 GroupIDOf(const QListWidget *list, int index);

} // namespace GuestListBox
