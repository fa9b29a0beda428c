/*
 * Hands the page registry one factory per form name; a page is built on the main window host when
 * its factory runs.
 */
#include "InvitationPages.h"

#include "shell/MainWindowHost.h"
#include "shell/Page.h"
#include "frmInvite.h"
#include "frmRSVPs.h"

namespace InvitationPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmInvite"), [] { return new frmInvite(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmRSVPs"), [] { return new frmRSVPs(MainWindowHost::instance()); });
}

} // namespace InvitationPages
