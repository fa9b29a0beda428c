#include "OverviewPages.h"

#include "MainWindowHost.h"
#include "Page.h"
#include "frmOverview.h"

namespace OverviewPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmOverview"), [] { return new frmOverview(MainWindowHost::instance()); });
}

} // namespace OverviewPages
