#pragma once

// The mouse pointer of the whole program: the hourglass while the program
// works, the normal pointer otherwise.
namespace Screen {
void SetBusy(bool busy);

// The hourglass for as long as the object lives, also when the work fails.
class BusyScope
{
public:
    BusyScope() { SetBusy(true); }
    ~BusyScope() { SetBusy(false); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};
} // namespace Screen
