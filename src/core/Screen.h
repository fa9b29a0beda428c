#pragma once

// The mouse pointer of the whole program: the hourglass while the program
// works, the normal pointer otherwise.
namespace Screen {
void SetBusy(bool busy);
} // namespace Screen
