#pragma once

#include <QtGlobal>

// The event the user is working in. The main window sets it whenever the user
// opens an event; code below the windows reads it from here, so it never needs
// the main window itself. Reading it has no side effect.
namespace CurrentEvent {

// Events.EventID of the current event; 0 before any event is opened.
qint32 EventID();
void SetEventID(qint32 eventID);

} // namespace CurrentEvent
