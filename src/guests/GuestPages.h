#pragma once

namespace GuestPages {
// Makes the guest pages known to the main window by their form names:
// frmGuests, whose tool states go to the main window's command bar, and
// frmImport.
void Register();
} // namespace GuestPages
