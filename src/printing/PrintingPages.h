#pragma once

// Makes the envelope and label pages known to the main window, whose tool
// slider and tree open them by form name.
namespace PrintingPages {
void Register();
}
