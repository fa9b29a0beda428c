#include "VendorPages.h"

#include "frmPreferedVendors.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace VendorPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmPreferedVendors"), [] { return new frmPreferedVendors(MainWindowHost::instance()); });
}

} // namespace VendorPages
