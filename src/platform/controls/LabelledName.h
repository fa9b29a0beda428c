#pragma once

#include <QString>

class QAbstractItemView;
class QLabel;
class QWidget;

namespace controls {

// The name a screen reader is given for a control without a name of its
// own, as Qt's accessibility gives it for ordinary fields: the text of the
// label beside it that has it as buddy, else of the label that has the box
// it stands in as buddy (a field with its unit beside it, labelled as one
// row), else the title of the group box it stands in; the shortcut marks
// dropped ("&&" shows as "&"). Empty when there is none of them.
QString labelledName(const QWidget *w);

// A caption as it reads: without its shortcut marks ("&&" reads "&") and
// the blanks around it.
QString withoutShortcutMarks(const QString &caption);

// The label names its field: it becomes the field's buddy, and a field that
// takes no name from a buddy (a list, grid or tree, a combo box), or one the
// label does not stand beside in one parent, takes the label's text as its
// accessible name.
void nameBy(QLabel *label, QWidget *field);

// Grids, trees and lists are told only their own accessible name by Qt, and
// a field in a labelled box is not told the box's label, so the control
// takes its labelled name as that name each time it shows, as long as no
// other name was given to it.
void nameAfterLabel(QWidget *control);

} // namespace controls
