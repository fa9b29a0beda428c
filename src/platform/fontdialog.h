#pragma once

#include "ScriptedDialog.h"

#include <QFont>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The font dialog: a typeface, size, style and, with effects, underline and
// colour. Colours are the program's colour numbers (see colordialog).
namespace fontdialog {

struct FontChoice
{
    QString name = QStringLiteral("Arial");
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    qint32 color = 0;

    QFont toFont() const;
    bool operator==(const FontChoice &) const = default;
};

// The dialog's flags, with the values the screens set them by.
enum Flag : int {
    ScreenFonts = 0x1,
    PrinterFonts = 0x2,
    Effects = 0x100,      // underline and colour can be chosen
    Wysiwyg = 0x8000,     // only fonts that look the same on screen and paper
    ScalableOnly = 0x20000,
};

// Shows the dialog opened at `start`; the font chosen, or no value for Cancel.
// Without Effects, underline and colour stay as given.
std::optional<FontChoice> ChooseFont(QWidget *parent, const FontChoice &start, int flags);

struct ShownFont
{
    FontChoice start;
    int flags = 0;
    std::optional<FontChoice> answer;
};
// The dialog's test script: script::start(), answer(font), cancel(),
// shown(), unanswered(), stop().
using script = ScriptedDialog<ShownFont, FontChoice>;

} // namespace fontdialog
