#pragma once

#include <QList>
#include <QString>

class QScrollArea;
class QWidget;

// The checks that every page and dialog of the program passes: each gives
// the faults it finds in a shown, active window.
namespace testsupport {

struct Fault
{
    QString check;  // "clipped", "tab order", ...
    QString widget; // the widget: object name and class, or class and named ancestor
    QString detail; // what of it, stable across screen sizes: a text, the stop before it
    QString message; // the whole story, for the one who fixes it
};

// "txtName (QLineEdit)", or "QLabel in fraAddress" for an unnamed widget.
QString describe(const QWidget *w);

// Texts cut off on the window as it shows and on each of its tabs: by a
// widget narrower than its text, or by the edge of the window or of a panel.
// Captions, buttons and tabs are "clipped"; amounts, counts, dates and times
// "clipped value" wherever they show (a column of a list, tree or grid once,
// its cells counted). A line box or list box cuts a name or free text
// ("clipped") only where no empty room is beside it and its tip shows the
// text whole; a column cuts them ("clipped text") only where the room is used
// up (no empty band right of its view's columns, no column wider than its
// texts, no empty room beside the view, no view beside it with room to
// spare) and the view's tip shows the cut text whole.
QList<Fault> clippingFaults(QWidget *window);

// A page whose main grid or tree scrolls sideways although its columns'
// least widths (an amount, count, date, time or check box whole; a name or
// free text its caption and ten characters) fit the room it shows.
QList<Fault> sidewaysFaults(QWidget *page);

// A page in the main window's scroller that is wider than the window.
QList<Fault> fitFaults(QWidget *page, const QScrollArea *scroller);

// Tab against the layout, stops that cannot be seen, and text boxes that keep
// Tab, on the window and each of its tabs.
QList<Fault> tabOrderFaults(QWidget *window);

// Whether the window's main view (its largest grid, list, tree, chart, text
// or preview; a grid counts as wide as its columns reach) takes the room the
// other controls leave: the empty room beside it, up to the next control or
// the window's edge on each side, is less than its own area by enough that
// the view has at least LeastMainViewShare of the two together. Windows
// without such a view pass.
inline constexpr double LeastMainViewShare = 0.6;
QList<Fault> mainViewFaults(QWidget *window);
// The share the main view has of the free room, and its name (for the tuning
// of the rule and for reports); a share of 1 when the window has none.
QPair<QString, double> mainViewShare(QWidget *window);

// Inputs, buttons, lists, grids, trees, charts and tabs without an
// accessible name or with one of no letter or digit ("..."), and inputs named without the caption that stands beside
// them (a label that is not their buddy), on the window and each of its
// tabs, tabs within tabs too.
QList<Fault> accessibleNameFaults(QWidget *window);

// Controls Tab reaches that look the same with and without the focus.
QList<Fault> focusFaults(QWidget *window);

// A dialog without a default button, one that cannot show its content at
// its size on the screen (too small and fixed, or larger than the screen), or
// one narrower than its title needs in the title bar.
QList<Fault> dialogFaults(QWidget *dialog);
// A dialog that Escape does not cancel; the dialog is closed afterwards either way.
QList<Fault> escapeFaults(QWidget *dialog);

} // namespace testsupport
