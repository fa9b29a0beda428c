/*
 * Enters the budget's pages in PageRegistry by name, each with a factory that fetches the
 * MainWindowHost only when the page is made.
 */
#include "BudgetPages.h"

#include "frmEventInvoices.h"
#include "frmMasterBudget.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace BudgetPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmMasterBudget"), [] { return new frmMasterBudget(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmEventInvoices"), [] { return new frmEventInvoices(MainWindowHost::instance()); });
}

} // namespace BudgetPages
