#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

struct PartyRow;
class EventStore;
class QComboBox;
class QWidget;
namespace ado {
class Connection;
}
namespace controls {
class DateField;
class TimeField;
} // namespace controls

// The fields of a sub-event (a Parties row) that the sub-events page and the
// client page both show: one description of each field, the boxes made from
// it, and one way of writing each back.
namespace PartyFields {

enum class Kind {
    Line,  // a one-line text box
    Lines, // a several-line text box
    Pick,  // an editable combo of the values other parties hold, sorted
    List,  // an editable combo with a fixed list
};

struct Field
{
    QString column; // Parties column
    Kind kind;
    int maxLength = 0; // 0: no limit
    QStringList items; // a List's entries
};

// The description of a text or combo column: GivenBy, Theme, Address, City,
// State, PostalCode, Country, Style, Colors, FoodService, Notes.
const Field &Describe(const QString &column);
// The box of a text column, and the combo of a combo column, as described.
QWidget *MakeTextBox(const QString &column, QWidget *parent);
QComboBox *MakeCombo(const QString &column, QWidget *parent);
// Shows the text in a text box or combo from its start, as a planner reads
// it: a text too long for its box shows its beginning, not its end.
void Show(QWidget *box, const QString &text);

// The text of one of the party's text or combo columns.
QString Text(const PartyRow &party, const QString &column);

// The party the pages show; partyID 0 while there is none, and nothing is written.
struct Shown
{
    qint32 eventTypeID = 0;
    qint32 eventID = 0;
    qint32 subEventID = 0;
    qint32 partyID = 0;
};

// Each write gives false when the field keeps the focus (a refused value);
// failures of the database are shown.
// A text box's text, trimmed.
bool CommitText(ado::Connection &db, const Shown &party, const QString &column, const QWidget *box);
// A combo's text, trimmed in the combo too, then offered to its list.
bool CommitCombo(ado::Connection &db, const Shown &party, const QString &column, QComboBox *combo);
// What a page does with a new date the checklists refuse (a past date) or
// whose checklist question the planner cancels.
enum class RefusedDate {
    PutBack, // the stored date goes back into the field, which keeps the focus
    Keep,    // the date typed is stored all the same
};
// The date: a text that is no date is refused with the message. A new date
// has the sub-event's checklists follow it (removed, kept or re-dated).
// With PutBack the checklists are asked first and the date is stored only
// when they take it; with Keep it is stored first and stays whatever they
// answer.
bool CommitDate(ado::Connection &db, const Shown &party, controls::DateField &field, QDate &storedDate, RefusedDate refused);
// The time: text that is no time is refused with the message.
bool CommitTime(ado::Connection &db, const Shown &party, const controls::TimeField &field);

} // namespace PartyFields
