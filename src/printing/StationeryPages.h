#pragma once

// Registers the stationery page with the main window.
namespace StationeryPages {
void Register();
}
