/*
 * Ties three page names to factories that build a fresh page on each call, parented to the main
 * window host. The lambdas fetch the host when a page is made, not during Register().
 */
#include "VendorPages.h"

#include "frmPreferedVendors.h"
#include "frmPreferedVendorsSummary.h"
#include "frmWedPros.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace VendorPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmPreferedVendors"), [] { return new frmPreferedVendors(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmPreferedVendorsSummary"),
                           [] { return new frmPreferedVendorsSummary(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmWedPros"), [] { return new frmWedPros(MainWindowHost::instance()); });
}

} // namespace VendorPages
