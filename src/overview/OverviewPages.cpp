/*
 * Hands the page registry a factory that looks up the host only when called.
 */
#include "OverviewPages.h"

#include "shell/MainWindowHost.h"
#include "shell/Page.h"
#include "frmOverview.h"

namespace OverviewPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmOverview"), [] { return new frmOverview(MainWindowHost::instance()); });
}

} // namespace OverviewPages
