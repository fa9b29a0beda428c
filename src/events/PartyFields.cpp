/*
 * Builds, fills and writes back the input boxes of a party from one table of column descriptions.
 * A page makes a box with MakeTextBox or MakeCombo, fills it with Text and Show, and calls the
 * matching Commit function when the planner has finished with it. The Commit functions write one
 * column at a time through EventStore inside ErrorTrap::Run, and their result tells the page
 * whether the focus may move on. Date and time have no entry in the table, as they use their own
 * field controls and need validation first.
 */
#include "PartyFields.h"

#include "checklists/CheckListGeneration.h"
#include "shell/ErrorTrap.h"
#include "EventStore.h"
#include "controls/Fields.h"
#include "core/Module1.h"
#include "checklists/Module1Checklists.h"
#include "shell/PageWidgets.h"
#include "TextLimit.h"
#include "controls/WholeTextTip.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace PartyFields {

namespace {

// The list is built once, on first use, and lives until the program ends, so the references that
// Describe hands out stay valid. A new text column needs an entry here and one in the member map
// of Text.
const QList<Field> &fields()
{
    static const QList<Field> all{
        {QStringLiteral("GivenBy"), Kind::Line, 100, {}},
        {QStringLiteral("Theme"), Kind::Line, 75, {}},
        {QStringLiteral("Address"), Kind::Lines, 255, {}},
        {QStringLiteral("City"), Kind::Pick, 0, {}},
        {QStringLiteral("State"), Kind::Pick, 0, {}},
        {QStringLiteral("PostalCode"), Kind::Line, 10, {}},
        {QStringLiteral("Country"), Kind::Line, 50, {}},
        {QStringLiteral("Style"), Kind::List, 0,
         {QStringLiteral("Formal"), QStringLiteral("Semi-Formal"), QStringLiteral("Casual"), QStringLiteral("Military")}},
        {QStringLiteral("Colors"), Kind::Line, 50, {}},
        {QStringLiteral("FoodService"), Kind::List, 0, {QStringLiteral("None"), QStringLiteral("Buffet"), QStringLiteral("Sit down")}},
        {QStringLiteral("Notes"), Kind::Lines, 0, {}},
    };
    return all;
}

} // namespace

// Searches by exact, case-sensitive name and throws for an unknown column, so a misspelt name
// shows up when the box is made. "Date" and "Time" are not in the table and throw too.
const Field &Describe(const QString &column)
{
    for (const Field &field : fields()) {
        if (field.column == column)
            return field;
    }
    throw ado::Error(ado::ErrorNumber::ColumnNotFound, QStringLiteral("No party field %1.").arg(column));
}

QWidget *MakeTextBox(const QString &column, QWidget *parent)
{
    const Field &field = Describe(column);
    if (field.kind == Kind::Lines)
        return PageWidgets::multiLineBox(parent, field.maxLength);
    auto *box = new QLineEdit(parent);
    textlimit::apply(box, field.maxLength);
    controls::tipWholeText(box);
    return box;
}

QComboBox *MakeCombo(const QString &column, QWidget *parent)
{
    const Field &field = Describe(column);
    // A List combo gets its entries from the table; the other one is made without values, which
    // the page has to supply.
    QComboBox *combo = field.kind == Kind::List ? PageWidgets::listCombo(parent, field.items) : PageWidgets::sortedCombo(parent);
    // The values other parties hold, and those typed into a list, may run
    // long: the box is cut short rather than widen the page.
    combo->setMinimumContentsLength(8);
    controls::tipWholeText(combo);
    return combo;
}

void Show(QWidget *box, const QString &text)
{
    // The text must be set first: setting it puts a line edit's cursor at the end, which would
    // scroll a long text out of view again.
    PageWidgets::setText(box, text);
    controls::showFromStart(box);
}

