#include "PartyFields.h"

#include "ErrorTrap.h"
#include "EventRecords.h"
#include "Fields.h"

namespace PartyFields {

bool CommitTime(ado::Connection &db, qint32 partyID, const controls::TimeField &field)
{
    if (partyID == 0)
        return true;
    if (!field.isValidText()) {
        MsgBox(QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."), vbExclamation);
        return false;
    }
    return ErrorTrap::Run([&] { EventRecords::WritePartyColumn(db, partyID, QStringLiteral("Time"), field.time()); });
}

} // namespace PartyFields
