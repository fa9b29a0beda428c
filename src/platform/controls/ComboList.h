#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace controls {

// A cell's list of choices, written as the screens write them: "a|b|c" offers
// a fixed list, a leading "|" ("|a|b") lets the user type other text too, and
// "#3;Bride|#4;Groom" maps each shown text to the value kept in the cell
// ("#0; |#3;Bride" begins with a blank entry that keeps 0).
struct ComboList
{
    bool editable = false;
    bool mapped = false;
    QList<QPair<QVariant, QString>> items; // value, shown text (value = text unless mapped)

    static ComboList parse(const QString &list);
    bool isEmpty() const { return items.isEmpty(); }
    QString textOf(const QVariant &value) const; // empty when absent or Null
    QVariant valueOf(const QString &text) const; // invalid when absent
};

} // namespace controls
