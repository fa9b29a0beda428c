#pragma once

#include <QtGlobal>

// The paper kinds a sub-event carries by name, as the screens pass them.
enum PaperKind : qint32 { PaperEnvelope = 1, PaperLabel = 2, PaperStationery = 8 };
