#include "InvitationPages.h"

#include "MainWindowHost.h"
#include "Page.h"
#include "frmInvite.h"

namespace InvitationPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmInvite"), [] { return new frmInvite(MainWindowHost::instance()); });
}

} // namespace InvitationPages
