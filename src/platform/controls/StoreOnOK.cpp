/*
 * Calls a callback that may be empty and turns a std::exception into an error box and false.
 */
#include "StoreOnOK.h"

#include "msgbox.h"

#include <exception>

namespace controls {

bool RunStoreOnOK(const StoreOnOK &store)
{
    if (!store)
        return true;
    try {
        return store();
    } catch (const std::exception &e) {
        msgbox::ShowUnexpectedError(e);
    }
    return false;
}

} // namespace controls
