/*
 * Registers a factory that builds the stationery page under the main window host when run.
 */
#include "StationeryPages.h"

#include "frmStationery.h"
#include "shell/MainWindowHost.h"
#include "shell/Page.h"

namespace StationeryPages {

void Register()
{
    PageRegistry::Register(QStringLiteral("frmStationery"), [] { return new frmStationery(MainWindowHost::instance()); });
}

} // namespace StationeryPages
