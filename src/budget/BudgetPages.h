#pragma once

// Registers the budget's pages with the main window.
namespace BudgetPages {
void Register();
}
