#pragma once

namespace SetupPages {
// Makes the setup pages known to the main window by their form names:
// frmGenericEdit, frmEventTypes and frmEventExpenses.
void Register();
} // namespace SetupPages
