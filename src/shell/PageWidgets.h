#pragma once

#include "controls/LabelledName.h"

#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Small pieces the event pages build their forms from.
namespace PageWidgets {

// The text of a one-line or several-line text box, and setting it.
QString text(const QWidget *box);
void setText(QWidget *box, const QString &text);

// A several-line text box that takes at most maxLength characters
// (0: no limit), as the one-line boxes do.
QPlainTextEdit *multiLineBox(QWidget *parent, int maxLength);

// An editable combo box with its fixed list, or a sorted one (letter case
// ignored) filled with values.
QComboBox *listCombo(QWidget *parent, const QStringList &items);
QComboBox *sortedCombo(QWidget *parent);
void fillSorted(QComboBox *combo, QStringList values);
// At least as wide as the combo's longest entry needs (call it again when
// the list changes); the box may grow wider with its layout.
void fitToEntries(QComboBox *combo);
// The width a combo needs to show each of the texts whole.
int widthForEntries(const QComboBox *combo, const QStringList &texts);
// Offers a committed value to a sorted combo's list: added at its place
// unless an entry is spelled exactly the same.
void offerValue(QComboBox *combo, const QString &value);

// Tab visits the widgets in the order given: the reading order of the
// layout, top to bottom and left to right.
void setTabOrder(const QList<QWidget *> &widgets);

// The label names its field for screen readers as well: it becomes the
// field's buddy, and a list, grid, tree or combo box, or a field the label
// does not stand beside in one parent, takes the label's text as its
// accessible name.
using controls::nameBy;
// A label of the text made for the field, naming it as nameBy does.
QLabel *fieldLabel(const QString &text, QWidget *field, QWidget *parent);
// A list, grid or tree without a label of its own is named by the caption of
// its section (the title band or the frame above it); "&" marks are dropped.
void nameView(QWidget *view, const QString &caption);

// A dialog's "&OK" and "&Cancel" buttons (buttons[0] and [1]), right-aligned
// in the row given back: OK is the default button, and Enter never presses
// Cancel.
QHBoxLayout *okCancelRow(QWidget *dialog, std::array<QPushButton *, 2> &buttons);

// The bold title band across the top of a page.
QLabel *headerLabel(const QString &text, QWidget *parent);

} // namespace PageWidgets