QString Text(const PartyRow &party, const QString &column)
{
    static const QHash<QString, QString PartyRow::*> members{
        {QStringLiteral("GivenBy"), &PartyRow::GivenBy}, {QStringLiteral("Theme"), &PartyRow::Theme},
        {QStringLiteral("Address"), &PartyRow::Address}, {QStringLiteral("City"), &PartyRow::City},
        {QStringLiteral("State"), &PartyRow::State},     {QStringLiteral("PostalCode"), &PartyRow::PostalCode},
        {QStringLiteral("Country"), &PartyRow::Country}, {QStringLiteral("Style"), &PartyRow::Style},
        {QStringLiteral("Colors"), &PartyRow::Colors},   {QStringLiteral("FoodService"), &PartyRow::FoodService},
        {QStringLiteral("Notes"), &PartyRow::Notes},
    };
    // An unknown column yields a null member pointer and so an empty text, where Describe would
    // throw.
    const auto member = members.value(column);
    return member ? party.*member : QString();
}

bool CommitText(ado::Connection &db, const Shown &party, const QString &column, const QWidget *box)
{
    // With no party shown there is nothing to refuse, so the focus may leave.
    if (party.partyID == 0)
        return true;
    return ErrorTrap::Run([&] { EventStore(db).setPartyColumn(party.partyID, column, PageWidgets::text(box).trimmed()); });
}

bool CommitCombo(ado::Connection &db, const Shown &party, const QString &column, QComboBox *combo)
{
    // The combo itself is trimmed even when no party is shown. It is rewritten only if the text
    // differs, since setting it again would move the cursor.
    const QString value = combo->currentText().trimmed();
    if (combo->currentText() != value)
        combo->setEditText(value);
    if (party.partyID == 0)
        return true;
    return ErrorTrap::Run([&] {
        EventStore(db).setPartyColumn(party.partyID, column, value);
        // Offered after the write, so a value whose write throws does not enter the list.
        PageWidgets::offerValue(combo, value);
    });
}

bool CommitDate(ado::Connection &db, const Shown &party, controls::DateField &field, QDate &storedDate, RefusedDate refused)
{
    if (party.partyID == 0)
        return true;
    if (!field.isValidText()) {
        MsgBox(QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."), vbExclamation);
        return false;
    }
    const QDate date = field.date();
    // An unchanged date ends here, so leaving the field without an edit neither writes nor raises
    // the checklist question again.
    if (date == storedDate)
        return true;
    const auto store = [&] {
        return ErrorTrap::Run([&] {
            EventStore(db).setPartyColumn(party.partyID, QStringLiteral("Date"), date);
            // Moves along only after the write has gone through. Until then storedDate holds the
            // last date known to be stored, which is what PutBack restores and the next call
            // compares with.
            storedDate = date;
        });
    };
    bool accepted = true;
    if (refused == RefusedDate::Keep) {
        accepted = store();
        // The answer is ignored on purpose of the Keep rule: the date is already stored and stays.
        // If the write failed, the checklists are left alone.
        if (accepted)
            Module1::CreateEventChecklists(date, party.eventTypeID, party.eventID, party.subEventID, db);
    } else if (Module1::CreateEventChecklists(date, party.eventTypeID, party.eventID, party.subEventID, db) ==
               CheckListGeneration::DateRefused) {
        field.setDate(storedDate);
        accepted = false;
    } else {
        accepted = store();
    }
    // Pending events run before the caller gets its answer, so other handlers of the page can be
    // entered from here.
    QApplication::processEvents();
    return accepted;
}

bool CommitTime(ado::Connection &db, const Shown &party, const controls::TimeField &field)
{
    if (party.partyID == 0)
        return true;
    if (!field.isValidText()) {
        MsgBox(QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."), vbExclamation);
        return false;
    }
    return ErrorTrap::Run([&] { EventStore(db).setPartyColumn(party.partyID, QStringLiteral("Time"), field.time()); });
}

} // namespace PartyFields
