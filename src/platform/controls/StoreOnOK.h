#pragma once

#include <functional>

namespace controls {

// What a dialog's OK stores while the dialog is still open: true when it
// stored, so the dialog closes; false when it was refused and has told the
// planner why, so the dialog stays open with everything typed. A failure it
// throws is told by RunStoreOnOK.
using StoreOnOK = std::function<bool()>;

// Runs store (an empty one stores nothing and gives true). A thrown failure
// is shown as the error traps show it (a refusal of the database's rules in
// the program's own words, anything else in the unexpected-error box) and
// gives false.
bool RunStoreOnOK(const StoreOnOK &store);

} // namespace controls
