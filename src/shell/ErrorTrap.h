#pragma once

#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"

#include <exception>

// The error trap of the event pages' handlers: a failure is shown in the
// common error box, titled with the product name, and the page stays open.
// Gives true when the work ran to its end.
namespace ErrorTrap {

inline void Show(const ado::Error &e)
{
    MsgBox(msgbox::UnexpectedErrorText(e.number(), e.description()), vbExclamation, appinfo::ProductName());
}

template <typename Work>
bool Run(Work &&work)
{
    try {
        work();
        return true;
    } catch (const ado::Error &e) {
        Show(e);
    } catch (const std::exception &e) {
        Show(ado::Error(ado::ErrorNumber::General, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

} // namespace ErrorTrap
