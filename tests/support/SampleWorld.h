#pragma once

#include "FakeHost.h"
#include "Fixtures.h"
#include "core/CDBConnection.h"

#include <QString>

namespace testsupport {

// How much the planner's desk holds.
enum class SampleSize {
    // Something on every screen: a wedding made as the program makes it (its
    // sub-events, contact, budget and checklists), six families invited to
    // every sub-event and seated at the sub-events' tables with their meals
    // chosen, a professional serving three categories with a quote, a
    // worksheet with items and payments, an invoice, a checklist task, a
    // timeline, an envelope set and a menu card.
    Small,
    // A wedding of real size, its texts and amounts at their longest
    // (sampledata::FillRealSizeEvent), the pages' dates in the user's pattern.
    Real,
};

// A planner's desk, with the main window's context on its event. One world
// serves many windows: opening and cancelling a window leaves it as it was.
struct SampleWorld
{
    explicit SampleWorld(SampleSize size = SampleSize::Small);

    SampleSize size;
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
    QString roomName;       // a room of the first sub-event, and a table of it
    QString tableName;
};

} // namespace testsupport
