#pragma once

// Every page the main window can open, registered by name before the window
// is made: the program's own set, as the program starts and as the checks
// over all its windows see it.
namespace ProgramPages {
void Register();
}
