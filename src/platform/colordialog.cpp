/*
 * Asks for a colour and gives it back as a packed number; while a test script is active, the
 * script answers and no dialog opens.
 */
#include "colordialog.h"

#include <QColorDialog>

namespace colordialog {

qint32 ToColorNumber(const QColor &color)
{
    return qint32(color.red()) | (qint32(color.green()) << 8) | (qint32(color.blue()) << 16);
}

// 0x0000FF gives pure red; bits above the low 24 are ignored.
QColor FromColorNumber(qint32 number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

qint32 ChooseColor(QWidget *parent, qint32 preset, bool *accepted)
{
    std::optional<qint32> chosen;
    if (script::active()) {
        chosen = script::take({preset, std::nullopt});
    } else {
        QColorDialog dialog(FromColorNumber(preset), parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted)
            chosen = ToColorNumber(dialog.selectedColor());
    }
    // Cancel leaves chosen empty, which makes this false and returns the preset.
    if (accepted)
        *accepted = chosen.has_value();
    return chosen.value_or(preset);
}

} // namespace colordialog
