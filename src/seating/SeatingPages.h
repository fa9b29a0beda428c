#pragma once

namespace SeatingPages {
// Makes the seating page known to the main window by its form name,
// frmTablesAssign.
void Register();
} // namespace SeatingPages
