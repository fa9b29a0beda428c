/*
 * Gathers the page registrations of the program's areas behind one call. Each area enters its own
 * pages, as BudgetPages does with a name and a factory for each, so a new area needs its include
 * and its call added here.
 */
#include "ProgramPages.h"

#include "budget/BudgetPages.h"
#include "checklists/CheckListPages.h"
#include "events/EventPages.h"
#include "guests/GuestPages.h"
#include "invitations/InvitationPages.h"
#include "overview/OverviewPages.h"
#include "printing/PrintingPages.h"
#include "printing/StationeryPages.h"
#include "reporting/ReportingPages.h"
#include "seating/SeatingPages.h"
#include "setup/SetupPages.h"
#include "vendors/VendorPages.h"

namespace ProgramPages {

void Register()
{
    BudgetPages::Register();
    CheckListPages::Register();
    EventPages::Register();
    GuestPages::Register();
    InvitationPages::Register();
    OverviewPages::Register();
    PrintingPages::Register();
    ReportingPages::Register();
    SeatingPages::Register();
    SetupPages::Register();
    StationeryPages::Register();
    VendorPages::Register();
}

} // namespace ProgramPages
