#pragma once

#include <functional>

class QLabel;

namespace controls::LinkLabel {

// A label that acts as a link, made usable from the keyboard beside its
// mouse actions (which stay the caller's): Tab stops at it, its focus shows,
// and Enter or Space runs the action.
void acceptKeys(QLabel *label, std::function<void()> action);

} // namespace controls::LinkLabel
