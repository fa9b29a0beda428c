#pragma once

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

// As with message boxes: while a script runs each dialog takes the next
// scripted answer (a colour number, or Cancel) and is recorded.
namespace script {
struct Shown
{
    qint32 preset = 0;
    std::optional<qint32> answer;
};
void start();
void stop();
bool active();
void answer(qint32 color);
void cancel();
const QList<Shown> &shown();
int unanswered();
} // namespace script

} // namespace colordialog
