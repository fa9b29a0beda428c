/*
 * Registers one factory per form name; no form is built until its factory runs, which then fetches
 * the main window.
 */
#include "GuestPages.h"

#include "shell/MainWindowHost.h"
#include "frmGuests.h"
#include "frmImport.h"

namespace GuestPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmGuests"), [] { return new frmGuests(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmImport"), [] { return new frmImport(MainWindowHost::instance()); });
}

} // namespace GuestPages
