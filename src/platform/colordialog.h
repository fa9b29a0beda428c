#pragma once

#include "ScriptedDialog.h"

#include <QColor>
#include <QList>

#include <optional>

class QWidget;

// The colour dialog. Colours are kept as the program stores them: a number
// with red in the low byte, then green, then blue (0 is black).
namespace colordialog {

qint32 ToColorNumber(const QColor &color);
QColor FromColorNumber(qint32 number);

// Shows the dialog opened at the preset colour and gives the colour chosen;
// Cancel gives the preset back, and sets accepted to false when asked.
qint32 ChooseColor(QWidget *parent, qint32 preset, bool *accepted = nullptr);

struct ShownColor
{
    qint32 preset = 0;
    std::optional<qint32> answer;
};
// The dialog's test script: script::start(), answer(colour number),
// cancel(), shown(), unanswered(), stop().
using script = ScriptedDialog<ShownColor, qint32>;

} // namespace colordialog
