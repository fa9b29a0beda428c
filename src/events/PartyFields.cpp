#include "PartyFields.h"

#include "ErrorTrap.h"
#include "EventStore.h"
#include "Fields.h"

#include <QHash>

namespace PartyFields {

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
    const auto member = members.value(column);
    return member ? party.*member : QString();
}

bool CommitTime(ado::Connection &db, qint32 partyID, const controls::TimeField &field)
{
    if (partyID == 0)
        return true;
    if (!field.isValidText()) {
        MsgBox(QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."), vbExclamation);
        return false;
    }
    return ErrorTrap::Run([&] { EventStore(db).setPartyColumn(partyID, QStringLiteral("Time"), field.time()); });
}

} // namespace PartyFields
