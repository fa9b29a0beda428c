#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace controls {

// Validate-on-leave: a field's value is written when the focus leaves it for
// another control of the same window. The field's handler writes the value
// and answers whether it was accepted; a refusal has shown its own message
// and the focus goes back to the field. Leaving the window (another window
// activated, a menu or message box shown) and clicks on tools that take no
// focus, such as the command bar's, commit nothing.
namespace Validation {

using Handler = std::function<bool()>;

// Gives the field (or the widget its focus goes to) a handler; a second call
// replaces the first.
void attach(QWidget *field, Handler handler);
void detach(QWidget *field);

// Runs the field's handler now; true when it has none or it accepted.
bool validate(QWidget *field);

// Runs the handler of the control that has the focus inside container: what a
// page does before it closes, switches tabs or lets a tool act on its record.
bool validateFocused(QWidget *container);

} // namespace Validation
} // namespace controls
