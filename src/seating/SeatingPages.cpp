/*
 * Registers a factory that builds a new seating page on the main window host when called.
 */
#include "SeatingPages.h"

#include "frmTablesAssign.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace SeatingPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmTablesAssign"), [] { return new frmTablesAssign(MainWindowHost::instance()); });
}

} // namespace SeatingPages
