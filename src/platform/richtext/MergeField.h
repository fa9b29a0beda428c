#pragma once

#include <QString>
#include <QStringList>
#include <QTextFormat>

class QTextCharFormat;

namespace richtext {

// A marked text field: a run of text the control keeps as a unit, with a
// number of its own, a text, an optional data text and a protection flag.
// The run's characters carry the field's properties in their format.
struct FieldInfo
{
    int id = 0;
    int start = 0; // position of the first character
    int end = 0;   // position after the last character
    QString text;
    QString data;
    bool isProtected = false;

    int length() const { return end - start; }
    // What the field stands for in a merge: its data, else its text.
    QString placeholder() const { return data.isEmpty() ? text : data; }
};

namespace MergeField {

// The four placeholders the stationery designer inserts.
inline const QString GuestName = QStringLiteral("<Guest's Name Here>");
inline const QString MenuSelection = QStringLiteral("<Menu Selection>");
inline const QString TableName = QStringLiteral("<Table#>");
inline const QString SeatNumber = QStringLiteral("<Seat#>");
QStringList placeholders();

enum Property : int {
    IdProperty = QTextFormat::UserProperty + 1,
    DataProperty,
    ProtectedProperty,
};

int idOf(const QTextCharFormat &format);
void mark(QTextCharFormat &format, int id, const QString &data, bool isProtected);
void unmark(QTextCharFormat &format);

} // namespace MergeField
} // namespace richtext
