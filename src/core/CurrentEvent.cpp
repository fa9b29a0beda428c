/*
 * Keeps the number as given, in one variable shared program-wide.
 */
#include "CurrentEvent.h"

namespace CurrentEvent {

namespace {
qint32 current = 0;
}

qint32 EventID()
{
    return current;
}

void SetEventID(qint32 eventID)
{
    current = eventID;
}

} // namespace CurrentEvent
