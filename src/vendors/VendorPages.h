#pragma once

namespace VendorPages {

// Makes the event professional pages known to the main window.
void Register();

} // namespace VendorPages
