#pragma once

namespace InvitationPages {
// Makes the invitation pages known to the main window by their form names:
// frmInvite.
void Register();
} // namespace InvitationPages
