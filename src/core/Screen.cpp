/*
 * Switches one application-wide wait cursor on and off without counting the calls.
 */
#include "Screen.h"

#include <QApplication>
#include <QCursor>

namespace Screen {

void SetBusy(bool busy)
{
    if (busy) {
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return;
    }
    // Empties the whole override stack, so one call also ends any outer busy scope.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace Screen
