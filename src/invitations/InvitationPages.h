#pragma once

namespace InvitationPages {
// Makes the invitation pages known to the main window by their form names:
// frmInvite and frmRSVPs.
void Register();
} // namespace InvitationPages
