#pragma once

// Registers the home page with the main window's page registry.
namespace OverviewPages {
void Register();
}
