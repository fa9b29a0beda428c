/*
 * Registers a factory for each event page with PageRegistry, under the page's form name as the
 * key.
 */
#include "EventPages.h"

#include "shell/MainWindowHost.h"
#include "shell/Page.h"
#include "frmClientDetails.h"
#include "frmEvents.h"
#include "frmEventsSummary.h"
#include "frmMonthlyCalendar.h"

namespace EventPages {

void Register()
{
    // The lambda captures nothing and calls MainWindowHost::instance() when it runs, so
    // registering builds no page and needs no host yet.
    PageRegistry::Register(QStringLiteral("frmEventsSummary"), [] { return new frmEventsSummary(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmEvents"), [] { return new frmEvents(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmClientDetails"), [] { return new frmClientDetails(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmMonthlyCalendar"), [] { return new frmMonthlyCalendar(MainWindowHost::instance()); });
}

} // namespace EventPages
