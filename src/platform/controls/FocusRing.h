#pragma once

class QWidget;

namespace controls {

// Shows the keyboard focus of a control whose own drawing does not (a link
// label, a chart, a plain table or text view, a page preview): while the
// control has the focus a ring in the highlight colour is drawn just inside
// its edges, over what the control draws. The control's size, layout and
// behaviour stay as they are.
namespace FocusRing {

void attach(QWidget *control);

} // namespace FocusRing

} // namespace controls
