/*
 * Gives the page registry one factory per form name, so registering builds no page; a factory
 * creates its page with the main window host as argument.
 */
#include "CheckListPages.h"

#include "frmDefaultCheckLists.h"
#include "frmMyChecklists.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace CheckListPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmMyChecklists"), [] { return new frmMyChecklists(MainWindowHost::instance()); });
    PageRegistry::Register(QStringLiteral("frmDefaultCheckLists"),
                           [] { return new frmDefaultCheckLists(MainWindowHost::instance()); });
}

} // namespace CheckListPages
