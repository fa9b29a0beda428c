/*
 * Registers one factory for each setup page under its form name. Each run of a factory builds a
 * new page on the shared main window host; registering alone creates none.
 */
#include "SetupPages.h"

#include "shell/MainWindowHost.h"
#include "shell/Page.h"
#include "frmEventExpenses.h"
#include "frmEventTypes.h"
#include "frmGenericEdit.h"

namespace SetupPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmGenericEdit"), [] { return new frmGenericEdit(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmEventTypes"), [] { return new frmEventTypes(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmEventExpenses"), [] { return new frmEventExpenses(MainWindowHost::instance()); });
}

} // namespace SetupPages
