#include "colordialog.h"

#include "ScriptedDialog.h"

#include <QColorDialog>

namespace colordialog {

namespace {
using Script = ScriptedDialog<script::Shown, qint32>;
} // namespace

qint32 ToColorNumber(const QColor &color)
{
    return qint32(color.red()) | (qint32(color.green()) << 8) | (qint32(color.blue()) << 16);
}

QColor FromColorNumber(qint32 number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

namespace script {
void start()
{
    Script::start();
}
void stop()
{
    Script::stop();
}
bool active()
{
    return Script::active();
}
void answer(qint32 color)
{
    Script::answer(color);
}
void cancel()
{
    Script::cancel();
}
const QList<Shown> &shown()
{
    return Script::state().shown;
}
int unanswered()
{
    return Script::state().unanswered;
}
} // namespace script

qint32 ChooseColor(QWidget *parent, qint32 preset, bool *accepted)
{
    std::optional<qint32> chosen;
    if (script::active()) {
        chosen = Script::take({preset, std::nullopt});
    } else {
        QColorDialog dialog(FromColorNumber(preset), parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted)
            chosen = ToColorNumber(dialog.selectedColor());
    }
    if (accepted)
        *accepted = chosen.has_value();
    return chosen.value_or(preset);
}

} // namespace colordialog
