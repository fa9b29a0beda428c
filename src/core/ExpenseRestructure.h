#pragma once

// Older databases gave each default expense category of an event type its
// own name and number. The restructure moves the names into the shared
// table ExpenseCategories (one row per name: categories of several event
// types that bore the same name become one), gives DefExpenseCategories a
// key of its own (DefExpCatID, the old number), points the default items at
// it, and points the master budget lines, the worksheets and the links of
// event professionals at the shared categories. The stationery types become
// per event type (all existing ones belong to event type 1).
namespace ExpenseRestructure {

// Runs the restructure in one transaction: all of it or nothing. A database
// that is restructured already is left alone; one that an earlier program
// left half restructured is completed. On an error the description is shown
// under the application title and the result is false.
bool RestructureExpenseCategories();

} // namespace ExpenseRestructure
