#include "GuestPages.h"

#include "frmGuests.h"
#include "frmImport.h"
#include "frmMDI.h"

namespace GuestPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmGuests"), [] {
        auto *page = new frmGuests;
        QObject::connect(page, &frmGuests::toolStateChanged, page, [](const QString &toolName, bool enabled) {
            frmMDI *mdi = frmMDI::instance();
            if (!mdi)
                return;
            if (enabled)
                mdi->EnableTool(toolName);
            else
                mdi->DisableTool(toolName);
        });
        return page;
    });
    PageRegistry::Register(QStringLiteral("frmImport"), [] { return new frmImport; });
}

} // namespace GuestPages
