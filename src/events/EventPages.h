#pragma once

namespace EventPages {
// Makes the event pages known to the main window by their form names:
// frmEventsSummary, frmEvents, frmClientDetails and frmMonthlyCalendar.
void Register();
} // namespace EventPages
