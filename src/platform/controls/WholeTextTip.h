#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

namespace controls {

// Where the room of a form is used up, a long name or free text may show
// cut in its box; these keep the whole text in the box's tip while its width
// cuts it, refitted as the text changes and the box is resized. A tip the
// box had of its own stays, the whole text below it.

// A line box: its tip holds its text while the box cannot show it whole.
void tipWholeText(QLineEdit *box);
// A list box: each entry its box cuts has its text as its own tip, and the
// box's tip holds the text it shows while that is cut.
void tipWholeText(QComboBox *combo);
// Both, for every line box and list box the form holds now (a list box's
// own line box goes with it).
void tipWholeTexts(QWidget *form);

// A line box, or a list box's own line box, shows its text from the start,
// as a planner reads it: set by code, a text too long for its box would
// otherwise show its end.
void showFromStart(QWidget *box);

} // namespace controls
