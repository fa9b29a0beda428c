#pragma once

#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"

#include <exception>

// The error trap of the program's handlers: a failure is shown in the common
// unexpected-error box, titled with the product name, and the screen stays
// open.
namespace ErrorTrap {

// A failure in the common unexpected-error box (msgbox::ShowUnexpectedError).
inline void Show(const std::exception &e)
{
    msgbox::ShowUnexpectedError(e);
}

// Runs work; gives true when it ran to its end.
template <typename Work>
bool Run(Work &&work)
{
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        Show(e);
    }
    return false;
}

} // namespace ErrorTrap
