#pragma once

#include <QString>

// The program's help: one HTML page per help context number, shipped inside
// the program, shown in a help window of its own.
namespace help {

// Shows the page of the context in the help window (raised when already
// open); a number without a page shows the contents page.
void ShowContext(int context);
// Whether a page exists for the context.
bool HasContext(int context);
// The context of the page the help window shows, 0 for the contents page or
// when the window was never opened.
int CurrentContext();
// Every context number that has a page, in ascending order.
QList<int> Contexts();

} // namespace help
