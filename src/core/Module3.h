#pragma once

#include <QString>

// The user's own date and time patterns, as Windows pictures ("M/d/yy",
// "h:mm:ss tt"), from which the main window derives its display formats.
namespace Module3 {
// The short-date pattern of the user's locale.
QString UserShortDateFormat();
// The time pattern (with seconds) of the user's locale.
QString UserTimeFormat();
} // namespace Module3
