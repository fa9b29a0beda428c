#pragma once

#include "ScriptedDialog.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

// The chooser of a picture file: an open dialog with a preview of the
// picture under the cursor. Filters come in the program's form, pairs of a
// description and patterns separated by "|":
// "Image Files (*.jpg, *.bmp, *.gif)|*.jpg;*.bmp;*.gif".
namespace imagedialog {

// The path chosen, or no value for Cancel.
std::optional<QString> GetImageFileName(QWidget *parent, const QString &title, const QString &filter,
                                        const QString &folder = {});

// A filter of the program's form as the file dialog takes it; patterns match
// whatever the letter case of the file's ending.
QString DialogFilter(const QString &filter);

struct ShownChooser
{
    QString title;
    QString filter;
    QString folder;
    std::optional<QString> answer;
};
// The chooser's test script: script::start(), answer(path), cancel(),
// shown(), unanswered(), stop().
using script = ScriptedDialog<ShownChooser, QString>;

} // namespace imagedialog
