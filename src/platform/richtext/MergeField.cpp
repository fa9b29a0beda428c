/*
 * Stores a merge field in the format of its own characters, as three custom properties that are
 * set and cleared together. An unmarked format gives the id 0, so no field can use 0.
 */
#include "MergeField.h"

#include <QTextCharFormat>

namespace richtext::MergeField {

QStringList placeholders()
{
    return {GuestName, MenuSelection, TableName, SeatNumber};
}

int idOf(const QTextCharFormat &format)
{
    return format.intProperty(IdProperty);
}

void mark(QTextCharFormat &format, int id, const QString &data, bool isProtected)
{
    format.setProperty(IdProperty, id);
    format.setProperty(DataProperty, data);
    format.setProperty(ProtectedProperty, isProtected);
}

void unmark(QTextCharFormat &format)
{
    format.clearProperty(IdProperty);
    format.clearProperty(DataProperty);
    format.clearProperty(ProtectedProperty);
}

} // namespace richtext::MergeField
