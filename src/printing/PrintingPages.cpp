/*
 * Registers a factory for each form name; a page is built when its factory runs, with the main
 * window host as parent.
 */
#include "PrintingPages.h"

#include "frmEnvelopes.h"
#include "frmLabels.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace PrintingPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmEnvelopes"), [] { return new frmEnvelopes(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmLabels"), [] { return new frmLabels(MainWindowHost::instance()); });
}

} // namespace PrintingPages
