#pragma once

#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"

#include <exception>

// The error trap of the program's handlers: a failure is shown in the common
// unexpected-error box, titled with the product name, and the screen stays
// open. Header-only on the platform layers, so the screens of every folder
// share it.
namespace ErrorTrap {

inline void Show(const ado::Error &e)
{
    MsgBox(msgbox::UnexpectedErrorText(e.number(), e.description()), vbExclamation, appinfo::ProductName());
}

// Any other exception as the general error with its text.
inline void Show(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const ado::Error *>(&e))
        Show(*error);
    else
        Show(ado::Error(ado::ErrorNumber::General, QString::fromLocal8Bit(e.what())));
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
