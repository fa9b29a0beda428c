#pragma once

#include "FakeHost.h"
#include "Fixtures.h"
#include "core/CDBConnection.h"

#include <QString>

namespace testsupport {

// A planner's desk with something on every screen: a wedding made as the
// program makes it (its sub-events, contact, budget and checklists), six
// families invited to every sub-event and seated at the reception's tables
// with their meals chosen, a professional serving three categories with a
// quote, a worksheet with items and payments, an invoice, a checklist task,
// a timeline, an envelope set, a menu card, and the main window's context on the event.
// One world serves many windows: opening and cancelling a window leaves it
// as it was.
struct SampleWorld
{
    SampleWorld();

    TempDatabase temp;
    TempSettings settings;
    ScriptedDialogs dialogs;
    FakeHost host;
    CDBConnection db;
    qint32 eventID = 0;
    qint32 partyID = 0;     // the first sub-event
    qint32 categoryID = 0;  // the category of the first worksheet
    qint32 worksheetID = 0; // the event's first worksheet, with items and payments
    qint32 quoteID = 0;     // the professional's quote in that category
    qint32 vendorID = 0;
    qint32 contactID = 0;
    qint32 invoiceID = 0;
    qint32 checkListID = 0;
    qint32 envelopeID = 0;
    qint32 stationeryID = 0;
    QString category;       // the name of categoryID
};

} // namespace testsupport
