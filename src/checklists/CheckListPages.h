#pragma once

namespace CheckListPages {
// Makes the checklist pages known to the main window by their form names:
// frmMyChecklists and frmDefaultCheckLists.
void Register();
} // namespace CheckListPages
